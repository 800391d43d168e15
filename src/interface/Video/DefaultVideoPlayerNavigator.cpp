#include "src/interface/Video/DefaultVideoPlayerNavigator.h"

#include "engine/core/engine.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface::Video {

using Events::NavigationEventParams;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;
using Navigation::Navigator;

void DefaultVideoPlayerNavigator::advance() {
    if (ActionList* chapter = ActionList::currentChapter())
        chapter->ProccessAction(true);
    else
        loadScene(targetScene());
}

void DefaultVideoPlayerNavigator::doSkip() {
    if (isChapterVideo())
        advance();
    else
        Navigator::getInstance().LoadLevel(targetScene());
}

void DefaultVideoPlayerNavigator::goBack() {
    if (!isChapterVideo()) {
        loadScene(config ? config->prevScene : "");
        return;
    }
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(
            NavigationEventParams::EventType::START,
            NavigationEventParams::NavigationTargetType::CAPITOL, ""));
}

void DefaultVideoPlayerNavigator::doContinue() {
    ActionList* chapter = ActionList::currentChapter();
    if (chapter && holdsMovie(chapter->CurrentAction())) {
        chapter->ProccessAction(false);
        return;
    }
    advance();
}

void DefaultVideoPlayerNavigator::doRestart() {
    // A named prevScene wins over the playlist, whose position then stays as it is.
    if (config && !config->prevScene.empty()) {
        Navigator::getInstance().LoadLevel(config->prevScene);
        return;
    }
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) {
        loadScene(targetScene());
        return;
    }
    // From entry 0 of chapter index 2, the step goes to chapter index 1 and plays the entry that
    // chapter rests on, without lowering its currentIndex.
    if (chapter->currentIndex == 0 && ActionList::currentChapterIndex > 0) {
        // The game ended the chapter before: running over left that chapter on the game.
        --ActionList::currentChapterIndex;
        ActionList::currentChapter()->ProccessAction(false);
        return;
    }
    // The game of an outro is the entry before it, unless the outro's entry is the first
    // of the book.
    if (chapter->currentIndex > 0) --chapter->currentIndex;
    // Entry 4 has become 3 by now and is played; entry 0 of chapter index 0 has nothing before it
    // and is played itself.
    chapter->ProccessAction(false);
}

void DefaultVideoPlayerNavigator::videoDone() {
    if (!isChapterVideo()) {
        loadScene(targetScene());
        return;
    }
    if (ActionList* chapter = ActionList::currentChapter()) {
        const auto& current = chapter->CurrentAction();
        const bool blocking = current.subType != ActionSubType::NONE_BLOCKING_OUTRO;
        // A game's outro stays on its last frame, with restart and continue, whatever entry
        // the playlist now rests on (a lesson, a game, a placeholder), unless that entry asks
        // not to be waited for. Another chapter video ending on a game entry waits the same.
        if (blocking && (isOutro() || current.type == ActionType::GAME)) return;
    }
    advance();
}

bool DefaultVideoPlayerNavigator::isOutro() const {
    return isChapterVideo() && config->showRestartAndContinue;
}

bool DefaultVideoPlayerNavigator::holdsMovie(
    const InterfacePlayList::InterfaceAction& current) const {
    return isOutro() && current.type == ActionType::MOVIE;
}

void DefaultVideoPlayerNavigator::loadScene(const std::string& levelName) {
    if (!config || config->useLoadingScreen) {
        Navigator& navigator = Navigator::getInstance();
        // The target type is set before LoadLevel so that the load starts with it; currentNavParam
        // may be null and is then left alone.
        if (navigator.currentNavParam)
            navigator.currentNavParam->targetType =
                NavigationEventParams::NavigationTargetType::CAPITOL;
        navigator.LoadLevel(levelName);
        return;
    }
    eng::engine().loadSceneAsync(levelName);
}

}  // namespace TavroUtils::Interface::Video

ENG_COMPONENT(TavroUtils::Interface::Video::DefaultVideoPlayerNavigator);
