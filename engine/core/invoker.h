#pragma once
// Delayed and repeating calls of registered methods by name, with the method's argument.
// Calls that are due run in the order of their due time, then of their scheduling; a call
// made with a delay of 0 runs in the next delayed-call phase, which is later in the same
// frame unless it was scheduled from inside that phase. A call whose argument does not
// fit its method is refused when it is scheduled.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/call_argument.h"
#include "engine/core/ref.h"

namespace eng {

class Component;
struct MethodInfo;

class Invoker {
public:
    // Room for a game's usual delayed calls from the start.
    Invoker() {
        calls_.reserve(32);
        due_.reserve(32);
    }
    void schedule(Component& owner, std::string_view method, double at,
                  std::optional<double> period, CallArgument argument = {});
    void cancel(const Component& owner, std::optional<std::string_view> method);
    bool isScheduled(const Component& owner, std::optional<std::string_view> method) const;
    void run(double time);
    std::size_t count() const { return calls_.size(); }

private:
    struct Call {
        Ref<Tracked> owner;
        Component* component = nullptr;
        const MethodInfo* method = nullptr;
        CallArgument argument;
        double at = 0;
        std::optional<double> period;
        std::uint64_t sequence = 0;
        std::uint64_t serial = 0;
        bool cancelled = false;
    };

    std::vector<Call> calls_;
    std::vector<std::size_t> due_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace eng
