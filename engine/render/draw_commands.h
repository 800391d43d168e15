#pragma once
// One frame's drawing as plain values: what each copy, fill and triangle list used (the
// texture and its content stamp, the geometry, the colour, the blending, the clip), recorded
// by the drawing primitives (quad.h, the line renderer) instead of going to SDL at once.
// The render system compares a frame's commands with the last drawn frame's to find the
// rectangles that changed (damage.h), then replays them: all of them, or only those that
// meet the damage, clipped to it. The lists are kept from frame to frame, so recording
// allocates only while a frame draws more than any before it.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace eng {

struct DrawCommand {
    enum class Kind : std::uint8_t { Copy, FlippedCopy, Geometry, Fill };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    int flip = SDL_FLIP_NONE;
    std::array<Uint8, 4> color{};
    SDL_Texture* texture = nullptr;
    // The texture's content (TextureCache::Entry::stamp): a new one when it is refilled.
    std::uint64_t stamp = 0;
    std::array<int, 2> textureSize{};
    SDL_Rect dst{};
    SDL_FRect fill{};
    // Vertices and indices of a triangle list, in the frame's shared buffers.
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // The clip in force, or none (the whole target).
    bool clipped = false;
    SDL_Rect clip{};
    // The pixels the command may touch, within its clip.
    SDL_Rect bounds{};

    // A plain copy whose size differs from its texture's: SDL's clipped scaled copy does not
    // give the same pixels as the unclipped one, so it is only ever redrawn whole.
    bool scaledCopy() const {
        return kind == Kind::Copy && (dst.w != textureSize[0] || dst.h != textureSize[1]);
    }
};

class DrawCommands {
public:
    // Starts a frame on a target of this size; the previous frame's commands are kept for
    // comparison until the next begin().
    void begin(int width, int height);

    // Later commands are clipped to `clip`, or to nothing but the target when null.
    void setClip(const SDL_Rect* clip);
    void copy(SDL_Texture* texture, std::uint64_t stamp, int textureWidth, int textureHeight,
              const SDL_Rect& dst, int flip, SDL_Color color, SDL_BlendMode blend);
    void geometry(SDL_Texture* texture, std::uint64_t stamp, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices, SDL_BlendMode blend);
    void fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend);

    std::span<const DrawCommand> commands() const { return frames_[current_].commands; }
    std::span<const DrawCommand> previousCommands() const { return frames_[1 - current_].commands; }
    // Whether two commands, one of each frame, draw the same pixels.
    bool sameAsPrevious(const DrawCommand& now, const DrawCommand& before) const;

    // Draws the whole frame: cleared black, every command with its own clip.
    void replayAll(SDL_Renderer* sdl) const;
    // Redraws only `area`: cleared black there, then every command that meets it, clipped
    // to it as well.
    void replayIn(SDL_Renderer* sdl, const SDL_Rect& area) const;

private:
    struct Frame {
        std::vector<DrawCommand> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    void replay(SDL_Renderer* sdl, const DrawCommand& c, const SDL_Rect* clip) const;
    SDL_Rect clipped(SDL_Rect bounds) const;

    std::array<Frame, 2> frames_;
    int current_ = 0;
    SDL_Rect screen_{};
    bool clipOn_ = false;
    SDL_Rect clip_{};
};

}  // namespace eng
