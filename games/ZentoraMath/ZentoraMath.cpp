/*
 * Plays the matching game from an empty board to the win or loss. start() wires a tap handler to
 * the items, deals the numbers with buildBoard() and opens the board with putQ(). A tap then goes
 * to numberClicked() or bgClicked(), which either changes the first choice or compares the item
 * with what is chosen; a mismatch goes to wrongChoice(). The four click indexes tell what is
 * chosen and the four can... flags which kinds are still open, and a fact and a half are both
 * chosen only after they have agreed, which closes both their flags. When the four flags are
 * closed, CheckIfAllSelected() retires the set and starts the effect, whose end brings
 * GoodEffectDone() to open the next set or end the game.
 */
#include "games/ZentoraMath/ZentoraMath.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "src/events/MouseEventSystem.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap2game1 {

using TavroUtils::Events::MouseEventSystem;
using TavroUtils::Events::MouseEventType;
using TavroUtils::Events::ParticleSystemEvent;
using TavroUtils::GameUtil::Randomizer;
using Displays = ZentoraMath::Displays;

namespace {

// White rather than just an alpha, so it also replaces the clickedColor tint of a finished item.
constexpr eng::Color HALF_ALPHA{1, 1, 1, 0.5f};

// Null for a position outside the array or an empty reference, which lets the helpers below skip
// displays a fact or half lacks. A negative i turns into a huge size_t and fails the same bounds
// test.
const ZentoraMath::DigitDisplay* entry(const Displays& displays, int i) {
    const auto at = static_cast<std::size_t>(i);
    return at < displays.elements.size() && displays.elements[at] ? &displays.elements[at]
                                                                  : nullptr;
}

// A digit is the index of the child shown, so the children of a display must stand in the order 0
// to 9. A missing display reads as 0.
int digitAt(const Displays& displays, int i) {
    const auto* d = entry(displays, i);
    return d ? static_cast<int>((*d)->CurrentChildIndex()) : 0;
}

bool shownAt(const Displays& displays, int i) {
    const auto* d = entry(displays, i);
    return d && (*d)->object().activeSelf();
}

void setDigit(const Displays& displays, int i, int digit) {
    if (const auto* d = entry(displays, i)) (*d)->setCurrentChildIndex(digit);
}

void show(const Displays& displays, int i, bool on) {
    if (const auto* d = entry(displays, i)) (*d)->object().setActive(on);
}

// Shifts from the current position, so a second call for the same display would shift it again;
// the board is dealt once.
void moveLeft(const Displays& displays, int i, float by) {
    const auto* d = entry(displays, i);
    if (!d) return;
    eng::Transform& t = (*d)->object().transform();
    const eng::Vec3 p = t.position();
    t.setPosition({p.x - by, p.y, 0});
}

// The value of a robot half, its tens counted only while the tens display is shown.
int shownValueOf(const Displays& half) {
    return (shownAt(half, 0) ? 10 * digitAt(half, 0) : 0) + digitAt(half, 1);
}

// Null for -1, the value of an index with nothing chosen, as well as for an index past the end or
// an empty reference.
template <class T>
T* at(const std::vector<eng::Ref<T>>& items, int index) {
    const auto i = static_cast<std::size_t>(index);
    return index >= 0 && i < items.size() ? items[i].get() : nullptr;
}

}  // namespace

// Reads the digits whether or not they are shown, so a product still hidden from the child can be
// compared. With 5 at entry 2 and 6 at entry 3 it gives 56.
int ZentoraMath::productOf(const Displays& fact) {
    const int tens = digitAt(fact, 2);
    return (tens != 0 ? 10 * tens : 0) + digitAt(fact, 3);
}

// Unlike shownValueOf(), counts the tens even while their display is hidden. A single-digit
// product leaves that display unset, so its starting index has to be 0.
int ZentoraMath::valueOf(const Displays& half) {
    return 10 * digitAt(half, 0) + digitAt(half, 1);
}

