#pragma once
// Stretches its object along one axis to show a percentage: 100 is the local scale the
// object had when it woke, 0 is flat. The percentage is applied in the first frame and
// whenever it changes.

#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace TavroUtils::Visual {

class ScalingBar : public eng::Component {
public:
    enum class ScaleOn { X = 0, Y = 1 };

    ScaleOn scaleType = ScaleOn::Y;
    // The local scale of each axis when the bar woke: 100 percent.
    std::map<ScaleOn, float> originalScale;

    float precentage() const { return _precentage; }
    // Clamped to 0..100.
    void setPrecentage(float value);

    static float calculatePrecentage(int current, int total);
    static float calculatePrecentage(float current, float total);

    static void describe(eng::Describe<ScalingBar>& d) {
        d.field("_precentage", &ScalingBar::_precentage).field("scaleType", &ScalingBar::scaleType);
    }

protected:
    void awake() override;
    void update() override;

private:
    float _precentage = 0;
    float oldPrecentage = -std::numeric_limits<float>::infinity();
};

const std::vector<std::pair<std::string, ScalingBar::ScaleOn>>& enumEntries(ScalingBar::ScaleOn);

}  // namespace TavroUtils::Visual
