#pragma once
// The base of every game's main component: a game ends once, won (1) or lost (any other
// state), through die(): the sounds stop, the result and the seconds played go to
// analytics, the good or bad outro video is requested and the playlist moves past the game.
//
// It also carries the game kit, what every game does the same way, so that a game's own
// code holds only its rules: its sounds on "SFX", losing hearts and the game with the last
// one, taps on its pieces wired by index, its input paused for a wait, numbers shown on
// digit displays, fades of sprites and of whole objects, draws that start over once used
// up, what the demonstrating hand shows (the next right move, useful taps, phases), and
// how each answer went: a right or wrong piece seen and heard, the rounds done on the
// frame's progress row, and the last move seen before the game ends.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/input/input_block.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "src/interface/PieceJudgement.h"
#include "src/interface/RightMove.h"

namespace TavroUtils::GameUtil {
class LifeHUD;
class Randomizer;
}  // namespace TavroUtils::GameUtil
namespace TavroUtils::Sound {
class SoundClip;
}
namespace TavroUtils::Visual {
class ObjectSequence;
}

namespace TavroUtils::Interface {

class GameGuide;

class MainGameScript : public eng::Component {
public:
    using Sfx = std::shared_ptr<::TavroUtils::Sound::SoundClip>;
    using DigitDisplay = eng::Ref<::TavroUtils::Visual::ObjectSequence>;

    MainGameScript();

    virtual void die(int state);

    // The game number of a scene named "cap" + chapter + "game" + number: cap2game5 gives 5.
    static int gameNumberOf(const std::string& sceneName);

    // The state die() was called with, once the game has ended.
    std::optional<int> endState() const { return endState_; }

    // The next right move, for the hand that demonstrates it (GameGuide): filled into
    // `move`, which comes empty, while a move is open; left empty while the game waits.
    virtual void nextRightMove(RightMove&) {}
    // How the pieces were judged (MainGameScriptJudging.cpp), for those who watch a game.
    const PieceJudgement& judgement() const { return judgement_; }

    static void describe(eng::Describe<MainGameScript>&) {}

protected:
    // -- Sounds --
    // Starts the game's sounds afresh: the sound manager is made again, its layers at the
    // volumes of the settings. Call it before adding sounds.
    static void resetSounds();
    // Registers a clip on "SFX"; a missing clip gives a sound that plays nothing.
    static Sfx addSfx(const eng::Ref<eng::AudioClip>& clip);
    // Plays an effect, replaying an idle playback of the same clip when there is one: effects
    // come again and again, and a new audio source for each would pile up.
    static void play(const Sfx& sound);
    // Plays the book's neutral click (sounds/click.wav) on "SFX": the answer to a tap that
    // the rules take no further (a piece already tried, a piece during a wait), so that no
    // tap of the child goes unheard. Silent once the game has ended.
    void click();

    // -- Winning and losing --
    void win() { die(1); }
    // Hides the rightmost heart of `hearts`; when it was the last (or there are no
    // hearts), the game is lost with die(0) and this answers true.
    bool loseLife(::TavroUtils::GameUtil::LifeHUD* hearts);

    // -- Taps --
    // Calls `handler(i)` when pieces[i] is clicked; a listening component is added to each
    // piece that has none. The listeners go with this component.
    void onTap(std::span<const eng::Ref<eng::Object>> pieces, std::function<void(int)> handler);
    void onTap(eng::Object& piece, std::function<void()> handler);

    // -- Waits --
    // Holds the game's pieces off the pointer until resumeInput, or until the game goes; the
    // frame's close button, hearts and title still hear taps (GamePause.h). Pausing twice
    // is pausing once.
    void pauseInput();
    void resumeInput() { pause_.release(); }
    bool inputPaused() const { return pause_.held(); }

    // -- Showing --
    // Shows `value` on digit displays, the most significant digit first: {tens, units}.
    // Missing displays are skipped; digits beyond the displays are dropped.
    static void showNumber(std::span<const DigitDisplay> digits, int value);
    // Fades a sprite to `alpha` in a straight line over `seconds`.
    static eng::Tween fade(eng::SpriteRenderer& sprite, float alpha, float seconds);
    // Fades every sprite of an object and of its descendants; the tweens are added to
    // `tweens` when given, so that they can be ended early.
    static void fadeAll(eng::Object& object, float alpha, float seconds,
                        std::vector<eng::Tween>* tweens = nullptr);

    // -- Showing the way (GameGuide) --
    // A tap that took the game forward: the wait before the hand demonstrates starts again.
    void usefulTap();
    // A new phase of the game: its instruction is said, and the wait starts again.
    void newPhase(int phase);

    // -- Draws --
    // The next number of a draw with rules; a draw whose numbers are used up starts over.
    static int draw(::TavroUtils::GameUtil::Randomizer& randomizer);

    // -- Judging (MainGameScriptJudging.cpp) --
    // The sounds of a right and a wrong answer; the book's sounds/good.wav and
    // sounds/bad.wav for those not given (or not set). Set them again after resetSounds.
    void judgeSounds(Sfx right, Sfx wrong);
    // A right answer on `piece`: it flashes green and swells a little, with the good sound.
    // Without a piece only the sound is heard.
    void showRight(eng::Object* piece) { showRight({piece}); }
    // A wrong answer on `piece`: it shakes and flashes the book's red, with the bad sound.
    void showWrong(eng::Object* piece) { showWrong({piece}); }
    // An answer made of several pieces (the digits of a number), heard once.
    void showRight(std::initializer_list<eng::Object*> pieces);
    void showWrong(std::initializer_list<eng::Object*> pieces);
    // The frame's progress row shows `done` rounds of `total`; a scene without a row shows
    // nothing.
    void progress(int done, int total);
    // Wins once the last move's animation has been seen: the pieces stop taking taps now
    // and the game ends `seconds` later (at most 2).
    void winAfter(float seconds);

    bool gameIsDead = false;

private:
    GameGuide* guide();
    void readyJudgeSounds();
    void judge(std::initializer_list<eng::Object*> pieces, Verdict verdict);
    eng::Task winLater(float seconds);
    PieceJudgement judgement_;
    Sfx right_, wrong_;

    eng::InputBlock pause_;
    eng::Ref<GameGuide> guide_;
    // The click is registered when taps are first listened for or clicked, and again after
    // the sounds were started afresh.
    void readyClick();
    Sfx click_;
    std::optional<int> endState_;
    // Game time when the game's scene was built: die() records the seconds played.
    double startedAt_ = 0;
};

}  // namespace TavroUtils::Interface
