// The desktop's videos: libmpv, opened when the first video starts (mpv_library.h).

#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/video/mpv_library.h"
#include "engine/video/video_session.h"

namespace eng {

// The header writes the number out so that it need not include libmpv's; a mismatch stops the
// build.
static_assert(VideoSession::OPEN_FAILED == MPV_ERROR_GENERIC);
namespace {

// These ids go out with observeProperty() and come back as reply_userdata, by which drain() tells
// the properties apart. They start at 1, as 0 is what the asynchronous commands here pass.
enum Observed : std::uint64_t { DURATION = 1, POSITION, PAUSE, EOF_REACHED, WIDTH, HEIGHT };

// libmpv calls this from its own threads, where its API must not be called, so it only stores to
// the atomic that `flag` points at.
void raiseFlag(void* flag) {
    static_cast<std::atomic<bool>*>(flag)->store(true);
}

// The library is opened by the first session; a book without it plays no videos.
const MpvLibrary& openedLibrary() {
    // A throw here comes before any Backend exists, so there is nothing to undo.
    std::string error;
    const MpvLibrary* lib = mpvLibrary(error);
    if (!lib) throw std::runtime_error("libmpv could not be started: " + error);
    return *lib;
}

}  // namespace

// Has no destructor of its own: ~VideoSession frees the handle and the render context, or the
// constructor does when starting fails. libmpv holds the addresses of the two flags, so this
// object must outlive both.
struct VideoSession::Backend {
    explicit Backend(const MpvLibrary& api) : api(api), mpv(api.create()) {}
    void observe();

