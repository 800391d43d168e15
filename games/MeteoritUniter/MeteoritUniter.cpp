/*
 * Runs a merging game: meteors appear at random intervals and drift about, and tapping two of one
 * kind joins them into one of the next kind. A spawn or a merge goes through placeMeteor, which
 * registers the meteor, sets it drifting and listens for taps; a matching second tap leads through
 * unite, pairMet and doneUniteTween back to placeMeteor. A merge into the last kind falls off the
 * screen and counts towards the goal instead. The list meteorsOnScreen is shared by the spacing,
 * the sorting orders, the warning and the loss, so meteors must enter and leave it through
 * placeMeteor and remove.
 */
#include "games/MeteoritUniter/MeteoritUniter.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "games/MeteoritUniter/MeteorMouseEvent.h"
#include "src/visual/Geom.h"

namespace Games::cap4game2 {

using TavroUtils::Events::MouseEventType;

// The method name registered here is the one spawnMeteor passes to invoke to schedule itself, so
// the two strings must stay the same.
void MeteoritUniter::describe(eng::Describe<MeteoritUniter>& d) {
    d.field("meteorTemplates", &MeteoritUniter::meteorTemplates)
        .field("meteorSpawnIntervalMin", &MeteoritUniter::meteorSpawnIntervalMin)
        .field("meteorSpawnIntervalMax", &MeteoritUniter::meteorSpawnIntervalMax)
        .field("upperSpawnLimit", &MeteoritUniter::upperSpawnLimit)
        .field("lowerSpawnLimit", &MeteoritUniter::lowerSpawnLimit)
        .field("toCollect", &MeteoritUniter::toCollect)
        .field("maxMeteorCount", &MeteoritUniter::maxMeteorCount)
        .field("warnAt", &MeteoritUniter::warnAt)
        .field("fullWarning", &MeteoritUniter::fullWarning)
        .field("showJoin", &MeteoritUniter::showJoin)
        .field("bar", &MeteoritUniter::bar)
        .field("collectedMeteors", &MeteoritUniter::collectedMeteors)
        .field("clickFX", &MeteoritUniter::clickFX)
        .field("goodFX", &MeteoritUniter::goodFX)
        .field("badFX", &MeteoritUniter::badFX)
        .method("spawnMeteor", &MeteoritUniter::spawnMeteor);
}

void MeteoritUniter::start() {
    resetSounds();
    clickFXClip = addSfx(clickFX);
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, toCollect);

    // Room for a full screen, and one more for the meteor that ends the game.
    meteorsOnScreen.reserve(static_cast<std::size_t>(std::max(maxMeteorCount, 0)) + 1);
    renderBar();
    if (fullWarning) fullWarning->setActive(false);
    // Timed spawns draw only from the first spawnFirst kinds; a later kind comes from merging. It
    // must be set before the first spawnMeteor below, which draws from it.
    meteorSpawnTypeRandom = TavroUtils::GameUtil::Randomizer(0, spawnFirst - 1, false);
    if (showJoin) startTask(showTheJoin());
    spawnMeteor();
}

// Demonstrates a merge with two meteors of kind 0. It calls unite directly because doMeteorClick
// ignores meteors that are not selectable.
eng::Task MeteoritUniter::showTheJoin() {
    if (!upperSpawnLimit || !lowerSpawnLimit) co_return;
    // Side by side in the middle of the rectangle, kept still and untouchable until they go.
    const eng::Vec3 middle =
        (upperSpawnLimit->transform().position() + lowerSpawnLimit->transform().position()) * 0.5f;
    Meteor* shown[2] = {placeMeteor(0, middle - eng::Vec3{1.2f, 0, 0}),
                        placeMeteor(0, middle + eng::Vec3{1.2f, 0, 0})};
    const eng::Ref<Meteor> first(shown[0]), second(shown[1]);
    for (Meteor* meteor : shown) {
        if (!meteor) co_return;
        // placeMeteor has already sent the meteor drifting. The tween is stopped and movingTo put
        // back to where it stands, so that isGoodLocation does not keep an abandoned destination
        // reserved.
        eng::tween::kill(meteor->object());
        meteor->movingTo = meteor->transform().position();
        meteor->setSelectable(false);
    }
    // Chosen one after the other, as two taps would choose them, then joined.
    co_await eng::wait(JOIN_SHOWN_AFTER - 0.8f);
    if (first) first->setSelected(true);
    co_await eng::wait(0.4f);
    if (second) second->setSelected(true);
    co_await eng::wait(0.4f);
    if (first && second && !gameIsDead) unite(*first, *second);  // seen and heard right
}

