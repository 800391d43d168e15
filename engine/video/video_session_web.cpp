// The browser's videos: a <video> element of the page per session, which the browser
// decodes and whose frames are drawn here into the engine's texture, so that the player's
// controls and outros stay the engine's. A file of the content folder (served beside the
// page as content/) is played from its address, another file of the page's file system
// (a downloaded video) from its bytes, an http address as it is.

#include <emscripten/emscripten.h>

#include <stdexcept>

#include "engine/video/video_session.h"

namespace eng {

namespace {

// The element's happenings since the last call, as bits.
enum PageHappening { LOADED = 1, ENDED = 2, FAILED = 4 };

// libmpv's MPV_ERROR_LOADING_FAILED: what the desktop reports for a video it cannot read.
constexpr int LOADING_FAILED = -13;

EM_JS(int, tavro_video_open, (const char* source, int muted), {
    const path = UTF8ToString(source);
    let url = path;
    if (! / ^https ?: /.test(path)) {
        if (path.startsWith('/content/')) {
            url = path.substring(1);
        } else {
            try {
                url = URL.createObjectURL(new Blob([FS.readFile(path)], {
                    type:
                        'video/mp4'
                }));
            } catch (e) {
                url = path;
            }
        }
    }
    const video = document.createElement('video');
    const s = {video, url, happened : 0, frame : false, canvas : null, ctx : null};
    video.muted = muted != 0;
    video.playsInline = true;
    video.preload = 'auto';
    video.addEventListener(
        'loadedmetadata', () = > { s.happened |= 1; });
    video.addEventListener(
        'ended', () = > { s.happened |= 2; });
    video.addEventListener(
        'error', () = > { s.happened |= 4; });
    const onFrame = () = > {
        s.frame = true;
        video.requestVideoFrameCallback(onFrame);
    };
    if (video.requestVideoFrameCallback)
        video.requestVideoFrameCallback(onFrame);
    else
        video.addEventListener(
            'timeupdate', () = > { s.frame = true; });
    video.src = url;
    video.play().catch(() = > {});
    const videos = Module.tavroVideos || (Module.tavroVideos = {next : 1, open : {}});
    const id = videos.next++;
    videos.open[id] = s;
    return id;
});

EM_JS(void, tavro_video_close, (int id), {
    const s = Module.tavroVideos.open[id];
    delete Module.tavroVideos.open[id];
    s.video.pause();
    s.video.removeAttribute('src');
    s.video.load();
    if (s.url.startsWith('blob:')) URL.revokeObjectURL(s.url);
});

EM_JS(int, tavro_video_take, (int id), {
    const s = Module.tavroVideos.open[id];
    const happened = s.happened;
    s.happened = 0;
    return happened;
});

// Fills the state the session keeps: duration, position, paused, width, height.
EM_JS(void, tavro_video_state, (int id, double* state), {
    const v = Module.tavroVideos.open[id].video;
    const at = state >> 3;
    HEAPF64[at] = isFinite(v.duration) ? v.duration : 0;
    HEAPF64[at + 1] = v.currentTime;
    HEAPF64[at + 2] = v.paused ? 1 : 0;
    HEAPF64[at + 3] = v.videoWidth;
    HEAPF64[at + 4] = v.videoHeight;
});

EM_JS(int, tavro_video_new_frame, (int id), {
    const s = Module.tavroVideos.open[id];
    const frame = s.frame && s.video.videoWidth > 0;
    s.frame = false;
    return frame ? 1 : 0;
});

// Draws the current frame at `width` x `height` and writes it as B, G, R, 255 bytes.
EM_JS(int, tavro_video_draw, (int id, void* pixels, int pitch, int width, int height), {
    const s = Module.tavroVideos.open[id];
    if (!s.canvas || s.canvas.width != width || s.canvas.height != height) {
        s.canvas = new OffscreenCanvas(width, height);
        s.ctx = s.canvas.getContext('2d', {willReadFrequently : true});
    }
    s.ctx.drawImage(s.video, 0, 0, width, height);
    const rgba = new Uint32Array(s.ctx.getImageData(0, 0, width, height).data.buffer);
    const words = pitch >> 2;
    const out = new Uint32Array(HEAPU8.buffer, pixels, words * height);
    for (let y = 0; y < height; ++y) {
        let from = y * width;
        let to = y * words;
        for (let x = 0; x < width; ++x) {
            const p = rgba[from++];
            out[to++] = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF);
        }
    }
    return 1;
});

EM_JS(void, tavro_video_set_paused, (int id, int paused), {
    const v = Module.tavroVideos.open[id].video;
    if (paused)
        v.pause();
    else
        v.play().catch(() = > {});
});

EM_JS(void, tavro_video_seek, (int id, double seconds),
      { Module.tavroVideos.open[id].video.currentTime = seconds; });

EM_JS(void, tavro_video_set_volume, (int id, double amplitude),
      { Module.tavroVideos.open[id].video.volume = Math.min(1, Math.max(0, amplitude)); });

}  // namespace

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
