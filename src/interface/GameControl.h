/*
 * Declares a component with two button references, which belong to one screen, and two static
 * indices, which outlive it and so can carry numbers from one scene to the next.
 */
#pragma once
// An outro screen's continue (to the chapter screen) and restart buttons.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class GameControl : public eng::Component {
public:
    // Either button may be left unset; awake() then skips it.
    eng::Ref<eng::Object> continueButton;
    eng::Ref<eng::Object> restartButton;
    // Together with lastOutroGameIndex this names the scene that restart loads, so both must be
    // set before that click.
    static int lastOutroCapIndex;
    static int lastOutroGameIndex;

    static void describe(eng::Describe<GameControl>& d) {
        d.field("continueButton", &GameControl::continueButton)
            .field("restartButton", &GameControl::restartButton);
    }

protected:
    void awake() override;

private:
    void onContinue(eng::Object& target, ::TavroUtils::Events::MouseEventType type);
    void onRestart(eng::Object& target, ::TavroUtils::Events::MouseEventType type);
};

}  // namespace TavroUtils::Interface
