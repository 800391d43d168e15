#pragma once
// Components carry the behaviour of objects. Their lifecycle, in order:
//
//   awake        once, when the component first finds its object active in the hierarchy
//                (at creation, or at the first activation), whether enabled or not
//   onEnable     each time it becomes enabled and active in the hierarchy
//   start        once, before its first update (deferred while it is disabled)
//   fixedUpdate  every fixed step of 0.02 s of game time, as many as are due per frame
//   update       every frame, once started
//   lateUpdate   every frame, after all updates
//   onDisable    each time it stops being enabled and active
//   onDestroy    once, when it goes (only if it was woken)
//
// A component of an inactive object neither wakes nor updates until the object is
// activated. Tasks, delayed calls and listeners bound to a component end with it.

#include <cstdint>
#include <string_view>

#include "engine/core/kept_blocks.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace eng {

class Object;
class Transform;
class Engine;
class CallArgument;
struct TypeInfo;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    // Components are made and destroyed all through a game: kept for reuse (kept_blocks.h).
    static void* operator new(std::size_t size) { return allocateKept(size); }
    static void operator delete(void* component, std::size_t size) noexcept {
        freeKept(component, size);
    }

    Object& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroying() const { return destroying_; }

    // The registered type, or null for a type that never registered.
    const TypeInfo* typeInfo() const { return type_; }
    std::string_view typeName() const;

    // Frame-stepped tasks: a task runs at once up to its first wait and ends with the
    // component.
    TaskHandle startTask(Task task);
    void stopTask(TaskHandle handle);
    void stopAllTasks();

    // Delayed calls of a registered method by name, with the argument it takes, if any
    // (call_argument.h). A delay of 0 runs later in the same frame (after the updates and
    // tasks), never inside the caller.
    void invoke(std::string_view method, float delaySeconds);
    void invoke(std::string_view method, float delaySeconds, const CallArgument& argument);
    void invokeRepeating(std::string_view method, float delaySeconds, float periodSeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float periodSeconds,
                         const CallArgument& argument);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Object;
    void activate();
    void deactivate();

    friend class Engine;
    friend class ComponentLists;
    friend class SceneBuilder;
    friend class TaskScheduler;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroying_ = false;
    std::uint32_t liveIndex_ = 0;  // slot in the engine's list of live components
    std::uint32_t taskCount_ = 0;  // running tasks it owns: stopping none costs nothing
};

}  // namespace eng
