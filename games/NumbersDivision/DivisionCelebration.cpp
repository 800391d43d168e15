/*
 * Accompanies a NumbersDivision game from outside: it listens to the game's events, gives the
 * sounds and progress for judged answers, and stages the ending. When the game finishes, a task
 * waits, swaps the pieces on show for the celebration and cheers. The win itself comes only when
 * the continue or close button is tapped.
 */
#include "games/NumbersDivision/DivisionCelebration.h"

namespace Games::cap1game3 {

void DivisionCelebration::describe(eng::Describe<DivisionCelebration>& d) {
    d.field("game", &DivisionCelebration::game)
        .field("clickFX", &DivisionCelebration::clickFX)
        .field("cheerFX", &DivisionCelebration::cheerFX)
        .field("celebration", &DivisionCelebration::celebration)
        .field("continueButton", &DivisionCelebration::continueButton)
        .field("closeButton", &DivisionCelebration::closeButton)
        .field("hiddenAtStart", &DivisionCelebration::hiddenAtStart)
        .field("hiddenAtEnd", &DivisionCelebration::hiddenAtEnd)
        .field("robotArrives", &DivisionCelebration::robotArrives);
}

void DivisionCelebration::start() {
    resetSounds();
    clickFXClip = addSfx(clickFX);
    cheerFXClip = addSfx(cheerFX);
    judgeSounds(nullptr, nullptr);
    if (celebration) celebration->setActive(false);
    for (const eng::Ref<eng::Object>& piece : hiddenAtStart)
        if (piece) piece->setActive(false);
    // Without a game there is nothing to follow, and the buttons stay without handlers too.
    if (!game) return;
    progress(0, NumbersDivision::EQUATIONS);
    game->Judged.add(this, &DivisionCelebration::onJudged);
    game->Finished.add(this, &DivisionCelebration::onFinished);
    game->Answered.add(this, &DivisionCelebration::onAnswered);
    if (continueButton) onTap(*continueButton, [this] { goOn(); });
    if (closeButton) onTap(*closeButton, [this] { goOn(); });
}

// A call without an answer object is no verdict and only clicks, whatever right says.
void DivisionCelebration::onJudged(eng::Object* answer, bool right) {
    if (!answer) {
        play(clickFXClip);
    } else if (right) {
        showRight(answer);
        // CurentIndex counts from 0, so a right answer at index 0 shows as 1 done.
        progress(game->CurentIndex + 1, NumbersDivision::EQUATIONS);
    } else {
        showWrong(answer);
    }
}

void DivisionCelebration::onFinished() {
    startTask(celebrate());
}

eng::Task DivisionCelebration::celebrate() {
    co_await eng::wait(robotArrives);
    for (const eng::Ref<eng::Object>& piece : hiddenAtEnd)
        if (piece) piece->setActive(false);
    if (celebration) celebration->setActive(true);
    play(cheerFXClip);
    newPhase(1);
}

// Both buttons end here; the gameIsDead test keeps a later tap from winning again once the game is
// over.
void DivisionCelebration::goOn() {
    if (gameIsDead) return;
    play(clickFXClip);
    usefulTap();
    win();
}

}  // namespace Games::cap1game3

ENG_COMPONENT(Games::cap1game3::DivisionCelebration);
