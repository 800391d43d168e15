#pragma once
// The one reader of the pointer. At the input phase of each frame, after the input state,
// it hands the frame's pointer events to the layers over the world (the UI), then hit-tests
// the world once and tells the topmost listening collider what happened.
//
// - A layer that covers the pointer (a UI graphic that takes rays) takes the pointer: the
//   world sees nothing under it that frame, so a tap on a dialog's button never reaches a
//   game piece under the dialog.
// - World listeners are components implementing PointerListener2D on an object with a
//   collider. The topmost has the highest rank (setWorldRank; by default all rank alike),
//   the later hit winning a tie; only listening colliders compete.
// - They hear enter and exit as the pointer comes over them and leaves, press on the one
//   under the pointer, drag every frame the pointer stays down, and release to the one
//   pressed, wherever the pointer is then. `worldPointer` tells the same frame, with the
//   same hit, to whoever keeps its own rules (the book's pointer processor), while the
//   screen is touched.
// - While the input is blocked (Input::block) the world hears nothing but the release and
//   exit that close what it was told before; a block's spared objects (Input::blockAllBut)
//   go on hearing all, unless a held piece lies over them.
// - A listener that throws is logged under its object's path; the frame goes on.

#include <compare>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/platform/input_event.h"

namespace eng {

class Collider2D;
class Object;
struct TypeInfo;

// A layer drawn over the world that takes pointer events of its own (the UI).
class PointerLayer {
public:
    virtual ~PointerLayer() = default;
    // Whether the layer has something under this screen point that takes the pointer.
    virtual bool coversPointer(Vec2 screen) const = 0;
    virtual void pointerEvent(const InputEvent& event) = 0;
};

// How high a listening collider lies for the pointer: compared tier first, then layer,
// then order; the higher wins.
struct PointerRank {
    int tier = 0;
    int layer = 0;
    int order = 0;
    auto operator<=>(const PointerRank&) const = default;
};

// What the world saw in one frame, with the frame's single hit.
struct WorldPointerFrame {
    Collider2D* hit = nullptr;  // the topmost listening collider, null when none or covered
    Vec2 worldPoint;
    bool down = false;  // the primary button went down this frame
    bool up = false;    // ... went up
    bool held = false;  // ... is held
};

// Tracked, so layers can tell whether it is still there.
class PointerRouter : public System, public Tracked {
public:
    // Room for the kinds of component a scene has, so that the first taps allocate nothing.
    PointerRouter() {
        listeningTypes_.reserve(64);
        hits_.reserve(64);
    }
    // The rank of a listening collider, asked once per hit.
    using WorldRank = std::function<PointerRank(const Collider2D&)>;

    // The engine's router, added with its input state on first use.
    static PointerRouter& of(Engine& engine);

    void input(Engine& engine) override;

    void addLayer(PointerLayer& layer);
    void removeLayer(PointerLayer& layer);
    // Null restores the default.
    void setWorldRank(WorldRank rank) { rank_ = std::move(rank); }

    Event<void(const WorldPointerFrame&)> worldPointer;

    // The collider the pointer is over now, or null.
    Collider2D* over() const { return over_.get(); }

private:
    bool layerCovers(Vec2 screen) const;
    void routeToLayers(Engine& engine);
    Collider2D* worldHit(Engine& engine, Vec2 world, Vec2 screen);
    bool listens(const Object& object);

    std::vector<PointerLayer*> layers_;
    bool coveredThisFrame_ = false;  // a press or release of this frame was on a layer

    WorldRank rank_;
    // Whether a component type listens, found once per type: a crowded point asks it of
    // every component under the pointer.
    std::vector<std::pair<const TypeInfo*, bool>> listeningTypes_;
    Ref<Collider2D> over_;
    Ref<Collider2D> pressed_;
    std::vector<Collider2D*> hits_;
};

}  // namespace eng
