/*
 * Turns arrow keys, tile taps and trigger contacts into moves of the chameleon through the scene.
 * A step reads the scene into a fresh CameleonGridBoard, which decides it; the chameleon is then
 * either zapped or hung under the new tile and slid to its resting place. Items take effect when
 * the colliders meet, not when the step is judged. isMoving holds back a second step during the
 * slide, while canClick shuts out keys and taps before start() has run and after a win, a zap or a
 * freeze.
 */
#include "games/CameleonGridLevelManager/CameleonGrid.h"

#include <array>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/tween/tween.h"
#include "src/events/ColliderEventSystem.h"
#include "src/events/MouseEventSystem.h"
#include "src/events/ParticleSystemEvent.h"

namespace Games::cap6game1 {

using TavroUtils::Events::KeyboardEventType;
using TavroUtils::Events::MouseEventType;
using TavroUtils::GameUtil::GridPoint;
using TavroUtils::Visual::ObjectSequence;

namespace {

constexpr std::array ARROWS = {eng::KeyCode::LeftArrow, eng::KeyCode::RightArrow,
                               eng::KeyCode::UpArrow, eng::KeyCode::DownArrow};

// The turn of the chameleon for a step: it is drawn walking down.
float facingOf(CameleonGrid::Step s) {
    switch (s) {
        case CameleonGrid::Step::Down:
            return 0;
        case CameleonGrid::Step::Right:
            return 90;
        case CameleonGrid::Step::Up:
            return 180;
        case CameleonGrid::Step::Left:
            return 270;
    }
    return 0;
}

}  // namespace

void CameleonGrid::describe(eng::Describe<CameleonGrid>& d) {
    d.field("popcornEffectTemplate", &CameleonGrid::popcornEffectTemplate)
        .field("fieldEffectTemplate", &CameleonGrid::fieldEffectTemplate)
        .field("grid", &CameleonGrid::grid)
        .field("cameleon", &CameleonGrid::cameleon)
        .field("cameleonPlacement", &CameleonGrid::cameleonPlacement)
        .field("popcorns", &CameleonGrid::popcorns)
        .field("moveSpeed", &CameleonGrid::moveSpeed)
        .field("cameleonPositionFix", &CameleonGrid::cameleonPositionFix)
        .field("canClick", &CameleonGrid::canClick)
        .field("isMoving", &CameleonGrid::isMoving)
        .field("cameleonXCoord", &CameleonGrid::cameleonXCoord)
        .field("cameleonYCoord", &CameleonGrid::cameleonYCoord)
        .field("moveLeft", &CameleonGrid::moveLeft)
        .field("moveRight", &CameleonGrid::moveRight)
        .field("moveUp", &CameleonGrid::moveUp)
        .field("moveDown", &CameleonGrid::moveDown)
        .field("popcornCollected", &CameleonGrid::popcornCollected);
}

// A further underscore ends the column, so "tile_2_3_x" also gives (2, 3), while "tile_2" gives
// none. The digit test turns away empty or signed parts before stoi sees them.
std::optional<GridPoint> CameleonGrid::tileOf(const std::string& name) {
    const auto first = name.find('_');
    const auto second = first == std::string::npos ? first : name.find('_', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::string row = name.substr(first + 1, second - first - 1);
    const std::string col = name.substr(second + 1, name.find('_', second + 1) - second - 1);
    auto number = [](const std::string& text) -> std::optional<int> {
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(text);
    };
    const auto r = number(row), c = number(col);
    if (!r || !c) return std::nullopt;
    // Here x is the row and y the column, and cameleonXCoord and cameleonYCoord follow the same
    // order.
    return GridPoint(*r, *c);
}

void CameleonGrid::start() {
    keyboard = &TavroUtils::Events::KeyboardEventSystem::getInstance();
    // The keyboard system is shared while this component starts anew for each level copy, so old
    // arrow entries are cleared before the keys are registered again.
    for (eng::KeyCode arrow : ARROWS) {
        keyboard->removeMap(arrow);
        keyboard->removeKey(arrow);
    }
    keyboard->addKey(ARROWS);
    keyboard->addMap(eng::KeyCode::A, eng::KeyCode::LeftArrow);
    keyboard->addMap(eng::KeyCode::D, eng::KeyCode::RightArrow);
    keyboard->addMap(eng::KeyCode::W, eng::KeyCode::UpArrow);
    keyboard->addMap(eng::KeyCode::S, eng::KeyCode::DownArrow);
    keyboard->KeyBoardEvent.add(this, &CameleonGrid::onKey);

    if (cameleon)
        cameleon->object()
            .getOrAddComponent<TavroUtils::Events::ColliderEventSystem>()
            .TriggerEntered.add(this, &CameleonGrid::onTrigger);
    if (grid)
        for (eng::Object* tile : grid->cells())
            if (tile)
                tile->getOrAddComponent<TavroUtils::Events::MouseEventSystem>().MouseEvent.add(
                    this, &CameleonGrid::onTile);

    // Children 2 and 3 are the legs. Their places are read once, from the look shown at the start,
    // and resetLegs() uses them for whichever look is current later.
    if (eng::Object* l = look(); l && l->childCount() > 3) {
        leftLegOriginalPosition = l->child(2)->transform().localPosition();
        rightLegOriginalPosition = l->child(3)->transform().localPosition();
    }
    // The starting tile is the one the chameleon hangs under. If its name holds no coordinates,
    // the fields keep the values they had.
    if (cameleonPlacement && cameleonPlacement->parent()) {
        if (const auto start = tileOf(cameleonPlacement->parent()->name())) {
            cameleonXCoord = start->x;
            cameleonYCoord = start->y;
        }
        cameleonPlacement->transform().setLocalPosition({0, cameleonPositionFix, 0});
    }
    canClick = true;
}

// Two flags are needed: canClick stops input, while frozen_ silences a LevelDone that is already
// on its way from a zap or a win.
void CameleonGrid::freeze() {
    frozen_ = true;
    canClick = false;
}

void CameleonGrid::onKey(KeyboardEventType type, eng::KeyCode key) {
    if (type != KeyboardEventType::PRESSED || !canClick) return;
    switch (key) {
        case eng::KeyCode::UpArrow:
            step(Step::Up);
            break;
        case eng::KeyCode::DownArrow:
            step(Step::Down);
            break;
        case eng::KeyCode::RightArrow:
            step(Step::Right);
            break;
        case eng::KeyCode::LeftArrow:
            step(Step::Left);
            break;
        default:
            break;
    }
}

// stepTowards() is true only for a zap, which has raised its own sound, so an ordinary move also
// ends in the tap sound.
void CameleonGrid::onTile(eng::Object& tile, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    if (!canClick || !stepTowards(tile)) DoSound.raise(SOUND_TAPPED);
}

// Diagonal neighbours pass the range test and the first matching line picks the direction. From
// (2, 2), a tap on (3, 3) goes down and one on (1, 3) goes right. A tap on the chameleon's own
// tile does nothing.
bool CameleonGrid::stepTowards(const eng::Object& tile) {
    const auto at = tileOf(tile.name());
    if (!at || std::abs(at->x - cameleonXCoord) > 1 || std::abs(at->y - cameleonYCoord) > 1)
        return false;
    if (at->x > cameleonXCoord) return step(Step::Down);
    if (at->y > cameleonYCoord) return step(Step::Right);
    if (at->x < cameleonXCoord) return step(Step::Up);
    if (at->y < cameleonYCoord) return step(Step::Left);
    return false;
}

CameleonGridBoard CameleonGrid::board() const {
    if (!grid) return {};
    CameleonGridBoard b(grid->rows(), grid->cols());
    // Loops over the board's size, not the grid's, because the board may have been cut to fit.
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c) {
            const eng::Object* tile = grid->getChild({r, c});
            const auto* floor = tile ? tile->getComponent<ObjectSequence>() : nullptr;
            // A floor sequence showing child 0 is a wall; skipping it leaves the board's default
            // tile, which cannot be entered.
            if (!floor || floor->CurrentChildIndex() == 0) continue;
            const eng::Object* item = itemOn(*tile);
            const auto* look = item ? item->getComponent<ObjectSequence>() : nullptr;
            b.setTile(
                r, c, true,
                item ? CameleonGridBoard::itemOf(item->name()) : CameleonGridBoard::Item::None,
                look ? static_cast<int>(look->CurrentChildIndex()) : -1);
        }
    return b;
}

// The used bits stay empty because the scene already shows what was used: buckets and popcorn are
// destroyed and a passed barrier shows index 0.
CameleonGridBoard::State CameleonGrid::state() const {
    CameleonGridBoard::State s;
    s.row = static_cast<std::int8_t>(cameleonXCoord);
    s.col = static_cast<std::int8_t>(cameleonYCoord);
    s.colour = static_cast<std::int8_t>(cameleon ? cameleon->CurrentChildIndex() : 0);
    return s;
}

const eng::Object* CameleonGrid::itemOn(const eng::Object& tile) const {
    for (int i = 2; i < tile.childCount(); ++i) {
        const eng::Object* child = tile.child(i);
        // The chameleon hangs under its tile as one more child, and an item being destroyed can
        // still be in the list; neither may count as the item.
        if (child != cameleonPlacement.get() && !child->isDestroying()) return child;
    }
    return nullptr;
}

bool CameleonGrid::step(Step direction) {
    if (isMoving || !grid || !cameleonPlacement) return false;
    CameleonGridBoard::State s = state();
    // The board changes s only on Moved. After a zap it still holds the tile the chameleon stands
    // on, which barrierAhead() relies on; after a move it holds the target. The new colour in s is
    // not used here, since onTrigger() applies it on contact.
    switch (board().step(s, direction)) {
        case CameleonGridBoard::Outcome::Blocked:
            return false;
        case CameleonGridBoard::Outcome::Zapped:
            zap(barrierAhead(s, direction));
            return true;
        case CameleonGridBoard::Outcome::Moved:
            break;
    }
    const GridPoint target{s.row, s.col};
    eng::Object* tile = grid->getChild(target);
    // The coordinates name the target from the start of the slide, so anything asking for state()
    // meanwhile sees the new tile.
    cameleonXCoord = target.x;
    cameleonYCoord = target.y;
    const float facing = facingOf(direction);
    eng::Transform& placement = cameleonPlacement->transform();
    // A turn drops the offset kept on the old tile. This must precede setParent(), as a local
    // position is measured from the parent. Rounding and the modulo make an angle of 359.9 count
    // as 0.
    if (std::lround(placement.localEulerAngles().z) % 360 != std::lround(facing))
        placement.setLocalPosition({0, 0, 0});
    cameleonPlacement->setParent(tile, true);
    placement.setLocalEulerAngles({0, 0, facing});
    walk(true);

    const float fix = cameleonPositionFix;
    // Listed in the order of Step. The rest point lies short of the centre, on the side the
    // chameleon came from: a step right with a fix of 0.3 ends at (-0.3, 0).
    const std::array<eng::Vec3, 4> ends = {eng::Vec3{0, fix, 0}, eng::Vec3{-fix, 0, 0},
                                           eng::Vec3{0, -fix, 0}, eng::Vec3{fix, 0, 0}};
    // Set before Stepped is raised, so a listener that asks for another step is refused.
    isMoving = true;
    Stepped.raise();
    eng::tween::localMove(*cameleonPlacement, ends[static_cast<std::size_t>(direction)], moveSpeed)
        .setEase(eng::Ease::Linear)
        .onComplete([this] { stepDone(); });
    return false;
}

eng::Object* CameleonGrid::nextTile() const {
    if (!grid) return nullptr;
    const CameleonGridBoard b = board();
    CameleonGridBoard::State s = state();
    const std::optional<Step> way = b.nextStep(s);
    // Taking the step on the board moves s to the target, whose row and column then pick the tile.
    if (!way || b.step(s, *way) != CameleonGridBoard::Outcome::Moved) return nullptr;
    return grid->getChild({s.row, s.col});
}

void CameleonGrid::stepDone() {
    isMoving = false;
    walk(false);
}

eng::Object* CameleonGrid::barrierAhead(const CameleonGridBoard::State& s, Step direction) const {
    // The zap leaves the chameleon where it stands, facing the barrier's tile.
    static const std::array<GridPoint, 4> AHEAD = {
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};  // Down, Right, Up, Left
    // Indexed by Step's value, so the order must match the enum. From (2, 2), Right gives (2, 3).
    // The Zapped outcome has already shown that this tile is on the board.
    const GridPoint d = AHEAD[static_cast<std::size_t>(direction)];
    eng::Object* tile = grid->getChild(GridPoint{s.row + d.x, s.col + d.y});
    return tile && tile->childCount() > 2 ? tile->child(2) : nullptr;
}

void CameleonGrid::zap(eng::Object* barrier) {
    canClick = false;
    // Must be set before the sound is raised, because the level manager reads it in its handler.
    // That handler also takes a life and may freeze this level before raise() returns.
    judged = barrier;
    DoSound.raise(0);
    const eng::Vec3 at = cameleon->transform().position();
    cameleon->object().setActive(false);
    // With no effect to wait for, a one second pause stands in for it before the level is asked
    // for again.
    if (!fieldEffectTemplate) {
        startTask(levelDoneIn(1, 1));
        return;
    }
    eng::Object& effect = eng::engine().instantiate(fieldEffectTemplate, at, &object());
    if (auto* done = effect.getComponent<TavroUtils::Events::ParticleSystemEvent>())
        done->ParticleSystemDone.add(*this, [this](TavroUtils::Events::ParticleSystemEvent&) {
            // Tested when the particles end, not when the handler is added, since the game may be
            // over by then.
            if (!frozen_) LevelDone.raise(1);
        });
}

eng::Task CameleonGrid::levelDoneIn(float seconds, int index) {
    co_await eng::wait(seconds);
    if (!frozen_) LevelDone.raise(index);
}

void CameleonGrid::onTrigger(TavroUtils::Events::ColliderEventSystem&, eng::Collider2D& other) {
    eng::Object& item = other.object();
    const CameleonGridBoard::Item kind = CameleonGridBoard::itemOf(item.name());
    auto* look = item.getComponent<ObjectSequence>();
    const int colour = cameleon ? static_cast<int>(cameleon->CurrentChildIndex()) : 0;
    // Works out the new colour from the colour before contact. A bucket showing index 2 gives
    // colour 3; a barrier gives 0.
    const CameleonGridBoard::Effect effect = CameleonGridBoard::enter(
        kind, look ? static_cast<int>(look->CurrentChildIndex()) : -1, colour);
    switch (kind) {
        case CameleonGridBoard::Item::Bucket:
            DoSound.raise(2);
            // Stops the old look and resets its legs while it is still the current one;
            // setColour() then switches looks and starts the new one walking.
            walk(false);
            setColour(effect.colour);
            eng::engine().destroy(item);
            break;
        case CameleonGridBoard::Item::Barrier:
            // Index 0 is how board() reads a barrier as switched off, so later steps pass in any
            // colour.
            if (look) look->setCurrentChildIndex(0);
            if (auto* box = item.getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
            walk(false);
            setColour(effect.colour);
            break;
        case CameleonGridBoard::Item::Popcorn:
            judged = cameleon ? &cameleon->object() : nullptr;
            DoSound.raise(1);
            if (popcornEffectTemplate)
                eng::engine().instantiate(popcornEffectTemplate, item.transform().position(),
                                          &object());
            eng::engine().destroy(item);
            // The level is won when the count meets the length of popcorns, so that list must
            // match the popcorn that can be eaten. With three listed, the third closes input and
            // reports the win two seconds later.
            if (++popcornCollected == static_cast<int>(popcorns.size())) {
                canClick = false;
                startTask(levelDoneIn(2, 0));
            }
            break;
        case CameleonGridBoard::Item::None:
            break;
    }
}

void CameleonGrid::setColour(int colour) {
    if (!cameleon) return;
    cameleon->setCurrentChildIndex(colour);
    // The look now shown has its own animator, so walking is switched on again; stepDone()
    // switches it off.
    walk(true);
}

eng::Object* CameleonGrid::look() const {
    return cameleon ? cameleon->CurrentChild() : nullptr;
}

void CameleonGrid::walk(bool on) {
    eng::Object* l = look();
    if (!l) return;
    // The animator is switched off before the legs are placed, so that it does not move them
    // again.
    if (auto* animation = l->getComponent<eng::Animator>()) animation->setEnabled(on);
    if (!on) resetLegs();
}

void CameleonGrid::resetLegs() {
    eng::Object* l = look();
    if (!l || l->childCount() <= 3) return;
    l->child(2)->transform().setLocalPosition(leftLegOriginalPosition);
    l->child(3)->transform().setLocalPosition(rightLegOriginalPosition);
}

}  // namespace Games::cap6game1

ENG_COMPONENT(Games::cap6game1::CameleonGrid);
