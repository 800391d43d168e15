#pragma once
// One opened video: a libmpv instance with a software render context, playing one file or
// address. libmpv decodes on its own threads; its callbacks only raise flags, and
// everything else (events, commands, rendering) happens on the thread that owns the
// session, the main thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct mpv_handle;
struct mpv_render_context;

namespace eng {

struct MpvLibrary;

class MpvSession {
public:
    // What happened since the last drain, in order.
    struct Happening {
        enum class Kind { Loaded, EndReached, Failed } kind;
        int error = 0;  // libmpv's error code (negative) for Failed
    };

    // Starts playing `source` (a path or an address). Throws std::runtime_error when libmpv
    // cannot be opened or started.
    MpvSession(const std::string& source, bool audioToDevice);
    ~MpvSession();
    MpvSession(const MpvSession&) = delete;
    MpvSession& operator=(const MpvSession&) = delete;

    // Takes libmpv's waiting events and appends what they mean to `out`.
    void drain(std::vector<Happening>& out);
    struct FrameSize {
        int width;
        int height;
    };
    // The size of the frame libmpv has ready, when a new one came since the last render.
    std::optional<FrameSize> newFrame();
    // Renders the current frame into `pixels`, rows from the top `pitch` bytes apart (both
    // multiples of 64 for speed): bytes B, G, R and one left as it is, ARGB words without
    // their alpha on a little-endian machine. False when libmpv could not.
    bool render(std::uint32_t* pixels, std::size_t pitch, FrameSize size);

    void setPaused(bool paused);
    void seekSeconds(double seconds);
    // libmpv's volume in percent (100: unchanged).
    void setVolumePercent(double percent);

    bool loaded() const { return loaded_; }
    // libmpv gave up on the source (a Failed happening was drained).
    bool failed() const { return failed_; }
    bool paused() const { return paused_; }
    bool endReached() const { return endReached_; }
    double durationSeconds() const { return duration_; }
    double positionSeconds() const { return position_; }

private:
    void observe();

    const MpvLibrary& api_;
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    std::atomic<bool> eventsWaiting_{true};
    std::atomic<bool> frameWaiting_{false};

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
