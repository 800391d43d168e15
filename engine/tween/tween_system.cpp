/*
 * Runs tweens from a pool of reusable slots. The free makers at the end reach the engine's
 * TweenSystem, where make fills a slot and returns a handle of index and generation; the handle
 * methods look the slot up again through find, so a stale handle does nothing. Once a step,
 * tweens() advances the slots that have no parent: advance counts delay, time and loops, and apply
 * writes the value. A timeline instead places its parts by absolute time through goTo. Tweens end
 * through finish, which applies the end value and calls back, or directly through release, which
 * does neither.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace eng {
namespace {

// Brings an angle into the range from -180 up to but not including 180. fmod keeps the sign of its
// first argument, hence the correction: 350 gives fmod(530, 360) = 170 and so -10, while -270
// gives -90, then 270, and so 90. Exactly 180 comes out as -180.
float wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

// Looks the system up in the engine and adds it on the first request, so callers need no set-up
// step.
TweenSystem& TweenSystem::of(Engine& engine) {
    if (TweenSystem* s = engine.system<TweenSystem>()) return *s;
    return engine.addSystem(std::make_unique<TweenSystem>(engine));
}

// -- The pool -----------------------------------------------------------------------------

// A game's usual tweens fit in the first slots, made here rather than on the first taps.
constexpr std::uint32_t FIRST_SLOTS = 64;

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    free_.reserve(2 * FIRST_SLOTS);
    released_.reserve(2 * FIRST_SLOTS);
    for (std::uint32_t i = 0; i < FIRST_SLOTS; ++i) {
        pool_.emplace_back();
        free_.push_back(FIRST_SLOTS - 1 - i);  // slot 0 is handed out first
    }
}

// Takes a free slot, or grows the pool, and resets it. A reused slot still holds its last run's
// settings, so a field added to Data needs its reset here too. The getters and setters are left
// alone, because the makers of the kinds that use them overwrite them.
Tween TweenSystem::make(Kind kind, Object* link, float seconds) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(pool_.size());
        // advance, goTo and finish hold a reference to a slot across callbacks, and a callback may
        // make a tween, so growing the pool must not move the slots already in it.
        pool_.emplace_back();
        // Room for every slot in either list, so releasing a tween never allocates.
        if (free_.capacity() < pool_.size()) free_.reserve(2 * pool_.size());
        if (released_.capacity() < pool_.size()) released_.reserve(2 * pool_.size());
    }
    Data& d = pool_[index];
    // Generation 0 is kept out of use: default handles carry it, and a timeline item with
    // generation 0 is a callback, not a tween.
    if (d.generation == 0) d.generation = 1;
    d.inUse = true;
    d.kind = kind;
    d.target.reset(link);
    d.linked = link != nullptr;
    d.start = d.end = d.change = Value{};
    d.relative = d.started = d.completeFired = false;
    d.playing = true;
    d.rotateMode = RotateMode::Fast;
    d.jumpPower = 0;
    d.jumps = 1;
    // A negative length counts as 0, and a tween of length 0 finishes the first time it is
    // advanced past its delay.
    d.duration = std::max(seconds, 0.0f);
    d.delay = d.delayLeft = d.position = 0;
    d.ease = DEFAULT_EASE;
    d.loops = 1;
    d.loopType = LoopType::Restart;
    d.completedLoops = 0;
    d.createdFrame = engine_.time().frameCount;
    d.parent = -1;
    d.items.clear();  // keeps its capacity for the next timeline
    d.cursor = d.lastStart = 0;
    d.onComplete = nullptr;
    d.onStepComplete = nullptr;
    ++active_;
    return Tween(this, index, d.generation);
}

// Frees a slot without calling back or touching the target's value. Raising the generation makes
// the existing handles and timeline items stale at once, and the parts of a timeline are released
// along with it. inUse is cleared first, so a second release of a free slot returns early.
void TweenSystem::release(std::uint32_t index) {
    Data& d = pool_[index];
    if (!d.inUse) return;
    d.inUse = false;
    // When the counter overflows to 0 it goes on at 1, since 0 is reserved.
    d.generation = d.generation + 1 == 0 ? 1 : d.generation + 1;
    --active_;
    for (const Item& item : d.items)
        if (item.generation && alive(item.index, item.generation)) release(item.index);
    // Callbacks are left in place: one may be running right now. They are replaced when
    // the slot is reused, which waits until the step is over.
    (stepping_ ? released_ : free_).push_back(index);
}

TweenSystem::Data* TweenSystem::find(const Tween& handle) {
    return alive(handle.index_, handle.generation_) ? &pool_[handle.index_] : nullptr;
}

const TweenSystem::Data* TweenSystem::find(const Tween& handle) const {
    return alive(handle.index_, handle.generation_) ? &pool_[handle.index_] : nullptr;
}

// The time a part takes up in a timeline: a delay of 0.5 and three loops of 1 second make 3.5.
// Endless loops count as one.
float TweenSystem::totalDuration(const Data& d) const {
    return d.delay + d.duration * static_cast<float>(std::max(d.loops, 1));
}

// -- Values -------------------------------------------------------------------------------

void TweenSystem::startIfNeeded(Data& d) {
    // Runs once per tween, when it first has to show a value, so the start is read after the delay
    // and after whatever earlier parts of a timeline have done to the object.
    if (d.started) return;
    d.started = true;
    // Tweens through a getter may have no link, so t can be null for them; the kinds that use it
    // have makers that take an Object reference.
    Transform* t = d.target ? &d.target->transform() : nullptr;
    auto set3 = [&](Vec3 v) { d.start = {{v.x, v.y, v.z, 0}}; };
    switch (d.kind) {
        case Kind::Position:
        case Kind::Jump:
            set3(t->position());
            break;
        case Kind::PositionX:
            d.start.v[0] = t->position().x;
            break;
        case Kind::PositionY:
            d.start.v[0] = t->position().y;
            break;
        case Kind::LocalPosition:
            set3(t->localPosition());
            break;
        case Kind::LocalScale:
            set3(t->localScale());
            break;
        case Kind::Rotation:
            set3(t->eulerAngles());
            break;
        case Kind::LocalRotation:
            set3(t->localEulerAngles());
            break;
        case Kind::Float:
            d.start.v[0] = d.getFloat();
            break;
        case Kind::Vector:
            set3(d.getVector());
            break;
        case Kind::Colour: {
            Color c = d.getColour();
            d.start = {{c.r, c.g, c.b, c.a}};
            break;
        }
        case Kind::Alpha:
            d.start.v[0] = d.getColour().a;
            break;
        case Kind::Timeline:
            break;
    }
    const bool angles = d.kind == Kind::Rotation || d.kind == Kind::LocalRotation;
    for (int i = 0; i < 4; ++i) {
        float change = d.relative ? d.end.v[i] : d.end.v[i] - d.start.v[i];
        // Takes the short way round: from 350 to 10 the plain change is -340, which wraps to 20,
        // so the angle runs up to 370, the same direction as 10. FastBeyond360 would keep the
        // -340, and a relative change is taken as given in both modes.
        if (angles && !d.relative && d.rotateMode == RotateMode::Fast) change = wrap180(change);
        d.change.v[i] = change;
    }
}

// Writes the value for a time within the current loop; a length of 0 gives the end value.
// completedLoops must be right before the call, because it decides the direction of a Yoyo: 0.25 s
// into the second loop of a 1 s tween, u is 0.75, so the same easing curve is run in reverse.
void TweenSystem::apply(Data& d, float loopPosition) {
    if (d.kind == Kind::Timeline) return;
    const float n = d.duration > 0 ? std::clamp(loopPosition / d.duration, 0.0f, 1.0f) : 1.0f;
    const bool backwards = d.loopType == LoopType::Yoyo && d.completedLoops % 2 == 1;
    const float u = backwards ? 1 - n : n;
    const float e = evaluate(d.ease, u);
    Value v;
    for (int i = 0; i < 4; ++i) v.v[i] = d.start.v[i] + d.change.v[i] * e;
    const Vec3 vec{v.v[0], v.v[1], v.v[2]};
    Transform* t = d.target ? &d.target->transform() : nullptr;
    switch (d.kind) {
        case Kind::Position:
            t->setPosition(vec);
            break;
        case Kind::PositionX: {
            // The other coordinates are read now and written back, so moveX and moveY can run on
            // one object at the same time.
            Vec3 p = t->position();
            t->setPosition({v.v[0], p.y, p.z});
            break;
        }
        case Kind::PositionY: {
            Vec3 p = t->position();
            t->setPosition({p.x, v.v[0], p.z});
            break;
        }
        case Kind::LocalPosition:
            t->setLocalPosition(vec);
            break;
        case Kind::LocalScale:
            t->setLocalScale(vec);
            break;
        case Kind::Rotation:
            t->setEulerAngles(vec);
            break;
        case Kind::LocalRotation:
            t->setLocalEulerAngles(vec);
            break;
        case Kind::Jump: {
            // The arc follows plain time; the easing shapes the way across.
            float f = u * static_cast<float>(d.jumps);
            // part runs from 0 to 1 within each arc, and 4 * part * (1 - part) is 0 at both ends
            // and 1 in the middle. With 2 jumps and u = 0.25, f and part are 0.5, so the object
            // stands the full jumpPower above its eased path.
            float part = u >= 1 ? 0 : f - std::floor(f);
            t->setPosition({vec.x, vec.y + d.jumpPower * 4 * part * (1 - part), vec.z});
            break;
        }
        case Kind::Float:
            d.setFloat(v.v[0]);
            break;
        case Kind::Vector:
            d.setVector(vec);
            break;
        case Kind::Colour:
            d.setColour({v.v[0], v.v[1], v.v[2], v.v[3]});
            break;
        case Kind::Alpha: {
            Color c = d.getColour();
            c.a = v.v[0];
            d.setColour(c);
            break;
        }
        case Kind::Timeline:
            break;
    }
}

// -- Stepping -----------------------------------------------------------------------------

void TweenSystem::tweens(Engine& engine) {
    const float dt = engine.time().deltaTime;
    // While this is set, release puts slots in released_ instead of free_, so a tween made by a
    // callback cannot overwrite the slot whose callback is still running.
    stepping_ = true;
    // The count is taken before the loop, so slots added by callbacks wait for the next step.
    const std::size_t count = pool_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Data& d = pool_[i];
        // Parts of a timeline are skipped here; their parent moves them through goTo, and
        // advancing them as well would play them twice.
        if (d.inUse && d.parent < 0) advance(static_cast<std::uint32_t>(i), dt);
    }
    stepping_ = false;
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
}

void TweenSystem::advance(std::uint32_t index, float dt) {
    Data& d = pool_[index];
    // A callback may kill this tween. The generation copied here is what alive compares against
    // after each call out, and the slot must not be used further once it differs.
    const std::uint32_t generation = d.generation;
    if (linkGone(d)) {
        release(index);  // silently: nobody is left to hear about it
        return;
    }
    // This comes before the delay is counted, so pausing holds the delay as well.
    if (!d.playing || d.createdFrame == engine_.time().frameCount) return;
    float t = dt;
    if (d.delayLeft > 0) {
        d.delayLeft -= t;
        if (d.delayLeft > 0) return;
        // The part of the step left over after the delay goes to the tween: with 0.1 s of delay
        // left and a step of 0.25 s, it starts 0.15 s in.
        t = -d.delayLeft;
        d.delayLeft = 0;
    }
    startIfNeeded(d);
    d.position += t;
    // A length of 0 has to leave before the loop below, which would never end for endless loops
    // because taking 0 off the position changes nothing. It finishes at once whatever its loop
    // count.
    if (d.duration <= 0) {
        finish(index, true);
        return;
    }
    // One long step can close several loops, with onStepComplete called for each: an endless 0.5 s
    // tween given 1.2 s closes two and stands at 0.2 s. In the last loop the time left over is
    // dropped.
    while (d.position >= d.duration) {
        if (d.loops >= 0 && d.completedLoops + 1 >= d.loops) {
            finish(index, true);
            return;
        }
        d.position -= d.duration;
        if (d.kind == Kind::Timeline) {
            goTo(index, d.duration);  // play out the loop's last part first
            if (!alive(index, generation)) return;
            // Each callback in the timeline is armed again for the next loop; this has to follow
            // the goTo above, which marks them as fired.
            for (Item& item : d.items) item.fired = false;
            for (const Item& item : d.items)
                if (item.generation && alive(item.index, item.generation)) goTo(item.index, 0);
        }
        ++d.completedLoops;
        // The change stays the same and only the start moves: a turn of 360 from 0 next runs from
        // 360 to 720.
        if (d.loopType == LoopType::Incremental)
            for (int i = 0; i < 4; ++i) d.start.v[i] += d.change.v[i];
        if (d.onStepComplete) {
            d.onStepComplete();
            if (!alive(index, generation)) return;
        }
    }
    if (d.kind == Kind::Timeline) {
        goTo(index, d.position);
    } else {
        apply(d, d.position);
    }
}

// Puts a timeline, or a tween played by one, at `seconds` from its start.
void TweenSystem::goTo(std::uint32_t index, float seconds) {
    // Works from an absolute time, not a step, so a part's loop count and place in the loop are
    // computed afresh on each call, and its own delayLeft and position counters play no role.
    Data& d = pool_[index];
    const std::uint32_t generation = d.generation;
    // A part whose object has gone is passed over while the rest of the timeline plays on.
    if (linkGone(d)) return;
    if (d.kind == Kind::Timeline) {
        for (std::size_t i = 0; i < d.items.size(); ++i) {
            Item& item = d.items[i];
            if (!item.generation) {
                // The small allowance keeps rounding from holding back a callback that lies right
                // at the timeline's end. fired is set before the call, so a nested goTo cannot run
                // it a second time.
                if (!item.fired && seconds + 1e-6f >= item.at) {
                    item.fired = true;
                    item.callback();
                    if (!alive(index, generation)) return;
                }
            } else if (alive(item.index, item.generation)) {
                // Turns the timeline's time into the part's own: a part placed at 0.5 is at 0.3
                // when the timeline is at 0.8. The result is negative before its turn.
                goTo(item.index, seconds - item.at);
                if (!alive(index, generation)) return;
            }
        }
        return;
    }
    const float t = seconds - d.delay;
    if (t < 0) {
        // A part that has not started is left untouched, so that it reads its start value only
        // when its turn comes.
        if (d.started) {
            d.completedLoops = 0;
            apply(d, 0);
        }
        return;
    }
    startIfNeeded(d);
    const int loops = std::max(d.loops, 1);
    // A finished part comes through here on each later step and writes its end value again. Items
    // are handled in the order they were added, so where two started parts move the same value,
    // the one added later wins.
    if (d.duration <= 0 || t >= d.duration * static_cast<float>(loops)) {
        // Set to the last loop's number while applying, so that Yoyo ends the right way round:
        // with 2 loops it is 1, which is odd, and the value ends at the start.
        d.completedLoops = loops - 1;
        apply(d, d.duration);
        d.completedLoops = loops;
        // Keeps the callbacks to one call although this branch is entered again on later steps;
        // being placed back inside its run clears the flag.
        if (!d.completeFired) {
            d.completeFired = true;
            if (d.onStepComplete) d.onStepComplete();
            if (d.onComplete && alive(index, generation)) d.onComplete();
        }
        return;
    }
    d.completeFired = false;
    // For example, t = 1.3 with a length of 0.5 gives 2 completed loops and a place 0.3 s into the
    // third.
    d.completedLoops = static_cast<int>(t / d.duration);
    apply(d, t - d.duration * static_cast<float>(d.completedLoops));
}

// Sends a tween to its end, calls back if asked, then frees the slot. The order matters: callbacks
// see the end value already in place, and the handle is still active while they run.
void TweenSystem::finish(std::uint32_t index, bool callbacks) {
    Data& d = pool_[index];
    const std::uint32_t generation = d.generation;
    if (d.kind == Kind::Timeline) {
        // Brings the parts to their places at the timeline's end and runs the callbacks that have
        // not fired yet.
        goTo(index, d.duration);
        if (!alive(index, generation)) return;
    } else {
        startIfNeeded(d);
        // Jumps to the last loop so that apply picks its direction. An endless tween has no last
        // loop and ends the one it is in.
        if (d.loops > 0) d.completedLoops = d.loops - 1;
        apply(d, d.duration);
        ++d.completedLoops;
    }
    if (callbacks) {
        if (d.onStepComplete) d.onStepComplete();
        if (d.onComplete && alive(index, generation)) d.onComplete();
    }
    // A callback may have killed this tween and the slot may already serve another one; releasing
    // without the check would end that one.
    if (alive(index, generation)) release(index);
}

int TweenSystem::killAll(const Object& object, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        Data& d = pool_[i];
        // Parts are passed over because they end with their timeline, so a linked sequence counts
        // as one, however many parts it has.
        if (!d.inUse || d.parent >= 0 || d.target.get() != &object) continue;
        ++killed;
        if (complete) {
            finish(static_cast<std::uint32_t>(i), true);
        } else {
            release(static_cast<std::uint32_t>(i));
        }
    }
    return killed;
}

// Hands a tween over to a timeline. A parent of 0 or more takes it out of the main loop and out of
// killAll; the generation stored with the item lets the timeline notice that the part was killed
// on its own.
void TweenSystem::adopt(Data& sequence, std::uint32_t sequenceIndex, const Tween& child, float at) {
    Data& c = pool_[child.index_];
    c.parent = sequenceIndex;
    c.loops = std::max(c.loops, 1);  // an endless part would never let the timeline end
    sequence.items.push_back({child.index_, child.generation_, at, nullptr, false});
}

// -- Makers -------------------------------------------------------------------------------

Tween TweenSystem::move(Object& object, Vec3 end, float seconds, bool local) {
    // The makers store only the end value. The start is read later by startIfNeeded, so
    // setRelative or setDelay chained after the maker still takes effect.
    Tween t = make(local ? Kind::LocalPosition : Kind::Position, &object, seconds);
    pool_[t.index_].end = {{end.x, end.y, end.z, 0}};
    return t;
}

// Axis 0 is x and other values mean y. Single-number kinds keep their value in the first of the
// four places, as startIfNeeded and apply expect.
Tween TweenSystem::moveAxis(Object& object, int axis, float end, float seconds) {
    Tween t = make(axis == 0 ? Kind::PositionX : Kind::PositionY, &object, seconds);
    pool_[t.index_].end.v[0] = end;
    return t;
}

Tween TweenSystem::scale(Object& object, Vec3 end, float seconds) {
    Tween t = make(Kind::LocalScale, &object, seconds);
    pool_[t.index_].end = {{end.x, end.y, end.z, 0}};
    return t;
}

Tween TweenSystem::rotate(Object& object, Vec3 end, float seconds, RotateMode mode, bool local) {
    Tween t = make(local ? Kind::LocalRotation : Kind::Rotation, &object, seconds);
    Data& d = pool_[t.index_];
    d.end = {{end.x, end.y, end.z, 0}};
    d.rotateMode = mode;
    return t;
}

Tween TweenSystem::jump(Object& object, Vec3 end, float power, int jumps, float seconds) {
    Tween t = make(Kind::Jump, &object, seconds);
    Data& d = pool_[t.index_];
    d.end = {{end.x, end.y, end.z, 0}};
    d.jumpPower = power;
    // Zero or a negative count is taken as one arc.
    d.jumps = std::max(jumps, 1);
    return t;
}

Tween TweenSystem::to(Object* link, std::function<float()> get, std::function<void(float)> set,
                      float end, float seconds) {
    Tween t = make(Kind::Float, link, seconds);
    Data& d = pool_[t.index_];
    d.getFloat = std::move(get);
    d.setFloat = std::move(set);
    d.end.v[0] = end;
    return t;
}

Tween TweenSystem::to(Object* link, std::function<Vec3()> get, std::function<void(Vec3)> set,
                      Vec3 end, float seconds) {
    Tween t = make(Kind::Vector, link, seconds);
    Data& d = pool_[t.index_];
    d.getVector = std::move(get);
    d.setVector = std::move(set);
    d.end = {{end.x, end.y, end.z, 0}};
    return t;
}

Tween TweenSystem::to(Object* link, std::function<Color()> get, std::function<void(Color)> set,
                      Color end, float seconds) {
    Tween t = make(Kind::Colour, link, seconds);
    Data& d = pool_[t.index_];
    d.getColour = std::move(get);
    d.setColour = std::move(set);
    d.end = {{end.r, end.g, end.b, end.a}};
    return t;
}

// Shares the colour getter and setter with the Colour kind, but its end value is the alpha alone,
// held in the first place.
Tween TweenSystem::fade(Object* link, std::function<Color()> get, std::function<void(Color)> set,
                        float end, float seconds) {
    Tween t = make(Kind::Alpha, link, seconds);
    Data& d = pool_[t.index_];
    d.getColour = std::move(get);
    d.setColour = std::move(set);
    d.end.v[0] = end;
    return t;
}

// Starts with no length; adding parts, intervals or callbacks sets it. A sequence left empty
// finishes on its first advance.
Sequence TweenSystem::sequence(Object* link) {
    Tween t = make(Kind::Timeline, link, 0);
    pool_[t.index_].ease = Ease::Linear;
    return Sequence(this, t.index_, t.generation_);
}

// -- Handles ------------------------------------------------------------------------------

#define WITH_DATA(body)                                                    \
    if (TweenSystem::Data* d = system_ ? system_->find(*this) : nullptr) { \
        body;                                                              \
    }                                                                      \
    return *this

bool Tween::isActive() const {
    return system_ && system_->find(*this);
}

// True during the delay as well, since only pause() clears the flag.
bool Tween::isPlaying() const {
    const TweenSystem::Data* d = system_ ? system_->find(*this) : nullptr;
    return d && d->playing;
}

// The setters return the handle even when its tween has ended, so a chain of calls can go on
// without checks.
Tween& Tween::setEase(Ease ease) {
    WITH_DATA(d->ease = ease);
}

Tween& Tween::setDelay(float seconds) {
    // Both fields are needed: advance counts delayLeft down for a tween running alone, while goTo
    // and totalDuration use delay for a part of a timeline.
    WITH_DATA(d->delay = d->delayLeft = std::max(seconds, 0.0f));
}

Tween& Tween::setLoops(int loops, LoopType type) {
    // Zero loops is taken as one; negative stays endless until the tween is put in a sequence.
    WITH_DATA(d->loops = loops == 0 ? 1 : loops; d->loopType = type);
}

Tween& Tween::setRelative(bool relative) {
    WITH_DATA(d->relative = relative);
}

Tween& Tween::onComplete(std::function<void()> callback) {
    WITH_DATA(d->onComplete = std::move(callback));
}

Tween& Tween::onStepComplete(std::function<void()> callback) {
    WITH_DATA(d->onStepComplete = std::move(callback));
}

#undef WITH_DATA

void Tween::pause() {
    if (auto* d = system_ ? system_->find(*this) : nullptr) d->playing = false;
}

void Tween::play() {
    if (auto* d = system_ ? system_->find(*this) : nullptr) d->playing = true;
}

void Tween::kill(bool complete) {
    auto* d = system_ ? system_->find(*this) : nullptr;
    if (!d) return;
    // Completion applies to tweens that run on their own. A part of a timeline is released where
    // it stands, and the timeline keeps its length.
    if (complete && d->parent < 0) {
        system_->finish(index_, true);
    } else {
        system_->release(index_);
    }
}

float Tween::duration() const {
    const auto* d = system_ ? system_->find(*this) : nullptr;
    return d ? d->duration : 0;
}

float Tween::elapsed() const {
    const auto* d = system_ ? system_->find(*this) : nullptr;
    return d ? d->position : 0;
}

int Tween::completedLoops() const {
    const auto* d = system_ ? system_->find(*this) : nullptr;
    return d ? d->completedLoops : 0;
}

Sequence& Sequence::append(Tween tween) {
    return insertAt(-1, tween, false);
}

Sequence& Sequence::join(Tween tween) {
    return insertAt(-1, tween, true);
}

Sequence& Sequence::insert(float seconds, Tween tween) {
    return insertAt(seconds, tween, false);
}

// Common path of append, join and insert. A negative time means the end of what has been added so
// far, and withLast takes the start of the last tween instead. After appending 1 s at 0 and
// joining 2 s, both start at 0 and the next append starts at 2.
Sequence& Sequence::insertAt(float seconds, Tween tween, bool withLast) {
    TweenSystem::Data* s = system_ ? system_->find(*this) : nullptr;
    TweenSystem::Data* c = system_ ? system_->find(tween) : nullptr;
    // An ended tween, the sequence itself or a tween that already has a parent is turned away and
    // the sequence stays as it was.
    if (!s || !c || c == s || c->parent >= 0) return *this;
    const float at = withLast ? s->lastStart : (seconds < 0 ? s->cursor : seconds);
    system_->adopt(*s, index_, tween, at);
    s->lastStart = at;
    s->cursor = std::max(s->cursor, at + system_->totalDuration(*c));
    s->duration = s->cursor;
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (TweenSystem::Data* s = system_ ? system_->find(*this) : nullptr) {
        // lastStart is not moved, so a join after an interval still goes with the last tween, not
        // with the end of the gap.
        s->cursor += std::max(seconds, 0.0f);
        s->duration = s->cursor;
    }
    return *this;
}

// Takes no time of its own: a tween appended next starts at the same moment.
Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (TweenSystem::Data* s = system_ ? system_->find(*this) : nullptr)
        s->items.push_back({0, 0, s->cursor, std::move(callback), false});
    return *this;
}

Sequence& Sequence::insertCallback(float seconds, std::function<void()> callback) {
    if (TweenSystem::Data* s = system_ ? system_->find(*this) : nullptr) {
        s->items.push_back({0, 0, seconds, std::move(callback), false});
        // A callback beyond the end lengthens the sequence: placed at 3 in one of 1 s, it makes
        // the length 3, and the next append starts there.
        s->cursor = std::max(s->cursor, seconds);
        s->duration = s->cursor;
    }
    return *this;
}

// -- Free makers --------------------------------------------------------------------------

namespace tween {
namespace {
// The free makers take no engine and use the current one, so there has to be a current engine when
// they are called.
TweenSystem& sys() {
    return TweenSystem::of(Engine::current());
}
}  // namespace

Tween move(Object& o, Vec3 end, float s) {
    return sys().move(o, end, s, false);
}
Tween moveX(Object& o, float end, float s) {
    return sys().moveAxis(o, 0, end, s);
}
Tween moveY(Object& o, float end, float s) {
    return sys().moveAxis(o, 1, end, s);
}
Tween localMove(Object& o, Vec3 end, float s) {
    return sys().move(o, end, s, true);
}
Tween scale(Object& o, Vec3 end, float s) {
    return sys().scale(o, end, s);
}
// The single number is used for all three axes.
Tween scale(Object& o, float end, float s) {
    return sys().scale(o, {end, end, end}, s);
}
Tween rotate(Object& o, Vec3 end, float s, RotateMode m) {
    return sys().rotate(o, end, s, m, false);
}
Tween localRotate(Object& o, Vec3 end, float s, RotateMode m) {
    return sys().rotate(o, end, s, m, true);
}
Tween jump(Object& o, Vec3 end, float power, int jumps, float s) {
    return sys().jump(o, end, power, jumps, s);
}
// The callables are taken by value and moved on down into the slot, which owns them from then on.
Tween to(Object* link, std::function<float()> get, std::function<void(float)> set, float end,
         float s) {
    return sys().to(link, std::move(get), std::move(set), end, s);
}
Tween to(Object* link, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float s) {
    return sys().to(link, std::move(get), std::move(set), end, s);
}
Tween to(Object* link, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float s) {
    return sys().to(link, std::move(get), std::move(set), end, s);
}
Tween fade(Object* link, std::function<Color()> get, std::function<void(Color)> set, float end,
           float s) {
    return sys().fade(link, std::move(get), std::move(set), end, s);
}
Sequence sequence(Object* link) {
    return sys().sequence(link);
}
int kill(Object& object, bool complete) {
    return sys().killAll(object, complete);
}

}  // namespace tween
}  // namespace eng
