/*
 * Recycles memory blocks through one free list per size class: freeing pushes a block on its list,
 * and allocating pops one or falls back to the global allocator.
 */
#include "engine/core/task_frames.h"

#include <array>
#include <new>

#include "engine/core/static_reset.h"

namespace eng::detail {
namespace {

constexpr std::size_t STEP = 64;
constexpr std::size_t CLASSES = 32;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

// The link lies in the free block's own first bytes, so the lists need no memory of their own.
struct FreeFrame {
    FreeFrame* next;
};
std::array<FreeFrame*, CLASSES> freeLists{};

// Class c holds frames of up to (c + 1) * STEP bytes.
std::size_t classOf(std::size_t size) {
    // Sizes 1 to 64 give class 0, 65 gives 1 and 2048 gives 31, the last one pooled.
    return size == 0 ? 0 : (size - 1) / STEP;
}

void releaseKeptFrames() {
    for (FreeFrame*& head : freeLists)
        while (FreeFrame* f = head) {
            head = f->next;
            ::operator delete(f);
        }
}
ENG_STATIC_RESET(releaseKeptFrames);

}  // namespace

void* allocateTaskFrame(std::size_t size) {
    const std::size_t c = classOf(size);
    if (!POOLED || c >= CLASSES) return ::operator new(size);
    if (FreeFrame* f = freeLists[c]) {
        freeLists[c] = f->next;
        return f;
    }
    // Takes the whole class size, since the block may later serve a larger frame of its class: 100
    // bytes take 128.
    return ::operator new((c + 1) * STEP);
}

void freeTaskFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (!POOLED || c >= CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeLists[c];
    freeLists[c] = f;
}

}  // namespace eng::detail
