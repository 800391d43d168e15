#pragma once
// Runs the engine's frame-stepped tasks. Tasks resume in the order they were started;
// a task is stopped by its handle, with all tasks of its owner, or when its owner goes.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace eng {

class Component;

class TaskScheduler {
public:
    TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Runs the task at once up to its first wait. `owner` may be null for engine tasks.
    TaskHandle start(Task task, Component* owner, std::uint64_t frame);
    void stop(TaskHandle handle);
    void stopAllOwnedBy(const Component& owner);
    bool isRunning(TaskHandle handle) const;
    std::size_t count() const { return running_; }

    // The task phase: resumes time, frame, condition and operation waits made before
    // this frame.
    void resumeFramePhase(std::uint64_t frame, double time);
    // The end-of-frame phase: resumes endOfFrame waits made before this phase began.
    void resumeEndOfFramePhase();
    // Ends the tasks whose owner has been destroyed.
    void dropOrphans();

private:
    struct Slot {
        Task::Handle handle;
        Ref<Tracked> owner;
        bool hasOwner = false;
        std::uint32_t generation = 0;
        std::uint64_t waitFrame = 0;
        std::uint64_t waitSerial = 0;
        bool running = false;
        bool stopRequested = false;
        bool inUse = false;
    };

    void resume(std::uint32_t index, std::uint64_t frame);
    void release(std::uint32_t index);
    bool ready(const Slot& s, std::uint64_t frame, double time) const;
    void compactOrder();
    bool ownerGone(const Slot& s) const { return s.hasOwner && !s.owner; }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> releasedSlots_;
    std::vector<std::uint32_t> order_;  // slots in start order; stale entries compacted
    std::uint64_t serial_ = 1;
    std::uint64_t frame_ = 0;
    bool needsCompaction_ = false;
    std::size_t running_ = 0;
};

}  // namespace eng
