/*
 * Replaces the global operators new and delete with versions over malloc and free that count each
 * request and can log the stack behind it. The forms of new go through one of two helpers, plain
 * or aligned, which add to the shared counter, offer the stack to the tracer and then allocate.
 * Tracing needs both the switch and the environment variable, and the file is opened at the first
 * traced allocation.
 */
#include "bench/alloc_count.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Relaxed: only the total matters, and the benchmark library may run helper threads.
std::atomic<std::uint64_t> allocations{0};

std::atomic<bool> tracing{false};
// Set while this thread writes a stack, so an allocation made by the tracing itself is counted but
// not traced, instead of recursing without end.
thread_local bool inTrace = false;
FILE* traceFile = nullptr;

// Writes the caller's stack, raw, to the trace file; backtrace_symbols_fd allocates nothing.
void traceStack() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    if (!traceFile) {
        const char* path = std::getenv("TAVRO_ALLOC_STACKS");
        traceFile = path ? std::fopen(path, "w") : nullptr;
    }
    if (traceFile) {
        // Deeper stacks are cut to their 32 innermost frames.
        void* frames[32];
        const int n = backtrace(frames, 32);
        // backtrace_symbols_fd writes straight to the descriptor, past the stdio buffer. Without
        // the flush, separators and frame marks still in the buffer would land after stacks that
        // they should precede.
        std::fflush(traceFile);
        backtrace_symbols_fd(frames, n, fileno(traceFile));
        std::fputs("--\n", traceFile);
    }
    inTrace = false;
}

// Counts before allocating, so failed requests count too. Zero bytes become one because malloc(0)
// may return null, which the throwing forms would take for lack of memory.
void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    traceStack();
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    traceStack();
    // With an alignment of 64, a request for 100 bytes becomes (100 + 63) / 64 * 64 = 128.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

// Used by the throwing forms only; the nothrow forms pass the null on to their caller.
void* orThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace bench {
std::uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void traceAllocations(bool on) {
    tracing.store(on && std::getenv("TAVRO_ALLOC_STACKS"), std::memory_order_relaxed);
}

void endTracedFrame(const char* mark) {
    // Goes through the stdio buffer, which the next traced stack flushes first, so marks and
    // stacks keep their order. Nothing is written until a traced allocation has opened the file.
    if (traceFile) std::fprintf(traceFile, "== %s\n", mark);
}
}  // namespace bench

void* operator new(std::size_t size) {
    return orThrow(allocate(size));
}
void* operator new[](std::size_t size) {
    return orThrow(allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return orThrow(allocateAligned(size, align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return orThrow(allocateAligned(size, align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocateAligned(size, align);
}

// Memory from malloc and aligned_alloc alike is released by free, so the delete forms can ignore
// size and alignment. A new form added here must keep to allocators that free accepts.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
