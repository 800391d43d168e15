/*
 * Two helpers that work without the normal start-up: one uses its object's name both as label and
 * as scene to load, the other copies the stored volumes to the sound layers. The second is guarded
 * by a flag that all its instances share.
 */
#include "src/interface/DebugUtils/DebugSceneButton.h"

#include "engine/core/engine.h"
#include "engine/core/static_reset.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface::DebugUtils {
namespace {
bool stateBound = false;
ENG_STATIC_RESET([] { stateBound = false; });
}  // namespace

void DebugSceneButton::awake() {
    if (object().childCount() > 0)
        if (auto* label = object().child(0)->getComponent<eng::ui::Text>())
            label->setText(object().name());
    // The name is read at the click, not here, so renaming the object later changes the scene that
    // opens but not the label.
    if (auto* button = object().getComponent<eng::ui::Button>())
        button->onClick.add(*this, [this] { engine().loadScene(object().name()); });
}

void DebugBuildStateIndicator::start() {
    if (stateBound) return;
    stateBound = true;
    Data::SaveDataManager& settings = Data::SaveDataManager::getInstance();
    // A settings reference that is already bound is kept. The volumes below come from the save
    // data manager in either case.
    if (!TavroUtils::Data::SettingsFactory::Settings())
        TavroUtils::Data::SettingsFactory::setSettingsReference(settings);
    auto sound = Sound::SoundManager::getInstance();
    sound->getLayerByName(Sound::SoundManager::BACKGROUND)->setVolume(settings.backgroundVolume());
    sound->getLayerByName(Sound::SoundManager::SFX)->setVolume(settings.sfxVolume());
    sound->getLayerByName(Sound::SoundManager::VOICE)->setVolume(settings.voiceVolume());
}

}  // namespace TavroUtils::Interface::DebugUtils

ENG_COMPONENT(TavroUtils::Interface::DebugUtils::DebugSceneButton);
ENG_COMPONENT(TavroUtils::Interface::DebugUtils::DebugBuildStateIndicator);
