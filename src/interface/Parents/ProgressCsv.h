#pragma once
// The parents' figures as a CSV file (RFC 4180: fields with a comma, a quote or a line break
// are quoted, quotes doubled, lines end with CR LF): a header, then for each chapter of the
// book its row (the game columns empty) followed by a row for each of its games (the lesson
// columns empty), the same rows and figures as the parents' page (BookProgress.h). Minutes
// have one decimal and a point; days are YYYY-MM-DD, empty when unknown; "din" is the
// chapter's lessons, empty when its playlist is not known.

#include <filesystem>
#include <string>
#include <vector>

#include "src/interface/Parents/BookProgress.h"

namespace TavroUtils::Interface::Parents {

inline constexpr const char* PROGRESS_CSV = "progres.csv";

std::string progressCsv(const std::vector<ChapterProgress>& rows);
// Writes progressCsv into folder/PROGRESS_CSV through a temporary file, so an earlier export
// stays whole until the new one is; returns the file written. Throws std::runtime_error
// naming the file when it cannot be written.
std::filesystem::path writeProgressCsv(const std::vector<ChapterProgress>& rows,
                                       const std::filesystem::path& folder);

}  // namespace TavroUtils::Interface::Parents
