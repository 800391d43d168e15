#pragma once
// One opened video, played by the platform: on desktop a libmpv instance with a software
// render context (video_session_desktop.cpp), decoding on its own threads, whose callbacks
// only raise flags; in the browser the page's <video> element (video_session_web.cpp),
// whose frames are drawn into the texture. Events, commands and rendering happen on the
// thread that owns the session, the main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class VideoSession {
public:
    // The error a video that cannot be opened at all reports (libmpv's MPV_ERROR_GENERIC).
    static constexpr int OPEN_FAILED = -20;

    // What happened since the last drain, in order.
    struct Happening {
        enum class Kind { Loaded, EndReached, Failed } kind;
        int error = 0;  // the player's error code (negative, libmpv's) for Failed
    };

    // Starts playing `source` (a path or an address). Throws std::runtime_error when the
    // player cannot be opened or started.
    VideoSession(const std::string& source, bool audioToDevice);
    ~VideoSession();
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;

    // Takes the player's waiting events and appends what they mean to `out`.
    void drain(std::vector<Happening>& out);
    struct FrameSize {
        int width;
        int height;
    };
    // The size of the frame the player has ready, when a new one came since the last render.
    std::optional<FrameSize> newFrame();
    // Renders the current frame into `pixels`, rows from the top `pitch` bytes apart (both
    // multiples of 64 for speed): bytes B, G, R and one left as it is, ARGB words without
    // their alpha on a little-endian machine. False when the player could not.
    bool render(std::uint32_t* pixels, std::size_t pitch, FrameSize size);

    void setPaused(bool paused);
    void seekSeconds(double seconds);
    // The volume in percent of the sound's loudness, cubic in its amplitude as libmpv's
    // (100: unchanged).
    void setVolumePercent(double percent);

    bool loaded() const { return loaded_; }
    // The player gave up on the source (a Failed happening was drained).
    bool failed() const { return failed_; }
    bool paused() const { return paused_; }
    bool endReached() const { return endReached_; }
    double durationSeconds() const { return duration_; }
    double positionSeconds() const { return position_; }

private:
    // The platform's player.
    struct Backend;
    std::unique_ptr<Backend> backend_;

    bool loaded_ = false;
    bool failed_ = false;
    bool paused_ = false;
    bool endReached_ = false;
    double duration_ = 0;
    double position_ = 0;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
};

}  // namespace eng
