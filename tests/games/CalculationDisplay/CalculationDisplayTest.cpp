// The calculation display: numbers drawn one digit sprite per place, written operations
// parsed and drawn, and the carry and borrow test.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/surface.h"
#include "games/CalculationDisplay/Calculation.h"
#include "games/CalculationDisplay/CalculationDiplay.h"
#include "games/CalculationDisplay/NumberDisplay.h"

namespace {

using Games::Calculation;
using Games::CalculationDiplay;
using Games::NumberDisplay;

// Ten digit pictures and two signs, told apart by their identity only.
class CalculationDisplayTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineOptions{{}, 5}};
    // Collects what is logged during a test, so that both the errors and their absence can be
    // checked.
    eng::LogCapture log;
    // The fixture owns the pictures and the displays are given their plain pointers, which lets a
    // test find out which digit a place shows by comparing addresses.
    std::vector<std::unique_ptr<eng::Sprite>> digits = pictures(10);
    std::vector<std::unique_ptr<eng::Sprite>> signs = pictures(2);

    // All pictures are made from equal blank surfaces of 2 by 2 pixels; nothing but the object
    // tells one from another.
    static std::vector<std::unique_ptr<eng::Sprite>> pictures(int n) {
        std::vector<std::unique_ptr<eng::Sprite>> out;
        for (int i = 0; i < n; ++i) out.push_back(eng::Sprite::fromPixels(eng::makeSurface(2, 2)));
        return out;
    }

    // Builds a display whose renderers run from the leftmost place to the units, with the sprite
    // of digit d at index d. No number is set, so the places start without a picture.
    NumberDisplay& numberDisplay(const std::string& name, int places,
                                 eng::Object* parent = nullptr) {
        eng::Object& root = engine.createObject(name, parent);
        auto& display = root.addComponent<NumberDisplay>();
        for (int p = 0; p < places; ++p) {
            eng::Object& place = engine.createObject("Place" + std::to_string(p), &root);
            display.renderers.emplace_back(&place.addComponent<eng::SpriteRenderer>());
        }
        for (const auto& d : digits) display.numberSprites.emplace_back(d.get());
        return display;
    }

    // The displays go in as first operand, second operand and result, the order in which the tests
    // index them. Without a result only two are made. Operator 0 is plus and 1 is minus.
    CalculationDiplay& calculationDisplay(bool withResult) {
        eng::Object& root = engine.createObject("Calc");
        auto& calc = root.addComponent<CalculationDiplay>();
        calc.HasResult = withResult;
        for (const char* part : {"First", "Second", "Result"})
            if (withResult || std::string(part) != "Result")
                calc.calcElements.emplace_back(&numberDisplay(part, 3, &root));
        eng::Object& sign = engine.createObject("Sign", &root);
        calc.operatorRenderer = &sign.addComponent<eng::SpriteRenderer>();
        for (const auto& s : signs) calc.operators.emplace_back(s.get());
        return calc;
    }

    // What a display shows: the digit of each shown place, '.' for a hidden one.
    std::string shows(const NumberDisplay& display) const {
        std::string out;
        for (const auto& place : display.renderers) {
            if (!place->enabled()) {
                out += '.';
                continue;
            }
            char shown = '?';
            for (std::size_t d = 0; d < digits.size(); ++d)
                if (place->sprite() == digits[d].get()) shown = static_cast<char>('0' + d);
            out += shown;
        }
        return out;
    }
    // Gives "?" when the renderer holds neither sign, as before the first drawing.
    std::string signOf(const CalculationDiplay& calc) const {
        const eng::Sprite* s = calc.operatorRenderer->sprite();
        return s == signs[0].get() ? "+" : s == signs[1].get() ? "-" : "?";
    }
};

