#pragma once
// What runs in real time beside the game holds the wall clock while it does: a video
// playing or opening (libmpv decodes at the clip's own speed), a web transfer in flight
// (the network, and any time-out waited on it, run in real time). A headless frame loop
// makes frames as fast as it can only while nothing holds it (frame_loop.h), so game time
// never runs ahead of them.
//
//   WallClockHold hold;      // held from here...
//   ...                      // ...to the end of the scope
//
// Holds are counted for the whole process, from any thread: transfers run on threads of
// their own that may outlive an engine. The count is of live holds, right by construction,
// so it has nothing to reset.

namespace eng {

class WallClockHold {
public:
    WallClockHold();
    ~WallClockHold();
    WallClockHold(const WallClockHold&) = delete;
    WallClockHold& operator=(const WallClockHold&) = delete;
};

// Whether any hold is alive now.
bool wallClockHeld();

}  // namespace eng
