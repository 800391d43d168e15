#pragma once
// Reads the analytics lines ("analytics.jsonl", engine/platform/analytics.h) into the
// parents' figures, one line at a time, so a year of play is read in one pass with only the
// figures in memory; each line is read as JSON without building a document of it
// (bench/progress_read.cpp: 100,000 lines in well under the 100 ms goal). The lines it knows:
//
//   {"event":"gameOver","entries":{"game":"cap1game2","state":1,"seconds":84.5},"date":"..."}
//   {"event":"videoWatched","entries":{"video":"cap1part1","seconds":40},"date":"..."}
//
// A game's state 1 is a win, any other a loss; a video whose name holds "part" is a lesson,
// the others (game intros) count only as time. A line that is not JSON, or a known event
// without readable entries, is skipped and counted as damaged: a date that is not
// YYYY-MM-DD (alone or before "T" and a time) and seconds below 0 or above a day are
// damage too. Other events are counted as unknown; blank lines are nothing. Lines written
// before "seconds" was recorded count no time, and lines without a date no day.

#include <filesystem>
#include <istream>

#include "src/interface/Parents/ProgressFigures.h"

namespace TavroUtils::Interface::Parents {

ProgressFigures readProgress(std::istream& lines);
// A file that does not exist gives empty figures: nothing was played yet.
ProgressFigures readProgressFile(const std::filesystem::path& file);

}  // namespace TavroUtils::Interface::Parents