// Calls the static test directly, so no display or frame is needed. The columns are lined up from
// the units: 528+243 carries because 8+3 is 11, and 523-248 borrows because 3 is less than 8.
TEST_F(CalculationDisplayTest, ColumnsThatCarryOrBorrowAreFound) {
    struct Case {
        Calculation calc;
        bool carries;
    };
    for (const Case& c : {
             Case{{38, 5, 43, true}, true},  // 8 + 5 in the units
             Case{{34, 5, 39, true}, false},
             Case{{40, 3, 37, false}, true},  // 0 - 3 in the units
             Case{{47, 3, 44, false}, false},
             Case{{105, 20, 125, true}, false},  // 105 + 020, column by column
             Case{{523, 241, 764, true}, false},
             Case{{528, 243, 771, true}, true},
             Case{{764, 241, 523, false}, false},
             Case{{523, 248, 275, false}, true},
             Case{{950, 60, 1010, true}, true},  // the tens carry into the hundreds
             Case{{5, 38, 43, true}, true},      // the larger operand may come second
             Case{{9, 0, 9, true}, false},
         }) {
        EXPECT_EQ(CalculationDiplay::HasTrecerePesteOrdin(c.calc), c.carries) << c.calc.ToString();
    }
}

TEST_F(CalculationDisplayTest, AnOperationIsWrittenWithOrWithoutItsResult) {
    EXPECT_EQ(Calculation(12, 5, 17, true).ToString(), "12+5=17");
    EXPECT_EQ(Calculation(12, 5, 17, true).ToString(false), "12+5");
    EXPECT_EQ(Calculation(12, 5, 7, false).ToString(false), "12-5");
    EXPECT_EQ(Calculation(12, 5, 7, false).ToString(true), "12-5=7");
}

