// ObjectSequenceNumberDisplay: digits with leading zeros hidden, limits, redraws.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/visual/ObjectSequenceNumberDisplay.h"

namespace {

using TavroUtils::Visual::ObjectSequence;
using TavroUtils::Visual::ObjectSequenceNumberDisplay;

// A display of `digits` positions, each a sequence of the pictures 0..9.
class NumberDisplayTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 5}};
    eng::LogCapture log;
    // Built after engine, which make() uses, and before redraws, which the listeners added in
    // make() count up. So make() must not itself cause a change of picture.
    ObjectSequenceNumberDisplay& display = make(3);
    std::vector<ObjectSequence*> seqs;
    int redraws = 0;

    ObjectSequenceNumberDisplay& make(int digits) {
        eng::Object& root = engine.createObject("Display");
        auto& d = root.addComponent<ObjectSequenceNumberDisplay>();
        for (int p = 0; p < digits; ++p) {
            eng::Object& pos = engine.createObject("Pos" + std::to_string(p), &root);
            // Child i is the picture of digit i, which shows() relies on when it turns the visible
            // child's index into a character.
            for (int i = 0; i < 10; ++i) engine.createObject(std::to_string(i), &pos);
            auto& s = pos.addComponent<ObjectSequence>();
            s.CurrentChildChanged.add([this](ObjectSequence&, std::uint32_t) { ++redraws; });
            // The positions run from left to right, so with three of them numbers[0] holds the
            // hundreds and numbers[2] the units.
            d.numbers.emplace_back(&s);
        }
        return d;
    }

    // What the display shows: the visible digit of each visible position ('.' for hidden).
    std::string shows() const {
        std::string out;
        for (const auto& s : display.numbers) {
            if (!s->object().activeSelf()) {
                out += '.';
                continue;
            }
            int visible = -1;
            // A second visible picture sets the value to 99 and none leaves it at -1. Both come
            // out as '?', so a digit in the result proves that exactly one picture was showing.
            for (int i = 0; i < 10; ++i)
                if (s->object().child(i)->activeSelf()) visible = visible < 0 ? i : 99;
            out += visible >= 0 && visible < 10 ? static_cast<char>('0' + visible) : '?';
        }
        return out;
    }
};

TEST_F(NumberDisplayTest, LeadingZerosAreHidden) {
    struct Case {
        int number;
        const char* shown;
    };
    // The cases share one display, so each also checks the change from the one before: 0 after 40
    // has to hide the tens again, and 305 has to keep its inner zero.
    for (const Case& c :
         {Case{7, "..7"}, Case{40, ".40"}, Case{0, "..0"}, Case{305, "305"}, Case{999, "999"}}) {
        display.setNumber(c.number);
        EXPECT_EQ(shows(), c.shown) << c.number;
        EXPECT_EQ(display.currentNumber, c.number);
    }
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(NumberDisplayTest, FirstFrameDrawsEvenZero) {
    // The number is 0 without having been set, so this draw comes from the first frame itself and
    // not from a change of value.
    engine.step(0.02f);
    EXPECT_EQ(shows(), "..0");
}

TEST_F(NumberDisplayTest, RefusedNumbersLeaveTheDisplayAsItWas) {
    display.setNumber(42);
    log.clear();
    // Needs four digits where there are three positions. Neither refused number may reach
    // currentNumber, or a later frame would try to draw it.
    display.setNumber(1000);
    display.setNumber(-3);
    EXPECT_EQ(log.texts(eng::LogLevel::Warning),
              (std::vector<std::string>{"Cannot display 1000. Maximum amount of digits is: 3",
                                        "Cannot display -3. Value must be positive."}));
    EXPECT_EQ(shows(), ".42");
    EXPECT_EQ(display.currentNumber, 42);
}

TEST_F(NumberDisplayTest, WritingCurrentNumberDrawsInTheNextFrameOnlyWhenChanged) {
    engine.step(0.02f);
    display.currentNumber = 5;
    // Writing the field shows nothing until the next frame, whereas setNumber draws within the
    // call.
    EXPECT_EQ(shows(), "..0");
    engine.step(0.02f);
    EXPECT_EQ(shows(), "..5");
    redraws = 0;
    display.currentNumber = 5;
    engine.step(0.02f);
    // Neither a frame after writing the same value nor setNumber with that value may set a picture
    // again.
    display.setNumber(5);
    EXPECT_EQ(redraws, 0);
    display.reDraw = true;  // forced: the same number is drawn again
    engine.step(0.02f);
    // One change for each position: the two hidden leading zeros are set as well.
    EXPECT_EQ(redraws, 3);
}

TEST_F(NumberDisplayTest, SpritesStartFromShiftsTheChildIndex) {
    // Pictures 1..9 and then 0: child 0 shows the digit 1.
    display.spritesStartFrom = 1;
    display.setNumber(52);
    // The index is the digit less spritesStartFrom: 5 - 1 = 4 for the tens and 2 - 1 = 1 for the
    // units.
    EXPECT_EQ(display.numbers[1]->CurrentChildIndex(), 4u);
    EXPECT_EQ(display.numbers[2]->CurrentChildIndex(), 1u);
    // Drawing 52 also maps its hidden hundreds to -1 and warns, so the log is emptied before the
    // warnings are counted.
    log.clear();
    display.setNumber(10);  // digit 0 maps to -1: clamped to the last child
    // As an unsigned index -1 is far past the end, so the sequence clamps it to 9, which is where
    // the picture of 0 sits in this order.
    EXPECT_EQ(display.numbers[2]->CurrentChildIndex(), 9u);
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);  // the hidden hundreds and the units
}

}  // namespace
