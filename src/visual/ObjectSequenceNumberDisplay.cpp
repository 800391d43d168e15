/*
 * Draws an integer over a row of digit sequences. Each frame update() compares currentNumber with
 * the number last drawn and hands a change to setNumber(). A direct call to setNumber() draws at
 * once.
 */
#include "src/visual/ObjectSequenceNumberDisplay.h"

#include <string>

namespace TavroUtils::Visual {

ENG_COMPONENT(ObjectSequenceNumberDisplay);

void ObjectSequenceNumberDisplay::update() {
    if (numbers.empty() || (currentNumber == oldCurrentNumber && !reDraw)) return;
    setNumber(currentNumber);
    reDraw = false;
}

void ObjectSequenceNumberDisplay::setNumber(int number) {
    // A pending redraw draws even the number already shown: the first frame must hide the
    // leading zeros of a display that starts at 0.
    if (!reDraw && number == currentNumber && number == oldCurrentNumber) return;
    if (number < 0) {
        eng::log::warning("Cannot display " + std::to_string(number) + ". Value must be positive.");
        return;
    }
    const std::size_t n = numbers.size();
    std::string text = std::to_string(number);
    // With no positions even "0" is too long, so numbers.back() below has an element.
    if (text.size() > n) {
        eng::log::warning("Cannot display " + text +
                          ". Maximum amount of digits is: " + std::to_string(n));
        return;
    }
    // In four positions 42 becomes "0042", so text[i] belongs to numbers[i].
    text.insert(0, n - text.size(), '0');
    // An earlier, shorter number may have hidden positions that this one needs.
    for (const eng::Ref<ObjectSequence>& seq : numbers)
        if (seq) seq->object().setActive(true);
    bool significant = false;
    for (std::size_t i = 0; i < n; ++i) {
        const int digit = text[i] - '0';
        significant = significant || digit != 0;
        ObjectSequence* seq = numbers[i].get();
        if (!seq) continue;
        if (!significant) seq->object().setActive(false);
        seq->setCurrentChildIndex(digit - spritesStartFrom);
    }
    // Only 0 has no significant digit; the loop hid every position, so the last is shown again.
    if (!significant && numbers.back()) {
        numbers.back()->object().setActive(true);
        numbers.back()->setCurrentChildIndex(0 - spritesStartFrom);
    }
    // Equal values keep update() from drawing again.
    currentNumber = oldCurrentNumber = number;
}

}  // namespace TavroUtils::Visual