// Has to follow each change in the number of meteors, as placeMeteor and remove do. A warnAt of 0
// or less turns the warning off.
void MeteoritUniter::updateWarning() {
    if (!fullWarning) return;
    const bool warn = warnAt > 0 && static_cast<int>(meteorsOnScreen.size()) >= warnAt;
    // Without this return, each meteor added above the threshold would restart the pulse.
    if (warn == fullWarning->activeSelf()) return;
    fullWarning->setActive(warn);
    eng::tween::kill(*fullWarning);
    // The pulse can be stopped at any size between 1 and 1.04, so the scale is reset before it is
    // hidden or started again.
    fullWarning->transform().setLocalScale({1, 1, 1});
    if (warn) eng::tween::scale(*fullWarning, 1.04f, 0.4f).setLoops(-1, eng::LoopType::Yoyo);
}

eng::Vec3 MeteoritUniter::getRandomPosition() const {
    if (!upperSpawnLimit || !lowerSpawnLimit) return {};
    const eng::Vec3 a = upperSpawnLimit->transform().position();
    const eng::Vec3 b = lowerSpawnLimit->transform().position();
    eng::Random& random = eng::random();
    // Taking the smaller and larger coordinate lets the two limits be any opposite corners of the
    // rectangle.
    return {random.range(std::min(a.x, b.x), std::max(a.x, b.x)),
            random.range(std::min(a.y, b.y), std::max(a.y, b.y)), 0};
}

// A place must be clear of where the other meteors are and also of where they are heading, or two
// could drift to the same spot. originalMeteor is left out of the check.
bool MeteoritUniter::isGoodLocation(eng::Vec3 positionToCheck, const Meteor* originalMeteor) const {
    for (const eng::Ref<Meteor>& meteor : meteorsOnScreen) {
        if (!meteor || meteor.get() == originalMeteor) continue;
        if ((meteor->transform().position() - positionToCheck).length() < MIN_DISTANCE ||
            (meteor->movingTo - positionToCheck).length() < MIN_DISTANCE)
            return false;
    }
    return true;
}

// Passing null leaves no meteor out, so one that is looking for its next destination also counts
// itself and gets a place at least MIN_DISTANCE from where it stands.
eng::Vec3 MeteoritUniter::freePosition() const {
    eng::Vec3 place = getRandomPosition();
    while (!isGoodLocation(place, nullptr)) place = getRandomPosition();
    return place;
}

// Finds the first gap in the sorted orders: 0, 1, 3 gives 2, while 0, 1, 2 gives 3 and an empty
// screen 0. This relies on the orders in use being distinct.
int MeteoritUniter::getLowestSortingOrder() const {
    eng::KeptVector<int> orders;  // every spawn asks: kept memory
    orders.reserve(meteorsOnScreen.size());
    for (const eng::Ref<Meteor>& meteor : meteorsOnScreen)
        if (meteor) orders.push_back(meteor->sortOder());
    std::sort(orders.begin(), orders.end());
    for (std::size_t i = 0; i < orders.size(); ++i)
        if (orders[i] != static_cast<int>(i)) return static_cast<int>(i);
    return static_cast<int>(orders.size());
}

