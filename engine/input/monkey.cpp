/*
 * Plays random taps and key presses into the event pump, one action at a time. On each call
 * input() waits for a pending release, injects it, or, once the pause is over, spends one action
 * on act(). act() injects only the press and leaves the key, the touch flag, the point and the
 * time from which input() later builds the matching release.
 */
#include "engine/input/monkey.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/key_code.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

void Monkey::input(Engine& engine) {
    if (releasePending_) {
        if (engine.time().time < releaseAtTime_) return;
        releasePending_ = false;
        if (pendingKey_) {
            pump_.inject(InputEvent::keyUp(pendingKey_));
        } else if (touchPending_) {
            pump_.inject(InputEvent::touchUp(0, {releaseAt_.x, releaseAt_.y}));
        } else {
            pump_.inject(InputEvent::pointerUp({releaseAt_.x, releaseAt_.y}));
        }
        return;
    }
    if (left_ <= 0 || engine.time().time < nextAt_) return;
    --left_;
    // Zero lets the release go at the next call; act() raises it only for a held press.
    releaseAtTime_ = 0;
    act(engine);
    // Counted from the release: a 2 s hold begun at 10 s puts the next action between 12.1 and
    // 12.8 s.
    nextAt_ = std::max(engine.time().time, releaseAtTime_) + uniform(0.1f, 0.8f);
}

void Monkey::act(Engine& engine) {
    const platform::ScreenSize screen = platform::screenSize();
    // Braces fix the order of the draws, x before y, which a replay from the same seed depends on.
    Vec2 at{uniform(0, static_cast<float>(screen.width)),
            uniform(0, static_cast<float>(screen.height))};
    std::string what = "a screen point";
    // Below 0.15 a key, below 0.6 a collider, below 0.85 a control, else the bare point; with no
    // candidate the point drawn above stays.
    const float roll = uniform(0, 1);
    if (roll < 0.15f) {
        pendingKey_ = static_cast<int>(uniform(0, 1) < 0.5f ? KeyCode::Escape : KeyCode::Return);
        pump_.inject(InputEvent::keyDown(pendingKey_));
        releasePending_ = true;
        log::info("Monkey: key " + keyName(static_cast<KeyCode>(pendingKey_)));
        return;
    }
    // Zero tells input() that the release is not a key's, as it tests the key first.
    pendingKey_ = 0;
    if (roll < 0.6f) {
        const auto colliders = engine.findObjectsOfType<Collider2D>();
        const Camera* camera = Camera::main();
        if (!colliders.empty() && camera) {
            const Collider2D* c = colliders[pick(colliders.size())];
            if (auto bounds = c->bounds()) {
                at = camera->worldToScreenPoint(Vec3(bounds->center())).xy();
                what = "'" + c->object().path() + "'";
            }
        }
    } else if (roll < 0.85f) {
        const auto controls = engine.findObjectsOfType<ui::Selectable>();
        // pick() needs a count above zero, or count - 1 wraps round.
        if (!controls.empty()) {
            const ui::Selectable* s = controls[pick(controls.size())];
            if (const auto* rect = s->object().getComponent<ui::RectTransform>()) {
                at = rect->screenRect().center();
                what = "control '" + s->object().path() + "'";
            }
        }
    }
    touchPending_ = uniform(0, 1) < 0.3f;
    std::string held;
    if (uniform(0, 1) < HELD_SHARE) {
        const float seconds = uniform(SHORTEST_HOLD, LONGEST_HOLD);
        releaseAtTime_ = engine.time().time + seconds;
        held = " held " + std::to_string(seconds).substr(0, 4) + " s";
    }
    if (touchPending_) {
        pump_.inject(InputEvent::touchDown(0, at));
    } else {
        pump_.inject(InputEvent::pointerMove(at));
        pump_.inject(InputEvent::pointerDown(at));
    }
    releaseAt_ = {at.x, at.y};
    releasePending_ = true;
    log::info(std::string("Monkey: ") + (touchPending_ ? "touch " : "tap ") + what + held);
}

}  // namespace eng