// Only the configured members are listed; the selection, the flags and the score start from their
// in-class values.
void ZentoraMath::describe(eng::Describe<ZentoraMath>& d) {
    d.field("lifeHUD", &ZentoraMath::lifeHUD)
        .field("goodFX", &ZentoraMath::goodFX)
        .field("badFX", &ZentoraMath::badFX)
        .field("clickFX", &ZentoraMath::clickFX)
        .field("goodEffectTemplate", &ZentoraMath::goodEffectTemplate)
        .field("leftNumbersParents", &ZentoraMath::leftNumbersParents)
        .field("rightNumbersParents", &ZentoraMath::rightNumbersParents)
        .field("leftBgs", &ZentoraMath::leftBgs)
        .field("rightBgs", &ZentoraMath::rightBgs)
        .field("leftNumbers", &ZentoraMath::leftNumbers)
        .field("rightNumbers", &ZentoraMath::rightNumbers)
        .field("robotLeftNumbers", &ZentoraMath::robotLeftNumbers)
        .field("robotRightNumbers", &ZentoraMath::robotRightNumbers)
        .field("robotLeftBgs", &ZentoraMath::robotLeftBgs)
        .field("robotRightBgs", &ZentoraMath::robotRightBgs)
        .field("robotLeftParts", &ZentoraMath::robotLeftParts)
        .field("robotRightParts", &ZentoraMath::robotRightParts)
        .field("singleNumberMoveDistance", &ZentoraMath::singleNumberMoveDistance)
        .field("clickedColor", &ZentoraMath::clickedColor);
}

// canClick starts false and is set by putQ() as the last step, so a tap finds the board closed
// until the numbers are dealt.
void ZentoraMath::start() {
    resetSounds();
    goodFXClip = addSfx(goodFX);
    badFXClip = addSfx(badFX);
    clickFXClip = addSfx(clickFX);
    judgeSounds(goodFXClip, badFXClip);
    progress(0, static_cast<int>(leftNumbers.size()));
    listen(leftNumbersParents, Kind::LeftNumber, leftNumberTokens);
    listen(rightNumbersParents, Kind::RightNumber, rightNumberTokens);
    listen(leftBgs, Kind::LeftBg, leftBgTokens);
    listen(rightBgs, Kind::RightBg, rightBgTokens);
    buildBoard();
    putQ();
}

// Each handler keeps the position of its item, so these vectors must not be reordered afterwards.
// The tokens run parallel to the items, with 0 at an empty reference, and retire() needs them to
// take the handler off again.
void ZentoraMath::listen(const std::vector<eng::Ref<eng::Object>>& items, Kind kind,
                         std::vector<Token>& tokens) {
    tokens.assign(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const int index = static_cast<int>(i);
        tokens[i] = items[i]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            *this, [this, kind, index](eng::Object&, MouseEventType type) {
                if (type != MouseEventType::CLICK) return;
                if (kind == Kind::LeftNumber || kind == Kind::RightNumber)
                    numberClicked(kind, index);
                else
                    bgClicked(kind, index);
            });
    }
}

// The flags open again for the next set, so the handler itself has to be exchanged: otherwise a
// finished item could be chosen again. The new token takes the old one's place.
void ZentoraMath::retire(const std::vector<eng::Ref<eng::Object>>& items, int index,
                         std::vector<Token>& tokens) {
    eng::Object* item = at(items, index);
    if (!item) return;
    auto& events = item->getOrAddComponent<MouseEventSystem>();
    events.MouseEvent.remove(tokens[static_cast<std::size_t>(index)]);
    tokens[static_cast<std::size_t>(index)] =
        events.MouseEvent.add(*this, [this](eng::Object&, MouseEventType type) {
            if (type == MouseEventType::CLICK) play(clickFXClip);
        });
}