// Each completed move starts the next, so a meteor drifts until its tweens are killed, as unite
// does before taking it over.
void MeteoritUniter::moveMeteorToRandom(Meteor& meteor) {
    meteor.movingTo = freePosition();
    const float seconds = tCalc.calcTime(meteor.transform().position(), meteor.movingTo);
    eng::tween::move(meteor.object(), meteor.movingTo, seconds)
        .setEase(eng::Ease::Linear)
        .onComplete([this, &meteor] { moveMeteorToRandom(meteor); });
}

void MeteoritUniter::renderBar() {
    if (bar && toCollect > 0)
        bar->transform().setLocalScale(
            {1, static_cast<float>(collectedMeteors) / static_cast<float>(toCollect), 1});
}

void MeteoritUniter::listenTo(Meteor& meteor) {
    meteor.object().addComponent<MeteorMouseEvent>().MouseEvent.add(
        *this, [this](Meteor& target, MouseEventType type) { doMeteorClick(target, type); });
}

// Returns null for a kind outside the table, an empty slot or a template without a Meteor. A
// negative kind becomes a huge unsigned index and fails the same size test.
Meteor* MeteoritUniter::placeMeteor(int kind, eng::Vec3 at) {
    const auto i = static_cast<std::size_t>(kind);
    if (i >= meteorTemplates.size() || !meteorTemplates[i]) return nullptr;
    Meteor* meteor = engine().instantiate(meteorTemplates[i], at).getComponent<Meteor>();
    if (!meteor) return nullptr;
    // Asked before the meteor joins the list, so that its template's own order is not counted
    // among those taken.
    meteor->setSortOder(getLowestSortingOrder());
    meteorsOnScreen.emplace_back(meteor);
    // The meteor is already in the list, and the search for its first destination reads movingTo,
    // so it must hold a real place by then.
    meteor->movingTo = at;
    moveMeteorToRandom(*meteor);
    listenTo(*meteor);
    updateWarning();
    return meteor;
}

void MeteoritUniter::spawnMeteor() {
    if (collectedMeteors >= toCollect) return;
    // The loss is judged when the next spawn is due, not when the screen fills. With a maximum of
    // 10 the tenth meteor still appears, and a merge before the next spawn saves the game.
    if (static_cast<int>(meteorsOnScreen.size()) >= maxMeteorCount) {
        eng::log::info("Screen is full!");
        die(0);
        return;
    }
    placeMeteor(meteorSpawnTypeRandom.getRandom(true), freePosition());
    if (!gameIsDead)
        invoke("spawnMeteor", eng::random().range(meteorSpawnIntervalMin, meteorSpawnIntervalMax));
}

// The first tap selects and the second settles the matter: the same meteor is deselected, another
// kind is shown as wrong, and the same kind merges.
void MeteoritUniter::doMeteorClick(Meteor& target, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    play(clickFXClip);  // also on a meteor that is taken, so that the tap is heard
    if (!target.Selectable()) return;
    if (!firstSelected) {
        firstSelected = &target;
        target.setSelected(true);
        usefulTap();
        return;
    }
    Meteor& first = *firstSelected;
    // Cleared before the cases are told apart, so whatever the second tap does, the next one
    // begins a new selection.
    firstSelected = nullptr;
    if (&first == &target) {
        target.setSelected(false);
        return;
    }
    if (first.meteorType != target.meteorType) {
        eng::log::info("Bad selection!");
        first.setSelected(false);
        showWrong({&first.object(), &target.object()});
        return;
    }

    usefulTap();
    unite(first, target);
}

