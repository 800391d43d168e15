/*
 * Click and Escape both end in doExit(), which first moves the current chapter's index back and
 * then sends the start event for the chapter screen. That order lets the screen find the playlist
 * already at the earlier entry. Without a current chapter only the event is sent.
 */
#include "src/interface/GameCloseButton.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface {

using Events::NavigationEventParams;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionType;
using ::TavroUtils::Events::MouseEventType;

void GameCloseButton::start() {
    object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &GameCloseButton::onMouse);
}

void GameCloseButton::onMouse(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK) doExit();
}

void GameCloseButton::update() {
    if (eng::Input::of(engine()).keyDown(eng::KeyCode::Escape)) doExit();
}

void GameCloseButton::doExit() {
    // While a load runs the request is dropped with canExit still set, so a later click or key
    // press can leave.
    if (!canExit || Navigation::Navigator::getInstance().isLoading()) return;
    canExit = false;
    if (ActionList* chapter = ActionList::currentChapter()) {
        // Steps back at least once before testing. With the entries MOVIE, NONE, GAME and index 2,
        // it goes to 1, sees NONE and stops at 0. The first entry ends the loop whatever its type.
        do {
            --chapter->currentIndex;
        } while (chapter->currentIndex > 0 && chapter->CurrentAction().type == ActionType::NONE);
        // Leaving from index 0 gives -1 above, which is raised to 0 again.
        if (chapter->currentIndex < 0) chapter->currentIndex = 0;
    }
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(
            NavigationEventParams::EventType::START,
            NavigationEventParams::NavigationTargetType::CAPITOL, ""));
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::GameCloseButton);
