#include "src/interface/MainGameScript.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MovieConfig.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface {

using Events::NavigationEventParams;
using InterfacePlayList::ActionList;

int MainGameScript::gameNumberOf(const std::string& sceneName) {
    std::string rest;
    for (std::size_t i = 0; i < sceneName.size();) {
        if (sceneName.compare(i, 3, "cap") == 0) {
            i += 3;
        } else {
            rest += sceneName[i++];
        }
    }
    const auto split = rest.find("game");
    if (split == std::string::npos)
        throw std::invalid_argument("Game scene name without \"game\": " + sceneName);
    return std::stoi(rest.substr(split + 4));
}

void MainGameScript::die(int state) {
    if (gameIsDead) {
        eng::log::warning("Cannot call die more than 1 time!!!");
        return;
    }
    gameIsDead = true;
    const std::string scene = eng::engine().activeSceneName();
    const int game = gameNumberOf(scene);
    Sound::SoundManager::getInstance()->StopAll();
    eng::platform::customEvent("gameOver", {{"game", scene}, {"state", state}});
    MovieConfig::Create("c" + std::to_string(ActionList::currentChapterIndex + 1) + "o" +
                            std::to_string(game) + (state == 1 ? "g" : "b") + ".mp4",
                        "Interface_Capitol", "", true, true, false, true, false,
                        MovieConfig::MovieType::NORMAL);
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(NavigationEventParams::EventType::START,
                                                NavigationEventParams::NavigationTargetType::MOVIE,
                                                ""));
    if (ActionList* chapter = ActionList::currentChapter()) chapter->ProccessAction(true);
}

}  // namespace TavroUtils::Interface
