/*
 * Runs the moves of both sides on one scheme: units leave the sender when a piece takes off and
 * count for the target when it lands two seconds later. The child's move passes through
 * partClicked() and targetClicked(), with the amount kept in numberToSend and input closed by
 * canClick until childArrived(). AIMove() runs on a timer beside it, without regard to canClick,
 * and its flights carry their own amounts. Both kinds come in through landed(), and the target's
 * owner at that moment decides between reinforcement and attack. Once isEnd is set, pieces still
 * in the air are destroyed on landing without effect.
 */
#include "games/GlobeGame/GlobeGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap5game2 {

namespace {

// Indexed by the part tapped, 0 to 2, and picked at random for the computer's moves.
constexpr float FRACTIONS[] = {0.25f, 0.5f, 0.75f};
constexpr float FLIGHT_SECONDS = 2;
constexpr float LOSS_DELAY_SECONDS = 2;

}  // namespace

void GlobeGame::describe(eng::Describe<GlobeGame>& d) {
    d.field("goodFX", &GlobeGame::goodFX)
        .field("clickFX", &GlobeGame::clickFX)
        .field("goodEffectTemplate", &GlobeGame::goodEffectTemplate)
        .field("greenSmokeEffectTemplate", &GlobeGame::greenSmokeEffectTemplate)
        .field("redSmokeEffectTemplate", &GlobeGame::redSmokeEffectTemplate)
        .field("redEffectObjectTemplate", &GlobeGame::redEffectObjectTemplate)
        .field("greenEffectObjectTemplate", &GlobeGame::greenEffectObjectTemplate)
        .field("globeControllers", &GlobeGame::globeControllers)
        .field("AIMoveTimer", &GlobeGame::AIMoveTimer)
        .method("AIMove", &GlobeGame::AIMove);
}

void GlobeGame::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    clickFXClip = addSfx(clickFX);
    judgeSounds(goodFXClip, nullptr);
    showOwned();
    // The name is the one given to method() in describe() and to cancelInvoke() at the end, so the
    // three must change together.
    invokeRepeating("AIMove", AIMoveTimer, AIMoveTimer);
}

void GlobeGame::showOwned() {
    int owned = 0;
    for (const eng::Ref<GlobeController>& g : globeControllers)
        if (g && g->isPlayersGlobe) ++owned;
    progress(owned, static_cast<int>(globeControllers.size()));
}

// Gives null for -1, which is both the number of an unreadable name and the starting senderIndex,
// for an index past the end and for an empty slot.
GlobeController* GlobeGame::globeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(globeControllers.size())) return nullptr;
    return globeControllers[static_cast<std::size_t>(index)].get();
}

void GlobeGame::partClicked(GlobeController& globe, int part) {
    play(clickFXClip);  // also while a flight is under way
    if (!globe.isPlayersGlobe || !canClick || !globe.canPartClick) return;
    globe.lightParts(part);
    usefulTap();
    // Rounded up, so a globe with units sends at least one: of 10 units the parts give 3, 5 and 8.
    // Nothing is taken from the globe yet.
    const int amount =
        static_cast<int>(std::ceil(static_cast<float>(globe.globeNumber) * FRACTIONS[part]));
    const int sender = globe.index();
    // From here the parts of every globe are closed and the target areas open, until backToIdle().
    // The sender keeps its parts visible, so the lit ones still show the choice.
    for (const eng::Ref<GlobeController>& g : globeControllers) {
        if (!g) continue;
        g->showTarget(true);
        if (g.get() != &globe) g->showParts(false);
        g->canPartClick = false;
        g->canSelectColliderClick = true;
    }
    numberToSend = amount;
    senderIndex = sender;
}

