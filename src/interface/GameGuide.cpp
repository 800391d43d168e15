/*
 * Each frame runs one of two clocks: an idle wait that grows until the hand is due, or the time
 * into a demonstration, from which the hand's place, size and opacity are worked out. awake()
 * loads the voices, start() finds the game and queues the first instruction behind the title, and
 * update() then drives the clock that applies. usefulTap() and newPhase() reset the wait and end a
 * demonstration. move_ is shared: the wait fills it to learn whether a move is open, demonstrate()
 * fills it again for showing, and endDemonstration() empties it.
 */
#include "src/interface/GameGuide.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/GameFrame.h"
#include "src/interface/MainGameScript.h"
#include "src/sound/AudibleSound.h"
#include "src/sound/SoundClip.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface {

using Sound::SoundManager;

namespace {

// The demonstration's pace, in seconds: the hand comes in, then for each tap presses,
// rests and travels on; a drag rests pressed a moment, then draws each stretch in STRETCH.
constexpr float ENTER = 0.5f;
constexpr float PRESS = 0.15f;
constexpr float RELEASE = 0.15f;
constexpr float REST = 0.2f;
constexpr float TRAVEL = 0.5f;
constexpr float STRETCH = 0.6f;
constexpr float PRESSED_REST = 0.3f;
constexpr float LEAVE = 0.4f;
constexpr float PRESSED_SCALE = 0.82f;
// Where the hand comes in from, beside the first piece (world units).
const eng::Vec3 COMING_FROM{1.2f, -1.2f, 0};
// Held presses are shown at most this long.
constexpr float LONGEST_HOLD = 2.5f;
// Each demonstration shows the move this often, so that a child looking away sees it.
constexpr int SHOWN_TIMES = 2;
// A game that waits is asked again this often.
constexpr float ASK_EVERY = 0.25f;

eng::Vec3 lerp(eng::Vec3 a, eng::Vec3 b, float t) {
    // Clamping lets animate() pass times outside the stretch: before it the hand stays at a, after
    // it at b.
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = t * t * (3 - 2 * t);  // eased at both ends, as a hand moves
    return a + (b - a) * s;
}

}  // namespace

std::string GameGuide::voicePath(const std::string& scene, int phase) {
    return "sounds/phases/" + scene + "_" + std::to_string(phase) + ".wav";
}

void GameGuide::awake() {
    const std::string& scene = engine().activeSceneName();
    // Both lists keep one slot per instruction, so a phase number indexes them directly. A clip
    // that is absent or unreadable leaves its slot null and that phase silent.
    voices_.resize(instructions.size());
    spoken_.resize(instructions.size());
    for (std::size_t i = 0; i < instructions.size(); ++i) {
        const std::string path = voicePath(scene, static_cast<int>(i));
        if (!std::filesystem::exists(engine().assets().resolve(path))) {
            eng::log::warning("No spoken instruction for " + scene + ": there is no " + path +
                              " (tools/make-sounds makes it)");
            continue;
        }
        std::string error;
        voices_[i] = engine().assets().load<eng::AudioClip>(path, &error);
        if (!voices_[i])
            eng::log::warning("The spoken instruction " + path + " cannot be read: " + error);
    }
    showHand(false);
}

void GameGuide::start() {
    game_ = engine().findObjectOfType<MainGameScript>();
    // Stays 0 without a frame on this object; the first instruction then waits only for the end of
    // the frame.
    float title = 0;
    if (const auto* frame = object().getComponent<GameFrame>()) title = frame->titleSeconds();
    startTask(sayFirstInstruction(title));
}

eng::Task GameGuide::sayFirstInstruction(float after) {
    co_await eng::endOfFrame();
    // Registered now, with the title, so that saying one later registers nothing.
    for (std::size_t i = 0; i < voices_.size(); ++i) registerVoice(i);
    if (after > 0) co_await eng::wait(after + 0.3f);
    // The game may have entered a phase during the wait. newPhase() has then set firstSaid_ and
    // spoken already, so the first instruction is dropped.
    if (phase_ == 0 && !firstSaid_) say(0);
    firstSaid_ = true;
}

