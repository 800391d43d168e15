#pragma once
// Counts the calls of the global operator new in a benchmark program, so a benchmark can
// report how many allocations its loop made. Linking alloc_count.cpp replaces the global
// operators new and delete of the whole program.

#include <cstdint>

namespace bench {

// Calls of any form of operator new since the program started.
std::uint64_t allocationCount();

// While on, and when TAVRO_ALLOC_STACKS names a file, every allocation writes its stack
// there (addresses with module offsets, for addr2line), to find what allocates.
void traceAllocations(bool on);

// Closes the stacks traced since the last call as one frame's, with a line "== MARK", so
// that kinds of frames (counted or dropped, plain or making objects) can be told apart.
void endTracedFrame(const char* mark);

}  // namespace bench
