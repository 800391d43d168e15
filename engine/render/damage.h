#pragma once
// The rectangles of the target that differ between the frame just recorded and the one
// drawn before it (draw_commands.h). Commands that both frames share at the start and at
// the end of their lists draw the same pixels; every other command, in either frame, damages
// what it covers. A pixel outside all of those is drawn by the same commands in the same
// order in both frames, so it keeps its colour. Scaled plain copies met by the damage are
// drawn whole, so the damage grows to cover them. Too many or too large rectangles make
// the whole target damaged.

#include <SDL.h>

#include <array>
#include <span>

namespace eng {

class DrawCommands;

class Damage {
public:
    // Compares the current frame's commands with the previous frame's on a target of
    // `width` x `height`.
    void find(const DrawCommands& draw, int width, int height);
    // The whole target changed.
    bool whole() const { return whole_; }
    // The damaged rectangles (none when nothing changed); may overlap.
    std::span<const SDL_Rect> rects() const { return {rects_.data(), count_}; }

private:
    static constexpr std::size_t MAX_RECTS = 16;

    void add(SDL_Rect r);
    void growOverScaledCopies(const DrawCommands& draw);

    std::array<SDL_Rect, MAX_RECTS> rects_{};
    std::size_t count_ = 0;
    bool whole_ = false;
    SDL_Rect screen_{};
};

}  // namespace eng
