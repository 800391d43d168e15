/*
 * Holds tween state in pooled slots, which Tween handles are resolved to through find(). A slot is
 * named by its index together with a generation, and alive() accepts the pair only while the slot
 * is in use and the generations match. One Data record serves plain values, object transforms and
 * timelines alike, with its kind telling them apart. A timeline refers to its child tweens by the
 * same index and generation pair.
 */
#pragma once
// The pool of tweens and their frame step (the engine's tween phase).

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/tween/tween.h"

namespace eng {

class Engine;
class Object;

class TweenSystem : public System {
public:
    // The engine's tween system, added on first use.
    static TweenSystem& of(Engine& engine);

    explicit TweenSystem(Engine& engine);
    void tweens(Engine&) override;

    std::size_t activeCount() const { return active_; }
    int killAll(const Object& object, bool complete);

    // The makers behind eng::tween::...
    Tween move(Object& object, Vec3 end, float seconds, bool local);
    Tween moveAxis(Object& object, int axis, float end, float seconds);
    Tween scale(Object& object, Vec3 end, float seconds);
    Tween rotate(Object& object, Vec3 end, float seconds, RotateMode mode, bool local);
    Tween jump(Object& object, Vec3 end, float power, int jumps, float seconds);
    Tween to(Object* link, std::function<float()> get, std::function<void(float)> set, float end,
             float seconds);
    Tween to(Object* link, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float seconds);
    Tween to(Object* link, std::function<Color()> get, std::function<void(Color)> set, Color end,
             float seconds);
    Tween fade(Object* link, std::function<Color()> get, std::function<void(Color)> set, float end,
               float seconds);
    Sequence sequence(Object* link);

private:
    friend class Tween;
    friend class Sequence;

    enum class Kind : std::uint8_t {
        Position,
        PositionX,
        PositionY,
        LocalPosition,
        LocalScale,
        Rotation,
        LocalRotation,
        Jump,
        Float,
        Vector,
        Colour,
        Alpha,
        Timeline,
    };

    // Room for the widest value tweened here, a Color's r, g, b and a; a float or a Vec3 needs
    // fewer.
    struct Value {
        float v[4] = {0, 0, 0, 0};
    };

    struct Item {
        std::uint32_t index = 0, generation = 0;  // a tween, or none for a callback
        float at = 0;
        std::function<void()> callback;
        bool fired = false;
    };

    struct Data {
        std::uint32_t generation = 0;
        bool inUse = false;
        Kind kind = Kind::Float;
        Ref<Object> target;
        // Separates a tween made without an object from one whose target has since become empty.
        // The target tests empty in both cases, but linkGone() reports only the second.
        bool linked = false;
        Value start, end, change;
        bool relative = false;
        bool started = false;
        bool playing = true;
        bool completeFired = false;
        RotateMode rotateMode = RotateMode::Fast;
        float jumpPower = 0;
        int jumps = 1;
        float duration = 0, delay = 0, delayLeft = 0, position = 0;
        Ease ease = DEFAULT_EASE;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        int completedLoops = 0;
        std::uint64_t createdFrame = 0;
        // Signed and wider than the 32-bit slot index, so -1 can stand for no parent without
        // taking a valid index away.
        std::int64_t parent = -1;  // the sequence playing it
        std::function<void()> onComplete, onStepComplete;
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<Vec3()> getVector;
        std::function<void(Vec3)> setVector;
        std::function<Color()> getColour;
        std::function<void(Color)> setColour;
        std::vector<Item> items;  // a timeline's parts
        float cursor = 0, lastStart = 0;
    };

    Tween make(Kind kind, Object* link, float seconds);
    Data* find(const Tween& handle);
    const Data* find(const Tween& handle) const;
    // Checks neither range, use nor generation, so the index must already be known to be good.
    Data& at(std::uint32_t index) { return pool_[index]; }
    // The range test comes first so that a bad index never reaches pool_. The generation test
    // turns away old references to a reused slot: one holding generation 3 fails once the slot is
    // at 4.
    bool alive(std::uint32_t index, std::uint32_t generation) const {
        return index < pool_.size() && pool_[index].inUse && pool_[index].generation == generation;
    }

    void advance(std::uint32_t index, float dt);
    void startIfNeeded(Data& d);
    void apply(Data& d, float loopPosition);
    void goTo(std::uint32_t index, float seconds);
    void finish(std::uint32_t index, bool callbacks);
    void release(std::uint32_t index);
    void adopt(Data& sequence, std::uint32_t sequenceIndex, const Tween& child, float at);
    float totalDuration(const Data& d) const;
    bool linkGone(const Data& d) const { return d.linked && !d.target; }

    Engine& engine_;
    // Adding at either end of a deque leaves references to its elements valid, so a Data& held
    // across a callback survives new tweens; a vector could move its elements.
    std::deque<Data> pool_;  // a deque: callbacks may add tweens while one runs
    std::vector<std::uint32_t> free_, released_;
    std::size_t active_ = 0;
    bool stepping_ = false;
};

}  // namespace eng