// Deals one set per left fact: a random left row, a random robot and a random free right row get
// the same product. rightNumbers needs at least as many entries as leftNumbers, and the left and
// right robot vectors must be parallel, because one index serves both halves.
void ZentoraMath::buildBoard() {
    const int n = static_cast<int>(leftNumbers.size());
    Randomizer rndLeftNumber(leftNumbers, false);
    Randomizer rndRobotLeftNumbers(robotLeftNumbers, false);
    Randomizer rndBG(robotLeftBgs, false);
    std::vector<std::string> used;
    std::vector<bool> rightRowUsed(rightNumbers.size(), false);
    const float d = singleNumberMoveDistance;

    // Leaves the product set but hidden until revealProduct(). For 56 the tens become 5 and the
    // units 6; for 6 only the units are set, and they move left by d towards the place of the
    // unused tens.
    auto showProductOnFact = [d](const Displays& fact, int p) {
        show(fact, 2, false);
        show(fact, 3, false);
        if (p < 10)
            moveLeft(fact, 3, d);
        else
            setDigit(fact, 2, p / 10);
        setDigit(fact, 3, p % 10);
    };
    // The halves show their product from the start, so only the tens of a single-digit product are
    // hidden.
    auto showOnHalf = [d](const Displays& half, int p) {
        if (p < 10) {
            show(half, 0, false);
            moveLeft(half, 1, d);
        } else {
            setDigit(half, 0, p / 10);
        }
        setDigit(half, 1, p % 10);
    };

    for (int i = 0; i < n; ++i) {
        const int a = rndLeftNumber.getRandom(false);
        int x = 0, y = 0, p = 0;
        auto text = [](int f, int s, int prod) {
            return std::to_string(f) + "_" + std::to_string(s) + "_" + std::to_string(prod);
        };
        auto isUsed = [&used](const std::string& t) {
            return std::find(used.begin(), used.end(), t) != used.end();
        };
        // Draws again for equal factors, whose swapped fact would look the same, and for a pair
        // dealt before in either order: after 3 and 4, the draw 4 and 3 is caught by the swapped
        // text 3_4_12. That leaves 9 * 8 / 2 = 36 pairs, so the loop can end only while there are
        // no more than 36 left facts. Different pairs may still share a product, such as 2 × 6 and
        // 3 × 4.
        do {
            x = eng::random().range(1, 9);
            y = eng::random().range(1, 9);
            p = x * y;
        } while (isUsed(text(x, y, p)) || isUsed(text(y, x, p)) || x == y);
        used.push_back(text(x, y, p));

        const Displays& left = leftNumbers[static_cast<std::size_t>(a)];
        setDigit(left, 0, x);
        setDigit(left, 1, y);
        showProductOnFact(left, p);

        const int c = rndRobotLeftNumbers.getRandom(false);
        // b picks a look, not a position: both halves of robot c get the same one. Each sequence
        // therefore needs as many children as robotLeftBgs has entries.
        const int b = rndBG.getRandom(false);
        showOnHalf(robotLeftNumbers[static_cast<std::size_t>(c)], p);
        if (auto* look = at(robotLeftBgs, c)) look->setCurrentChildIndex(b);
        showOnHalf(robotRightNumbers[static_cast<std::size_t>(c)], p);
        if (auto* look = at(robotRightBgs, c)) look->setCurrentChildIndex(b);

        int o = 0;
        // Keeps the swapped fact out of the row of its left fact, except in the last round, when a
        // single row is free. With three rows, left 0 may take right 1 and left 1 right 0; left 2
        // then has only row 2, and without the exception the loop would not end.
        do {
            o = eng::random().range(0, n - 1);
        } while ((o == a && i != n - 1) || rightRowUsed[static_cast<std::size_t>(o)]);
        rightRowUsed[static_cast<std::size_t>(o)] = true;
        const Displays& right = rightNumbers[static_cast<std::size_t>(o)];
        setDigit(right, 0, y);
        setDigit(right, 1, x);
        showProductOnFact(right, p);
    }
}

// Opens the board for a new set; what was blocked during the last one may be tapped again.
void ZentoraMath::putQ() {
    alreadyClicked.clear();
    canClick = true;
}