void MeteoritUniter::unite(Meteor& first, Meteor& target) {
    const MeteorPair pair(first, target);
    const eng::Vec3 meeting = TavroUtils::Visual::Geom::getMidPont(first.transform().position(),
                                                                   target.transform().position());
    // Dividing by 5 makes the pair fly five times as fast as a drift: a stretch that would take 5
    // s takes 1 s. Both cover half the gap, so one duration brings them together at the same
    // moment.
    const float seconds = tCalc.calcTime(first.transform().position(), meeting) / 5;
    for (Meteor* meteor : {&first, &target}) {
        eng::tween::kill(meteor->object());
        meteor->setSelected(false);
        // A pair in flight is taken: neither can be tapped or paired again.
        meteor->setSelectable(false);
    }
    showRight({&first.object(), &target.object()});
    eng::tween::move(first.object(), meeting, seconds).setEase(eng::Ease::Linear);
    // Stored before the second tween starts, since that tween's completion looks the pair up here.
    // Only the second meteor reports arrival, so a pair is finished once.
    uniting_.push_back(pair);
    eng::tween::move(target.object(), meeting, seconds)
        .setEase(eng::Ease::Linear)
        .onComplete([this, second = &target] { pairMet(*second); });
}

void MeteoritUniter::pairMet(const Meteor& second) {
    const auto it = std::find_if(uniting_.begin(), uniting_.end(), [&](const MeteorPair& p) {
        return p.Meteors()[1].get() == &second;
    });
    if (it == uniting_.end()) return;
    // Copied because erasing the entry invalidates the iterator, and the merge still needs both
    // meteors.
    const MeteorPair pair = *it;
    uniting_.erase(it);
    doneUniteTween(pair);
}

// Pass a reference held outside meteorsOnScreen, as the pair's are: erasing shifts the list's
// elements, so a reference to one of them could name another meteor by the time of the destroy.
void MeteoritUniter::remove(const eng::Ref<Meteor>& meteor) {
    std::erase(meteorsOnScreen, meteor);
    if (meteor) engine().destroy(meteor->object());
    updateWarning();
}

// Kind and place are read before the two meteors are destroyed, and both leave the list before the
// new one enters, so their sorting orders are free again. With four templates, two of kind 1
// become a kind 2, and two of kind 2 become the last kind, which falls.
void MeteoritUniter::doneUniteTween(const MeteorPair& pair) {
    const eng::Ref<Meteor>& first = pair.Meteors()[0];
    if (!first) return;
    const int kind = first->meteorType;
    const eng::Vec3 at = first->transform().position();
    for (const eng::Ref<Meteor>& meteor : pair.Meteors()) remove(meteor);

    const auto next = static_cast<std::size_t>(kind + 1);
    if (next >= meteorTemplates.size() || !meteorTemplates[next]) return;
    if (next + 1 == meteorTemplates.size()) {
        // Created without placeMeteor, so the falling meteor takes no room on the screen, does not
        // drift and is not listened to.
        eng::Object& merged = engine().instantiate(meteorTemplates[next], at);
        const eng::Vec3 fallTo{at.x, -10, at.z};
        // Fallen off the screen, the meteor has done its part.
        eng::tween::move(merged, fallTo, tCalc.calcTime(at, fallTo) / 10)
            .onComplete([this, &merged] {
                engine().destroy(merged);
                doneFallTween();
            });
        if (collectedMeteors < toCollect) {
            // Counted at the merge, not at the end of the fall, so reaching the goal already stops
            // new spawns while the last meteor is still falling.
            ++collectedMeteors;
            renderBar();
            progress(collectedMeteors, toCollect);
        } else {
            for (const eng::Ref<Meteor>& left : meteorsOnScreen)
                if (left) left->setSelectable(false);
        }
        return;
    }
    placeMeteor(static_cast<int>(next), at);
}

// Called after each fall. With a goal of 3, a fall that ends while only 1 or 2 are counted
// returns, and the first to end once the count is 3 wins the game.
void MeteoritUniter::doneFallTween() {
    // A last-kind merge made after the goal falls too, but the game ends once.
    if (collectedMeteors < toCollect || gameIsDead) return;
    eng::log::info("End game good!");
    die(1);
}

}  // namespace Games::cap4game2

ENG_COMPONENT(Games::cap4game2::MeteoritUniter);
