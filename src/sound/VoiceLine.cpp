/*
 * Loads one spoken clip, registers it with whichever sound manager is current, and plays it
 * through that manager's pool, keeping the playback so the next saying can stop it.
 */
#include "src/sound/VoiceLine.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/data/SettingsFactory.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Sound {

void VoiceLine::load(eng::Engine& engine, const std::string& path, const std::string& what) {
    if (!std::filesystem::exists(engine.assets().resolve(path))) {
        eng::log::warning("No spoken " + what + ": there is no " + path +
                          " (tools/make-sounds makes it)");
        return;
    }
    std::string error;
    clip_ = engine.assets().load<eng::AudioClip>(path, &error);
    if (!clip_) eng::log::warning("The spoken " + what + " cannot be read: " + error);
}

void VoiceLine::prepare() {
    if (!clip_) return;
    const auto sounds = SoundManager::getInstance();
    const auto layer = sounds->getLayerByName(SoundManager::VOICE);
    // A rebuilt manager has a new layer without the old clip, so hasSound fails and the clip is
    // registered again; otherwise repeated calls add nothing.
    if (layer && (!registered_ || !layer->hasSound(registered_)))
        registered_ = sounds->addSound(clip_, layer);
}

void VoiceLine::say() {
    if (!clip_) return;
    const auto sounds = SoundManager::getInstance();
    const auto layer = sounds->getLayerByName(SoundManager::VOICE);
    if (!layer) return;
    // Read at each saying, so a changed setting applies to the whole layer from here on.
    if (auto* settings = ::TavroUtils::Data::SettingsFactory::Settings())
        layer->setVolume(settings->voiceVolume());
    prepare();
    // Stopping first leaves the earlier playback idle, so the re-using Play below can pick it up.
    stop();
    saying_ = sounds->Play(registered_, sounds->DefaultObject(), true);
}

void VoiceLine::stop() {
    if (saying_) saying_->Stop();
    saying_.reset();
}

}  // namespace TavroUtils::Sound
