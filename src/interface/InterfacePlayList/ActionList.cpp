/*
 * Keeps the playlists of the chapters and the place reached in them, and turns the entry at that
 * place into a navigation request or a movie. The place is two numbers: the static
 * currentChapterIndex and each list's own currentIndex. ProccessAction() moves them, crosses into
 * the next chapter at a list's end, hands the entry to Proccess() and saves some of the places it
 * reaches. storedPosition() checks a saved place against the lists, so the chapters must be added
 * before that check can mean anything.
 */
#include "src/interface/InterfacePlayList/ActionList.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "src/data/ActionListSave.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/IMovieConfigConsumer.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface::InterfacePlayList {

using Data::ActionListSave;
using Events::NavigationEventParams;
using Events::NavigationEventSystem;

// Owns the lists. They are held by pointer so that the address currentChapter() returns stays
// valid when the vector grows.
std::vector<std::unique_ptr<ActionList>> ActionList::chapters;
// -1 means that no chapter is chosen; currentChapter() then returns null.
int ActionList::currentChapterIndex = -1;

ENG_STATIC_RESET([] {
    ActionList::chapters.clear();
    ActionList::currentChapterIndex = -1;
});

ActionList* ActionList::currentChapter() {
    if (currentChapterIndex < 0 || currentChapterIndex >= static_cast<int>(chapters.size()))
        return nullptr;
    return chapters[static_cast<std::size_t>(currentChapterIndex)].get();
}

// Returns the new chapter's index, 0 for the first one added. It does not make that chapter the
// current one.
int ActionList::AddCapitol(std::vector<InterfaceAction> actions) {
    chapters.push_back(std::unique_ptr<ActionList>(new ActionList(std::move(actions))));
    return static_cast<int>(chapters.size()) - 1;
}

namespace {
std::string indexText(std::optional<int> index) {
    return index ? std::to_string(*index) : "not a number";
}
}  // namespace

// Turns the saved place into a usable one and overwrites the saved numbers if they were not. A bad
// chapter discards the entry index too, since that index means nothing in another chapter; a bad
// entry keeps the chapter. With two chapters of 5 entries, a stored chapter 1, entry 9 becomes
// chapter 1, entry 0.
ActionList::Position ActionList::storedPosition() {
    ActionListSave& save = ActionListSave::getInstance();
    const std::optional<int> chapter = save.chapterIndexIfNumber();
    const std::optional<int> index = save.actionIndexIfNumber();
    const Position stored{chapter.value_or(0), index.value_or(0)};
    // With no chapters there is nothing to check against, so the numbers are returned as read and
    // the store is left alone.
    if (chapters.empty()) return stored;
    Position valid = stored;
    if (!chapter || *chapter < 0 || *chapter >= static_cast<int>(chapters.size()))
        valid = {};
    else if (!index || !chapters[static_cast<std::size_t>(*chapter)]->getActionAt(*index))
        valid.index = 0;
    // The optionals are tested as well, because text that is no number became 0 above and could
    // pass for a valid 0. It must still be reported and overwritten.
    if (chapter && index && valid == stored) return valid;
    eng::log::warning(
        "The stored progress, chapter index " + indexText(chapter) + " and entry index " +
        indexText(index) + ", is not in the playlists; going on from chapter index " +
        std::to_string(valid.chapter) + ", entry index " + std::to_string(valid.index));
    save.setCurrentChapterIndex(valid.chapter);
    save.setCurrentActionIndex(valid.index);
    return valid;
}

// Clamps a copy and leaves currentIndex alone: with 5 entries, index 7 gives entry 4 and -1 gives
// entry 0. The list must hold at least one entry.
const InterfaceAction& ActionList::CurrentAction() const {
    const int index = std::max(std::min(currentIndex, count() - 1), 0);
    return actions[static_cast<std::size_t>(index)];
}

// Does not clamp, unlike CurrentAction(); storedPosition() relies on the null to recognise a bad
// index.
const InterfaceAction* ActionList::getActionAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &actions[static_cast<std::size_t>(index)];
}

// At the last entry this returns false and changes nothing; only ProccessAction() crosses into the
// next chapter.
bool ActionList::NextAction() {
    if (currentIndex + 1 >= count()) return false;
    ++currentIndex;
    return true;
}

// Both the id and the type parsed from an entry's name must match. Entries whose names do not
// parse are passed over, and the first of several matches wins. When nothing matches it throws, so
// setCurrentActionFromElement() then leaves currentIndex as it was.
int ActionList::indexOf(const CapitolInterface::IElement& element) const {
    for (int i = 0; i < count(); ++i) {
        auto parsed = actions[static_cast<std::size_t>(i)].parseName();
        if (parsed && parsed->getElementID() == element.getElementID() &&
            parsed->getElementType() == element.getElementType())
            return i;
    }
    throw std::runtime_error("Could not find action with same definition as element!");
}

