/*
 * Drives coroutines held in reusable slots. Starting a task fills a slot, appends its index to the
 * order list and runs the task to its first wait; the two phase methods walk that list, resume the
 * tasks whose wait is over and then compact it. Releasing a slot destroys its coroutine at once,
 * but its index is handed to new tasks only after compaction. Generations tell a handle to an
 * ended task from the slot's present one.
 */
#include "engine/core/task_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {
// Game time accumulates frame steps in double precision; a wait is due when reached to
// within a microsecond, so 0.1 s steps resolve a 0.3 s wait on the third frame.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

// Room for a game's usual tasks from the start, so the first ones allocate no lists.
TaskScheduler::TaskScheduler() {
    slots_.reserve(64);
    freeSlots_.reserve(64);
    releasedSlots_.reserve(64);
    order_.reserve(64);
}

TaskScheduler::~TaskScheduler() {
    for (Slot& s : slots_)
        if (s.inUse && s.handle) s.handle.destroy();
}

TaskHandle TaskScheduler::start(Task task, Component* owner, std::uint64_t frame) {
    Task::Handle h = task.release();
    if (!h) return {};
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.handle = h;
    s.owner = owner;
    s.hasOwner = owner != nullptr;
    if (owner) ++owner->taskCount_;
    // Skips 0 on wrap-around, because generation 0 in a handle means no task: 4294967295 is
    // followed by 1.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.inUse = true;
    ++running_;
    s.stopRequested = false;
    s.running = false;
    order_.push_back(index);
    // Taken before the task runs: one that ends without waiting still yields a handle, for which
    // isRunning() is already false.
    TaskHandle handle{index, slots_[index].generation};
    resume(index, frame);
    return handle;
}

void TaskScheduler::resume(std::uint32_t index, std::uint64_t frame) {
    // While this is set, stop() and stopAllOwnedBy() only leave a request, since a coroutine may
    // be destroyed only while it is suspended.
    slots_[index].running = true;
    Task::Handle h = slots_[index].handle;
    h.resume();
    // The slot vector may have grown while the task ran (it may start tasks): index again.
    Slot& s = slots_[index];
    s.running = false;
    // Both stamps hold the wait back to a later phase: waitFrame is tested by ready(), waitSerial
    // by the end-of-frame phase.
    s.waitFrame = frame;
    s.waitSerial = serial_;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            std::string where;
            if (auto* c = static_cast<Component*>(s.owner.get()))
                where = " of " + std::string(c->typeName()) + " on '" + c->object().name() + "'";
            log::error("Task" + where + " ended by an exception: " + e.what());
        } catch (...) {
            log::error("Task ended by an unknown exception");
        }
        release(index);
    } else if (h.done() || s.stopRequested) {
        // A finished coroutine stays suspended at its final point, so its frame must be destroyed
        // here.
        release(index);
    }
}

void TaskScheduler::release(std::uint32_t index) {
    Slot& s = slots_[index];
    if (s.handle) s.handle.destroy();
    s.handle = {};
    // The owner may be destroyed already; then there is no count left to lower.
    if (auto* owner = static_cast<Component*>(s.owner.get())) --owner->taskCount_;
    s.owner.reset();
    s.hasOwner = false;
    s.inUse = false;
    --running_;
    // Reused only after its stale entry has left the order list.
    releasedSlots_.push_back(index);
    needsCompaction_ = true;
}

void TaskScheduler::stop(TaskHandle handle) {
    if (!isRunning(handle)) return;
    Slot& s = slots_[handle.slot];
    if (s.running) {
        s.stopRequested = true;  // ended when it next suspends
    } else {
        release(handle.slot);
    }
}

void TaskScheduler::stopAllOwnedBy(const Component& owner) {
    // The count kept by start() and release() spares a component without tasks the walk over all
    // slots.
    if (owner.taskCount_ == 0) return;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.inUse || s.owner.get() != &owner) continue;
        if (s.running) {
            s.stopRequested = true;
        } else {
            release(i);
        }
    }
}

bool TaskScheduler::isRunning(TaskHandle handle) const {
    return handle.valid() && handle.slot < slots_.size() && slots_[handle.slot].inUse &&
           slots_[handle.slot].generation == handle.generation;
}

bool TaskScheduler::ready(const Slot& s, std::uint64_t frame, double time) const {
    // A wait made in frame 7 is first looked at in frame 8, even if its condition holds at once.
    if (s.waitFrame >= frame) return false;
    const WaitState& w = s.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::Seconds:
            return time + TIME_EPSILON >= w.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return w.predicate(w.predicateData);
        case WaitKind::Operation:
            return w.operation && w.operation->isDone();
        case WaitKind::Task:
            // A handle that is invalid or whose slot has a newer generation also counts as ended,
            // so such a wait is over in the next frame.
            return !isRunning(w.task);
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void TaskScheduler::resumeFramePhase(std::uint64_t frame, double time) {
    frame_ = frame;
    ++serial_;
    // Tasks started during the walk are appended beyond this count; they have already run to their
    // first wait. Indexing stays valid when the list grows.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = order_[i];
        Slot& s = slots_[index];
        if (!s.inUse || s.running) continue;
        // Tested before ready(), so that a condition which uses the destroyed owner is not called.
        if (ownerGone(s)) {
            release(index);
            continue;
        }
        if (!ready(s, frame, time)) continue;
        resume(index, frame);
    }
    compactOrder();
}

void TaskScheduler::resumeEndOfFramePhase() {
    // Waits made during this phase carry the new serial and are left for the next one: if serial_
    // goes from 4 to 5, waits stamped 4 resume and those stamped 5 do not.
    const std::uint64_t phase = ++serial_;
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = order_[i];
        Slot& s = slots_[index];
        if (!s.inUse || s.running || s.waitSerial >= phase) continue;
        if (s.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
        if (ownerGone(s)) {
            release(index);
            continue;
        }
        // Stamped with the frame of the last task phase, so a nextFrame() wait made here is over
        // in the next frame's task phase.
        resume(index, frame_);
    }
    compactOrder();
}

void TaskScheduler::dropOrphans() {
    for (std::uint32_t index : order_) {
        Slot& s = slots_[index];
        if (s.inUse && !s.running && ownerGone(s)) release(index);
    }
    compactOrder();
}

void TaskScheduler::compactOrder() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // Keeps the remaining indices in their order, on which the start-order resuming rests.
    std::erase_if(order_, [this](std::uint32_t index) { return !slots_[index].inUse; });
    freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
    releasedSlots_.clear();
}

}  // namespace eng
