/*
 * A click leaves the song number in a static of the audio player and then has the navigator load
 * the player scene. The number is written before the load is asked for, because LoadLevel passes
 * on only a scene name. `opened` is never cleared here, so one element asks for one load at most.
 */
#include "src/interface/CapitolInterface/SongElement.h"

#include "src/events/MouseEventSystem.h"
#include "src/interface/AudioPlayer/AudioPlayer.h"
#include "src/interface/Navigation/Navigator.h"

namespace TavroUtils::Interface::CapitolInterface {

using ::TavroUtils::Events::MouseEventType;

void SongElement::start() {
    object().getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        this, &SongElement::onMouse);
}

void SongElement::onMouse(eng::Object&, MouseEventType type) {
    auto& navigator = Navigation::Navigator::getInstance();
    // A click during a running load is dropped before `opened` is set, so a later tap still works.
    if (type != MouseEventType::CLICK || opened || navigator.isLoading()) return;
    opened = true;
    AudioPlayer::globalIndex = song;
    navigator.LoadLevel(PLAYER_SCENE);
}

}  // namespace TavroUtils::Interface::CapitolInterface

ENG_COMPONENT(TavroUtils::Interface::CapitolInterface::SongElement);
