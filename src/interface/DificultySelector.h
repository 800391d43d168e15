#pragma once
// The difficulty scene: the first tap on one of two choices sets the level (0 for
// medieButton, 1 for mareButton) and goes on with the playlist.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class DificultyLevel {
public:
    static int SelectedDifficulty;
};

class DificultySelector : public eng::Component {
public:
    eng::Ref<eng::Object> medieButton;
    eng::Ref<eng::Object> mareButton;

    static void describe(eng::Describe<DificultySelector>& d) {
        d.field("medieButton", &DificultySelector::medieButton)
            .field("mareButton", &DificultySelector::mareButton);
    }

protected:
    void start() override;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);
    bool clicked = false;
};

}  // namespace TavroUtils::Interface
