#pragma once
// Memory for the coroutine frames of tasks (task.h). A finished task's frame is kept in a
// free list of its size class (64-byte steps, up to 2 KB) and handed to the next task of
// that class, so a running game that starts the same kinds of tasks again allocates
// nothing. Larger frames, and every frame under AddressSanitizer (so that a use after a
// task's end is caught), come from the allocator directly. Main thread only, as tasks are.

#include <cstddef>

namespace eng::detail {

void* allocateTaskFrame(std::size_t size);
void freeTaskFrame(void* frame, std::size_t size) noexcept;

}  // namespace eng::detail
