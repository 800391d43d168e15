/*
 * Checks the manager as a whole: its layers, the clips registered on them, the pool of sounds it
 * plays and reuses, and its own replacement. Clips must sit on a layer of the current manager
 * before they play, and each sound takes its volume from clip and layer. The tests reach the
 * manager through manager(), which returns the same one until a reset or the loss of the object
 * hosting its sounds; the next call then makes a new one. Destroyed objects and sources are
 * checked after an engine step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "src/data/SettingsFactory.h"
#include "src/sound/SoundManagerEventProccessor.h"
#include "tests/src/data/MemorySettings.h"
#include "tests/src/sound/SoundTestSupport.h"

namespace TavroUtils::Sound {
namespace {

using ::testing::ElementsAre;
using testing::SoundTest;

// Keeps the order of the layers, so the tests can check order as well as content.
std::vector<std::string> names(const std::vector<std::shared_ptr<SoundLayer>>& layers) {
    std::vector<std::string> out;
    for (const auto& l : layers) out.push_back(l->Name());
    return out;
}

// Repeated calls of manager() give the same manager. An unknown layer name gives null instead of a
// new layer, and an added layer goes to the end.
TEST_F(SoundTest, AFreshManagerHasTheThreeLayersInOrderAtFullVolume) {
    auto m = manager();
    EXPECT_THAT(names(m->getLayers()), ElementsAre("BACKGROUND", "VOICE", "SFX"));
    for (const auto& l : m->getLayers()) EXPECT_EQ(l->Volume(), 1.0f) << l->Name();
    EXPECT_EQ(m->defaultLayer, m->getLayerByName("SFX"));
    EXPECT_EQ(m->MaxAudioSourceThershold, 200);
    EXPECT_EQ(m, manager());

    // getLayers() returns a copy: clearing it leaves the manager's own three layers in place.
    auto copy = m->getLayers();
    copy.clear();
    EXPECT_EQ(m->getLayers().size(), 3u);
    EXPECT_EQ(m->getLayerByName("MUSIC"), nullptr);
    auto music = m->addLayer("MUSIC");
    EXPECT_EQ(m->getLayerByName("MUSIC"), music);
    EXPECT_EQ(m->getLayers().back(), music);
}

// Both overloads refuse a taken name, whether given as text or as a finished layer, and the list
// stays as it was after the refusals.
TEST_F(SoundTest, ALayerNameCanBeAddedOnlyOnce) {
    auto m = manager();
    try {
        m->addLayer("SFX");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Layer names should be unique, layer with name SFX already exists.");
    }
    EXPECT_THROW(m->addLayer(std::make_shared<SoundLayer>("VOICE")), std::invalid_argument);
    EXPECT_THAT(names(m->getLayers()), ElementsAre("BACKGROUND", "VOICE", "SFX"));
}

// A clip added without a layer goes on the default one, and a batch keeps its order. Naming an
// unknown layer throws, unlike getLayerByName(), which returns null.
TEST_F(SoundTest, ClipsGoOnTheNamedOrTheDefaultLayer) {
    auto m = manager();
    auto onSfx = m->addSound(tone.get());
    auto onVoice = m->addSound(beep.get(), SoundManager::VOICE);
    eng::Ref<eng::AudioClip> both[] = {tone.get(), beep.get()};
    auto many = m->addSounds(both, m->getLayerByName("BACKGROUND"));
    EXPECT_EQ(onSfx->ParentLayer(), m->defaultLayer);
    EXPECT_EQ(onVoice->ParentLayer()->Name(), "VOICE");
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[1]->Name(), "beep");
    EXPECT_EQ(m->getLayerByName("BACKGROUND")->getSoundList(), many);
    EXPECT_EQ(onSfx->RelativeVolume(), 1.0f);
    EXPECT_THROW(m->addSound(tone.get(), "NOPE"), std::invalid_argument);
    EXPECT_THROW(m->addSounds(both, "NOPE"), std::invalid_argument);
    EXPECT_EQ(m->addSounds(both).front()->ParentLayer(), m->defaultLayer);
}

// Each refusal returns null and logs one warning; nothing throws and nothing reaches the playing
// list.
TEST_F(SoundTest, PlayRefusesMissingArgumentsAndClipsOffTheManagedLayers) {
    auto m = manager();
    eng::LogCapture log;
    auto loose = std::make_shared<SoundClip>(tone.get());
    auto registered = m->addSound(tone.get());
    EXPECT_EQ(m->Play(nullptr), nullptr);
    EXPECT_EQ(m->Play(registered, nullptr, false), nullptr);
    EXPECT_EQ(m->Play(loose), nullptr);

    // After the reset the clip still has a layer, but one of the former manager, so it is refused
    // for another reason than the loose clip.
    SoundManager::reset();
    EXPECT_EQ(manager()->Play(registered), nullptr);
    EXPECT_EQ(registered->Play(), nullptr);  // plays through the new manager, which refuses it
    // The first two messages list clip and object with the missing one left blank: no clip name
    // before the comma, then no object name after it.
    EXPECT_THAT(log.texts(eng::LogLevel::Warning),
                ElementsAre("Invalid parameters:,DEFAULT_SOUND_PLAYER", "Invalid parameters:tone,",
                            "Cannot play tone because it's not on a layer!",
                            "Cannot play tone because its layer is not managed by SoundManager, "
                            "returning null.",
                            "Cannot play tone because its layer is not managed by SoundManager, "
                            "returning null."));
    EXPECT_TRUE(manager()->getAudibleSounds().empty());

    // Registered again with the new manager, the clip plays.
    EXPECT_NE(manager()->Play(manager()->addSound(tone.get())), nullptr);
}

// With reuse requested, an idle sound of the same clip is taken before a new one is made, the most
// recent first. It plays on the object where it was made, even if the call names another.
TEST_F(SoundTest, ReUsingReplaysTheLastIdleSoundOfTheClipWhereItWasMade) {
    auto m = manager();
    auto clip = m->addSound(beep.get());
    eng::Object& stage = engine.createObject("Stage");
    auto first = m->Play(clip, &stage, false);
    auto second = m->Play(clip, &stage, false);
    // This is a second clip over the same audio. Its sound must not be confused with those of the
    // first clip.
    auto other = m->Play(m->addSound(beep.get()), &stage, false);
    first->Stop();
    second->Stop();
    ASSERT_EQ(sourcesOn(&stage), 3u);

    // Asks for the default object but gets the second sound, still on the stage: the stage keeps
    // three sources and the default object gains none.
    auto again = m->Play(clip, m->DefaultObject(), true);
    EXPECT_EQ(again.get(), second.get());
    EXPECT_TRUE(again->isPlaying());
    EXPECT_EQ(sourcesOn(&stage), 3u);
    EXPECT_EQ(sourcesOn(m->DefaultObject()), 0u);
    EXPECT_EQ(m->getAudibleSounds().size(), 2u);  // other and again; each stands there once

    EXPECT_EQ(m->Play(clip, m->DefaultObject(), true).get(), first.get());
    // Nothing idle of that clip any more: a new sound on the object asked for.
    auto fresh = m->Play(clip, m->DefaultObject(), true);
    EXPECT_NE(fresh.get(), first.get());
    EXPECT_NE(fresh.get(), other.get());
    EXPECT_EQ(sourcesOn(m->DefaultObject()), 1u);
}

// Play() compares the number of pooled sounds with the threshold of 200 before it adds its own,
// and at that point cleans the idle ones.
TEST_F(SoundTest, AFullPoolLosesItsIdleSoundsBeforeTheNextPlay) {
    auto m = manager();
    auto clip = m->addSound(tone.get());
    std::vector<std::shared_ptr<AudibleSound>> sounds;
    for (int i = 0; i < 200; ++i) sounds.push_back(m->Play(clip));
    // Integer division gives 0, 1, 2, 4, 5, 6, 8 and so on up to 198, skipping every fourth index.
    // That stops 150 different sounds spread through the pool and leaves 50 playing.
    for (int i = 0; i < 150; ++i) sounds[static_cast<std::size_t>(i * 4 / 3)]->Stop();
    engine.step(testing::STEP);
    // Stopped sounds keep their sources, so all 200 are still there.
    ASSERT_EQ(sourcesOn(m->DefaultObject()), 200u);

    eng::LogCapture log;
    auto next = m->Play(clip);
    EXPECT_THAT(log.texts(eng::LogLevel::Info), ElementsAre("Cleaned 150 audio sources"));
    engine.step(testing::STEP);
    // The 50 sounds that kept playing plus the new one.
    EXPECT_EQ(sourcesOn(m->DefaultObject()), 51u);
    EXPECT_EQ(m->getAudibleSounds().size(), 51u);

    // The pool now holds 51: the next clean-up comes once it holds 200 again.
    log.clear();
    // These calls find 51 to 199 sounds in the pool, all under the threshold, and bring it to 200.
    // The next call finds 200 and cleans up, but nothing is idle, so it reports 0.
    for (int i = 0; i < 149; ++i) m->Play(clip);
    EXPECT_TRUE(log.texts(eng::LogLevel::Info).empty());
    m->Play(clip);
    EXPECT_THAT(log.texts(eng::LogLevel::Info), ElementsAre("Cleaned 0 audio sources"));

    // A cleaned sound keeps working: it makes a new source.
    sounds[0]->Play();
    EXPECT_TRUE(sounds[0]->isPlaying());
}

// With nothing to stop, StopAll() is silent. Otherwise it reaches sounds on every layer, and as
// with Stop(), their listeners hear no completion.
TEST_F(SoundTest, StopAllStopsEverySoundWithoutCompletion) {
    auto m = manager();
    eng::LogCapture log;
    m->StopAll();
    EXPECT_TRUE(log.entries().empty());

    int completions = 0;
    auto a = m->Play(m->addSound(tone.get()));
    auto b = m->Play(m->addSound(beep.get(), SoundManager::VOICE));
    for (const auto& s : {a, b}) s->SoundComplete.add([&](AudibleSound&) { ++completions; });
    m->StopAll();
    EXPECT_TRUE(m->getAudibleSounds().empty());
    EXPECT_FALSE(a->isPlaying());
    // Longer than the two-second tone, so a completion left pending would show.
    run(3);
    EXPECT_EQ(completions, 0);
}

// The queries by name, layer and clip all draw on sounds in play, and the full list is in the
// order they started.
TEST_F(SoundTest, PlayingQueriesSeeOnlySoundsThatPlay) {
    auto m = manager();
    auto toneClip = m->addSound(tone.get());
    auto beepClip = m->addSound(beep.get(), SoundManager::VOICE);
    auto t = m->Play(toneClip);
    auto b = m->Play(beepClip);
    EXPECT_TRUE(m->IsPlaying(toneClip));
    EXPECT_THAT(m->getAudibleSoundByName("beep"), ElementsAre(b));
    EXPECT_THAT(m->getAudibleSoundsByLayer("SFX"), ElementsAre(t));
    EXPECT_THAT(m->getAudibleSoundsByLayer(m->getLayerByName("VOICE")), ElementsAre(b));
    EXPECT_THAT(m->getAudibleSounds(), ElementsAre(t, b));

    run(1);  // the beep has finished
    EXPECT_FALSE(m->IsPlaying(beepClip));
    EXPECT_TRUE(m->getAudibleSoundByName("beep").empty());
    EXPECT_TRUE(m->IsPlaying(toneClip));
    // The match is on the clip object, not its audio: a new clip over the same tone is not playing
    // although the tone is heard.
    EXPECT_FALSE(m->IsPlaying(std::make_shared<SoundClip>(tone.get())));
}

// No sound was played here, so the default object carries no event component and the manager
// outlives its loss. DefaultObject() alone does not replace the object and returns null; the next
// manager() call makes a new one under the same name.
TEST_F(SoundTest, TheDefaultObjectIsMadeAgainOnceItIsGone) {
    auto m = manager();
    eng::Object* first = m->DefaultObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "DEFAULT_SOUND_PLAYER");
    EXPECT_EQ(first->getComponent<SoundManagerEventProccessor>(), nullptr);
    eng::destroy(*first);
    engine.step(testing::STEP);
    EXPECT_EQ(m->DefaultObject(), nullptr);
    EXPECT_EQ(manager(), m);
    ASSERT_NE(m->DefaultObject(), nullptr);
    EXPECT_EQ(engine.findObject("DEFAULT_SOUND_PLAYER"), m->DefaultObject());
}

// Here a sound was played on the default object, so losing that object costs the manager too. The
// new manager starts over, and the 0.3 set on the old SFX layer is gone.
TEST_F(SoundTest, LosingTheHostOfItsSoundsDropsTheManager) {
    auto m = manager();
    m->getLayerByName("SFX")->setVolume(0.3f);
    auto sound = m->Play(m->addSound(tone.get()));
    int completions = 0;
    sound->SoundComplete.add([&](AudibleSound&) { ++completions; });
    eng::destroy(*m->DefaultObject());  // as a change of scene does
    engine.step(testing::STEP);

    auto fresh = manager();
    EXPECT_NE(fresh, m);
    EXPECT_EQ(fresh->getLayerByName("SFX")->Volume(), 1.0f);
    EXPECT_NE(fresh->DefaultObject(), nullptr);
    run(3);
    EXPECT_EQ(completions, 0);  // the wait ended with its host
}

// The volumes a parent set, as the settings store keeps them.
class StoredVolumes : public DataTesting::MemorySettings {
public:
    // The three values differ, so a volume given to the wrong layer would show.
    float backgroundVolume() override { return 0.126f; }
    float sfxVolume() override { return 0.2f; }
    float voiceVolume() override { return 0.6f; }
};

// Volumes changed at run time belong to one manager. Both ways of replacing it, a reset and the
// loss of its host, read the store again.
TEST_F(SoundTest, AResetAndTheManagerMadeAfterASceneChangeTakeTheStoredVolumes) {
    StoredVolumes stored;
    Data::SettingsFactory::setSettingsReference(stored);
    const auto volumes = [](const SoundManager& m) {
        std::vector<float> out;
        for (const auto& l : m.getLayers()) out.push_back(l->Volume());
        return out;
    };
    // In layer order, which differs from the order of the getters above: voice comes before SFX.
    const std::vector<float> expected{0.126f, 0.6f, 0.2f};  // BACKGROUND, VOICE, SFX

    auto first = manager();
    EXPECT_EQ(volumes(*first), expected);
    // Moves the layer away from its stored 0.2, so the later comparison proves a fresh read and
    // not a value carried over.
    first->getLayerByName("SFX")->setVolume(1);
    SoundManager::reset();  // as every game does when it starts
    auto afterReset = manager();
    ASSERT_NE(afterReset, first);
    EXPECT_EQ(volumes(*afterReset), expected);

    // A sound must have been played on the default object, or destroying it would leave the
    // manager in place.
    afterReset->Play(afterReset->addSound(tone.get()));
    eng::destroy(*afterReset->DefaultObject());  // as a change of scene does
    engine.step(testing::STEP);
    auto afterScene = manager();
    ASSERT_NE(afterScene, afterReset);
    EXPECT_EQ(volumes(*afterScene), expected);
    auto played = afterScene->Play(afterScene->addSound(beep.get()));
    ASSERT_NE(played, nullptr);
    EXPECT_FLOAT_EQ(played->ActualVolume(), 0.2f) << "an SFX clip at relative volume 1";
}

// The delays run side by side from time 0. Nothing plays one step before 0.5 s, the first sound
// starts on the default object at 0.5 s, and the second on the named host at 1.0 s.
TEST_F(SoundTest, PlayWithDelayWaitsGameTime) {
    auto m = manager();
    auto clip = m->addSound(beep.get());
    eng::Object& host = engine.createObject("Host");
    // The component is there to run the two tasks, since PlayWithDelay() only returns them.
    auto& runner = host.addComponent<SoundManagerEventProccessor>();
    runner.startTask(m->PlayWithDelay(clip, 0.5f));
    runner.startTask(m->PlayWithDelay(clip, &host, 1.0f));
    run(0.5f - testing::STEP);
    EXPECT_FALSE(m->IsPlaying(clip));
    run(testing::STEP);
    EXPECT_EQ(m->getAudibleSounds().size(), 1u);
    EXPECT_EQ(sourcesOn(m->DefaultObject()), 1u);
    run(0.5f);
    // Counts sources instead of playing sounds, so the result does not depend on whether the first
    // beep has ended.
    EXPECT_EQ(sourcesOn(&host), 1u);
}

// Volumes are kept within 0 to 1, and a NaN becomes 0. Listeners hear the stored value, not the
// written one, and hear it even when nothing changed: 0.25 written twice is announced twice.
TEST_F(SoundTest, LayerVolumeIsClampedAndAnnouncedOnEveryWrite) {
    auto layer = manager()->getLayerByName("VOICE");
    std::vector<float> heard;
    layer->VolumeChangedEvent.add([&](float v) { heard.push_back(v); });
    struct Case {
        float written, stored;
    };
    const Case cases[] = {{1.7f, 1.0f},   {-0.2f, 0.0f},  {0.0f, 0.0f},
                          {0.25f, 0.25f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        layer->setVolume(c.written);
        EXPECT_EQ(layer->Volume(), c.stored) << c.written;
    }
    EXPECT_THAT(heard, ElementsAre(1.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.0f));
}

// Adding a clip to a layer and setting its parent layer do the same work from either side: the
// clip leaves the old list and joins the new one. Setting the same parent again adds no second
// entry.
TEST_F(SoundTest, AClipBelongsToOneLayerAtATime) {
    auto m = manager();
    auto sfx = m->getLayerByName("SFX");
    auto voice = m->getLayerByName("VOICE");
    auto clip = m->addSound(tone.get());
    EXPECT_TRUE(sfx->hasSound(clip));
    EXPECT_TRUE(sfx->hasSound("tone"));
    EXPECT_EQ(sfx->getSoundByName("tone"), clip);
    EXPECT_EQ(sfx->getSoundByName("beep"), nullptr);

    voice->addSound(clip);
    EXPECT_FALSE(sfx->hasSound(clip));
    EXPECT_EQ(clip->ParentLayer(), voice);

    clip->setParentLayer(sfx);
    EXPECT_THAT(sfx->getSoundList(), ElementsAre(clip));
    EXPECT_TRUE(voice->getSoundList().empty());
    clip->setParentLayer(sfx);
    EXPECT_EQ(sfx->getSoundList().size(), 1u);

    // A layer made over a list keeps the clips' own layers.
    SoundLayer listed("LISTED", {clip});
    EXPECT_TRUE(listed.hasSound(clip));
    EXPECT_EQ(clip->ParentLayer(), sfx);

    // Without a parent the clip is off the SFX list and can no longer play.
    clip->setParentLayer(nullptr);
    EXPECT_FALSE(sfx->hasSound(clip));
    EXPECT_EQ(clip->Play(), nullptr);
}

}  // namespace
}  // namespace TavroUtils::Sound
