/*
 * Plays one clip on a target object and reports when it ends. create() builds the sound and starts
 * it; Play makes the audio source on first use, enters the sound in SoundManager's playing list
 * and starts a timed wait on the target's proccessor component. When the wait runs out, complete()
 * takes the sound off the list and raises SoundComplete, unless it loops. Pause, Stop and
 * setPosition keep that wait in step with the source. Volume follows the layer through its
 * VolumeChangedEvent.
 */
#include "src/sound/AudibleSound.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/log.h"
#include "src/sound/SoundClip.h"
#include "src/sound/SoundLayer.h"
#include "src/sound/SoundManager.h"
#include "src/sound/SoundManagerEventProccessor.h"

namespace TavroUtils::Sound {

std::shared_ptr<AudibleSound> AudibleSound::create(std::shared_ptr<SoundClip> sound,
                                                   eng::Object* target) {
    // Sounds come and go with every tap: kept for reuse.
    auto made = std::allocate_shared<AudibleSound>(eng::KeptAllocator<AudibleSound>{}, Made{},
                                                   std::move(sound), target);
    // Play uses shared_from_this(), which works only once a shared_ptr owns the object, so it is
    // called here and not in the constructor. After a failed construction the sound is still
    // returned, but it stays silent.
    if (made->proccessor) made->Play();
    return made;
}

AudibleSound::AudibleSound(Made, std::shared_ptr<SoundClip> sound, eng::Object* target)
    : _sound(std::move(sound)), target(target) {
    const std::shared_ptr<SoundLayer> layer = _sound ? _sound->ParentLayer() : nullptr;
    if (!target || !layer) {
        eng::log::warning("Sound contruction failed!");
        return;
    }
    proccessor = target->getComponent<SoundManagerEventProccessor>();
    layer->VolumeChangedEvent.add(this, &AudibleSound::HandleVolumeChangedEvent);
    if (!proccessor) proccessor = &target->addComponent<SoundManagerEventProccessor>();
}

bool AudibleSound::loop() const {
    return source && source->loop();
}

// The source exists from the first Play until CleanUp; outside that span the request is logged and
// dropped.
void AudibleSound::setLoop(bool value) {
    if (!source) {
        eng::log::error("Cannot set loop, source does not yet exist. (Call play first)");
        return;
    }
    source->setLoop(value);
}

void AudibleSound::setUpdateVolumeFromLayer(bool value) {
    _updateVolumeFromLayer = value;
    const std::shared_ptr<SoundLayer> layer = _sound ? _sound->ParentLayer() : nullptr;
    if (!layer) return;
    if (value) {
        layer->VolumeChangedEvent.add(this, &AudibleSound::HandleVolumeChangedEvent);
    } else {
        layer->VolumeChangedEvent.remove(this, &AudibleSound::HandleVolumeChangedEvent);
    }
}

bool AudibleSound::isPlaying() const {
    return source && source->isPlaying();
}

float AudibleSound::Length() const {
    return _sound ? _sound->Length() : 0.0f;
}

float AudibleSound::ActualVolume() const {
    return source ? source->volume() : 0.0f;
}

// Lasts until the layer's next volume event, which sets the product of clip and layer volume
// again, unless setUpdateVolumeFromLayer(false) has detached the sound.
void AudibleSound::setActualVolume(float value) {
    if (source) source->setVolume(value);
}

float AudibleSound::Position() const {
    return source ? source->time() : 0.0f;
}

void AudibleSound::setPosition(float value) {
    if (!source) return;
    source->setTime(std::min(value, Length()));
    // The remaining time has changed, so a running wait is restarted. A paused sound has none and
    // gets one at the next Play.
    if (completionWaitRunning()) startCompletionWait();
}

std::string AudibleSound::Name() const {
    return _sound ? _sound->Name() : std::string();
}

void AudibleSound::Play() {
    if (!proccessor) {
        eng::log::warning("Dew to construcor failure sound cannot play!");
        return;
    }
    const std::shared_ptr<AudibleSound> self = shared_from_this();
    SoundManager::getInstance()->addPlaying(self);
    if (!source) {
        auto& made = target->addComponent<eng::AudioSource>();
        made.setClip(_sound->Clip());
        made.setOutputGroup(SoundManager::mixer.get());
        const std::shared_ptr<SoundLayer> layer = _sound->ParentLayer();
        // The clip's own volume scales the layer's: 0.5 on a layer at 0.8 plays at 0.4.
        made.setVolume(_sound->RelativeVolume() * (layer ? layer->Volume() : 1.0f));
        source = &made;
    }
    source->play();
    startCompletionWait();
}

void AudibleSound::Pause(bool removeFromPlaying) {
    if (!source) return;
    // Holds the object until the method ends: the playing list may own the last reference, and
    // members are still used after removePlaying. Stop, complete and the volume handler do the
    // same.
    const std::shared_ptr<AudibleSound> self = shared_from_this();
    source->pause();
    if (removeFromPlaying) SoundManager::removePlaying(*this);
    stopCompletionWait();
}

void AudibleSound::Stop() {
    const std::shared_ptr<AudibleSound> self = shared_from_this();
    stopCompletionWait();
    SoundManager::removePlaying(*this);
    if (source) source->stop();
}

void AudibleSound::CleanUp() {
    if (!source) return;
    source->stop();  // the component itself goes at the end of the frame
    eng::destroy(*source);
    // The component lives on until the end of the frame, so the handle is dropped now; a Play in
    // the same frame then makes a new source instead of reusing the dying one.
    source.reset();
}

// Without a source there is nothing to adjust, so the sound detaches itself from the layer and
// leaves the playing list.
void AudibleSound::HandleVolumeChangedEvent(float newVolume) {
    if (source) {
        source->setVolume(_sound->RelativeVolume() * newVolume);
        return;
    }
    const std::shared_ptr<AudibleSound> self = shared_from_this();
    if (auto layer = _sound->ParentLayer())
        layer->VolumeChangedEvent.remove(this, &AudibleSound::HandleVolumeChangedEvent);
    SoundManager::removePlaying(*this);
}

// Takes a weak handle, so the pending wait does not keep the sound alive, and a sound gone by then
// is skipped.
eng::Task AudibleSound::dispatchCompleteEvent(eng::Ref<AudibleSound> self, float seconds) {
    co_await eng::wait(seconds);
    if (self) self->complete();
}

void AudibleSound::complete() {
    // Cleared first because this code runs inside that very task: a SoundComplete listener that
    // calls Play would otherwise make stopCompletionWait stop the task it is running in.
    dispatcher = {};
    if (source && source->loop()) return;
    const std::shared_ptr<AudibleSound> self = shared_from_this();
    SoundManager::removePlaying(*this);
    SoundComplete.raise(*this);
}

// Needs both source and proccessor. Only the rest of the clip is waited for: at 7 seconds into a
// 10 second clip the wait is 3. Stopping the old wait first keeps the event from being raised
// twice.
void AudibleSound::startCompletionWait() {
    stopCompletionWait();
    dispatcher = proccessor->startTask(dispatchCompleteEvent(this, Length() - source->time()));
}

void AudibleSound::stopCompletionWait() {
    if (completionWaitRunning()) proccessor->stopTask(dispatcher);
    dispatcher = {};
}

bool AudibleSound::completionWaitRunning() const {
    return dispatcher.valid() && proccessor && eng::engine().tasks().isRunning(dispatcher);
}

}  // namespace TavroUtils::Sound
