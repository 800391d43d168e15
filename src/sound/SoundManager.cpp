/*
 * Keeps the one shared manager and carries a clip from registration to playback. A clip joins a
 * layer through addSound; Play then checks that layer, obtains an AudibleSound, new or replayed,
 * and records it in two lists. One list answers the queries and StopAll, while the other is the
 * pool that serves re-use and loses its idle sounds in CleanUp. getInstance adds the three named
 * layers before it reads the stored volumes, because the volumes are written straight onto those
 * layers.
 */
#include "src/sound/SoundManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "src/data/SettingsFactory.h"

namespace TavroUtils::Sound {

std::shared_ptr<SoundManager> SoundManager::instance;
eng::Ref<eng::AudioMixerGroup> SoundManager::mixer;

// reset() leaves the mixer alone, since it is shared by successive managers, so it has to be
// cleared separately here.
ENG_STATIC_RESET([] {
    SoundManager::reset();
    SoundManager::setMixer(nullptr);
});

namespace {
// Compares pointers, not clips. A replayed sound is already in the pool, and a second entry would
// make CleanUp handle and count it twice.
template <class T>
void addOnce(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

// Room for as many sources as are kept before CleanUp, so that playing adds to the lists
// without allocating.
SoundManager::SoundManager(Made) {
    currentlyPlayingSounds.reserve(static_cast<std::size_t>(MaxAudioSourceThershold));
    persistentAudibleList.reserve(static_cast<std::size_t>(MaxAudioSourceThershold));
}

std::shared_ptr<SoundManager> SoundManager::getInstance() {
    if (!instance) {
        instance = std::make_shared<SoundManager>(Made{});
        instance->addLayer(BACKGROUND);
        instance->addLayer(VOICE);
        instance->defaultLayer = instance->addLayer(SFX);
        instance->takeStoredVolumes();
    }
    // Checked on every call, not just the first, because the object can be destroyed while the
    // manager lives on.
    if (!instance->defaultObject)
        instance->defaultObject = &eng::engine().createObject("DEFAULT_SOUND_PLAYER");
    return instance;
}

// Needs the three default layers in place, as the lookups are used without a null check. Without
// settings it returns early and the layers keep volume 1.
void SoundManager::takeStoredVolumes() {
    Data::ISettings* settings = Data::SettingsFactory::Settings();
    if (!settings) return;
    getLayerByName(BACKGROUND)->setVolume(settings->backgroundVolume());
    getLayerByName(VOICE)->setVolume(settings->voiceVolume());
    defaultLayer->setVolume(settings->sfxVolume());
}

// Drops only the shared pointer kept here; a caller or a delayed play that still holds the old
// manager keeps it alive.
void SoundManager::reset() {
    instance.reset();
}

void SoundManager::setMixer(eng::AudioMixerGroup* group) {
    mixer = group;
}

std::shared_ptr<SoundLayer> SoundManager::addLayer(const std::string& name) {
    return addLayer(std::make_shared<SoundLayer>(name));
}

// The name is checked before the list is touched, so a throw leaves the layers as they were. The
// comparison is exact: "sfx" may stand beside "SFX".
std::shared_ptr<SoundLayer> SoundManager::addLayer(std::shared_ptr<SoundLayer> layer) {
    if (getLayerByName(layer->Name()))
        throw std::invalid_argument("Layer names should be unique, layer with name " +
                                    layer->Name() + " already exists.");
    layers.push_back(layer);
    return layer;
}

std::shared_ptr<SoundLayer> SoundManager::getLayerByName(const std::string& name) const {
    for (const auto& l : layers)
        if (l->Name() == name) return l;
    return nullptr;
}

// Reads defaultLayer at the call, so assigning another layer there affects later clips but moves
// none already registered.
std::shared_ptr<SoundClip> SoundManager::addSound(eng::Ref<eng::AudioClip> clip) {
    return addSound(std::move(clip), defaultLayer);
}

std::shared_ptr<SoundClip> SoundManager::addSound(eng::Ref<eng::AudioClip> clip,
                                                  const std::string& layer) {
    std::shared_ptr<SoundLayer> found = getLayerByName(layer);
    if (!found) throw std::invalid_argument("There is no sound layer named " + layer + ".");
    return addSound(std::move(clip), found);
}

// Each call makes a new SoundClip, even for an audio clip registered before; re-use and IsPlaying
// then treat the two as different sounds.
std::shared_ptr<SoundClip> SoundManager::addSound(eng::Ref<eng::AudioClip> clip,
                                                  const std::shared_ptr<SoundLayer>& layer) {
    auto made = std::make_shared<SoundClip>(std::move(clip));
    layer->addSound(made);
    return made;
}

std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(
    std::span<const eng::Ref<eng::AudioClip>> clips) {
    return addSounds(clips, defaultLayer);
}

// The layer is looked up once, before the loop, so an unknown name throws before any clip is
// registered, even when the span is empty.
std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(
    std::span<const eng::Ref<eng::AudioClip>> clips, const std::string& layer) {
    std::shared_ptr<SoundLayer> found = getLayerByName(layer);
    if (!found) throw std::invalid_argument("There is no sound layer named " + layer + ".");
    return addSounds(clips, found);
}

std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(
    std::span<const eng::Ref<eng::AudioClip>> clips, const std::shared_ptr<SoundLayer>& layer) {
    std::vector<std::shared_ptr<SoundClip>> made;
    made.reserve(clips.size());
    for (const auto& clip : clips) made.push_back(addSound(clip, layer));
    return made;
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound,
                                                 eng::Object* playOn, bool tryToReUse) {
    if (!sound || !playOn) {
        eng::log::warning("Invalid parameters:" + (sound ? sound->Name() : std::string()) + "," +
                          (playOn ? playOn->name() : std::string()));
        return nullptr;
    }
    // Runs before the re-use search, so a sound cleaned here can't be replayed below. With 200
    // pooled and 150 idle, the pool drops to 50 and a new sound makes it 51. If all 200 are
    // playing, nothing is dropped and the pool grows past the limit.
    if (static_cast<std::int64_t>(persistentAudibleList.size()) >= MaxAudioSourceThershold)
        CleanUp();
    if (!sound->namesLayer()) {
        eng::log::warning("Cannot play " + sound->Name() + " because it's not on a layer!");
        return nullptr;
    }
    // Holding the locked pointer keeps the layer alive through the check. It can be null even
    // though the clip names a layer, once that layer is gone.
    const std::shared_ptr<SoundLayer> layer = sound->ParentLayer();
    if (!layer || !layer->isActive()) {
        eng::log::warning("Cannot play " + sound->Name() +
                          " because its layer is not managed by SoundManager, returning null.");
        return nullptr;
    }

    std::shared_ptr<AudibleSound> played;
    // There is no break, so a later match replaces an earlier one: with idle matches at positions
    // 2 and 7, the one at 7 is played.
    if (tryToReUse)
        for (const auto& pooled : persistentAudibleList)
            if (pooled->Sound() == sound && !pooled->isPlaying()) played = pooled;
    if (played) {
        played->Play();
    } else {
        // create already starts playback, so only the replay branch calls Play itself.
        played = AudibleSound::create(sound, playOn);
    }
    addOnce(currentlyPlayingSounds, played);
    addOnce(persistentAudibleList, played);
    return played;
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound) {
    return Play(sound, DefaultObject(), false);
}

eng::Task SoundManager::PlayWithDelay(std::shared_ptr<SoundClip> sound, eng::Object* playOn,
                                      float delayInSeconds) {
    return playLater(shared_from_this(), std::move(sound), playOn, delayInSeconds);
}

// The default object is picked now, not when the delay ends.
eng::Task SoundManager::PlayWithDelay(std::shared_ptr<SoundClip> sound, float delayInSeconds) {
    return PlayWithDelay(std::move(sound), DefaultObject(), delayInSeconds);
}

// Static with by-value parameters, so the coroutine owns what it needs across the wait: the
// manager and clip stay alive, while the object is held by a checked handle. If the object is
// destroyed meanwhile, get() yields null and Play warns instead of playing.
eng::Task SoundManager::playLater(std::shared_ptr<SoundManager> manager,
                                  std::shared_ptr<SoundClip> sound, eng::Ref<eng::Object> playOn,
                                  float delayInSeconds) {
    co_await eng::wait(delayInSeconds);
    manager->Play(sound, playOn.get(), false);
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundByName(
    const std::string& name) const {
    std::vector<std::shared_ptr<AudibleSound>> found;
    for (const auto& s : currentlyPlayingSounds)
        if (s->Name() == name) found.push_back(s);
    return found;
}

// Matches by name only, so a different layer object with the same name gives the same result.
std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundsByLayer(
    const std::shared_ptr<SoundLayer>& layer) const {
    return getAudibleSoundsByLayer(layer->Name());
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundsByLayer(
    const std::string& layerName) const {
    std::vector<std::shared_ptr<AudibleSound>> found;
    for (const auto& s : currentlyPlayingSounds) {
        // Uses the layer the clip is on now, not the one it had when playback began; a clip whose
        // layer is gone is skipped.
        const std::shared_ptr<SoundLayer> layer = s->Sound()->ParentLayer();
        if (layer && layer->Name() == layerName) found.push_back(s);
    }
    return found;
}

void SoundManager::StopAll() {
    // Walks a copy, because a removal from the member list during a Stop would invalidate the
    // loop's iterators.
    const auto playing = currentlyPlayingSounds;
    for (const auto& s : playing) s->Stop();
}

bool SoundManager::IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const {
    return std::any_of(currentlyPlayingSounds.begin(), currentlyPlayingSounds.end(),
                       [&](const auto& s) { return s->Sound() == soundClip && s->isPlaying(); });
}

// Iterates over a copy since it erases from the pool as it goes; the copy also keeps each sound
// alive until the loop ends. With five pooled and two playing, three are cleaned and two remain.
// The playing list is left untouched.
void SoundManager::CleanUp() {
    const auto pool = persistentAudibleList;
    int cleaned = 0;
    for (const auto& s : pool) {
        if (s->isPlaying()) continue;
        s->CleanUp();
        std::erase(persistentAudibleList, s);
        ++cleaned;
    }
    eng::log::info("Cleaned " + std::to_string(cleaned) + " audio sources");
}

void SoundManager::addPlaying(const std::shared_ptr<AudibleSound>& sound) {
    addOnce(currentlyPlayingSounds, sound);
}

// Tests instance directly rather than calling getInstance, which would build a new manager just to
// remove a sound from it. A sound not in the current list changes nothing.
void SoundManager::removePlaying(const AudibleSound& sound) {
    if (!instance) return;
    std::erase_if(instance->currentlyPlayingSounds,
                  [&](const auto& s) { return s.get() == &sound; });
}

}  // namespace TavroUtils::Sound
