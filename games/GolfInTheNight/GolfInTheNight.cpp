/*
 * Asks the questions of askText in order, judges the angle at which the bat is let go and plays
 * the shot that follows. A release runs through releaseBat(), the swing and shoot(), whose landing
 * leads either to startCatch() and caught() or to miss(). The angle is saved before the swing, and
 * the judgement rests on that saved value. A miss brings the same question back unless loseLife()
 * ends the game, and a catch moves cercType on; both wait two seconds in a task first.
 */
#include "games/GolfInTheNight/GolfInTheNight.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "games/GolfInTheNight/BaseballController.h"
#include "src/gameutil/RandomizerRules/DefaultRandomRule.h"

namespace Games::cap6game4 {

using TavroUtils::Events::ColliderEventSystem;
using TavroUtils::GameUtil::Randomizer;
using TavroUtils::GameUtil::RandomizerRules::DefaultRandomRule;
using TavroUtils::Visual::ObjectSequence;

// The right band wins where ranges overlap: for question 0, 272 is right although it also lies
// above 270. Of the rest, 280 and 45 fall short and 200 goes long, which is the result for
// whatever no range covers.
Landing judgeAngle(int questionType, int wording, float a) {
    bool right = false;
    bool shortShot = false;
    switch (questionType) {
        case 0:
            right = a >= 265 && a <= 275;
            shortShot = (a > 0 && a < 90) || (a > 270 && a < 360);
            break;
        // Wording 0 wants 312 to 322, another wording 218 to 228. So 330 is short in both, while
        // 250 is long in the first and short in the second.
        case 1:
            if (wording == 0) {
                right = a >= 312 && a <= 322;
                shortShot = a > 322 || (a > 0 && a < 90);
            } else {
                right = a >= 218 && a <= 228;
                shortShot = a > 228 || (a > 0 && a < 90);
            }
            break;
        default:
            if (wording == 0) {
                // The band wraps round zero: 357 and 3 are both right, 45 is short and 200 is
                // long.
                right = (a >= 0 && a <= 5) || (a >= 355 && a <= 360);
                shortShot = a > 5 && a < 90;
            } else if (wording == 1) {
                right = a >= 264 && a <= 274;
                shortShot = (a > 0 && a <= 90) || (a > 270 && a <= 360);
            } else {
                // Here 178 is right, 200 is short and 120 is long.
                right = a >= 175 && a <= 180;
                shortShot = (a > 0 && a <= 90) || (a > 180 && a <= 360);
            }
    }
    if (right) return Landing::Right;
    return shortShot ? Landing::Short : Landing::Long;
}

void GolfInTheNight::describe(eng::Describe<GolfInTheNight>& d) {
    d.field("lifeHUD", &GolfInTheNight::lifeHUD)
        .field("goodFX", &GolfInTheNight::goodFX)
        .field("badFX", &GolfInTheNight::badFX)
        .field("hitFX", &GolfInTheNight::hitFX)
        .field("baseballBat", &GolfInTheNight::baseballBat)
        .field("baseballBatController", &GolfInTheNight::baseballBatController)
        .field("highlight1", &GolfInTheNight::highlight1)
        .field("highlight2", &GolfInTheNight::highlight2)
        .field("ball", &GolfInTheNight::ball)
        .field("askText", &GolfInTheNight::askText)
        .field("cameleon", &GolfInTheNight::cameleon)
        .field("cameleonHeadPosition", &GolfInTheNight::cameleonHeadPosition)
        .field("goodDistance", &GolfInTheNight::goodDistance);
}

// With goodDistance at 100, a short shot lands at -15 and a long one at 135.
float GolfInTheNight::landingX(Landing landing) const {
    switch (landing) {
        case Landing::Right:
            return goodDistance;
        case Landing::Short:
            return goodDistance - 115;
        default:
            return goodDistance + 35;
    }
}

// Falls back to 0 when the question has no sequence of wordings, so judgeAngle() then uses the
// bands of wording 0. It reads the question on show, so askText must not change between the
// release and the shot.
int GolfInTheNight::wordingIndex() const {
    eng::Object* question = askText->CurrentChild();
    auto* wordings = question ? question->getComponent<ObjectSequence>() : nullptr;
    return wordings ? static_cast<int>(wordings->CurrentChildIndex()) : 0;
}

void GolfInTheNight::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    hitFXClip = addSfx(hitFX);
    judgeSounds(goodFXClip, badFXClip);

