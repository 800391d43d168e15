/*
 * Records a frame as a list of draw commands with their pixel bounds, and keeps the previous frame
 * beside it so that the two can be compared and only the changed areas replayed. Each frame starts
 * with begin(), which swaps the two buffers; recording follows, then comparison and replay, which
 * read the current buffer. Textures are held as bare pointers, so they must stay alive until the
 * frame has been replayed.
 */
#include "engine/render/draw_commands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// A coordinate as a whole pixel, held far beyond any screen so that a huge or not-a-number
// coordinate (a box scaled without bound) still gives a rectangle that int arithmetic can hold.
int wholePixel(float value) {
    // This power of two is exact in a float, and the difference of two such limits still fits an
    // int.
    constexpr float limit = 1 << 24;
    // Written as a negated comparison because comparisons with not-a-number are false: such a
    // value ends up at the lower limit instead of reaching the cast, which would be undefined.
    if (!(value > -limit)) return -static_cast<int>(limit);
    if (value > limit) return static_cast<int>(limit);
    return static_cast<int>(value);
}

// The whole pixels around a float box, with a pixel to spare for SDL's rounding.
SDL_Rect around(float left, float top, float right, float bottom) {
    // For example, left 10.2 and right 20.5 give x0 = 9 and x1 = 22, a width of 13.
    const int x0 = wholePixel(std::floor(left)) - 1;
    const int y0 = wholePixel(std::floor(top)) - 1;
    const int x1 = wholePixel(std::ceil(right)) + 1;
    const int y1 = wholePixel(std::ceil(bottom)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// A not-a-number side is unequal even to itself, so a fill with one counts as changed in every
// frame.
bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void DrawCommands::begin(int width, int height) {
    // The older buffer becomes the current one and is emptied, while the frame just finished
    // becomes the previous one. A second begin() without recording would therefore leave an empty
    // frame to compare with.
    current_ = 1 - current_;
    Frame& f = frames_[current_];
    f.commands.clear();
    f.vertices.clear();
    f.indices.clear();
    screen_ = {0, 0, width, height};
    // A clip does not carry over from one frame to the next.
    clipOn_ = false;
}

void DrawCommands::setClip(const SDL_Rect* clip) {
    clipOn_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

// With a clip set, the screen is not applied as well, so the bounds can reach beyond it;
// Damage::add cuts them to the target. Without overlap the result is an all-zero rectangle, which
// intersects nothing.
SDL_Rect DrawCommands::clipped(SDL_Rect bounds) const {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&bounds, clipOn_ ? &clip_ : &screen_, &out)) return {};
    return out;
}

void DrawCommands::copy(SDL_Texture* texture, std::uint64_t stamp, int textureWidth,
                        int textureHeight, const SDL_Rect& dst, int flip, SDL_Color color,
                        SDL_BlendMode blend) {
    DrawCommand& c = frames_[current_].commands.emplace_back();
    c.kind = flip == SDL_FLIP_NONE ? DrawCommand::Kind::Copy : DrawCommand::Kind::FlippedCopy;
    c.blend = blend;
    c.flip = flip;
    c.color = {color.r, color.g, color.b, color.a};
    c.texture = texture;
    c.stamp = stamp;
    c.textureSize = {textureWidth, textureHeight};
    c.dst = dst;
    c.clipped = clipOn_;
    c.clip = clip_;
    // The destination is already in whole pixels, so it needs no spare margin.
    c.bounds = clipped(dst);
}

void DrawCommands::geometry(SDL_Texture* texture, std::uint64_t stamp,
                            std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                            SDL_BlendMode blend) {
    Frame& f = frames_[current_];
    DrawCommand& c = f.commands.emplace_back();
    c.kind = DrawCommand::Kind::Geometry;
    c.blend = blend;
    c.texture = texture;
    c.stamp = stamp;
    // Offsets are stored instead of pointers, because the shared arrays may move as they grow. The
    // indices stay relative to the command's own first vertex: after 8 earlier vertices a quad has
    // firstVertex 8 but still uses indices 0 to 3.
    c.firstVertex = static_cast<std::uint32_t>(f.vertices.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    c.firstIndex = static_cast<std::uint32_t>(f.indices.size());
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    f.vertices.insert(f.vertices.end(), vertices.begin(), vertices.end());
    f.indices.insert(f.indices.end(), indices.begin(), indices.end());
    c.clipped = clipOn_;
    c.clip = clip_;
    // Without vertices there is no first position to start the box from, so the bounds keep their
    // initial value.
    if (vertices.empty()) return;
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    c.bounds = clipped(around(left, top, right, bottom));
}

void DrawCommands::fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
    DrawCommand& c = frames_[current_].commands.emplace_back();
    c.kind = DrawCommand::Kind::Fill;
    c.blend = blend;
    c.color = {color.r, color.g, color.b, color.a};
    c.fill = rect;
    c.clipped = clipOn_;
    c.clip = clip_;
    c.bounds = clipped(around(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h));
}

// The order of the arguments matters: `now` is looked up in the current frame's arrays and
// `before` in the previous frame's.
bool DrawCommands::sameAsPrevious(const DrawCommand& now, const DrawCommand& before) const {
    // The clip is compared only when it was on, since an unclipped command still carries whatever
    // rectangle was set last. The vertex and index offsets are left out because they shift
    // whenever an earlier command changes size; the contents are compared below instead.
    if (now.kind != before.kind || now.blend != before.blend || now.flip != before.flip ||
        now.color != before.color || now.texture != before.texture || now.stamp != before.stamp ||
        now.textureSize != before.textureSize || !sameRect(now.dst, before.dst) ||
        !sameFRect(now.fill, before.fill) || now.clipped != before.clipped ||
        (now.clipped && !sameRect(now.clip, before.clip)) ||
        now.vertexCount != before.vertexCount || now.indexCount != before.indexCount)
        return false;
    if (now.kind != DrawCommand::Kind::Geometry) return true;
    const Frame& a = frames_[current_];
    const Frame& b = frames_[1 - current_];
    // SDL_Vertex is three pairs of plain numbers with no padding between them.
    return std::memcmp(&a.vertices[now.firstVertex], &b.vertices[before.firstVertex],
                       now.vertexCount * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(&a.indices[now.firstIndex], &b.indices[before.firstIndex],
                       now.indexCount * sizeof(int)) == 0;
}

void DrawCommands::replay(SDL_Renderer* sdl, const DrawCommand& c, const SDL_Rect* clip) const {
    // The clip comes from the caller, not from the command, so that replayIn can pass a narrower
    // one.
    SDL_RenderSetClipRect(sdl, clip);
    switch (c.kind) {
        case DrawCommand::Kind::Copy:
        case DrawCommand::Kind::FlippedCopy:
            // Tint, alpha and blending are state of the texture, which other commands may share,
            // so they are set again before every copy.
            SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
            SDL_SetTextureAlphaMod(c.texture, c.color[3]);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            if (c.kind == DrawCommand::Kind::Copy)
                SDL_RenderCopy(sdl, c.texture, nullptr, &c.dst);
            else
                SDL_RenderCopyEx(sdl, c.texture, nullptr, &c.dst, 0, nullptr,
                                 static_cast<SDL_RendererFlip>(c.flip));
            break;
        case DrawCommand::Kind::Geometry: {
            const Frame& f = frames_[current_];
            if (c.texture) {
                // Geometry carries its colours in its vertices, so a tint left on the texture by
                // an earlier copy is put back to neutral.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_SetTextureBlendMode(c.texture, c.blend);
            } else {
                // Without a texture, SDL takes the blending from the renderer's draw state.
                SDL_SetRenderDrawBlendMode(sdl, c.blend);
            }
            SDL_RenderGeometry(sdl, c.texture, f.vertices.data() + c.firstVertex,
                               static_cast<int>(c.vertexCount), f.indices.data() + c.firstIndex,
                               static_cast<int>(c.indexCount));
            break;
        }
        case DrawCommand::Kind::Fill:
            SDL_SetRenderDrawBlendMode(sdl, c.blend);
            SDL_SetRenderDrawColor(sdl, c.color[0], c.color[1], c.color[2], c.color[3]);
            SDL_RenderFillRectF(sdl, &c.fill);
            break;
    }
}

void DrawCommands::replayAll(SDL_Renderer* sdl) const {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const DrawCommand& c : commands()) replay(sdl, c, c.clipped ? &c.clip : nullptr);
    SDL_RenderSetClipRect(sdl, nullptr);
}

// Repaints one damaged rectangle from bare black with all the commands that meet it, unchanged
// ones included, because they may lie under or over what changed. Recording order is kept, so the
// layers stack as in replayAll.
void DrawCommands::replayIn(SDL_Renderer* sdl, const SDL_Rect& area) const {
    SDL_RenderSetClipRect(sdl, &area);
    // Blending is off so that the black replaces the old pixels whatever mode the last command
    // left.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderFillRect(sdl, &area);
    for (const DrawCommand& c : commands()) {
        SDL_Rect clip{};
        // The command's own clip must still hold inside the area: area (0,0,100,100) with clip
        // (50,50,100,100) leaves (50,50,50,50).
        if (!SDL_IntersectRect(&area, c.clipped ? &c.clip : &screen_, &clip)) continue;
        if (!SDL_HasIntersection(&clip, &c.bounds)) continue;
        replay(sdl, c, &clip);
    }
    // The renderer is left unclipped, so later drawing is not confined to this area.
    SDL_RenderSetClipRect(sdl, nullptr);
}

}  // namespace eng