void GameGuide::say(int phase) {
    // A phase beyond the listed instructions is simply silent, such as phase 2 when only two are
    // given.
    if (phase < 0 || static_cast<std::size_t>(phase) >= voices_.size()) return;
    const auto& voice = voices_[static_cast<std::size_t>(phase)];
    if (!voice) return;
    if (game_ && game_->endState()) return;  // the sounds were stopped for the outro
    const auto sounds = SoundManager::getInstance();
    if (auto* settings = ::TavroUtils::Data::SettingsFactory::Settings())
        sounds->getLayerByName(SoundManager::VOICE)->setVolume(settings->voiceVolume());
    registerVoice(static_cast<std::size_t>(phase));
    if (saying_) saying_->Stop();
    saying_ = sounds->Play(spoken_[static_cast<std::size_t>(phase)], sounds->DefaultObject(), true);
    // In game time, as the wait is counted: the clip's length, not the device's progress.
    sayingUntil_ = engine().time().time + voice->length();
}

void GameGuide::registerVoice(std::size_t phase) {
    if (!voices_[phase]) return;
    const auto sounds = SoundManager::getInstance();
    const auto layer = sounds->getLayerByName(SoundManager::VOICE);
    // A manager made since (every game resets it when it starts) holds the clip no more.
    auto& spoken = spoken_[phase];
    if (!spoken || !layer->hasSound(spoken)) spoken = sounds->addSound(voices_[phase], layer);
}

bool GameGuide::saying() const {
    return saying_ && engine().time().time < sayingUntil_;
}

void GameGuide::usefulTap() {
    ++usefulTaps_;
    idle_ = 0;
    // Only the hand is withdrawn; an instruction being said goes on to its end.
    if (demonstrating_) endDemonstration();
}

void GameGuide::newPhase(int phase) {
    phase_ = phase;
    firstSaid_ = true;
    idle_ = 0;
    if (demonstrating_) endDemonstration();
    say(phase);
}

bool GameGuide::waitCounts() {
    return !eng::Input::of(engine()).blocked();
}

void GameGuide::update() {
    if (!game_ || game_->endState()) {
        if (demonstrating_) endDemonstration();
        return;
    }
    const float dt = engine().time().deltaTime;
    if (demonstrating_) {
        shownFor_ += dt;
        if (animate(shownFor_)) return;
        // animate() also returns false when a piece has gone, so a showing cut short counts as one
        // of the two.
        if (++shownTimes_ < SHOWN_TIMES) {
            shownFor_ = 0;
            animate(0);
            return;
        }
        endDemonstration();
        return;
    }
    // The wait is frozen here, not reset: 4 idle seconds are still 4 when the input comes back.
    if (!waitCounts()) return;
    idle_ += dt;
    sinceAsked_ += dt;
    if (sinceAsked_ >= ASK_EVERY) {
        sinceAsked_ = 0;
        move_.clear();
        game_->nextRightMove(move_);
        // With no move open the wait falls back to zero, so idleSeconds runs from the last asking
        // that found none.
        if (move_.empty()) idle_ = 0;
    }
    if (idle_ >= idleSeconds) demonstrate();
}

void GameGuide::demonstrate() {
    if (!game_ || game_->endState()) return;
    // Asked afresh, since the move left from the wait may be about ASK_EVERY old.
    move_.clear();
    game_->nextRightMove(move_);
    // Reset even when no move is open, so that the next attempt comes a full wait later and not on
    // the next frame.
    idle_ = 0;
    if (move_.empty()) return;
    demonstrating_ = true;
    shownFor_ = 0;
    shownTimes_ = 0;
    if (!saying()) say(phase_);  // an instruction still being said is not cut off
    showHand(true);
    animate(0);
}

void GameGuide::endDemonstration() {
    demonstrating_ = false;
    pressing_ = false;
    idle_ = 0;
    move_.clear();
    showHand(false);
}

void GameGuide::showHand(bool shown) {
    if (hand) hand->setActive(shown);
}

eng::Vec3 GameGuide::fingertip() const {
    return hand ? hand->transform().position() : eng::Vec3{};
}

