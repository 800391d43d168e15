/*
 * Ends a game once and holds the helpers its rules call. Both win() and loseLife() finish in
 * die(), whose gameIsDead flag turns away a second ending and silences click(). Effects are
 * registered through addSfx() with the current sound manager and started by play(), so
 * resetSounds() has to come before any registration. The onTap() overloads attach handlers to the
 * pieces' MouseEventSystem components, and pauseInput() holds one block in pause_ until it is
 * released.
 */
#include "src/interface/MainGameScript.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/analytics.h"
#include "src/events/MouseEventSystem.h"
#include "src/gameutil/LifeHUD.h"
#include "src/gameutil/Randomizer.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/GamePause.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/MovieConfig.h"
#include "src/sound/SoundClip.h"
#include "src/sound/SoundManager.h"
#include "src/visual/ObjectSequence.h"

namespace TavroUtils::Interface {

using Events::NavigationEventParams;
using InterfacePlayList::ActionList;

// An instance built while no engine is current counts from time 0.
MainGameScript::MainGameScript()
    : startedAt_(eng::Engine::hasCurrent() ? eng::Engine::current().time().time : 0) {}

// Drops every "cap", then reads the digits after the first "game": "cap12game3b" becomes
// "12game3b", then "3b", and stoi stops at the letter and gives 3. With no digits after "game",
// stoi throws std::invalid_argument.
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
    // Set before anything else runs, so that a nested call to die() stops at the check above.
    gameIsDead = true;
    endState_ = state;
    const std::string scene = eng::engine().activeSceneName();
    const int game = gameNumberOf(scene);
    Sound::SoundManager::getInstance()->StopAll();
    const double seconds = engine().time().time - startedAt_;
    // Seconds are rounded to one decimal: 83.27 becomes 832.7, then 833, then 83.3.
    eng::platform::customEvent(
        "gameOver",
        {{"game", scene}, {"state", state}, {"seconds", std::round(seconds * 10) / 10}});
    // Chapter index 1 and game 5 give "c2o5g.mp4" for state 1 and "c2o5b.mp4" for any other state.
    const auto outro = MovieConfig::Create(
        "c" + std::to_string(ActionList::currentChapterIndex + 1) + "o" + std::to_string(game) +
            (state == 1 ? "g" : "b") + ".mp4",
        "Interface_Capitol", "", true, true, false, true, false, MovieConfig::MovieType::NORMAL);
    // Dispatched before the playlist moves on, so that the outro's load is the one already under
    // way when a playlist entry makes its own request.
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(NavigationEventParams::EventType::START,
                                                NavigationEventParams::NavigationTargetType::MOVIE,
                                                ""));
    if (ActionList* chapter = ActionList::currentChapter()) chapter->ProccessAction(true);
    // A MOVIE entry reached there made a configuration of its own, whose request the load
    // under way refused: the outro still plays, and its continue plays that movie.
    MovieConfig::lastInstance = outro;
}

void MainGameScript::resetSounds() {
    Sound::SoundManager::reset();
}

MainGameScript::Sfx MainGameScript::addSfx(const eng::Ref<eng::AudioClip>& clip) {
    return Sound::SoundManager::getInstance()->addSound(clip, Sound::SoundManager::SFX);
}

void MainGameScript::play(const Sfx& sound) {
    if (sound) sound->Play(true);
}

void MainGameScript::click() {
    if (gameIsDead) return;  // the sounds were stopped for the outro
    readyClick();
    play(click_);
}

// Also done when taps are first listened for, so that the first tap loads nothing.
void MainGameScript::readyClick() {
    // A click sound that has lost its parent layer is registered again, so the cached pointer
    // alone is not proof that it can be used.
    if (!click_ || !click_->ParentLayer())
        click_ = addSfx(engine().assets().load<eng::AudioClip>("sounds/click.wav"));
}

bool MainGameScript::loseLife(GameUtil::LifeHUD* hearts) {
    // Without hearts the first test fails at once and the game is lost; with them, any result but
    // 0 from decreaseLifes() lets the game go on.
    if (hearts && hearts->decreaseLifes() != 0) return false;
    die(0);
    return true;
}

void MainGameScript::onTap(std::span<const eng::Ref<eng::Object>> pieces,
                           std::function<void(int)> handler) {
    readyClick();
    // All pieces share one handler object, so state captured in it is common to them rather than
    // copied per piece.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(handler));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A missing piece is skipped but keeps its place: with pieces[1] unset, the third piece
        // still reports 2.
        if (!pieces[i]) continue;
        const int index = static_cast<int>(i);
        pieces[i]->getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
            *this, [shared, index](eng::Object&, ::TavroUtils::Events::MouseEventType type) {
                if (type == ::TavroUtils::Events::MouseEventType::CLICK) (*shared)(index);
            });
    }
}

void MainGameScript::onTap(eng::Object& piece, std::function<void()> handler) {
    readyClick();
    piece.getOrAddComponent<::TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
        *this,
        [handler = std::move(handler)](eng::Object&, ::TavroUtils::Events::MouseEventType type) {
            if (type == ::TavroUtils::Events::MouseEventType::CLICK) handler();
        });
}

void MainGameScript::pauseInput() {
    if (!pause_.held()) pause_ = pauseGamePieces(engine());
}

void MainGameScript::showNumber(std::span<const DigitDisplay> digits, int value) {
    // Works from the last display back: 47 on three displays sets 7, 4 and then 0. The division
    // sits in the loop step, so a missing display still uses up its digit. The value must not be
    // negative, as the remainder is cast to unsigned.
    for (std::size_t i = digits.size(); i-- > 0; value /= 10)
        if (digits[i]) digits[i]->setCurrentChildIndex(static_cast<std::uint32_t>(value % 10));
}

eng::Tween MainGameScript::fade(eng::SpriteRenderer& sprite, float alpha, float seconds) {
    // The tween calls both lambdas after this function has returned, so they keep the sprite's
    // address and the sprite must outlive the fade.
    eng::SpriteRenderer* r = &sprite;
    return eng::tween::fade(
               &sprite.object(), [r] { return r->color(); }, [r](eng::Color c) { r->setColor(c); },
               alpha, seconds)
        .setEase(eng::Ease::Linear);
}

void MainGameScript::fadeAll(eng::Object& object, float alpha, float seconds,
                             std::vector<eng::Tween>* tweens) {
    object.forEachInChildren<eng::SpriteRenderer>(
        [&](eng::SpriteRenderer& sprite) {
            eng::Tween t = fade(sprite, alpha, seconds);
            // Appended without clearing, so one list can collect the fades of several objects.
            if (tweens) tweens->push_back(t);
        },
        true);
}

int MainGameScript::draw(GameUtil::Randomizer& randomizer) {
    // Refilled just before a draw, not after the last number, so the used-up state stays visible
    // until the next call. The randomizer must have its randomRule set.
    if (!randomizer.randomRule->hasNumbersLeft()) randomizer.randomRule->Reset();
    return randomizer.getRandom(false);
}

}  // namespace TavroUtils::Interface
