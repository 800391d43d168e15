/*
 * Gives tests a throwaway content tree and real files to load from it. TempContent owns the
 * folder, contentAt() makes the options that point an engine at it, and writeSound() stores
 * samples such as those from tone(). Both writers create parent folders first, so nested paths
 * need no setup. The folder goes when its TempContent does, so keep that object alive while files
 * are still being read.
 */
#pragma once
// Sound files and content folders made for a test, through libsndfile.

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace eng::testing {

// A fresh content folder under the temporary folder, removed at the end of the test.
class TempContent {
public:
    // The process id keeps test processes that run at the same time apart. Within one process the
    // tag must differ, since a second object with the same tag wipes the first one's folder.
    // Leftovers under the same name are cleared before use.
    explicit TempContent(const std::string& tag)
        : root_(std::filesystem::temp_directory_path() /
                ("tavro-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempContent() { std::filesystem::remove_all(root_); }
    // A copy's destructor would delete the folder that the original still uses.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& relative) const { return root_ / relative; }
    void writeText(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories(path(relative).parent_path());
        std::ofstream(path(relative), std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

inline EngineOptions contentAt(const std::filesystem::path& root) {
    EngineOptions o;
    o.contentRoot = root;
    return o;
}

// A sine tone of `seconds` at `rate`, the same on every channel.
inline std::vector<float> tone(int rate, int channels, double seconds, double hz = 440,
                               float amplitude = 0.5f) {
    // Rounded, not cut, so a product just below a whole number keeps its last frame. 0.5 s at
    // 44100 gives 22050 frames, which is 44100 floats in stereo.
    const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<float> s(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            s[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz *
                                                        static_cast<double>(f) / rate));
    return s;
}

// Writes interleaved samples in a libsndfile format (SF_FORMAT_WAV | SF_FORMAT_FLOAT, ...).
inline void writeSound(const std::filesystem::path& file, int format, int rate, int channels,
                       const std::vector<float>& samples) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    // There is no handle to ask after a failed open, so the null one fetches the library's last
    // open error.
    if (!f) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    // sf_writef_float counts frames, not single floats.
    const auto frames =
        static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    const sf_count_t written = sf_writef_float(f, samples.data(), frames);
    sf_close(f);
    // Checked after sf_close, so the handle is released before the throw.
    if (written != frames) throw std::runtime_error("short write to " + file.string());
}

}  // namespace eng::testing