// While nothing is fixed, one item is chosen and every blocked item was wrong against it:
// once another is chosen they may belong to its set, and a set that needs one of them
// could never be finished.
void ZentoraMath::freeBlocked() {
    alreadyClicked.clear();
}

bool ZentoraMath::blocked(const eng::Object& target) const {
    return std::find(alreadyClicked.begin(), alreadyClicked.end(), &target) != alreadyClicked.end();
}

// A fact carries its sprite on its own frame, while a half is coloured through the look now shown
// by its first child. If a link of that chain is missing, nothing is coloured.
void ZentoraMath::setColor(int index, Kind kind, eng::Color color) {
    eng::SpriteRenderer* sprite = nullptr;
    if (kind == Kind::LeftNumber || kind == Kind::RightNumber) {
        eng::Object* frame =
            at(kind == Kind::LeftNumber ? leftNumbersParents : rightNumbersParents, index);
        sprite = frame ? frame->getComponent<eng::SpriteRenderer>() : nullptr;
    } else {
        eng::Object* half = at(kind == Kind::LeftBg ? leftBgs : rightBgs, index);
        eng::Object* first = half && !half->children().empty() ? half->children().front() : nullptr;
        auto* looks = first ? first->getComponent<TavroUtils::Visual::ObjectSequence>() : nullptr;
        eng::Object* look = looks ? looks->CurrentChild() : nullptr;
        sprite = look ? look->getComponent<eng::SpriteRenderer>() : nullptr;
    }
    if (sprite) sprite->setColor(color);
}

void ZentoraMath::mark(int index, Kind kind, bool on) {
    setColor(index, kind, on ? clickedColor : eng::Color::white());
}

// Leaves zero tens hidden, so 6 does not appear as 06. Calling it again for a revealed fact
// changes nothing.
void ZentoraMath::revealProduct(const Displays& fact) {
    if (digitAt(fact, 2) != 0) show(fact, 2, true);
    show(fact, 3, true);
}

// The chosen items stay chosen, so the child can go on with the same set. badPlays counts from 1:
// a value of 2 plays badFXClip once more here, and 1 adds no play.
void ZentoraMath::wrongChoice(eng::Object& target, int badPlays) {
    eng::log::info("BAD CLICK");
    showWrong(&target);
    for (int i = 1; i < badPlays; ++i) play(badFXClip);
    // Without a lifeHUD there are no hearts to lose, so the first wrong choice ends the game.
    const int left = lifeHUD ? lifeHUD->decreaseLifes() : 0;
    if (left > 0) {
        alreadyClicked.emplace_back(&target);
        return;
    }
    canClick = false;
    eng::log::info("END GAME BAD");
    die(0);
}

