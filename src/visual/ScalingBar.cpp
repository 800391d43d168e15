#include "src/visual/ScalingBar.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace TavroUtils::Visual {

ENG_COMPONENT(ScalingBar);

const std::vector<std::pair<std::string, ScalingBar::ScaleOn>>& enumEntries(ScalingBar::ScaleOn) {
    static const std::vector<std::pair<std::string, ScalingBar::ScaleOn>> entries{
        {"X", ScalingBar::ScaleOn::X}, {"Y", ScalingBar::ScaleOn::Y}};
    return entries;
}

void ScalingBar::setPrecentage(float value) {
    _precentage = std::clamp(value, 0.0f, 100.0f);
}

float ScalingBar::calculatePrecentage(int current, int total) {
    return calculatePrecentage(static_cast<float>(current), static_cast<float>(total));
}

float ScalingBar::calculatePrecentage(float current, float total) {
    return current * 100.0f / total;
}

void ScalingBar::awake() {
    const eng::Vec3 s = transform().localScale();
    originalScale[ScaleOn::X] = s.x;
    originalScale[ScaleOn::Y] = s.y;
}

void ScalingBar::update() {
    // Only a value set in the scene file can be out of range: the setter clamps. It is
    // reported every frame and not applied, as an error raised by the update would be.
    if (_precentage < 0 || _precentage > 100) {
        eng::log::error("ScalingBar percentage " + std::to_string(_precentage) +
                        " is outside 0 to 100");
        return;
    }
    if (_precentage == oldPrecentage) return;
    oldPrecentage = _precentage;
    eng::Vec3 s = transform().localScale();
    const float scaled = _precentage * originalScale[scaleType] / 100.0f;
    (scaleType == ScaleOn::X ? s.x : s.y) = scaled;
    transform().setLocalScale(s);
}

}  // namespace TavroUtils::Visual
