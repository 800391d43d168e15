/*
 * Formats the figures as text in memory, then puts them on disk in two steps: a complete write to
 * a temporary file, and a rename over the final name. A failure in either step removes the
 * temporary file and is thrown with its cause.
 */
#include "src/interface/Parents/ProgressCsv.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace TavroUtils::Interface::Parents {

namespace {

// Rounds to one decimal: 90 seconds give "1.5".
std::string minutes(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds / 60);
    return text;
}

}  // namespace

std::string progressCsv(const ProgressFigures& figures) {
    std::string out = "capitol,joc,lectii,vizionari,jucate,castigate,pierdute,minute,ultima_zi\n";
    for (const ChapterFigures& c : figures.chapters) {
        const std::string chapter = std::to_string(c.chapter);
        // Both kinds of row must have the header's nine columns. The doubled comma here skips joc;
        // the three commas in the game rows skip lectii and vizionari.
        out += chapter + ",," + std::to_string(c.lessons.size()) + "," +
               std::to_string(c.lessonViews) + "," + std::to_string(c.played) + "," +
               std::to_string(c.won) + "," + std::to_string(c.lost) + "," + minutes(c.seconds) +
               "," + c.lastDay + "\n";
        for (const GameFigures& g : c.games)
            out += chapter + "," + g.game + ",,," + std::to_string(g.played) + "," +
                   std::to_string(g.won) + "," + std::to_string(g.lost) + "," + minutes(g.seconds) +
                   "," + g.lastDay + "\n";
    }
    return out;
}

std::filesystem::path writeProgressCsv(const ProgressFigures& figures,
                                       const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / PROGRESS_CSV;
    const std::filesystem::path temporary = folder / (std::string(PROGRESS_CSV) + ".tmp");
    const std::string text = progressCsv(figures);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing writes out what is still buffered, so the check below also catches a disk that
        // fills up at the very end.
        out.close();
        if (!out) {
            // Read before the removal, which can change errno.
            const std::string why = std::strerror(errno);
            std::error_code ignored;
            // A failed removal is ignored so that the write error is the one reported.
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("Cannot write " + file.string() + ": " + why);
        }
    }
    std::error_code ec;
    // The temporary file is in the same folder, so the rename stays within one directory and
    // replaces an earlier export.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("Cannot write " + file.string() + ": " + ec.message());
    }
    return file;
}

}  // namespace TavroUtils::Interface::Parents
