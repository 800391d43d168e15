/*
 * Keeps freed blocks in one linked list per size class, threaded through the blocks themselves.
 * Allocation pops the head of its class's list and freeing pushes onto it; oversized blocks bypass
 * the lists both ways.
 */
#include "engine/core/kept_blocks.h"

#include <array>
#include <new>

#include "engine/core/static_reset.h"

namespace eng {
namespace {

constexpr std::size_t STEP = 16;
constexpr std::size_t CLASSES = 128;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool KEPT = false;
#else
constexpr bool KEPT = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, CLASSES> freeLists{};

// Class c holds blocks of up to (c + 1) * STEP bytes.
std::size_t classOf(std::size_t size) {
    // 16 bytes give class 0, 17 give 1 and 2048 give 127; zero is handled apart because size - 1
    // would wrap.
    return size == 0 ? 0 : (size - 1) / STEP;
}

void releaseKeptBlocks() {
    for (FreeBlock*& head : freeLists)
        while (FreeBlock* b = head) {
            head = b->next;
            ::operator delete(b);
        }
}
ENG_STATIC_RESET(releaseKeptBlocks);

}  // namespace

void* allocateKept(std::size_t size) {
    const std::size_t c = classOf(size);
    if (!KEPT || c >= CLASSES) return ::operator new(size);
    if (FreeBlock* b = freeLists[c]) {
        freeLists[c] = b->next;
        return b;
    }
    // Takes the class's full size, so any later request of the class fits: 20 bytes take 32.
    return ::operator new((c + 1) * STEP);
}

// `size` must be in the class the block was allocated for, or a later request could get a block
// too small for it.
void freeKept(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = classOf(size);
    if (!KEPT || c >= CLASSES) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[c];
    freeLists[c] = b;
}

}  // namespace eng
