#pragma once
// The blinking slot: the first empty digit slot from the right (units, then tens, then
// hundreds) is shown for timeBetweenDisappears seconds and hidden for disappearTime
// seconds, in turn. The two timers are shared by the three slots; with every slot filled
// nothing blinks.

#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace Games::cap3game1 {

class ResultIndex : public eng::Component {
public:
    // Hundreds, tens, units.
    std::array<eng::Ref<eng::Object>, 3> backWell;
    std::array<eng::Ref<eng::Object>, 3> number;
    bool invisible = false;
    float timeBetweenDisappears = 0.6f;
    float disappearTime = 0.4f;

    static void describe(eng::Describe<ResultIndex>& d);

protected:
    void start() override;
    void update() override;

private:
    // Counts `timer` down; true (and the timer back at `from`) when it had run out.
    bool countDown(float& timer, float from);

    float startTimeBetweenDisappears = 0;
    float startDisappearTime = 0;
    bool change = false;
};

}  // namespace Games::cap3game1
