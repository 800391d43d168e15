/*
 * Moves a component between dormant and live, and forwards its tasks and delayed calls to the
 * engine it reaches through its object. activate and deactivate are the two transitions and
 * setEnabled picks one of them; live_ guards both, so repeating a transition does nothing.
 * Becoming live enters the component in the engine's lists, which later run its start and updates.
 * Apart from setEnabled, typeName and the destructor, these methods expect object_ to be set
 * already.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

Component::~Component() {
    markDead();
}

Transform& Component::transform() const {
    return object_->transform();
}

Engine& Component::engine() const {
    return object_->engine();
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : "Component";
}

void Component::activate() {
    if (destroying_) return;
    if (!awoken_) {
        // Set before the call, so an awake() that leads back here does not wake the component
        // twice.
        awoken_ = true;
        awake();
    }
    // Tested after awake(), which may have disabled the component, marked it as ending or already
    // made it live.
    if (!enabled_ || live_ || !object_->activeInHierarchy() || destroying_) return;
    live_ = true;
    engine().componentLists().add(*this);
    onEnable();
    // onEnable() may have disabled the component again; the next activation then queues the start.
    if (!started_ && live_) engine().componentLists().queueStart(*this);
}

void Component::deactivate() {
    if (!live_) return;
    live_ = false;
    engine().componentLists().remove(*this);
    onDisable();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; activate() reads it later.
    if (!object_ || !object_->activeInHierarchy()) return;
    if (enabled) {
        activate();
    } else {
        deactivate();
    }
}

TaskHandle Component::startTask(Task task) {
    // Only the object has to be active: a disabled component can still start tasks.
    if (!object_->activeInHierarchy()) {
        log::warning("Task not started: object '" + object_->name() + "' is inactive");
        return {};
    }
    Engine& e = engine();
    return e.tasks().start(std::move(task), this, e.time().frameCount);
}

void Component::stopTask(TaskHandle handle) {
    engine().tasks().stop(handle);
}

void Component::stopAllTasks() {
    engine().tasks().stopAllOwnedBy(*this);
}

void Component::invoke(std::string_view method, float delaySeconds) {
    Engine& e = engine();
    // The due time is absolute game time: at 2.0 s with a delay of 0.5 the call is due at 2.5. No
    // period means it runs once.
    e.invoker().schedule(*this, method, e.time().now() + delaySeconds, std::nullopt);
}

void Component::invoke(std::string_view method, float delaySeconds, const CallArgument& argument) {
    Engine& e = engine();
    e.invoker().schedule(*this, method, e.time().now() + delaySeconds, std::nullopt, argument);
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float periodSeconds) {
    Engine& e = engine();
    e.invoker().schedule(*this, method, e.time().now() + delaySeconds, periodSeconds);
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float periodSeconds,
                                const CallArgument& argument) {
    Engine& e = engine();
    e.invoker().schedule(*this, method, e.time().now() + delaySeconds, periodSeconds, argument);
}

void Component::cancelInvoke() {
    engine().invoker().cancel(*this, std::nullopt);
}

void Component::cancelInvoke(std::string_view method) {
    engine().invoker().cancel(*this, method);
}

bool Component::isInvoking(std::string_view method) const {
    return engine().invoker().isScheduled(*this, method);
}

bool Component::isInvoking() const {
    return engine().invoker().isScheduled(*this, std::nullopt);
}

}  // namespace eng