// Told for the left facts; the right facts are the same with the facts' sides exchanged
// (the robot halves keep theirs).
void ZentoraMath::numberClicked(Kind side, int i) {
    const bool isLeft = side == Kind::LeftNumber;
    const Kind otherSide = isLeft ? Kind::RightNumber : Kind::LeftNumber;
    // References to the members of the tapped side and its opposite, so one body serves both
    // columns and an assignment here changes the game state directly.
    int& ownIndex = isLeft ? leftNumberClickIndex : rightNumberClickIndex;
    int& otherIndex = isLeft ? rightNumberClickIndex : leftNumberClickIndex;
    bool& ownFlag = isLeft ? canLeftNumberClick : canRightNumberClick;
    bool& otherFlag = isLeft ? canRightNumberClick : canLeftNumberClick;
    const auto& parents = isLeft ? leftNumbersParents : rightNumbersParents;
    const auto& facts = isLeft ? leftNumbers : rightNumbers;
    const auto& otherFacts = isLeft ? rightNumbers : leftNumbers;

    eng::Object* target = at(parents, i);
    if (!target) return;
    // Refused while the board is closed, once this column's fact is fixed, or when this item was
    // already wrong in the current set.
    if (!canClick || !ownFlag || blocked(*target)) {
        play(clickFXClip);  // heard, though it changes nothing
        return;
    }
    // A chosen half makes this tap a comparison; without one it only moves the free choice, even
    // if a fact of the other column was chosen.
    const bool halfSelected = leftBgClickIndex != -1 || rightBgClickIndex != -1;

    // Tapping the chosen fact again keeps the blocks, since what was wrong against it is still
    // wrong.
    if (!halfSelected && ownIndex != i) freeBlocked();
    if (ownIndex != -1 && !halfSelected) mark(ownIndex, side, false);
    if (otherIndex != -1 && !halfSelected) {
        mark(otherIndex, otherSide, false);
        otherIndex = -1;
        otherFlag = true;
    }
    if (!halfSelected) {
        ownIndex = i;
        mark(i, side, true);
        play(clickFXClip);
        usefulTap();  // the first piece of a set
        return;
    }
    // Indexed with the position of the tapped frame, so facts must run parallel to parents.
    const int product = productOf(facts[static_cast<std::size_t>(i)]);
    // With no fact of the other column, the chosen half is still loose and is the only thing to
    // compare with; a match fixes fact and half together. Otherwise a fact and a half already
    // agree, and comparing with that fact covers both. Only products count, so 2 × 6 also accepts
    // 4 × 3.
    if (otherIndex == -1) {
        const bool leftHalf = leftBgClickIndex != -1;
        const Displays& half = leftHalf
                                   ? robotLeftNumbers[static_cast<std::size_t>(leftBgClickIndex)]
                                   : robotRightNumbers[static_cast<std::size_t>(rightBgClickIndex)];
        const int value = isLeft ? shownValueOf(half) : valueOf(half);
        if (value != product) {
            wrongChoice(*target, isLeft ? 1 : 2);
            return;
        }
        ownIndex = i;
        mark(i, side, true);
        ownFlag = false;
        if (leftHalf) canLeftBgClick = false;
        if (rightBgClickIndex != -1) canRightBgClick = false;
    } else if (productOf(otherFacts[static_cast<std::size_t>(otherIndex)]) != product) {
        wrongChoice(*target, 2);
        return;
    }
    eng::log::info("GOOD CLICK");
    usefulTap();
    showRight(target);
    // Needed for the tap that joins an already fixed pair, which arrives here without its index
    // set.
    ownIndex = i;
    mark(i, side, true);
    revealProduct(facts[static_cast<std::size_t>(i)]);
    ownFlag = false;
    CheckIfAllSelected(leftNumberClickIndex, rightNumberClickIndex, target->transform().position());
}

// Told for the left halves; the right halves are the same with the halves' sides exchanged.
void ZentoraMath::bgClicked(Kind side, int k) {
    const bool isLeft = side == Kind::LeftBg;
    const Kind otherSide = isLeft ? Kind::RightBg : Kind::LeftBg;
    int& ownIndex = isLeft ? leftBgClickIndex : rightBgClickIndex;
    int& otherIndex = isLeft ? rightBgClickIndex : leftBgClickIndex;
    bool& ownFlag = isLeft ? canLeftBgClick : canRightBgClick;
    bool& otherFlag = isLeft ? canRightBgClick : canLeftBgClick;
    const auto& halves = isLeft ? leftBgs : rightBgs;
    const auto& numbers = isLeft ? robotLeftNumbers : robotRightNumbers;

    eng::Object* target = at(halves, k);
    if (!target) return;
    if (!canClick || !ownFlag || blocked(*target)) {
        play(clickFXClip);  // heard, though it changes nothing
        return;
    }
    // The counterpart of halfSelected in numberClicked(): without a chosen fact, the tap only
    // moves the free choice between the halves.
    const bool factSelected = leftNumberClickIndex != -1 || rightNumberClickIndex != -1;

    if (!factSelected && ownIndex != k) freeBlocked();
    if (ownIndex != -1) mark(ownIndex, side, false);
    if (otherIndex != -1 && !factSelected) {
        mark(otherIndex, otherSide, false);
        otherIndex = -1;
        otherFlag = true;
    }
    if (!factSelected) {
        ownIndex = k;
        mark(k, side, true);
        play(clickFXClip);
        usefulTap();  // the first piece of a set
        return;
    }
    // If both facts are chosen, their products have been found equal, so comparing with the left
    // one is enough.
    const bool leftFact = leftNumberClickIndex != -1;
    const Displays& fact = leftFact ? leftNumbers[static_cast<std::size_t>(leftNumberClickIndex)]
                                    : rightNumbers[static_cast<std::size_t>(rightNumberClickIndex)];
    if (valueOf(numbers[static_cast<std::size_t>(k)]) != productOf(fact)) {
        wrongChoice(*target, 2);
        return;
    }
    (leftFact ? canLeftNumberClick : canRightNumberClick) = false;
    revealProduct(fact);
    eng::log::info("GOOD CLICK");
    usefulTap();
    showRight(target);
    ownIndex = k;
    mark(k, side, true);
    ownFlag = false;
    CheckIfAllSelected(leftNumberClickIndex, rightNumberClickIndex, target->transform().position());
}