// The second argument is a minimum length: 20 in three places becomes 0, 2, 0. A longer number is
// not cut, so its length shows that it does not fit, and zero yields one digit even when no places
// are asked for.
TEST_F(CalculationDisplayTest, NumbersArePaddedToTheirPlacesAndLongerOnesKeepAllDigits) {
    EXPECT_EQ(NumberDisplay::NumberToElements(20, 3), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(NumberDisplay::NumberToElements(7, 1), (std::vector<int>{7}));
    EXPECT_EQ(NumberDisplay::NumberToElements(0, 0), (std::vector<int>{0}));
    EXPECT_EQ(NumberDisplay::NumberToElements(1234, 3), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(CalculationDisplayTest, ANumberHidesItsLeadingZerosAndTooLongANumberIsRefused) {
    NumberDisplay& display = numberDisplay("N", 3);
    struct Case {
        int number;
        const char* shown;
    };
    // Zero is the exception to hiding leading zeros: it fills all three places instead of leaving
    // the display empty or showing a single 0.
    for (const Case& c : {Case{7, "..7"}, Case{107, "107"}, Case{40, ".40"}, Case{0, "000"}}) {
        display.setNumber(c.number);
        EXPECT_EQ(shows(display), c.shown) << c.number;
        EXPECT_EQ(display.OldNumber, c.number);
    }
    // Gives the display a known number, so that the refused one has something to leave untouched.
    // Clearing the log then lets the whole list of errors be compared.
    display.setNumber(42);
    log.clear();
    display.setNumber(1234);
    EXPECT_EQ(log.texts(eng::LogLevel::Error),
              (std::vector<std::string>{"Number is to large for given renderers"}));
    EXPECT_EQ(shows(display), ".42") << "the refused number leaves the display as it was";
}

TEST_F(CalculationDisplayTest, ANumberAlignedLeftLeavesItsEmptyPlacesAtTheEnd) {
    NumberDisplay& display = numberDisplay("N", 3);
    display.alignLeft = true;
    struct Case {
        int number;
        const char* shown;
    };
    // All numbers go to the same display, so places hidden by one must come back for the next: 107
    // follows 7 and needs both of its empty places again.
    for (const Case& c : {Case{47, "47."}, Case{7, "7.."}, Case{107, "107"}, Case{40, "40."},
                          Case{0, "000"}, Case{999, "999"}, Case{5, "5.."}}) {
        display.setNumber(c.number);
        EXPECT_EQ(shows(display), c.shown) << c.number;
    }
}

// The places are 0.8 apart and each empty one moves the display by half of that. 20 leaves one
// empty, so x goes from 2 to 2.4; 7 leaves two and gives 2.8; 954 and the full 000 stay at 2.
TEST_F(CalculationDisplayTest, ACentredNumberMovesByHalfItsEmptyPlaces) {
    NumberDisplay& display = numberDisplay("N", 3);
    display.object().transform().setLocalPosition({2, 1, 0});
    for (int p = 0; p < 3; ++p)
        display.renderers[static_cast<std::size_t>(p)]->transform().setLocalPosition(
            {0.8f * static_cast<float>(p - 1), 0, 0});
    display.centred = true;
    struct Case {
        int number;
        const char* shown;
        float x;
    };
    // The shift is taken from the starting position and does not add up: 954 after 20 is back at
    // 2, and 47 at the end gives 2.4 again.
    for (const Case& c : {Case{20, "20.", 2.4f}, Case{954, "954", 2}, Case{7, "7..", 2.8f},
                          Case{0, "000", 2}, Case{47, "47.", 2.4f}}) {
        display.setNumber(c.number);
        EXPECT_EQ(shows(display), c.shown) << c.number;
        EXPECT_FLOAT_EQ(display.object().transform().localPosition().x, c.x) << c.number;
        EXPECT_FLOAT_EQ(display.object().transform().localPosition().y, 1) << c.number;
    }
}

TEST_F(CalculationDisplayTest, ANumberWrittenToItsFieldIsDrawnInTheNextFrameOnlyWhenChanged) {
    NumberDisplay& display = numberDisplay("N", 2);
    // Writing the field draws nothing by itself; the change is noticed in the next step.
    display._Number = 5;
    EXPECT_EQ(shows(display), "??") << "nothing drawn before the first frame";
    engine.step(0.02f);
    EXPECT_EQ(shows(display), ".5");
    // Takes the picture away behind the display's back. Had the next step drawn the 5 again, the
    // place would show it instead of '?'.
    display.renderers[1]->setSprite(nullptr);
    engine.step(0.02f);
    EXPECT_EQ(shows(display), ".?") << "an unchanged number is not drawn again";
    display._Number = 63;
    engine.step(0.02f);
    EXPECT_EQ(shows(display), "63");
}

// No frame is stepped here: setting the text parses it, draws it and applies the hidden result
// immediately.
TEST_F(CalculationDisplayTest, AWrittenOperationIsParsedAndDrawnAtOnce) {
    CalculationDiplay& calc = calculationDisplay(true);
    calc.setCalculation("12+5=17");
    EXPECT_EQ(shows(*calc.calcElements[0]), ".12");
    EXPECT_EQ(shows(*calc.calcElements[1]), "..5");
    EXPECT_EQ(shows(*calc.calcElements[2]), ".17");
    EXPECT_EQ(signOf(calc), "+");
    EXPECT_EQ(calc.Result(), 17);
    EXPECT_TRUE(calc.isValid);
    EXPECT_FALSE(calc.hasTrecere) << "writing the text draws without the carry test";

    calc.setCalculation("40-3=37");
    EXPECT_EQ(signOf(calc), "-");
    EXPECT_EQ(shows(*calc.calcElements[0]), ".40");
    EXPECT_EQ(calc.Result(), 37);
    // Asking the method works the test out for the operation just drawn, and 40-3 has to borrow
    // because 0 is less than 3.
    EXPECT_TRUE(calc.HasTrecerePesteOrdin());

    calc.setHideResult(true);
    EXPECT_FALSE(calc.calcElements[2]->object().activeSelf()) << "hidden at once";
    calc.setHideResult(false);
    EXPECT_TRUE(calc.calcElements[2]->object().activeSelf());
}

// With only two displays a text without "=" is already complete, and the result comes from the
// operands: 47-3 gives 44 and 38+5 gives 43.
TEST_F(CalculationDisplayTest, WithoutAResultDisplayTheResultIsWorkedOut) {
    CalculationDiplay& calc = calculationDisplay(false);
    calc.setCalculation("47-3");
    EXPECT_EQ(calc.Result(), 44);
    EXPECT_FALSE(calc.HasTrecerePesteOrdin());
    calc.setCalculation("38+5");
    EXPECT_EQ(calc.Result(), 43);
    EXPECT_TRUE(calc.HasTrecerePesteOrdin());
}

TEST_F(CalculationDisplayTest, TheCarryTestWaitsForTheFirstDrawing) {
    CalculationDiplay& calc = calculationDisplay(false);
    // Caught by hand so that the message can be compared as well as the type; FAIL covers the case
    // where nothing is thrown.
    try {
        calc.HasTrecerePesteOrdin();
        FAIL() << "no error before the first drawing";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Wait for first render");
    }
}

TEST_F(CalculationDisplayTest, EachFrameDrawsACompleteNewTextAndTestsItsCarry) {
    CalculationDiplay& calc = calculationDisplay(true);
    // Texts as a child types them: none is drawn until it is complete.
    for (const char* partial : {"", "38", "38+", "38+5", "38+5="}) {
        // Written to the field, as typing would do, and not through setCalculation, which throws
        // on an incomplete text. Even "38+5" is incomplete here, because this display has a result
        // to show.
        calc._Calculation = partial;
        engine.step(0.02f);
        EXPECT_FALSE(calc.isValid) << '"' << partial << '"';
    }
    calc._Calculation = "38+5=43";
    engine.step(0.02f);
    EXPECT_TRUE(calc.isValid);
    EXPECT_EQ(calc.OldCalculation, "38+5=43");
    EXPECT_EQ(shows(*calc.calcElements[2]), ".43");
    // Unlike setCalculation, the drawing done in a frame also runs the carry test, and 8+5
    // carries. The next text, 47-3, must set the flag back to false.
    EXPECT_TRUE(calc.hasTrecere);

    calc._Calculation = "47-3=44";
    engine.step(0.02f);
    EXPECT_EQ(signOf(calc), "-");
    EXPECT_FALSE(calc.hasTrecere);
    // Incomplete texts are passed over silently, so typing an operation leaves no messages behind.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(CalculationDisplayTest, MalformedTextsAreRefusedWithAClearMessage) {
    CalculationDiplay& calc = calculationDisplay(true);
    // One text for each way to fail: no result, a letter in an operand, a second operator and a
    // result in words.
    for (const char* bad : {"12+5", "12+x=17", "1+2+3=6", "12+5=seventeen"})
        EXPECT_THROW(calc.setCalculation(bad), std::invalid_argument) << bad;
    calc.setCalculation("12+5=17");
    // The same kind of mistake written to the field is logged during the step, with the object's
    // name, where setCalculation would throw.
    calc._Calculation = "1a+5=17";
    engine.step(0.02f);
    EXPECT_EQ(log.texts(eng::LogLevel::Error),
              (std::vector<std::string>{"Not a written operation: \"1a+5=17\" on Calc"}));
    EXPECT_EQ(shows(*calc.calcElements[0]), ".12") << "the display keeps what it showed";
    // The bad text is still in the field, but a second frame must not report it again.
    engine.step(0.02f);
    EXPECT_EQ(log.entries().size(), 1u) << "said once";
}

// Only two displays are built and then a result is demanded, so the text is well formed but has no
// place for its 17. This is logged and leaves the calculation invalid, without an exception.
TEST_F(CalculationDisplayTest, TooFewNumberDisplaysAreReported) {
    CalculationDiplay& calc = calculationDisplay(false);
    calc.HasResult = true;
    calc.setCalculation("12+5=17");
    EXPECT_EQ(log.texts(eng::LogLevel::Error),
              (std::vector<std::string>{"Someting wrong with number diplays"}));
    EXPECT_FALSE(calc.isValid);
}

}  // namespace
