/*
 * Sends each message to standard output, if that is on, and to every registered capture. Captures
 * add their own address to the shared state when built and take it out when destroyed. One mutex
 * guards the switch, the list of captures and the changes to their entries, so a message reaches
 * all sinks before the next one starts.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex lock;
    bool printToStdout = true;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    // Built on first use, so logging works even while other statics are being constructed.
    static LogState s;
    return s;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "INFO";
}

namespace log {

void write(LogLevel level, std::string_view text) {
    LogState& s = state();
    const std::lock_guard guard(s.lock);
    if (s.printToStdout) {
        std::string_view name = logLevelName(level);
        // A string_view need not end in a null character, so the lengths are passed as precisions.
        std::fprintf(stdout, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }
    for (LogCapture* capture : s.captures) capture->entries_.push_back({level, std::string(text)});
}

std::string& detail::lineBuffer() {
    // One buffer per thread lets lines be composed without the lock; the thread's next composed
    // line overwrites it.
    thread_local std::string line;
    return line;
}

void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}
void setPrintToStdout(bool on) {
    const std::lock_guard guard(state().lock);
    state().printToStdout = on;
}

}  // namespace log

LogCapture::LogCapture() {
    const std::lock_guard guard(state().lock);
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Taking the lock waits out a write in progress, which may be appending to this capture.
    const std::lock_guard guard(state().lock);
    std::erase(state().captures, this);
}

void LogCapture::clear() {
    const std::lock_guard guard(state().lock);
    entries_.clear();
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    // Must not hold the lock here: count() takes it, and the mutex is not recursive.
    return count(level, text) > 0;
}

int LogCapture::count(LogLevel level, std::string_view text) const {
    const std::lock_guard guard(state().lock);
    // The whole text has to match, not a part of it.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text == text;
    }));
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    const std::lock_guard guard(state().lock);
    std::vector<std::string> out;
    for (const LogEntry& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

}  // namespace eng
