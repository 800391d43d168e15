// libFuzzer target over the parents' page reading analytics lines from arbitrary bytes.
// Besides crashes and sanitizer reports it checks, line by line against the JSON library,
// that:
// - a line the library reads as an object is read too: without a text "event" it is
//   damaged, with another event than the page's it is unknown, and with one of the page's it
//   is not unknown (the library also refuses text that is not UTF-8, which the page reads
//   through, so the other way round is not checked);
// - a line the library reads as anything but an object is damaged;
// - every line is counted once, and no game is both won and lost.
// Lines with a zero byte are left out of the comparison (see checkLine).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "src/interface/Parents/ProgressReader.h"

using TavroUtils::Interface::Parents::ProgressFigures;
using TavroUtils::Interface::Parents::readProgress;

namespace {

ProgressFigures readLine(const std::string& line) {
    std::istringstream in(line);
    return readProgress(in);
}

void checkLine(const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) return;
    const ProgressFigures f = readLine(line);
    if (f.linesRead != 1 || f.damagedLines + f.unknownEvents > 1) std::abort();
    // The library ends its text at a zero byte; the page counts a line with one damaged, as
    // the zeros a file holds after a write cut short by a power loss.
    if (line.find('\0') != std::string::npos) return;
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded()) return;
    if (!json.is_object()) {
        if (f.damagedLines != 1) std::abort();
        return;
    }
    const auto event = json.find("event");
    if (event == json.end() || !event->is_string()) {
        if (f.damagedLines != 1) std::abort();
        return;
    }
    const bool known = *event == "gameOver" || *event == "videoWatched";
    if (known == (f.unknownEvents == 1)) std::abort();
    for (const auto& c : f.chapters) {
        if (c.won + c.lost != c.played || c.played > 1) std::abort();
        for (const auto& g : c.games)
            if (g.won + g.lost != g.played) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        checkLine(line);
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++count;
    }
    if (readLine(text).linesRead != count) std::abort();
    return 0;
}