    auto& events = baseballBat->getOrAddComponent<ColliderEventSystem>();
    events.TriggerEntered.add(this, &GolfInTheNight::onBatEntered);
    events.TriggerExited.add(this, &GolfInTheNight::onBatExited);

    // These starting values are taken before the first question, as resetQuestion() puts them back
    // after a shot. The highlights are kept relative to their parent, the ball's position and the
    // bat's rotation in world terms.
    highlight1InitialScale = highlight1->transform().localScale();
    highlight1InitialPosition = highlight1->transform().localPosition();
    highlight1InitialRotation = highlight1->transform().localRotation();
    highlight2InitialPosition = highlight2->transform().localPosition();
    highlight2InitialRotation = highlight2->transform().localRotation();
    ballInitialPosition = ball->object().transform().position();
    batInitialRotation = baseballBat->transform().rotation();

    // Must exist before askQuestion(), which draws the ball's look from it.
    rndBall.emplace(Randomizer::CreateRandomizer<DefaultRandomRule>(ball->children, false));
    askQuestion();
}

void GolfInTheNight::askQuestion() {
    // cercType is at once the number of questions done, the child of askText to show and the
    // question type for judgeAngle(), so the order of the children must match the cases there.
    progress(cercType, static_cast<int>(askText->children.size()));
    ball->setCurrentChildIndex(rndBall->getRandom(false));
    askText->setCurrentChildIndex(cercType);
    if (auto* wordings = askText->CurrentChild()->getComponent<ObjectSequence>()) {
        int wording = eng::random().range(0, static_cast<int>(wordings->children.size()) - 1);
        // On question 2, wording 1 is replaced by 2, so with three wordings the last comes up two
        // times in three.
        if (cercType == 2 && wording == 1) wording = 2;
        wordings->setCurrentChildIndex(wording);
        // A wording may have several looks; the pick among them does not affect the judging.
        if (eng::Object* chosen = wordings->CurrentChild())
            if (auto* looks = chosen->getComponent<ObjectSequence>())
                looks->setRandomCurrentChildIndex();
    }
    canClick = true;
}

void GolfInTheNight::onBatEntered(ColliderEventSystem&, eng::Collider2D& other) {
    // After the release canRotate is false, so a swing that crosses the mask leaves the highlights
    // as they were when the bat was let go.
    if (!canRotate || isOver90Degrees) return;
    if (other.object().name().find("mask_left") == std::string::npos) return;
    isOver90Degrees = true;
    // Widened from the saved size and not from the current one, so repeated crossings do not add
    // up.
    eng::Vec3 scale = highlight1InitialScale;
    scale.x += 2;
    highlight1->transform().setLocalScale(scale);
    highlight2->setActive(true);
}

void GolfInTheNight::onBatExited(ColliderEventSystem&, eng::Collider2D& other) {
    if (!canRotate || !isOver90Degrees) return;
    if (other.object().name().find("mask_left") == std::string::npos) return;
    isOver90Degrees = false;
    highlight1->transform().setLocalScale(highlight1InitialScale);
    highlight2->setActive(false);
}

void GolfInTheNight::releaseBat() {
    eng::Transform& bat = baseballBat->transform();
    // Saved before the swing turns the bat; shoot() judges this value and not the bat's final
    // angle.
    baseballBatZCoordBeforeRelease = bat.localEulerAngles().z;
    if (judgeAngle(cercType, wordingIndex(), baseballBatZCoordBeforeRelease) == Landing::Right)
        usefulTap();
    // Taken off the bat so that they do not turn with the swing; resetQuestion() hangs them back.
    highlight1->setParent(baseballBat->parent(), true);
    highlight2->setParent(baseballBat->parent(), true);

    const float worldAngle = bat.eulerAngles().z;
    auto swing = eng::tween::sequence(baseballBat.get());
    float windUp = 0.3f;
    // A bat turned between 90 and 270 first goes by way of -89, which takes 0.15 seconds more:
    // from 200 the shot comes after 0.75 seconds, from 45 after 0.6.
    if (worldAngle > 90 && worldAngle < 270) {
        swing.insert(
            0, eng::tween::rotate(*baseballBat, {0, 0, -89}, 0.15f).setEase(eng::Ease::Linear));
        swing.insert(
            0.15f,
            eng::tween::rotate(*baseballBat, {0, 0, 90.1f}, 0.3f).setEase(eng::Ease::Linear));
        windUp = 0.45f;
    } else {
        swing.insert(
            0, eng::tween::rotate(*baseballBat, {0, 0, 90.1f}, 0.3f).setEase(eng::Ease::Linear));
    }
    swing.insert(windUp,
                 eng::tween::rotate(*baseballBat, {0, 0, 270}, 0.3f).setEase(eng::Ease::Linear));
    swing.onComplete([this] { shoot(); });
}

