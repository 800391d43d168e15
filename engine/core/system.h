#pragma once
// Engine parts that are not components (physics, input, tweens, rendering) plug into the
// frame loop as systems. Each hook runs at its place in the frame (see engine.h).

namespace eng {

class Engine;

class System {
public:
    virtual ~System() = default;
    virtual void input(Engine&) {}
    // After the fixedUpdate of every component, once per fixed step.
    virtual void fixedStep(Engine&) {}
    virtual void tweens(Engine&) {}
    virtual void animation(Engine&) {}
    virtual void render(Engine&) {}
    // Before a scene is replaced, once its objects have been destroyed.
    virtual void sceneUnloaded(Engine&) {}
};

}  // namespace eng