    const MpvLibrary& api;
    mpv_handle* mpv = nullptr;
    mpv_render_context* render = nullptr;
    // Starts as true so that the first drain() looks at the queue even if no wakeup has come.
    std::atomic<bool> eventsWaiting{true};
    std::atomic<bool> frameWaiting{false};
};

VideoSession::VideoSession(const std::string& source, bool audioToDevice)
    : backend_(std::make_unique<Backend>(openedLibrary())) {
    Backend& b = *backend_;
    if (!b.mpv) throw std::runtime_error("libmpv could not be started");
    // A player for the book alone: no configuration files, scripts, key bindings, on-screen
    // controls or downloaders; frames come to us through the render context.
    const std::pair<const char*, const char*> options[] = {
        {"config", "no"},
        {"terminal", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osd-level", "0"},
        {"vo", "libmpv"},
        {"idle", "yes"},       // stays alive after a failed load, to report it
        {"keep-open", "yes"},  // holds the last frame at the end
        // Each frame's conversion to RGB on the rendering thread alone: zimg's worker
        // threads cost about a third more CPU for the whole playback.
        {"zimg-threads", "1"},
    };
    // Set before initialize(), because options such as config and terminal are only heeded there.
    for (const auto& [name, value] : options) b.api.setOptionString(b.mpv, name, value);
    // The null output plays nothing but still keeps time, so the video runs at its normal speed.
    if (!audioToDevice) b.api.setOptionString(b.mpv, "ao", "null");
    b.api.setWakeupCallback(b.mpv, &raiseFlag, &b.eventsWaiting);
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // The render context needs an initialized handle, and must exist before the file is loaded for
    // the libmpv video output to find it. If either call fails there is no context to free, but
    // the handle must be destroyed here: a constructor that throws does not run the destructor.
    if (b.api.initialize(b.mpv) < 0 || b.api.renderContextCreate(&b.render, b.mpv, params) < 0) {
        b.api.setWakeupCallback(b.mpv, nullptr, nullptr);
        b.api.terminateDestroy(b.mpv);
        throw std::runtime_error("libmpv could not be started");
    }
    b.api.renderContextSetUpdateCallback(b.render, &raiseFlag, &b.frameWaiting);
    // Observed before loading, so that no change made by the load is missed.
    b.observe();
    const char* load[] = {"loadfile", source.c_str(), nullptr};
    // Only queues the load. A missing or unplayable file therefore does not throw here but comes
    // later as an end-file event, which drain() reports as Failed.
    b.api.commandAsync(b.mpv, 0, load);
}

VideoSession::~VideoSession() {
    Backend& b = *backend_;
    // The render context goes first; after each call, libmpv calls back no more.
    b.api.renderContextFree(b.render);
    b.api.setWakeupCallback(b.mpv, nullptr, nullptr);
    b.api.terminateDestroy(b.mpv);
}

void VideoSession::Backend::observe() {
    api.observeProperty(mpv, DURATION, "duration", MPV_FORMAT_DOUBLE);
    api.observeProperty(mpv, POSITION, "time-pos", MPV_FORMAT_DOUBLE);
    api.observeProperty(mpv, PAUSE, "pause", MPV_FORMAT_FLAG);
    api.observeProperty(mpv, EOF_REACHED, "eof-reached", MPV_FORMAT_FLAG);
    api.observeProperty(mpv, WIDTH, "dwidth", MPV_FORMAT_INT64);
    api.observeProperty(mpv, HEIGHT, "dheight", MPV_FORMAT_INT64);
}

void VideoSession::drain(std::vector<Happening>& out) {
    Backend& b = *backend_;
    // The flag is cleared before the queue is read. A wakeup during the loop sets it again and
    // costs at most an empty drain; clearing it afterwards could lose an event.
    if (!b.eventsWaiting.exchange(false)) return;
    for (;;) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty. The event
        // is valid only until the next call, so values are copied out of it.
        mpv_event* e = b.api.waitEvent(b.mpv, 0);
        if (e->event_id == MPV_EVENT_NONE) break;
        if (e->event_id == MPV_EVENT_FILE_LOADED) {
            loaded_ = true;
            // Read here because the duration's own change event may still be behind this one in
            // the queue, and a Loaded handler may ask for it.
            b.api.getProperty(b.mpv, "duration", MPV_FORMAT_DOUBLE, &duration_);
            out.push_back({Happening::Kind::Loaded});
        } else if (e->event_id == MPV_EVENT_END_FILE) {
            const auto* end = static_cast<mpv_event_end_file*>(e->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                failed_ = true;
                out.push_back({Happening::Kind::Failed, end->error});
            } else if (end->reason == MPV_END_FILE_REASON_EOF && !endReached_) {
                endReached_ = true;
                out.push_back({Happening::Kind::EndReached});
            }
        } else if (e->event_id == MPV_EVENT_PROPERTY_CHANGE) {
            const auto* p = static_cast<mpv_event_property*>(e->data);
            // Without a value p->data must not be read, so the field keeps what it had.
            if (p->format == MPV_FORMAT_NONE) continue;  // not available (yet)
            switch (e->reply_userdata) {
                case DURATION:
                    duration_ = *static_cast<double*>(p->data);
                    break;
                case POSITION:
                    position_ = *static_cast<double*>(p->data);
                    break;
                case PAUSE:
                    paused_ = *static_cast<int*>(p->data) != 0;
                    break;
                case WIDTH:
                    width_ = *static_cast<std::int64_t*>(p->data);
                    break;
                case HEIGHT:
                    height_ = *static_cast<std::int64_t*>(p->data);
                    break;
                case EOF_REACHED: {
                    const bool reached = *static_cast<int*>(p->data) != 0;
                    // Only the step from not reached to reached is reported: true twice in a row
                    // gives one EndReached. A seek back clears endReached_, so the next end is
                    // reported again.
                    if (reached && loaded_ && !endReached_)
                        out.push_back({Happening::Kind::EndReached});
                    endReached_ = reached && loaded_;
                    break;
                }
                default:
                    break;
            }
        }
    }
}

std::optional<VideoSession::FrameSize> VideoSession::newFrame() {
    Backend& b = *backend_;
    if (!b.frameWaiting.exchange(false)) return std::nullopt;
    // The callback only says that something changed; the update call tells whether there is a
    // frame to render.
    if (!(b.api.renderContextUpdate(b.render) & MPV_RENDER_UPDATE_FRAME)) return std::nullopt;
    // The size may come with the first frame, before its property change is drained.
    if (width_ <= 0) b.api.getProperty(b.mpv, "dwidth", MPV_FORMAT_INT64, &width_);
    if (height_ <= 0) b.api.getProperty(b.mpv, "dheight", MPV_FORMAT_INT64, &height_);
    if (width_ <= 0 || height_ <= 0) return std::nullopt;
    // The size is libmpv's display size, with the pixel aspect applied, so it may differ from the
    // size stored in the file.
    return FrameSize{static_cast<int>(width_), static_cast<int>(height_)};
}

bool VideoSession::render(std::uint32_t* pixels, std::size_t pitch, FrameSize size) {
    Backend& b = *backend_;
    int dimensions[2] = {size.width, size.height};
    char format[] = "bgr0";
    // The entries point at locals, which is enough because the render call is finished with them
    // when it returns. The stride is in bytes, not pixels.
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, dimensions}, {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &pitch},   {MPV_RENDER_PARAM_SW_POINTER, pixels},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    return b.api.renderContextRender(b.render, params) >= 0;
}

void VideoSession::setPaused(bool paused) {
    Backend& b = *backend_;
    int flag = paused ? 1 : 0;
    b.api.setPropertyAsync(b.mpv, 0, "pause", MPV_FORMAT_FLAG, &flag);
    // Set at once so that paused() answers as asked; the observed pause property later brings
    // libmpv's own state.
    paused_ = paused;
}

void VideoSession::seekSeconds(double seconds) {
    Backend& b = *backend_;
    const std::string at = std::to_string(seconds);
    const char* seek[] = {"seek", at.c_str(), "absolute", nullptr};
    b.api.commandAsync(b.mpv, 0, seek);
    position_ = seconds;
    // With a duration of 10, a seek to 4 clears the end and a seek to 10 leaves it. While the
    // duration is still 0 nothing is cleared.
    if (seconds < duration_) endReached_ = false;
}

void VideoSession::setVolumePercent(double percent) {
    Backend& b = *backend_;
    b.api.setPropertyAsync(b.mpv, 0, "volume", MPV_FORMAT_DOUBLE, &percent);
}

}  // namespace eng
