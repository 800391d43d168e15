#pragma once
// The screen the book draws on: its size in pixels, and whether the display may sleep.
// The window keeps the size current on every resize; a headless run sets it once.
// Cameras and the UI read it.

namespace eng::platform {

struct ScreenSize {
    int width = 1280;
    int height = 720;
    bool operator==(const ScreenSize&) const = default;
};

ScreenSize screenSize();
void setScreenSize(ScreenSize size);

// Keeps the display awake (no screen saver, no dimming) while `on`.
void setNeverSleep(bool on);

}  // namespace eng::platform
