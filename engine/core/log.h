#pragma once
// The engine's log: three levels, any number of sinks. The default sink prints one line
// per message to standard output, prefixed by its level; tests add a LogCapture.
// Any thread may write (the downloader's worker does): each message is written whole,
// under one lock.

#include <charconv>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

namespace detail {
// This thread's buffer for composed lines; it keeps its room from line to line.
std::string& lineBuffer();
inline void append(std::string& out, std::string_view text) {
    out.append(text);
}
template <std::integral N>
requires(!std::same_as<N, bool> && !std::same_as<N, char>) void append(std::string& out, N n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}
}  // namespace detail

// A line made of pieces, text and whole numbers ("targetNumber: ", 42), composed in a
// buffer that keeps its room: lines written on taps then allocate nothing.
template <class... Parts>
requires(sizeof...(Parts) > 1) void info(const Parts&... parts) {
    std::string& line = detail::lineBuffer();
    line.clear();
    (detail::append(line, parts), ...);
    write(LogLevel::Info, line);
}

// Turns the standard-output sink on or off (on by default).
void setPrintToStdout(bool on);
}  // namespace log

// Records every message while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Read on the main thread while no other thread writes; the queries below may be
    // asked at any time.
    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level, std::string_view text) const;
    // Texts of the given level, in order.
    std::vector<std::string> texts(LogLevel level) const;
    void clear();

private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
};

}  // namespace eng
