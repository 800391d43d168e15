#pragma once
// A whole number shown digit by digit: one ObjectSequence per position, most significant
// first, each showing child (digit - spritesStartFrom). Leading zeros are hidden; zero
// itself shows one 0 in the last position. Write `currentNumber` and the next frame draws
// it, or call setNumber(). Negative numbers and numbers with too many digits are refused
// with a warning and leave the display as it was.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "src/visual/ObjectSequence.h"

namespace TavroUtils::Visual {

class ObjectSequenceNumberDisplay : public eng::Component {
public:
    std::vector<eng::Ref<ObjectSequence>> numbers;
    std::int32_t spritesStartFrom = 0;
    std::int32_t currentNumber = 0;
    // Forces one drawing in the next frame, even of the number already shown.
    bool reDraw = true;

    virtual void setNumber(int number);

    static void describe(eng::Describe<ObjectSequenceNumberDisplay>& d) {
        d.field("numbers", &ObjectSequenceNumberDisplay::numbers)
            .field("spritesStartFrom", &ObjectSequenceNumberDisplay::spritesStartFrom)
            .field("currentNumber", &ObjectSequenceNumberDisplay::currentNumber)
            .field("reDraw", &ObjectSequenceNumberDisplay::reDraw);
    }

protected:
    void update() override;

    std::int32_t oldCurrentNumber = 0;
};

}  // namespace TavroUtils::Visual
