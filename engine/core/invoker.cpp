/*
 * Keeps delayed calls in one list. Scheduling resolves the method name and checks the argument up
 * front; a run collects the indices of due calls, sorts them and makes those still wanted.
 * Cancelling only marks an entry, and the list shrinks solely at the end of a run, so the
 * collected indices stay valid.
 */
#include "engine/core/invoker.h"

#include <algorithm>

#include "engine/core/call_method.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace eng {
namespace {
constexpr double TIME_EPSILON = 1e-6;
}

void Invoker::schedule(Component& owner, std::string_view method, double at,
                       std::optional<double> period, CallArgument argument) {
    const MethodInfo* info = owner.typeInfo() ? owner.typeInfo()->findMethod(method) : nullptr;
    if (!info) {
        log::warning("Trying to Invoke method: " + std::string(owner.typeName()) + "." +
                     std::string(method) + " couldn't be called.");
        return;
    }
    if (!checkArgument(owner, *info, argument)) return;
    Call call;
    call.owner = &owner;
    call.component = &owner;
    call.method = info;
    call.argument = std::move(argument);
    call.at = at;
    call.period = period;
    call.sequence = nextSequence_++;
    call.serial = serial_;
    calls_.push_back(std::move(call));
}

void Invoker::cancel(const Component& owner, std::optional<std::string_view> method) {
    // The owner reference is checked besides the address, since a new component may sit where a
    // destroyed one was.
    for (Call& c : calls_)
        if (c.component == &owner && c.owner && (!method || c.method->name == *method))
            c.cancelled = true;
}

bool Invoker::isScheduled(const Component& owner, std::optional<std::string_view> method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.component == &owner && c.owner &&
               (!method || c.method->name == *method);
    });
}

void Invoker::run(double time) {
    // Calls scheduled or repeated during this run carry its serial and so wait for a later one.
    const std::uint64_t phase = ++serial_;
    due_.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (!c.cancelled && c.owner && c.serial < phase && time + TIME_EPSILON >= c.at)
            due_.push_back(i);
    }
    std::sort(due_.begin(), due_.end(), [this](std::size_t a, std::size_t b) {
        const Call& x = calls_[a];
        const Call& y = calls_[b];
        return x.at != y.at ? x.at < y.at : x.sequence < y.sequence;
    });
    for (std::size_t i : due_) {
        // Indices stay valid: calls scheduled meanwhile are appended, never inserted.
        Call& c = calls_[i];
        // An earlier call in this run may have cancelled this one or destroyed its owner.
        if (c.cancelled || !c.owner) continue;
        // Read before the call: calls the method schedules may reallocate the list.
        Component* target = c.component;
        const MethodInfo* method = c.method;
        CallArgument argument;
        if (c.period) {
            // Counted from the due time, not from now, and made once per run: due at 1.0 with
            // period 0.5, a run at 2.2 calls it once and leaves it due at 1.5.
            c.at += std::max(*c.period, 0.0);
            c.serial = phase;
            argument = c.argument;
        } else {
            // Marked before the call, so the method no longer finds itself scheduled and can
            // schedule itself anew.
            c.cancelled = true;
            argument = std::move(c.argument);
        }
        method->call(target, argument);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace eng
