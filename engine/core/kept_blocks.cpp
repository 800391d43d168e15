#include "engine/core/kept_blocks.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "engine/core/static_reset.h"

namespace eng {
namespace {

constexpr std::size_t STEP = 16;
constexpr std::size_t CLASSES = 1024;  // up to 16 KB: a particle system's buffer
// Fresh blocks are cut from chunks, so that a game whose copies outnumber any it had before
// asks the allocator once for many blocks rather than once per block. The first holds what
// a game scene keeps (its objects, copies and lists); each further chunk is twice the last,
// up to the largest.
constexpr std::size_t FIRST_CHUNK = 1024 * 1024;
constexpr std::size_t LARGEST_CHUNK = 4 * 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool KEPT = false;
#else
constexpr bool KEPT = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

struct Blocks {
    std::array<FreeBlock*, CLASSES> freeLists{};
    std::vector<void*> chunks;
    char* cut = nullptr;  // the unused rest of the last chunk
    std::size_t left = 0;
    std::size_t nextChunk = FIRST_CHUNK;
    std::size_t live = 0;  // blocks handed out and not yet freed

    ~Blocks() { release(); }
    // The chunks go back only when nothing in them is in use: an object that outlives a
    // reset keeps its memory, and the chunks are given back at a later reset.
    void release() {
        if (live != 0) return;
        for (void* chunk : chunks) ::operator delete(chunk);
        chunks.clear();
        freeLists.fill(nullptr);
        cut = nullptr;
        left = 0;
        nextChunk = FIRST_CHUNK;
    }
};
Blocks blocks;

// Class c holds blocks of up to (c + 1) * STEP bytes.
std::size_t classOf(std::size_t size) {
    // 16 bytes give class 0, 17 give 1 and 2048 give 127; zero is handled apart because size - 1
    // would wrap.
    return size == 0 ? 0 : (size - 1) / STEP;
}

void* cutBlock(std::size_t size) {
    if (blocks.left < size) {
        // The rest of the old chunk is too small for this class; it stays unused.
        blocks.cut = static_cast<char*>(::operator new(blocks.nextChunk));
        blocks.chunks.push_back(blocks.cut);
        blocks.left = blocks.nextChunk;
        blocks.nextChunk = std::min(blocks.nextChunk * 2, LARGEST_CHUNK);
    }
    void* block = blocks.cut;
    blocks.cut += size;
    blocks.left -= size;
    return block;
}

void releaseKeptBlocks() {
    blocks.release();
}
ENG_STATIC_RESET(releaseKeptBlocks);

}  // namespace

void* allocateKept(std::size_t size) {
    const std::size_t c = classOf(size);
    if (!KEPT || c >= CLASSES) return ::operator new(size);
    ++blocks.live;
    if (FreeBlock* b = blocks.freeLists[c]) {
        blocks.freeLists[c] = b->next;
        return b;
    }
    return cutBlock((c + 1) * STEP);
}

void freeKept(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = classOf(size);
    if (!KEPT || c >= CLASSES) {
        ::operator delete(block);
        return;
    }
    --blocks.live;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = blocks.freeLists[c];
    blocks.freeLists[c] = b;
}

}  // namespace eng
