/*
 * Turns the page's rows into CSV text and puts it in place as a whole file. progressCsv builds
 * everything in memory, passing each row through addRow, which quotes fields where needed.
 * writeProgressCsv writes that text to a temporary file and renames it over the previous export
 * only once the write has succeeded.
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

// Seconds become minutes with one decimal: 90 gives "1.5".
std::string minutes(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds / 60);
    return text;
}

// A field as RFC 4180 has it: quoted, with its quotes doubled, when it holds a comma, a
// quote or a line break.
std::string field(const std::string& text) {
    // Plain text passes unchanged, while say "hi" becomes "say ""hi""".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string number(int value) {
    return std::to_string(value);
}

void addRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += field(fields[i]);
    }
    out += "\r\n";
}

}  // namespace

std::string progressCsv(const std::vector<ChapterProgress>& rows) {
    std::string out;
    addRow(out, {"capitol", "joc", "nume", "lectii", "din", "vizionari", "jucate", "castigate",
                 "pierdute", "minute", "ultima_zi"});
    for (const ChapterProgress& c : rows) {
        const std::string chapter = number(c.chapter);
        // Chapter and game rows must keep the header's 11 fields in the same order; empty strings
        // hold the places that do not apply.
        addRow(out,
               {chapter, "", c.name, number(c.lessons), c.lessonsOf > 0 ? number(c.lessonsOf) : "",
                number(c.lessonViews), number(c.played), number(c.won), number(c.lost),
                minutes(c.seconds), c.lastDay});
        for (const GameProgress& g : c.games)
            addRow(out, {chapter, g.game, g.title, "", "", "", number(g.played), number(g.won),
                         number(g.lost), minutes(g.seconds), g.lastDay});
    }
    return out;
}

std::filesystem::path writeProgressCsv(const std::vector<ChapterProgress>& rows,
                                       const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / PROGRESS_CSV;
    const std::filesystem::path temporary = folder / (std::string(PROGRESS_CSV) + ".tmp");
    const std::string text = progressCsv(rows);
    {
        // Binary mode keeps the CR LF line ends as written; text mode on Windows would add a
        // second CR.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so an error such as a full disk shows in the stream state
        // before the check.
        out.close();
        if (!out) {
            // The reason is taken before the removal, which may change errno.
            const std::string why = std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("Cannot write " + file.string() + ": " + why);
        }
    }
    std::error_code ec;
    // The temporary file is in the same folder, so the rename does not have to cross file systems.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("Cannot write " + file.string() + ": " + ec.message());
    }
    return file;
}

}  // namespace TavroUtils::Interface::Parents
