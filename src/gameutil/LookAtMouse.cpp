/*
 * Turns the object towards the first touch that began or moved in the frame. All turning goes
 * through LookAtCoord(), which does nothing while _isSleeping is set; Sleep() starts a task that
 * sets and later clears that flag.
 */
#include "src/gameutil/LookAtMouse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace TavroUtils::GameUtil {

void LookAtMouse::update() {
    if (!AutoLook) return;
    const eng::Input& input = eng::Input::of(engine());
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    for (int i = 0; i < input.touchCount(); ++i) {
        const eng::Touch& t = input.touch(i);
        // A resting or lifted finger is passed over, so the object keeps its last direction.
        if (t.phase != eng::TouchPhase::Began && t.phase != eng::TouchPhase::Moved) continue;
        LookAtCoord(camera->screenToWorldPoint(t.position));
        return;
    }
}

void LookAtMouse::LookAtCoord(eng::Vec3 point) {
    if (_isSleeping) return;
    const eng::Vec3 from = transform().position();
    float angle = std::atan2(point.y - from.y, point.x - from.x) * 57.29578f;
    // The limits are degrees counted from the right, within -180 to 180, and minAngle must not
    // exceed maxAngle.
    if (clamp) angle = std::clamp(angle, minAngle, maxAngle);
    // Unrotated, the up axis already points at 90 degrees, so a point straight above needs a
    // rotation of 0.
    transform().setRotation(eng::Quat::angleAxisZ(angle - 90));
}

void LookAtMouse::LookAtObject(const eng::Object& object) {
    LookAtCoord(object.transform().position());
}

void LookAtMouse::Sleep(float seconds) {
    sleeping_ = startTask(sleepFor(seconds));
}

eng::Task LookAtMouse::sleepFor(float seconds) {
    co_await eng::endOfFrame();
    _isSleeping = true;
    co_await eng::wait(seconds);
    _isSleeping = false;
}

void LookAtMouse::WakeUp() {
    // Stopping the task first matters when Sleep() was called in the same frame: it would
    // otherwise still set the flag at the frame's end.
    stopTask(sleeping_);
    _isSleeping = false;
}

}  // namespace TavroUtils::GameUtil

ENG_COMPONENT(TavroUtils::GameUtil::LookAtMouse);
