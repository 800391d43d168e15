/*
 * Turns the first click on either choice into a number in a static and then advances the current
 * chapter's playlist. The level is stored before the playlist moves, because ProccessAction() may
 * start the next navigation at once.
 */
#include "src/interface/DificultySelector.h"

#include "engine/core/static_reset.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface {

using ::TavroUtils::Events::MouseEventType;

int DificultyLevel::SelectedDifficulty = 0;

ENG_STATIC_RESET([] { DificultyLevel::SelectedDifficulty = 0; });

void DificultySelector::start() {
    // Both choices share one handler, which tells them apart by the clicked object. A choice left
    // unset is skipped.
    for (eng::Object* choice : {medieButton.get(), mareButton.get()})
        if (choice)
            choice->addComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
                this, &DificultySelector::onMouse);
}

void DificultySelector::onMouse(eng::Object& target, MouseEventType type) {
    // A click during a load is ignored without being used up.
    if (type != MouseEventType::CLICK || clicked ||
        Navigation::Navigator::getInstance().isLoading())
        return;
    clicked = true;
    DificultyLevel::SelectedDifficulty = &target == mareButton.get() ? 1 : 0;
    if (auto* chapter = InterfacePlayList::ActionList::currentChapter())
        chapter->ProccessAction(true);
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::DificultySelector);
