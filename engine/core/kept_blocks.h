#pragma once
// Memory kept for reuse. What a running game makes and destroys again and again (objects,
// components, their lists, life blocks, task frames) takes its memory from here: a freed
// block of up to 16 KB goes into the free list of its size class (16-byte steps) and is
// handed to the next request of that class, so once a game has run a while its copies,
// effects and tasks allocate nothing. New blocks are cut from chunks of 1 MB and more,
// so even a game that makes more than ever before rarely asks the allocator. Larger blocks,
// and every block under AddressSanitizer (so that a use after free is still caught), come
// from the allocator directly. Main thread only, as the objects are. The chunks are given
// back when the engine's statics are reset and no block is in use.
//
//   struct Thing { static void* operator new(std::size_t n) { return allocateKept(n); } ... };
//   KeptVector<Object*> list;

#include <cstddef>
#include <vector>

namespace eng {

void* allocateKept(std::size_t size);
void freeKept(void* block, std::size_t size) noexcept;

// A standard allocator on the kept blocks.
template <class T>
struct KeptAllocator {
    using value_type = T;
    KeptAllocator() = default;
    template <class U>
    KeptAllocator(const KeptAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateKept(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freeKept(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const KeptAllocator<U>&) const noexcept {
        return true;
    }
};

// A list whose storage comes and goes with the objects that own it: the fields of copied
// components, the lists they fill when they wake.
template <class T>
using KeptVector = std::vector<T, KeptAllocator<T>>;

}  // namespace eng
