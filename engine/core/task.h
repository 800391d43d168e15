#pragma once
// Frame-stepped tasks as C++20 coroutines.
//
//   eng::Task Game::countDown() {
//       co_await eng::wait(1.0f);              // seconds of game time
//       co_await eng::nextFrame();
//       co_await eng::endOfFrame();            // after drawing, in this frame
//       co_await eng::until([&] { return ready; });
//       co_await operation;                    // an AsyncOperation
//   }
//   startTask(countDown());                    // runs at once up to the first wait
//
// A task resumes in the frame loop's task phase (after the updates), or for endOfFrame in
// the end-of-frame phase. Every wait lasts at least until a later phase: a wait of 0
// seconds, a condition that already holds or a finished operation resume in the next
// frame. Tasks resume in the order they were started.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/async_operation.h"
#include "engine/core/coroutine.h"
#include "engine/core/kept_blocks.h"

namespace eng {

struct TaskHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no task
    bool valid() const { return generation != 0; }
    bool operator==(const TaskHandle&) const = default;
};

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, Until, Operation, Task };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                          // Seconds: game time to reach
    bool (*predicate)(const void*) = nullptr;  // Until: tested on the awaiter itself
    const void* predicateData = nullptr;
    std::optional<AsyncOperation> operation;  // Operation
    TaskHandle task;                          // Task: the task to outlive
};

class Task {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        // Frames are kept for reuse (kept_blocks.h).
        static void* operator new(std::size_t size) { return allocateKept(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            freeKept(frame, size);
        }

        Task get_return_object() {
            return Task(eng::coroutine_handle<promise_type>::from_promise(*this));
        }
        eng::suspend_always initial_suspend() noexcept { return {}; }
        eng::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = eng::coroutine_handle<promise_type>;

    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
// Stamps the game time a Seconds wait was made at; defined by the scheduler.
double currentGameTime();

struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};

template <class Pred>
struct UntilAwaiter {
    Pred predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept {
        WaitState& w = h.promise().wait;
        w = {};
        w.kind = WaitKind::Until;
        w.predicate = [](const void* self) {
            return static_cast<bool>(static_cast<const UntilAwaiter*>(self)->predicate());
        };
        w.predicateData = this;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter wait(float seconds) {
    WaitState w;
    w.kind = WaitKind::Seconds;
    w.until = detail::currentGameTime() + static_cast<double>(seconds);
    return {std::move(w)};
}
inline detail::WaitAwaiter nextFrame() {
    WaitState w;
    w.kind = WaitKind::NextFrame;
    return {std::move(w)};
}
inline detail::WaitAwaiter endOfFrame() {
    WaitState w;
    w.kind = WaitKind::EndOfFrame;
    return {std::move(w)};
}
template <class Pred>
detail::UntilAwaiter<Pred> until(Pred predicate) {
    return {std::move(predicate)};
}
inline detail::WaitAwaiter waitFor(AsyncOperation op) {
    WaitState w;
    w.kind = WaitKind::Operation;
    w.operation = std::move(op);
    return {std::move(w)};
}
// Waits until another task has ended (finished or stopped).
inline detail::WaitAwaiter waitFor(TaskHandle task) {
    WaitState w;
    w.kind = WaitKind::Task;
    w.task = task;
    return {std::move(w)};
}
inline detail::WaitAwaiter operator co_await(AsyncOperation op) {
    return waitFor(std::move(op));
}

}  // namespace eng