void GlobeGame::targetClicked(GlobeController& target) {
    play(clickFXClip);  // also on the sending globe itself, or while a flight is under way
    if (!canClick || !target.canSelectColliderClick) return;
    const int targetIndex = target.index();
    // A tap on the sender changes nothing: the amount stays chosen and another globe can still be
    // tapped.
    if (targetIndex == senderIndex) return;
    GlobeController* sender = globeAt(senderIndex);
    if (!sender || !sender->isPlayersGlobe) {
        // Taken by the computer since the amount was chosen: nothing to send from.
        numberToSend = -1;
        backToIdle();
        return;
    }
    // With 8 chosen and 5 left, 5 go; if the sender has grown since, it is still 8. This keeps
    // globeNumber from going below zero.
    numberToSend = std::min(numberToSend, sender->globeNumber);
    sender->globeNumber -= numberToSend;
    sender->drawNumber();
    const eng::Vec3 from = sender->transform().position();
    const eng::Vec3 to = target.selectCollider ? target.selectCollider->transform().position()
                                               : target.transform().position();
    // The flight's amount is 0 because childArrived() reads numberToSend, which the closed
    // canClick keeps unchanged during the flight.
    fly(target.greenEffectObjectTemplate, from, target, to, {nullptr, targetIndex, false, 0});
    canClick = false;
    usefulTap();
}

void GlobeGame::foreignGlobeClicked() {
    play(clickFXClip);
    if (!canClick || isEnd) return;
    for (const eng::Ref<GlobeController>& g : globeControllers)
        if (g && g->isPlayersGlobe) g->pulse();
}

eng::Object& GlobeGame::fly(const eng::Template& flying, eng::Vec3 from,
                            const GlobeController& target, eng::Vec3 to, Flight flight) {
    eng::Object& copy = eng::instantiate(flying, from);
    eng::Object* moving = &copy;
    flight.piece = moving;
    // Recorded before the move starts, so that landed() can find the piece and tell whose it is.
    flights_.push_back(flight);
    // The turn reads the target's position as angles, as the flights always have; the
    // flying pieces are round, so it does not show.
    const eng::Vec3 aim = target.transform().position();
    eng::tween::rotate(copy, {aim.x, aim.y, aim.z - 180}, 0.01f);
    eng::tween::move(copy, to, FLIGHT_SECONDS)
        .setEase(eng::Ease::Linear)
        .onComplete([this, moving] { landed(*moving); });
    return copy;
}

void GlobeGame::landed(eng::Object& piece) {
    const auto it = std::find_if(flights_.begin(), flights_.end(),
                                 [&](const Flight& f) { return f.piece == &piece; });
    if (it == flights_.end()) return;
    // Copied because erase() invalidates the entry. The child's and the computer's pieces can be
    // in the air together, so the search goes by piece.
    const Flight flight = *it;
    flights_.erase(it);
    if (flight.computers) {
        computerArrived(piece, flight.targetIndex, flight.amount);
    } else {
        childArrived(piece, flight.targetIndex);
    }
}

// Leaves numberToSend to the callers, which set it to -1; nextRightMove() takes a value below zero
// as no amount chosen.
void GlobeGame::backToIdle() {
    for (const eng::Ref<GlobeController>& g : globeControllers) {
        if (!g) continue;
        g->showTarget(false);
        g->showParts(true);
        g->lightParts(-1);
        g->canPartClick = true;
        g->canSelectColliderClick = false;
    }
}

void GlobeGame::childArrived(eng::Object& flying, int targetIndex) {
    eng::destroy(flying);
    if (isEnd) return;
    const int amount = numberToSend;
    backToIdle();
    numberToSend = -1;
    if (amount == -1) return;
    GlobeController* target = globeAt(targetIndex);
    if (!target) return;
    if (target->isPlayersGlobe) {
        target->globeNumber = std::min(target->globeNumber + amount, GlobeController::MAX_NUMBER);
        target->drawNumber();
    } else {
        // An attack has to go below zero to conquer: 45 units against 30 turn the globe green with
        // 15, while 30 against 30 leave it the computer's with 0.
        const int left = target->globeNumber - amount;
        if (left < 0) {
            GlobeController* conquered = target;
            target->changeOwner(true, -left);
            showRight(&target->object());
            showOwned();
            spawnEffect(greenSmokeEffectTemplate, target->transform().position(),
                        [conquered] { conquered->drawNumber(); });
            // A win returns before canClick is set again, so the child can start no further move.
            if (everyGlobe(true)) {
                winGame();
                return;
            }
        } else {
            target->globeNumber = left;
            target->drawNumber();
        }
    }
    canClick = true;
}

