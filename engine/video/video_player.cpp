/*
 * Runs one video session at a time and turns what it reports into events and a texture. open()
 * makes the session; after that each poll() drains its happenings, raises them, and renders the
 * new frame if there is one. Handlers may close or replace the session, so it is compared again
 * after each drained happening. The texture outlives the sessions and is reused by the next video.
 * Commands that may start or stop playback also bring the wall-clock hold in line.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/paths.h"
#include "engine/video/video_system.h"

namespace eng {

ENG_COMPONENT(VideoPlayer);

void VideoPlayer::describe(Describe<VideoPlayer>& d) {
    d.field("targetImage", &VideoPlayer::target_);
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::awake() {
    VideoSystem::of(engine()).add(*this);
}

void VideoPlayer::onDestroy() {
    close();
}

void VideoPlayer::open(VideoSource where, const std::string& path) {
    close();
    source_ = where == VideoSource::StreamingAssets
                  ? (platform::streamingAssetsPath() / path).string()
                  : path;
    const AudioSystem* audio = engine().system<AudioSystem>();
    try {
        session_ = std::make_unique<VideoSession>(source_, audio && audio->hasDevice());
        // The new session does not know the volume set earlier, so it is sent again.
        setVolume(volume_);
    } catch (const std::runtime_error&) {
        // session_ is still null after close(), so isOpen() stays false while the error waits for
        // the next poll().
        openError_ = VideoSession::OPEN_FAILED;
    }
    updateWallClockHold();
}

void VideoPlayer::close() {
    session_.reset();
    openError_.reset();
    frameShown_ = false;
    updateWallClockHold();
}

void VideoPlayer::play() {
    if (!session_) return;
    if (session_->endReached()) session_->seekSeconds(0);
    session_->setPaused(false);
    updateWallClockHold();
}

void VideoPlayer::pause() {
    if (session_) session_->setPaused(true);
    updateWallClockHold();
}

void VideoPlayer::stop() {
    if (!session_) return;
    session_->setPaused(true);
    session_->seekSeconds(0);
    updateWallClockHold();
}

bool VideoPlayer::isPlaying() const {
    // A session is not paused from the start, so without the loaded() test a video still opening
    // would count as playing.
    return session_ && session_->loaded() && !session_->paused() && !session_->endReached();
}

std::int64_t VideoPlayer::durationMs() const {
    return session_ ? std::llround(session_->durationSeconds() * 1000) : 0;
}

std::int64_t VideoPlayer::currentTimeMs() const {
    return session_ ? std::llround(session_->positionSeconds() * 1000) : 0;
}

void VideoPlayer::seek(std::int64_t ms) {
    // Negative times go to the start: -500 seeks to 0, and 1500 to 1.5 seconds.
    if (session_) session_->seekSeconds(static_cast<double>(std::max<std::int64_t>(ms, 0)) / 1000);
    updateWallClockHold();  // a seek back from the end plays on
}

// Volume 0.125 is sent as 50 percent: its cube root is 0.5, and 0.5 cubed gives the amplitude
// 0.125 back.
void VideoPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // libmpv's volume scale is cubic in the amplitude.
    if (session_) session_->setVolumePercent(std::cbrt(static_cast<double>(volume_)) * 100);
}

void VideoPlayer::setTargetImage(ui::RawImage* image) {
    target_ = image;
    // Before the first frame there is no texture yet; showFrame() then sets it on the image when
    // it makes one.
    if (image && texture_) image->setTexture(texture_.get());
}

void VideoPlayer::poll() {
    takeHappenings();
    // Comes after the happenings, since a load, an end, a failure or a handler's command may have
    // changed whether the video is busy.
    updateWallClockHold();
}

void VideoPlayer::updateWallClockHold() {
    const VideoSession* s = session_.get();
    // A session that has not loaded counts as busy even when paused; once loaded, a pause or the
    // end releases the hold.
    const bool busy = s && !s->failed() && (!s->loaded() || (!s->paused() && !s->endReached()));
    // Emplacing over an existing hold would drop it and take a new one on every poll.
    if (busy && !wallClock_) {
        wallClock_.emplace();
    } else if (!busy) {
        wallClock_.reset();
    }
}

void VideoPlayer::takeHappenings() {
    if (openError_) {
        const int code = *openError_;
        // Cleared before the event, so that if the handler calls open() and that fails too, the
        // new error is kept for the next poll.
        openError_.reset();
        onVideoEvent.raise(*this, VideoEventType::Error, code);
        return;
    }
    VideoSession* session = session_.get();
    if (!session) return;
    happenings_.clear();
    session->drain(happenings_);
    for (const VideoSession::Happening& h : happenings_) {
        switch (h.kind) {
            case VideoSession::Happening::Kind::Loaded:
                onVideoEvent.raise(*this, VideoEventType::ReadyToPlay, 0);
                break;
            case VideoSession::Happening::Kind::EndReached:
                onVideoEvent.raise(*this, VideoEventType::FinishedPlaying, 0);
                break;
            case VideoSession::Happening::Kind::Failed:
                onVideoEvent.raise(*this, VideoEventType::Error, h.error);
                break;
        }
        // The remaining happenings belong to the old session, and `session` may no longer be used.
        if (session_.get() != session) return;  // the handler closed or replaced the video
    }
    const std::optional<VideoSession::FrameSize> size = session->newFrame();
    if (!size || !showFrame(*session, *size)) return;
    if (!frameShown_) {
        // Set before the event: a handler that opens another video resets it through close(), and
        // setting it afterwards would hide that video's first frame.
        frameShown_ = true;
        onVideoEvent.raise(*this, VideoEventType::FirstFrameReady, 0);
    }
}

bool VideoPlayer::showFrame(VideoSession& session, VideoSession::FrameSize size) {
    if (!texture_) {
        texture_ = std::make_unique<RawTexture>(size.width, size.height);
        texture_->setOpaque(true);  // libmpv leaves the fourth byte of each pixel unset
        if (ui::RawImage* image = target_.get()) image->setTexture(texture_.get());
    } else if (texture_->width() != size.width || texture_->height() != size.height) {
        texture_->resize(size.width, size.height);
    }
    // Straight into the texture: no copy of the frame on the way.
    if (!session.render(texture_->pixels(), texture_->pitch(), size)) return false;
    texture_->written();
    return true;
}

}  // namespace eng