// The pose depends on t and the move's points alone, so showing the move again only needs t back
// at 0. It also returns false without a hand or when a needed point cannot be had.
bool GameGuide::animate(float t) {
    if (!hand) return false;
    eng::Vec3 first;
    if (!move_.pointOf(0, first)) return false;  // the piece went
    const std::size_t n = move_.size();
    eng::Vec3 at = lerp(first + COMING_FROM, first, t / ENTER);
    float alpha = std::min(1.0f, t / (ENTER * 0.6f));
    float scale = 1;
    pressing_ = false;
    // The press: down over PRESS from `from`, held for `held`, up over RELEASE.
    auto press = [&](float from, float held) {
        // Outside its own window a call changes nothing, so the calls for the other taps leave
        // scale and pressing_ alone. pressing_ switches halfway down and halfway up: a tap
        // starting at 0.5 counts as pressed from 0.575 to 0.725.
        const float u = t - from;
        if (u < 0 || u > PRESS + held + RELEASE) return;
        pressing_ = u >= PRESS * 0.5f && u <= PRESS + held + RELEASE * 0.5f;
        if (u < PRESS)
            scale = 1 - (1 - PRESSED_SCALE) * (u / PRESS);
        else if (u < PRESS + held)
            scale = PRESSED_SCALE;
        else
            scale = PRESSED_SCALE + (1 - PRESSED_SCALE) * ((u - PRESS - held) / RELEASE);
    };
    float end = 0;
    switch (move_.kind()) {
        case RightMove::Kind::Taps: {
            // One tap's full turn is 1 second. With two pieces the taps start at 0.5 and 1.5, and
            // the hand travels between them from 1.0 to 1.5.
            const float each = PRESS + RELEASE + REST + TRAVEL;
            for (std::size_t i = 0; i < n; ++i) {
                const float s = ENTER + static_cast<float>(i) * each;
                eng::Vec3 here, next;
                if (!move_.pointOf(i, here)) return false;
                if (t >= s) at = here;
                press(s, 0);
                const float away = s + PRESS + RELEASE + REST;
                if (i + 1 < n && t >= away && move_.pointOf(i + 1, next))
                    at = lerp(here, next, (t - away) / TRAVEL);
            }
            // The last piece has no travel after it, so that time is taken off: two taps end at
            // 0.5 + 2 - 0.5 = 2.0.
            end = ENTER + static_cast<float>(n) * each - TRAVEL;
            break;
        }
        case RightMove::Kind::Hold: {
            // A move that asks for 4 seconds is shown held for 2.5 and ends at 3.3.
            const float held = std::min(move_.holdSeconds(), LONGEST_HOLD);
            press(ENTER, held);
            end = ENTER + PRESS + held + RELEASE;
            break;
        }
        case RightMove::Kind::Drag: {
            const float drawn = ENTER + PRESS + PRESSED_REST;
            const float stretches = static_cast<float>(n > 1 ? n - 1 : 0) * STRETCH;
            // The finger must stay down until the last stretch is drawn. With three points it is
            // held for 0.3 + 1.2 = 1.5 seconds, and the showing ends at 0.95 + 1.2 + 0.15 = 2.3.
            press(ENTER, PRESSED_REST + stretches);
            for (std::size_t i = 0; i + 1 < n; ++i) {
                const float s = drawn + static_cast<float>(i) * STRETCH;
                eng::Vec3 from, to;
                if (!move_.pointOf(i, from) || !move_.pointOf(i + 1, to)) return false;
                // Later stretches overwrite earlier ones, so the one under way decides. The motion
                // is linear, not eased, so the hand does not slow down at each point.
                if (t >= s) at = from + (to - from) * std::clamp((t - s) / STRETCH, 0.0f, 1.0f);
            }
            end = drawn + stretches + RELEASE;
            break;
        }
    }
    // The fade-out replaces the fade-in's alpha once the move is done, reaching 0 after LEAVE.
    if (t > end) alpha = std::max(0.0f, 1 - (t - end) / LEAVE);
    at.z = 0;
    hand->transform().setPosition(at);
    hand->transform().setLocalScale({scale, scale, 1});
    hand->forEachInChildren<eng::SpriteRenderer>(
        [alpha](eng::SpriteRenderer& sprite) {
            eng::Color c = sprite.color();
            c.a = alpha;
            sprite.setColor(c);
        },
        true);
    return t <= end + LEAVE;
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::GameGuide);
