/*
 * Runs one libmpv instance from creation to teardown and keeps a small copy of its state. Two
 * atomic flags, raised by libmpv's callbacks, tell the owner when to look: drain() then empties
 * the event queue, and newFrame() asks whether there is a frame for render() to fetch. Commands
 * are sent without waiting, so pausing and seeking write the expected state at once and later
 * property events bring it up to date.
 */
#include "engine/video/mpv_session.h"

#include "engine/video/mpv_library.h"

#include <stdexcept>
#include <string>

namespace eng {
namespace {

// Sent along with each observed property and handed back as reply_userdata, which is how drain()
// tells them apart.
enum Observed : std::uint64_t { DURATION = 1, POSITION, PAUSE, EOF_REACHED, WIDTH, HEIGHT };

// May run on one of libmpv's threads, where calling back into its client API is not allowed, so it
// only stores a flag.
void raiseFlag(void* flag) {
    static_cast<std::atomic<bool>*>(flag)->store(true);
}

// The library is opened by the first session; a book without it plays no videos.
const MpvLibrary& openedLibrary() {
    std::string error;
    const MpvLibrary* lib = mpvLibrary(error);
    if (!lib) throw std::runtime_error("libmpv could not be started: " + error);
    return *lib;
}

}  // namespace

// api_ is declared before mpv_, so the library is open by the time create() is called through it.
MpvSession::MpvSession(const std::string& source, bool audioToDevice)
    : api_(openedLibrary()), mpv_(api_.create()) {
    if (!mpv_) throw std::runtime_error("libmpv could not be started");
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
    // Set before initialize(), because options such as `config` have no effect after it.
    for (const auto& [name, value] : options) api_.setOptionString(mpv_, name, value);
    // The null output still keeps time like a device, so the video runs at its normal speed in
    // silence.
    if (!audioToDevice) api_.setOptionString(mpv_, "ao", "null");
    api_.setWakeupCallback(mpv_, &raiseFlag, &eventsWaiting_);
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (api_.initialize(mpv_) < 0 || api_.renderContextCreate(&render_, mpv_, params) < 0) {
        // A destructor does not run for a constructor that throws, so the handle is released here.
        api_.setWakeupCallback(mpv_, nullptr, nullptr);
        api_.terminateDestroy(mpv_);
        throw std::runtime_error("libmpv could not be started");
    }
    api_.renderContextSetUpdateCallback(render_, &raiseFlag, &frameWaiting_);
    // The render context and the observers are in place before the load command, so the first
    // frame and the first property values have somewhere to go.
    observe();
    const char* load[] = {"loadfile", source.c_str(), nullptr};
    api_.commandAsync(mpv_, 0, load);
}

MpvSession::~MpvSession() {
    // The render context goes first; after each call, libmpv calls back no more.
    api_.renderContextFree(render_);
    api_.setWakeupCallback(mpv_, nullptr, nullptr);
    api_.terminateDestroy(mpv_);
}

void MpvSession::observe() {
    api_.observeProperty(mpv_, DURATION, "duration", MPV_FORMAT_DOUBLE);
    api_.observeProperty(mpv_, POSITION, "time-pos", MPV_FORMAT_DOUBLE);
    api_.observeProperty(mpv_, PAUSE, "pause", MPV_FORMAT_FLAG);
    api_.observeProperty(mpv_, EOF_REACHED, "eof-reached", MPV_FORMAT_FLAG);
    api_.observeProperty(mpv_, WIDTH, "dwidth", MPV_FORMAT_INT64);
    api_.observeProperty(mpv_, HEIGHT, "dheight", MPV_FORMAT_INT64);
}

void MpvSession::drain(std::vector<Happening>& out) {
    // The flag is lowered before the queue is read: an event arriving during the loop raises it
    // again for the next drain. It starts raised, so the first drain always looks.
    if (!eventsWaiting_.exchange(false)) return;
    for (;;) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE for an empty queue. The event is
        // libmpv's and lasts only until the next wait, so its values are copied out within the
        // loop.
        mpv_event* e = api_.waitEvent(mpv_, 0);
        if (e->event_id == MPV_EVENT_NONE) break;
        if (e->event_id == MPV_EVENT_FILE_LOADED) {
            loaded_ = true;
            // Read now, so the duration can be known when Loaded is handled, ahead of its own
            // property change.
            api_.getProperty(mpv_, "duration", MPV_FORMAT_DOUBLE, &duration_);
            out.push_back({Happening::Kind::Loaded});
        } else if (e->event_id == MPV_EVENT_END_FILE) {
            const auto* end = static_cast<mpv_event_end_file*>(e->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                failed_ = true;
                out.push_back({Happening::Kind::Failed, end->error});
            } else if (end->reason == MPV_END_FILE_REASON_EOF && !endReached_) {
                // The end can also show as eof-reached below; endReached_ keeps the two routes
                // from reporting it twice.
                endReached_ = true;
                out.push_back({Happening::Kind::EndReached});
            }
        } else if (e->event_id == MPV_EVENT_PROPERTY_CHANGE) {
            const auto* p = static_cast<mpv_event_property*>(e->data);
            // Such a change carries no data to read, so the last known value stays.
            if (p->format == MPV_FORMAT_NONE) continue;  // not available (yet)
            switch (e->reply_userdata) {
                case DURATION:
                    duration_ = *static_cast<double*>(p->data);
                    break;
                case POSITION:
                    position_ = *static_cast<double*>(p->data);
                    break;
                case PAUSE:
                    // A libmpv flag is an int, so it must not be read as a bool.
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
                    // Only the step from not reached to reached is reported: once loaded, the
                    // values 1, 1, 0, 1 give two happenings.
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

std::optional<MpvSession::FrameSize> MpvSession::newFrame() {
    if (!frameWaiting_.exchange(false)) return std::nullopt;
    // The callback says only that rendering has news; the update call tells whether that is a new
    // frame.
    if (!(api_.renderContextUpdate(render_) & MPV_RENDER_UPDATE_FRAME)) return std::nullopt;
    // The size may come with the first frame, before its property change is drained.
    if (width_ <= 0) api_.getProperty(mpv_, "dwidth", MPV_FORMAT_INT64, &width_);
    if (height_ <= 0) api_.getProperty(mpv_, "dheight", MPV_FORMAT_INT64, &height_);
    if (width_ <= 0 || height_ <= 0) return std::nullopt;
    return FrameSize{static_cast<int>(width_), static_cast<int>(height_)};
}

// `pixels` must have room for size.height rows of `pitch` bytes; libmpv scales the picture to the
// given size.
bool MpvSession::render(std::uint32_t* pixels, std::size_t pitch, FrameSize size) {
    int dimensions[2] = {size.width, size.height};
    char format[] = "bgr0";
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, dimensions}, {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &pitch},   {MPV_RENDER_PARAM_SW_POINTER, pixels},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    return api_.renderContextRender(render_, params) >= 0;
}

void MpvSession::setPaused(bool paused) {
    int flag = paused ? 1 : 0;
    api_.setPropertyAsync(mpv_, 0, "pause", MPV_FORMAT_FLAG, &flag);
    // Set without waiting for the property event, so paused() is right straight after the call.
    paused_ = paused;
}

void MpvSession::seekSeconds(double seconds) {
    // Commands take text: 1.5 is sent as 1.500000, counted from the start because of `absolute`.
    const std::string at = std::to_string(seconds);
    const char* seek[] = {"seek", at.c_str(), "absolute", nullptr};
    api_.commandAsync(mpv_, 0, seek);
    position_ = seconds;
    // Cleared early so that a seek back from the end counts as playing at once. With the duration
    // still 0 the flag is left alone.
    if (seconds < duration_) endReached_ = false;
}

void MpvSession::setVolumePercent(double percent) {
    api_.setPropertyAsync(mpv_, 0, "volume", MPV_FORMAT_DOUBLE, &percent);
}

}  // namespace eng