void GlobeGame::AIMove() {
    eng::KeptVector<GlobeController*> computers;  // every 5 s: kept memory
    for (const eng::Ref<GlobeController>& g : globeControllers)
        if (g && !g->isPlayersGlobe) computers.push_back(g.get());
    // With a single globe, the search below for a target other than the sender would not end.
    if (computers.empty() || globeControllers.size() < 2) return;
    GlobeController& sender = *computers[static_cast<std::size_t>(
        eng::random().range(0, static_cast<int>(computers.size()) - 1))];
    const float fraction = FRACTIONS[eng::random().range(0, 2)];
    // Rounded down, unlike the child's amount: 3 units at a quarter give 0 and the turn is
    // skipped, and a globe with 1 unit sends nothing at any fraction.
    const int amount =
        static_cast<int>(std::floor(static_cast<float>(sender.globeNumber) * fraction));
    if (amount == 0) return;
    AIGlobeToAttackIndex = sender.index();
    amountToSendValue = amount;
    sender.globeNumber -= amount;
    sender.drawNumber();
    const int last = static_cast<int>(globeControllers.size()) - 1;
    GlobeController* target = nullptr;
    // Drawn again until it is a globe other than the sender. It may be another of the computer's,
    // which is then reinforced.
    do {
        target = globeAt(eng::random().range(0, last));
    } while (target == &sender || !target);
    const int targetIndex = target->index();
    fly(redEffectObjectTemplate, sender.transform().position(), *target,
        target->transform().position(), {nullptr, targetIndex, true, amount});
}

void GlobeGame::computerArrived(eng::Object& flying, int targetIndex, int amount) {
    eng::destroy(flying);
    if (isEnd) return;
    GlobeController* target = globeAt(targetIndex);
    if (!target) return;
    if (target->isPlayersGlobe) {
        const int left = target->globeNumber - amount;
        // changeOwner() draws the surplus itself, so a conquest returns before the drawNumber() at
        // the end.
        if (left < 0) {
            target->changeOwner(false, -left);
            showOwned();
            spawnEffect(redSmokeEffectTemplate, target->transform().position(), [] {});
            if (everyGlobe(false)) loseGame();
            return;
        }
        target->globeNumber = left;
    } else {
        target->globeNumber = std::min(target->globeNumber + amount, GlobeController::MAX_NUMBER);
    }
    target->drawNumber();
}

// Without a template, or when its copy has no ParticleSystemEvent, done() runs before this
// returns. Callers must therefore set their state before the call; in exchange, a win still comes
// when no effect is set.
template <class Done>
void GlobeGame::spawnEffect(const eng::Template& effect, eng::Vec3 at, Done done) {
    auto* ends =
        effect
            ? eng::instantiate(effect, at).getComponent<TavroUtils::Events::ParticleSystemEvent>()
            : nullptr;
    if (!ends) {
        done();
        return;
    }
    ends->ParticleSystemDone.add(*this,
                                 [done](TavroUtils::Events::ParticleSystemEvent&) { done(); });
}

// Empty slots are passed over, so they block neither a win nor a loss.
bool GlobeGame::everyGlobe(bool players) const {
    for (const eng::Ref<GlobeController>& g : globeControllers)
        if (g && g->isPlayersGlobe != players) return false;
    return true;
}

// isEnd also stops the globes' growth in GlobeController::update(). The flags are set first
// because win() may run within spawnEffect().
void GlobeGame::winGame() {
    canClick = false;
    isEnd = true;
    cancelInvoke("AIMove");
    spawnEffect(goodEffectTemplate, {0, 0, 0}, [this] {
        eng::log::info("END GAME GOOD");
        win();
    });
}

void GlobeGame::loseGame() {
    canClick = false;
    isEnd = true;
    cancelInvoke("AIMove");
    startTask(endAfterLoss());
}

// During the two seconds before die(), isEnd keeps landings and growth from changing the globes.
eng::Task GlobeGame::endAfterLoss() {
    co_await eng::wait(LOSS_DELAY_SECONDS);
    eng::log::info("END GAME BAD");
    die(0);
}

}  // namespace Games::cap5game2

ENG_COMPONENT(Games::cap5game2::GlobeGame);
