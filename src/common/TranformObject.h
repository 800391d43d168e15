#pragma once
// The blinking placeholder of the three-digit answer: the lowest digit position (units,
// then tens, then hundreds) whose digit object is hidden has its placeholder blink, shown
// for `timeBetweenDisappears` seconds and hidden for `disappearTime` seconds in turn,
// starting shown.

#include <array>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

class TranformObject : public eng::Component {
public:
    // The digit positions, as indexes of `number` and `backWell`.
    enum Position { Sute = 0, Zeci = 1, Unitati = 2 };

    // Hundreds, tens, units.
    std::vector<eng::Ref<eng::Object>> number;
    // Their placeholders, in the same order.
    std::vector<eng::Ref<eng::Object>> backWell;
    bool invisible = false;
    float timeBetweenDisappears = 0.5f;
    float disappearTime = 0.5f;

    // The position that blinks now, or -1 when every digit is shown.
    int blinkingPosition() const;

    static void describe(eng::Describe<TranformObject>& d) {
        d.field("number", &TranformObject::number)
            .field("backWell", &TranformObject::backWell)
            .field("invisible", &TranformObject::invisible)
            .field("timeBetweenDisappears", &TranformObject::timeBetweenDisappears)
            .field("disappearTime", &TranformObject::disappearTime);
    }

protected:
    void start() override;
    void update() override;

private:
    void setShown(int position, bool shown);

    bool change = false;
    float startTimeBetweenDisappears = 0;
    float startDisappearTime = 0;
};