// Runs after every match but goes on only at the one that closes the last flag. For example, left
// fact and left half close two flags at once, then the right half and the right fact one each.
// effectPosition is thus the place of the item tapped last.
void ZentoraMath::CheckIfAllSelected(int leftNrIndex, int rightNrIndex, eng::Vec3 effectPosition) {
    if (canLeftNumberClick || canRightNumberClick || canLeftBgClick || canRightBgClick) return;
    // Taps stay closed while the effect plays, so the indexes of this set remain valid until
    // GoodEffectDone() clears them.
    canClick = false;
    for (const auto& [index, kind] :
         {std::pair{leftNrIndex, Kind::LeftNumber}, std::pair{rightNrIndex, Kind::RightNumber},
          std::pair{leftBgClickIndex, Kind::LeftBg}, std::pair{rightBgClickIndex, Kind::RightBg}}) {
        setColor(index, kind, eng::Color::white());
        setColor(index, kind, HALF_ALPHA);
    }
    retire(leftNumbersParents, leftNrIndex, leftNumberTokens);
    retire(rightNumbersParents, rightNrIndex, rightNumberTokens);
    retire(leftBgs, leftBgClickIndex, leftBgTokens);
    retire(rightBgs, rightBgClickIndex, rightBgTokens);
    // The parts run parallel to the halves; child 1 is the look of a finished half.
    if (auto* part = at(robotLeftParts, leftBgClickIndex)) part->setCurrentChildIndex(1);
    if (auto* part = at(robotRightParts, rightBgClickIndex)) part->setCurrentChildIndex(1);
    ++score;
    progress(score, static_cast<int>(leftNumbers.size()));
    // The board opens again, and the win is declared, only through ParticleSystemDone, so play
    // depends on a template that carries a ParticleSystemEvent.
    if (!goodEffectTemplate) return;
    eng::Object& effect = eng::instantiate(goodEffectTemplate, effectPosition);
    if (auto* done = effect.getComponent<ParticleSystemEvent>())
        done->ParticleSystemDone.add(
            *this, [this](ParticleSystemEvent& sender) { GoodEffectDone(sender); });
}

// Indexes and flags are reset before putQ() lets taps in again. After the last set they stay as
// they are and canClick remains false, so no further tap counts once the game is won.
void ZentoraMath::GoodEffectDone(ParticleSystemEvent&) {
    if (score < static_cast<int>(leftNumbers.size())) {
        leftNumberClickIndex = rightNumberClickIndex = leftBgClickIndex = rightBgClickIndex = -1;
        canLeftNumberClick = canRightNumberClick = canLeftBgClick = canRightBgClick = true;
        putQ();
        return;
    }
    eng::log::info("END GAME GOOD");
    die(1);
}

}  // namespace Games::cap2game1

ENG_COMPONENT(Games::cap2game1::ZentoraMath);
