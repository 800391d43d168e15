/*
 * Shows the current chapter's page and ties its elements to the chapter's ActionList. start sorts
 * the page's elements into lessons and games, and SelectActive picks from those lists the one
 * matching the current playlist entry. Clicks change _activeElement through setActiveELement,
 * which also moves the indicator; handlePlay then points the playlist at that element and runs it.
 * Both the back button and Escape end in goBack.
 */
#include "src/interface/CapitolInterface/CapitolInterface.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface::CapitolInterface {

using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::InterfaceAction;
using ::TavroUtils::Events::MouseEventSystem;

void CapitolInterface::start() {
    const int chapter = ActionList::currentChapterIndex;
    // currentChapterIndex counts from 0, so index 2 shows chapter 3's page; an index out of range
    // or an unset page leaves no elements, yet the buttons below are still connected.
    if (chapter >= 0 && chapter < static_cast<int>(capitols.size()) &&
        capitols[static_cast<std::size_t>(chapter)]) {
        eng::Object& page = *capitols[static_cast<std::size_t>(chapter)];
        page.setActive(true);
        for (eng::Object* child : page.children()) {
            Element* element = child->getComponent<Element>();
            if (!element) continue;
            (element->type == CapElementType::GAME ? gameElements : lessonElements)
                .emplace_back(element);
            auto& events = child->getOrAddComponent<MouseEventSystem>();
            events.hasDoubleClick = true;
            events.MouseEvent.add(this, &CapitolInterface::onElement);
        }
        // Both lists have to be filled by now, since SelectActive searches them.
        SelectActive();
    } else {
        eng::log::warning("No current chapter to show on the chapter screen");
    }
    if (backButton)
        backButton->getOrAddComponent<MouseEventSystem>().MouseEvent.add(this,
                                                                         &CapitolInterface::onBack);
    if (playButton)
        playButton->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            this, &CapitolInterface::handlePlay);
}

void CapitolInterface::update() {
    if (eng::Input::of(engine()).keyDown(eng::KeyCode::Escape)) goBack();
}

void CapitolInterface::setActiveELement(Element* element) {
    _activeElement = element;
    JumpTo();
}

void CapitolInterface::SelectActive() {
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) return;
    const InterfaceAction* entry = chapter->count() > 0 ? &chapter->CurrentAction() : nullptr;
    if (!entry) entry = chapter->getActionAt(chapter->currentIndex - 1);
    if (!entry) {
        // With no entry to go by, the first lesson is highlighted; a page without lessons gets no
        // highlight.
        if (!lessonElements.empty()) setActiveELement(lessonElements.front().get());
        return;
    }
    // The first pass looks at the same entry again; the position ends one past the entry
    // that is used.
    while (entry->subType == ActionSubType::NON_VISUAL && skipNoneVisual) {
        // When NextAction fails, no element is highlighted and handlePlay does nothing until one
        // is clicked.
        if (!chapter->NextAction()) return;
        entry = chapter->getActionAt(chapter->currentIndex - 1);
    }
    const auto parsed = entry->parseName();
    if (!parsed) return;
    // A lesson and a game can share a number, so the kind is compared as well: lesson 2 does not
    // match game 2. The first match ends the search.
    for (const auto* list : {&lessonElements, &gameElements})
        for (const eng::Ref<Element>& element : *list)
            if (element && element->isSameElementMetadata(*parsed)) {
                setActiveELement(element.get());
                return;
            }
}

void CapitolInterface::JumpTo() {
    if (!indicator || !_activeElement) return;
    indicator->transform().setPosition(_activeElement->transform().position());
    indicator->UpdateIndicator(*_activeElement);
}

void CapitolInterface::onElement(eng::Object& target, MouseEventType type) {
    if (type == MouseEventType::DOUBLE_CLICK) {
        // Passed on as CLICK because handlePlay ignores every other type, DOUBLE_CLICK included.
        handlePlay(target, MouseEventType::CLICK);
    } else if (type == MouseEventType::CLICK) {
        setActiveELement(target.getComponent<Element>());
    }
}

void CapitolInterface::handlePlay(eng::Object&, MouseEventType type) {
    ActionList* chapter = ActionList::currentChapter();
    if (type != MouseEventType::CLICK || !_activeElement || !chapter) return;
    try {
        // The playlist has to be moved to the element before ProccessAction runs; if that throws a
        // runtime_error, it is logged and nothing is started.
        chapter->setCurrentActionFromElement(*_activeElement);
    } catch (const std::runtime_error& e) {
        eng::log::error(e.what());
        return;
    }
    chapter->ProccessAction(false);
}

void CapitolInterface::onBack(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK) goBack();
}

void CapitolInterface::goBack() {
    Navigation::Navigator::getInstance().LoadLevel("Interface");
}

}  // namespace TavroUtils::Interface::CapitolInterface

ENG_COMPONENT(TavroUtils::Interface::CapitolInterface::CapitolInterface);
