#pragma once
// A component that plays one video at a time through the platform's player (libmpv on
// desktop, the page's <video> element in the browser: video_session.h), drawing its frames
// into a texture that a UI raw image shows.
//
//   auto& video = object.addComponent<eng::VideoPlayer>();
//   video.setTargetImage(display);
//   video.onVideoEvent.add([](eng::VideoPlayer& v, eng::VideoEventType type, int error) { ... });
//   video.open(eng::VideoSource::StreamingAssets, "logo.mp4");   // starts by itself
//
// A video is opened from the shipped-assets folder (content/StreamingAssets), or from an
// absolute path or an http address. Its events and new frames are taken at the input phase
// of every frame (the video system), so they reach the book on the main thread, before
// the updates: ready-to-play once the file is open and its duration known, first-frame-
// ready when its first picture is in the texture, finished-playing when it reaches its end
// (the last frame stays), error with libmpv's (negative) error code when it cannot be
// played. An event handler may close the video or open another one.
//
// Times are milliseconds. The volume (0..1) is the sound's amplitude. Commands take
// effect in libmpv a little later; the state read back right after a call is the one the
// call asked for. Sound goes to the sound card when the engine's audio plays on one,
// nowhere otherwise (headless runs). Headless or not, videos play at their real speed:
// while a video is opening or playing (not paused, failed or at its end) its player holds
// the wall clock (engine/core/wall_clock.h), so a headless run stays paced meanwhile.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/wall_clock.h"
#include "engine/render/raw_texture.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_session.h"

namespace eng {

enum class VideoSource { StreamingAssets, PathOrAddress };

enum class VideoEventType { ReadyToPlay, FirstFrameReady, FinishedPlaying, Error };

class VideoPlayer : public Component {
public:
    ~VideoPlayer() override;

    // Closes the open video, if any, and opens this one; it starts by itself.
    void open(VideoSource where, const std::string& path);
    // Closes the open video; the texture keeps its last picture.
    void close();
    bool isOpen() const { return session_ != nullptr; }
    // What was opened last: a path or an address.
    const std::string& source() const { return source_; }

    // Plays on; a video at its end plays again from the start.
    void play();
    void pause();
    // Pauses and goes back to the start.
    void stop();
    bool isPlaying() const;

    // 0 until the video is ready.
    std::int64_t durationMs() const;
    std::int64_t currentTimeMs() const;
    void seek(std::int64_t ms);

    float volume() const { return volume_; }
    // Clamped to 0..1; kept for the videos opened later.
    void setVolume(float volume);

    // The pictures; null until the first frame.
    RawTexture* texture() const { return texture_.get(); }
    ui::RawImage* targetImage() const { return target_.get(); }
    void setTargetImage(ui::RawImage* image);

    Event<void(VideoPlayer&, VideoEventType, int)> onVideoEvent;

    // Takes what libmpv reports and its new frame; called by the video system.
    void poll();

    static void describe(Describe<VideoPlayer>& d);

protected:
    void awake() override;
    void onDestroy() override;

private:
    void takeHappenings();
    bool showFrame(VideoSession& session, VideoSession::FrameSize size);
    // Takes or lets go of the hold after anything that may start or stop libmpv's clock.
    void updateWallClockHold();

    std::unique_ptr<VideoSession> session_;
    std::optional<int> openError_;  // raised at the next poll, never inside open()
    std::vector<VideoSession::Happening> happenings_;
    std::unique_ptr<RawTexture> texture_;
    bool frameShown_ = false;
    float volume_ = 1;
    Ref<ui::RawImage> target_;
    std::string source_;
    std::optional<WallClockHold> wallClock_;
};

}  // namespace eng
