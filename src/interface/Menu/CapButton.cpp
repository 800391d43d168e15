/*
 * Makes a menu object open what its name says: a chapter or the introduction film. start wires
 * clicks, from the sprite's mouse events or from the UI button, to openCap, and tints a chapter
 * that isn't available. openCap first puts the shared state in place, either the movie
 * configuration or currentChapterIndex, and only then dispatches the navigation request.
 */
#include "src/interface/Menu/CapButton.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "src/common/StringUtils.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"

namespace TavroUtils::Interface {

using Events::NavigationEventParams;
using InterfacePlayList::ActionList;
using ::TavroUtils::Events::MouseEventType;

// cap3 becomes 3 and gives index 2; a name whose remainder is no integer, such as intro, gives
// none.
std::optional<int> CapButton::chapterIndexOf(const std::string& name) {
    std::string number;
    for (std::size_t i = 0; i < name.size();) {
        if (name.compare(i, 3, "cap") == 0) {
            i += 3;
        } else {
            number += name[i++];
        }
    }
    if (!Common::StringUtils::isInt(number)) return std::nullopt;
    return std::stoi(number) - 1;
}

void CapButton::start() {
    const std::optional<int> chapter = chapterIndexOf(object().name());
    // A name without a chapter number, like intro, isn't checked for availability and keeps its
    // look.
    if (chapter && !ProductConfig::isChapterAvailable(*chapter)) showUnavailable();
    // The sprite takes precedence when an object has both, so only one of the two paths leads to
    // openCap.
    if (object().getComponent<eng::SpriteRenderer>()) {
        object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
            this, &CapButton::onMouse);
        ::TavroUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    } else if (auto* button = object().getComponent<eng::ui::Button>()) {
        button->onClick.add(*this, [this] { openCap(); });
    }
}

void CapButton::showUnavailable() {
    // Multiplies each channel, so the tint builds on a sprite's or label's own colour; calling
    // this twice would tint twice.
    auto tint = [](eng::Color c) {
        return eng::Color{c.r * UNAVAILABLE_TINT.r, c.g * UNAVAILABLE_TINT.g,
                          c.b * UNAVAILABLE_TINT.b, c.a * UNAVAILABLE_TINT.a};
    };
    for (auto* sprite : object().getComponentsInChildren<eng::SpriteRenderer>(true))
        sprite->setColor(tint(sprite->color()));
    for (auto* label : object().getComponentsInChildren<eng::WorldText>(true))
        label->setColor(tint(label->color()));
    // This switches off UI buttons only; a sprite button still listens, and openCap turns its
    // clicks down.
    if (auto* button = object().getComponent<eng::ui::Button>()) button->setInteractable(false);
}

void CapButton::onMouse(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK) openCap();
}

void CapButton::openCap() {
    // Comes before anything is changed: a click during a load must not replace the movie
    // configuration or the current chapter.
    if (Navigation::Navigator::getInstance().isLoading()) return;
    auto dispatch = [](NavigationEventParams::NavigationTargetType type) {
        Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(NavigationEventParams::EventType::START, type,
                                                    ""));
    };
    const std::string& name = object().name();
    if (name == "intro") {
        MovieConfig::Create("intro.mp4", "Interface", "Interface", true, true, false, false, true,
                            isIntroOffline ? MovieConfig::MovieType::STREAMING_ASSETS
                                           : MovieConfig::MovieType::NORMAL);
        dispatch(NavigationEventParams::NavigationTargetType::MOVIE);
        return;
    }
    const std::optional<int> index = chapterIndexOf(name);
    if (!index) {
        eng::log::error("A chapter button's name is \"cap\" and the chapter's number, not \"" +
                        name + "\"");
        return;
    }
    if (!ProductConfig::isChapterAvailable(*index)) return;
    // currentChapter reads this index, so it is set before Reset and before the request goes out.
    ActionList::currentChapterIndex = *index;
    if (ActionList* chapter = ActionList::currentChapter()) chapter->Reset();
    dispatch(NavigationEventParams::NavigationTargetType::CAPITOL);
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::CapButton);
