#include "engine/video/mpv_session.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace eng {
namespace {

enum Observed : std::uint64_t { DURATION = 1, POSITION, PAUSE, EOF_REACHED, WIDTH, HEIGHT };

constexpr std::size_t ROW_ALIGNMENT = 64;

void raiseFlag(void* flag) {
    static_cast<std::atomic<bool>*>(flag)->store(true);
}

}  // namespace

void MpvSession::AlignedFree::operator()(std::uint32_t* p) const {
    std::free(p);
}

MpvSession::MpvSession(const std::string& source, bool audioToDevice) : mpv_(mpv_create()) {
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
    };
    for (const auto& [name, value] : options) mpv_set_option_string(mpv_, name, value);
    if (!audioToDevice) mpv_set_option_string(mpv_, "ao", "null");
    mpv_set_wakeup_callback(mpv_, &raiseFlag, &eventsWaiting_);
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_initialize(mpv_) < 0 || mpv_render_context_create(&render_, mpv_, params) < 0) {
        mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
        mpv_terminate_destroy(mpv_);
        throw std::runtime_error("libmpv could not be started");
    }
    mpv_render_context_set_update_callback(render_, &raiseFlag, &frameWaiting_);
    observe();
    const char* load[] = {"loadfile", source.c_str(), nullptr};
    mpv_command_async(mpv_, 0, load);
}

MpvSession::~MpvSession() {
    // The render context goes first; after each call, libmpv calls back no more.
    mpv_render_context_free(render_);
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_terminate_destroy(mpv_);
}

void MpvSession::observe() {
    mpv_observe_property(mpv_, DURATION, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, POSITION, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, PAUSE, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, EOF_REACHED, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, WIDTH, "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(mpv_, HEIGHT, "dheight", MPV_FORMAT_INT64);
}

void MpvSession::drain(std::vector<Happening>& out) {
    if (!eventsWaiting_.exchange(false)) return;
    for (;;) {
        mpv_event* e = mpv_wait_event(mpv_, 0);
        if (e->event_id == MPV_EVENT_NONE) break;
        if (e->event_id == MPV_EVENT_FILE_LOADED) {
            loaded_ = true;
            mpv_get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &duration_);
            out.push_back({Happening::Kind::Loaded});
        } else if (e->event_id == MPV_EVENT_END_FILE) {
            const auto* end = static_cast<mpv_event_end_file*>(e->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                out.push_back({Happening::Kind::Failed, end->error});
            } else if (end->reason == MPV_END_FILE_REASON_EOF && !endReached_) {
                endReached_ = true;
                out.push_back({Happening::Kind::EndReached});
            }
        } else if (e->event_id == MPV_EVENT_PROPERTY_CHANGE) {
            const auto* p = static_cast<mpv_event_property*>(e->data);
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

bool MpvSession::renderNewFrame(std::vector<std::uint32_t>& argb, int& width, int& height) {
    if (!frameWaiting_.exchange(false)) return false;
    if (!(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) return false;
    // The size may come with the first frame, before its property change is drained.
    if (width_ <= 0) mpv_get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &width_);
    if (height_ <= 0) mpv_get_property(mpv_, "dheight", MPV_FORMAT_INT64, &height_);
    if (width_ <= 0 || height_ <= 0) return false;

    int size[2] = {static_cast<int>(width_), static_cast<int>(height_)};
    std::size_t stride =
        (static_cast<std::size_t>(size[0]) * 4 + ROW_ALIGNMENT - 1) / ROW_ALIGNMENT * ROW_ALIGNMENT;
    const std::size_t bytes = stride * static_cast<std::size_t>(size[1]);
    if (bytes > targetBytes_) {
        target_.reset(static_cast<std::uint32_t*>(std::aligned_alloc(ROW_ALIGNMENT, bytes)));
        targetBytes_ = target_ ? bytes : 0;
        if (!target_) return false;
    }
    char format[] = "bgr0";  // bytes B, G, R, unused: ARGB words on a little-endian machine
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},      {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride}, {MPV_RENDER_PARAM_SW_POINTER, target_.get()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(render_, params) < 0) return false;

    width = size[0];
    height = size[1];
    argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::size_t rowWords = stride / 4;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = target_.get() + static_cast<std::size_t>(y) * rowWords;
        std::uint32_t* outRow = argb.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) outRow[x] = row[x] | 0xFF000000u;
    }
    return true;
}

void MpvSession::setPaused(bool paused) {
    int flag = paused ? 1 : 0;
    mpv_set_property_async(mpv_, 0, "pause", MPV_FORMAT_FLAG, &flag);
    paused_ = paused;
}

void MpvSession::seekSeconds(double seconds) {
    const std::string at = std::to_string(seconds);
    const char* seek[] = {"seek", at.c_str(), "absolute", nullptr};
    mpv_command_async(mpv_, 0, seek);
    position_ = seconds;
    if (seconds < duration_) endReached_ = false;
}

void MpvSession::setVolumePercent(double percent) {
    mpv_set_property_async(mpv_, 0, "volume", MPV_FORMAT_DOUBLE, &percent);
}

}  // namespace eng