void GolfInTheNight::shoot() {
    const Landing landing = judgeAngle(cercType, wordingIndex(), baseballBatZCoordBeforeRelease);
    canClick = false;
    play(hitFXClip);
    eng::Object& b = ball->object();
    const eng::Vec3 from = b.transform().position();
    eng::tween::jump(b, {landingX(landing), from.y, 0}, 10, 1, 5)
        .setEase(eng::Ease::Linear)
        .onComplete([this, landing] {
            if (landing == Landing::Right) {
                startCatch();
            } else {
                miss(landing);
            }
        });
}

void GolfInTheNight::miss(Landing landing) {
    eng::log::info("BAD DISTANCE");
    showWrong(&ball->object());
    // When loseLife() returns true, no retry is started and the bat stays closed.
    if (loseLife(lifeHUD.get())) {
        eng::log::info("END GAME BAD");
        return;
    }
    if (landing == Landing::Short) eng::tween::moveY(ball->object(), -6.2f, 0.1f);
    startTask(retryLater());
}

// The same question stands again, with the same wording and ball look, because askQuestion() is
// not called.
eng::Task GolfInTheNight::retryLater() {
    co_await eng::wait(2);
    resetQuestion();
}

void GolfInTheNight::startCatch() {
    eng::Object& b = ball->object();
    // The spin loops without end (-1) and runs beside the move; caught() stops it by killing the
    // ball's tweens.
    eng::tween::rotate(b, {0, 0, -360}, 0.2f, eng::RotateMode::FastBeyond360)
        .setRelative()
        .setEase(eng::Ease::Linear)
        .setLoops(-1, eng::LoopType::Incremental);
    eng::tween::moveX(b, cameleonHeadPosition->transform().position().x, 0.5f)
        .setEase(eng::Ease::Linear)
        .onComplete([this] { caught(); });
}

void GolfInTheNight::caught() {
    eng::tween::kill(ball->object());
    // The children of cameleon must follow the order of the ball's looks; its last child is the
    // one resetQuestion() goes back to.
    cameleon->setCurrentChildIndex(ball->CurrentChildIndex());
    eng::log::info("GOOD DISTANCE");
    showRight(&cameleon->object());
    // cercType itself goes up two seconds later, so the finished question is counted here with +
    // 1.
    progress(cercType + 1, static_cast<int>(askText->children.size()));
    if (eng::Object* look = ball->CurrentChild(); look && look->childCount() > 0)
        look->child(0)->setActive(true);
    startTask(nextQuestionLater());
}

eng::Task GolfInTheNight::nextQuestionLater() {
    co_await eng::wait(2);
    ++cercType;
    // With three questions, cercType goes from 2 to 3 and the game ends without a reset. Before
    // that, the scene is restored first and the new question drawn after.
    if (cercType < static_cast<int>(askText->children.size())) {
        resetQuestion();
        askQuestion();
        co_return;
    }
    eng::log::info("END GAME GOOD");
    die(1);
}

void GolfInTheNight::resetQuestion() {
    auto restore = [this](eng::Object& mark, eng::Vec3 position, eng::Quat rotation) {
        // The parent comes first, since the saved position and rotation are relative to the bat.
        mark.setParent(baseballBat.get(), false);
        mark.transform().setLocalPosition(position);
        mark.transform().setLocalRotation(rotation);
    };
    restore(*highlight1, highlight1InitialPosition, highlight1InitialRotation);
    restore(*highlight2, highlight2InitialPosition, highlight2InitialRotation);
    highlight2->setActive(false);
    highlight1->transform().setLocalScale(highlight1InitialScale);
    baseballBat->transform().setRotation(batInitialRotation);
    ball->object().transform().setPosition(ballInitialPosition);
    cameleon->setCurrentChildIndex(static_cast<int>(cameleon->children.size()) - 1);
    // Opens the bat to BaseballController again. isOver90Degrees goes back to false together with
    // the highlights, so the next crossing of the mask counts as an entry.
    canRotate = true;
    canClick = true;
    isOver90Degrees = false;
}

}  // namespace Games::cap6game4

ENG_COMPONENT(Games::cap6game4::GolfInTheNight);
