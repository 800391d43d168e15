// The browser's videos: a <video> element of the page per session, which the browser
// decodes and whose frames are drawn here into the engine's texture, so that the player's
// controls and outros stay the engine's. A file of the content folder (served beside the
// page as content/) is played from its address, another file of the page's file system
// (a downloaded video) from its bytes, an http address as it is.

#include <stdexcept>

#include "engine/video/video_session.h"

namespace eng {

namespace {

// The element's happenings since the last call, as bits.
enum PageHappening { LOADED = 1, ENDED = 2, FAILED = 4 };

// libmpv's MPV_ERROR_LOADING_FAILED: what the desktop reports for a video it cannot read.
constexpr int LOADING_FAILED = -13;

}  // namespace

// The page's side, in video_session_web.js.
extern "C" {
int tavro_video_open(const char* source, int muted);
void tavro_video_close(int id);
int tavro_video_take(int id);
// Fills the state the session keeps: duration, position, paused, width, height.
void tavro_video_state(int id, double* state);
int tavro_video_new_frame(int id);
// Draws the current frame at `width` x `height` and writes it as B, G, R, 255 bytes.
int tavro_video_draw(int id, void* pixels, int pitch, int width, int height);
void tavro_video_set_paused(int id, int paused);
void tavro_video_seek(int id, double seconds);
void tavro_video_set_volume(int id, double amplitude);
}

struct VideoSession::Backend {
    int id = 0;
};

VideoSession::VideoSession(const std::string& source, bool audioToDevice)
    : backend_(std::make_unique<Backend>()) {
    backend_->id = tavro_video_open(source.c_str(), audioToDevice ? 0 : 1);
    if (backend_->id <= 0) throw std::runtime_error("the page cannot play videos");
}

VideoSession::~VideoSession() {
    tavro_video_close(backend_->id);
}

void VideoSession::drain(std::vector<Happening>& out) {
    const int happened = tavro_video_take(backend_->id);
    double state[5];
    tavro_video_state(backend_->id, state);
    duration_ = state[0];
    position_ = state[1];
    width_ = static_cast<std::int64_t>(state[3]);
    height_ = static_cast<std::int64_t>(state[4]);
    if (happened & LOADED) {
        loaded_ = true;
        out.push_back({Happening::Kind::Loaded});
    }
    if (happened & FAILED) {
        failed_ = true;
        out.push_back({Happening::Kind::Failed, LOADING_FAILED});
    }
    if ((happened & ENDED) && loaded_ && !endReached_) {
        endReached_ = true;
        out.push_back({Happening::Kind::EndReached});
    }
}

std::optional<VideoSession::FrameSize> VideoSession::newFrame() {
    if (!tavro_video_new_frame(backend_->id) || width_ <= 0 || height_ <= 0) return std::nullopt;
    return FrameSize{static_cast<int>(width_), static_cast<int>(height_)};
}

bool VideoSession::render(std::uint32_t* pixels, std::size_t pitch, FrameSize size) {
    return tavro_video_draw(backend_->id, pixels, static_cast<int>(pitch), size.width,
                            size.height) != 0;
}

void VideoSession::setPaused(bool paused) {
    tavro_video_set_paused(backend_->id, paused ? 1 : 0);
    paused_ = paused;
}

void VideoSession::seekSeconds(double seconds) {
    tavro_video_seek(backend_->id, seconds);
    position_ = seconds;
    if (seconds < duration_) endReached_ = false;
}

void VideoSession::setVolumePercent(double percent) {
    // Back from libmpv's cubic percent to the amplitude the element takes.
    const double amplitude = percent / 100;
    tavro_video_set_volume(backend_->id, amplitude * amplitude * amplitude);
}

}  // namespace eng
