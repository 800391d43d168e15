#pragma once
// A chapter button of the main menu, named "cap" + the chapter's number from 1 (cap3 opens
// chapter 3's screen), or the intro button, named "intro", which plays the intro video. A
// sprite button opens on a pointer click, a UI-toolkit button on its own click; neither
// reacts while the navigator is loading. The button of a chapter without a playlist (see
// ProductConfig::isChapterAvailable) is shown dimmed and opens nothing.

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "src/interface/Menu/InterfaceButton.h"

namespace eng {
class Object;
}

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class CapButton : public InterfaceButton {
public:
    // For the intro button: play the intro shipped with the app.
    bool isIntroOffline = false;

    void openCap();

    // How an unavailable chapter's button and its labels are tinted.
    static constexpr eng::Color UNAVAILABLE_TINT{1, 1, 1, 0.35f};

    static void describe(eng::Describe<CapButton>& d) {
        d.base<InterfaceButton>().field("isIntroOffline", &CapButton::isIntroOffline);
    }

protected:
    void start() override;

private:
    // The chapter index (from 0) that the name "cap" + number stands for.
    static std::optional<int> chapterIndexOf(const std::string& name);
    void showUnavailable();
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);
};

}  // namespace TavroUtils::Interface
