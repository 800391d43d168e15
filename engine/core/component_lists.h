#pragma once
// The live components (enabled, awake, on an active object) in the order they became
// live, and the components waiting for their start(). Updating walks a flat array; a
// component leaving the list leaves a hole that is closed after the walk.

#include <cstddef>
#include <vector>

#include "engine/core/kept_blocks.h"
#include "engine/core/ref.h"

namespace eng {

class Component;

class ComponentLists {
public:
    void add(Component& c);
    void remove(Component& c);
    void queueStart(Component& c);

    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();

    std::size_t liveCount() const { return live_.size() - holes_; }

private:
    template <class F>
    void each(F&& call);
    void compact();

    KeptVector<Component*> live_;
    std::size_t holes_ = 0;
    int walking_ = 0;
    KeptVector<Ref<Component>> starts_;
    KeptVector<Ref<Component>> startsRunning_;
};

}  // namespace eng
