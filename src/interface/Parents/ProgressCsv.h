#pragma once
// The parents' figures as a CSV file: a header, then for each chapter its row (the game
// column empty) followed by a row for each of its games (the lesson columns empty). Minutes
// have one decimal and a point; days are as the figures have them, empty when unknown.

#include <filesystem>
#include <string>

#include "src/interface/Parents/ProgressFigures.h"

namespace TavroUtils::Interface::Parents {

inline constexpr const char* PROGRESS_CSV = "progres.csv";

std::string progressCsv(const ProgressFigures& figures);
// Writes progressCsv into folder/PROGRESS_CSV through a temporary file, so an earlier export
// stays whole until the new one is; returns the file written. Throws std::runtime_error
// naming the file when it cannot be written.
std::filesystem::path writeProgressCsv(const ProgressFigures& figures,
                                       const std::filesystem::path& folder);

}  // namespace TavroUtils::Interface::Parents