const InterfaceAction& ActionList::getActionFromElement(
    const CapitolInterface::IElement& element) const {
    return actions[static_cast<std::size_t>(indexOf(element))];
}

void ActionList::setCurrentActionFromElement(const CapitolInterface::IElement& element) {
    currentIndex = indexOf(element);
}

// The saved entry counts only if it belongs to the current chapter; otherwise the list starts at
// 0.
void ActionList::Reset() {
    const Position stored = storedPosition();
    currentIndex = currentChapterIndex == stored.chapter ? stored.index : 0;
}

// Plays the current entry, or the following one when told to advance. The loop goes round again
// only when a list is used up and another chapter follows. From then on `list` is no longer
// `this`, so the body must work through `list`.
void ActionList::ProccessAction(bool advanceBeforeProccess) {
    ActionList* list = this;
    for (;;) {
        eng::log::info("Action list processing called!");
        if (advanceBeforeProccess) ++list->currentIndex;
        // A position from before the start plays the first entry.
        list->currentIndex = std::max(list->currentIndex, 0);
        if (list->currentIndex < list->count()) {
            const InterfaceAction& action =
                list->actions[static_cast<std::size_t>(list->currentIndex)];
            // A NONE entry opens nothing, but the position still rests on it.
            if (action.type != ActionType::NONE) list->Proccess(action);
            break;
        }
        // The chapter is exhausted: rest on its last entry that is not NONE.
        list->currentIndex = list->count() - 1;
        while (list->currentIndex > 0 &&
               list->actions[static_cast<std::size_t>(list->currentIndex)].type == ActionType::NONE)
            --list->currentIndex;
        // No chapter follows, so progress goes back to the beginning and is saved at once, before
        // the "Interface" scene is loaded.
        if (currentChapterIndex + 1 >= static_cast<int>(chapters.size())) {
            eng::log::info("end reached, resetting progress!");
            currentChapterIndex = 0;
            list->currentIndex = 0;
            ActionListSave& save = ActionListSave::getInstance();
            save.setCurrentChapterIndex(0);
            save.setCurrentActionIndex(0);
            save.applySettingsChange();
            Navigation::Navigator::getInstance().LoadLevel("Interface");
            break;
        }
        ++currentChapterIndex;
        list = chapters[static_cast<std::size_t>(currentChapterIndex)].get();
        list->currentIndex = 0;
        // Index 0 is already the entry to play, and advancing again would skip it. An empty
        // chapter fails the count test above, and the loop moves on to the one after it.
        advanceBeforeProccess = false;
    }
    const InterfaceAction& reached = list->CurrentAction();
    // Only these entries become places to resume from. If a movie at index 2 is followed by a GAME
    // entry at 3 whose subtype is not PART, the saved index stays 2.
    if (reached.type == ActionType::MOVIE || reached.type == ActionType::JUMPER ||
        reached.subType == ActionSubType::PART) {
        ActionListSave& save = ActionListSave::getInstance();
        save.setCurrentChapterIndex(currentChapterIndex);
        save.setCurrentActionIndex(list->currentIndex);
        save.applySettingsChange();
    }
}

void ActionList::Proccess(const InterfaceAction& action) {
    eng::log::info("Processing:" + action.ToString());
    using TargetType = NavigationEventParams::NavigationTargetType;
    // A JUMPER travels as a game request; only the subtype decides between the two target types.
    if (action.type == ActionType::GAME || action.type == ActionType::JUMPER) {
        const TargetType target = action.subType == ActionSubType::GAME_DIFICULTY
                                      ? TargetType::GAME_DIFICULTY
                                      : TargetType::GAME;
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(NavigationEventParams::EventType::START, target,
                                                    action.target));
        return;
    }
    // Types other than GAME, JUMPER and MOVIE end here without effect.
    if (action.type != ActionType::MOVIE) return;
    // Created before either way out below, because neither GetConfig() nor the MOVIE request,
    // whose target is empty, is given the movie's name.
    MovieConfig::Create(action.target + ".mp4", "", "", true, true,
                        action.subType == ActionSubType::PART, false, false,
                        MovieConfig::MovieType::NORMAL);
    const std::string& scene = eng::engine().activeSceneName();
    // A video scene is already open, so its player takes the new configuration in place and no
    // navigation event is sent.
    if (scene == "VideoPlayer" || scene == "AndroidVideoPlayer") {
        if (auto* player = eng::engine().findObjectOfType<IMovieConfigConsumer>())
            player->GetConfig();
        return;
    }
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(NavigationEventParams::EventType::START,
                                                TargetType::MOVIE, ""));
}

}  // namespace TavroUtils::Interface::InterfacePlayList
