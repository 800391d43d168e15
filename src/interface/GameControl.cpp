/*
 * Wires two optional buttons to scene loads that go straight to the navigator instead of through a
 * navigation event. Both handlers first turn the navigator's current request into a chapter
 * request, then load by scene name. Restart builds that name from two statics, which must hold the
 * right numbers before the click.
 */
#include "src/interface/GameControl.h"

#include "engine/core/static_reset.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface {

using Events::NavigationEventParams;
using Navigation::Navigator;
using ::TavroUtils::Events::MouseEventType;

int GameControl::lastOutroCapIndex = 0;
int GameControl::lastOutroGameIndex = 0;

ENG_STATIC_RESET([] { GameControl::lastOutroCapIndex = GameControl::lastOutroGameIndex = 0; });

namespace {
// Changes the current request in place, and does nothing when there is none. LoadLevel() is given
// only a scene name, so the target type of the earlier navigation would otherwise stay.
void towardsChapterScreen() {
    if (auto& param = Navigator::getInstance().currentNavParam)
        param->targetType = NavigationEventParams::NavigationTargetType::CAPITOL;
}
}  // namespace

void GameControl::awake() {
    if (continueButton)
        continueButton->getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
            this, &GameControl::onContinue);
    if (restartButton)
        restartButton->getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
            this, &GameControl::onRestart);
}

void GameControl::onContinue(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    towardsChapterScreen();
    Navigator::getInstance().LoadLevel("Interface_Capitol");
}

void GameControl::onRestart(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    towardsChapterScreen();
    // With the indices 2 and 3 this loads "cap2game3"; the numbers are not padded.
    Navigator::getInstance().LoadLevel("cap" + std::to_string(lastOutroCapIndex) + "game" +
                                       std::to_string(lastOutroGameIndex));
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::GameControl);
