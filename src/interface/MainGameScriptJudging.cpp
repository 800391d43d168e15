// The kit's judging: right and wrong pieces, the progress row and the win that waits for
// the last move.

#include <algorithm>

#include "engine/core/engine.h"
#include "src/interface/MainGameScript.h"
#include "src/interface/ProgressRow.h"
#include "src/sound/SoundClip.h"

namespace TavroUtils::Interface {

void MainGameScript::judgeSounds(Sfx right, Sfx wrong) {
    right_ = std::move(right);
    wrong_ = std::move(wrong);
    readyJudgeSounds();  // the book's own for those not given, loaded before the first tap
}

void MainGameScript::readyJudgeSounds() {
    auto ready = [this](Sfx& sound, const char* path) {
        if (!sound || !sound->ParentLayer())
            sound = addSfx(engine().assets().load<eng::AudioClip>(path));
    };
    ready(right_, "sounds/good.wav");
    ready(wrong_, "sounds/bad.wav");
}

void MainGameScript::judge(std::initializer_list<eng::Object*> pieces, Verdict verdict) {
    for (eng::Object* piece : pieces)
        if (piece) judgement_.show(*piece, verdict);
    if (gameIsDead) return;  // the sounds were stopped for the outro
    readyJudgeSounds();
    play(verdict == Verdict::Right ? right_ : wrong_);
}

void MainGameScript::showRight(std::initializer_list<eng::Object*> pieces) {
    judge(pieces, Verdict::Right);
}

void MainGameScript::showWrong(std::initializer_list<eng::Object*> pieces) {
    judge(pieces, Verdict::Wrong);
}

void MainGameScript::progress(int done, int total) {
    if (auto* row = engine().findObjectOfType<ProgressRow>()) row->show(done, total);
}

void MainGameScript::winAfter(float seconds) {
    pauseInput();
    startTask(winLater(std::clamp(seconds, 0.0f, 2.0f)));
}

eng::Task MainGameScript::winLater(float seconds) {
    co_await eng::wait(seconds);
    if (!gameIsDead) win();
}

}  // namespace TavroUtils::Interface
