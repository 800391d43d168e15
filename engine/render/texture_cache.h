#pragma once
// The GPU textures of one SDL renderer, one per source (a sprite, a raw texture, a text),
// owned here so they all go before the renderer does. An entry remembers its source
// through a checked handle: a source that is released (a sprite asset freed by path, a
// destroyed text) loses its texture at the next prune().

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/kept_blocks.h"
#include "engine/core/ref.h"
#include "engine/render/surface.h"

namespace eng {

// How a source's pixels behave. Opaque ones are drawn without blending; changing ones
// (video frames, written every frame) are kept in a streaming texture and refilled through
// a lock, which the software renderer does many times faster than an update.
struct TextureTraits {
    bool opaque = false;
    bool changing = false;
};

class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        // New whenever the texture is made or refilled: tells its contents apart in the
        // frame's draw commands, even across a texture freed and another made in its place.
        std::uint64_t stamp = 0;
        int width = 0;
        int height = 0;
        Uint32 format = 0;
        bool opaque = false;     // every pixel fully opaque: drawn without blending
        bool streaming = false;  // refilled in place through a lock
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry made for this source, or null.
    const Entry* find(const Tracked& source) const;
    // Makes (or remakes) the source's texture from `pixels`, tagged with `version`.
    const Entry* put(const Tracked& source, std::uint64_t version, SDL_Surface& pixels,
                     TextureTraits traits = {});

    // The source's texture at `version`, made by `make()` (a SurfacePtr) when it is missing
    // or older.
    template <class Make>
    const Entry* get(const Tracked& source, std::uint64_t version, Make&& make,
                     TextureTraits traits = {}) {
        const Entry* e = find(source);
        if (e && e->version == version) return e;
        SurfacePtr pixels = make();
        return pixels ? put(source, version, *pixels, traits) : nullptr;
    }

    void prune();
    // Frees the textures remade since the last call: a frame's recorded commands may still
    // draw an older texture of a source (one drawn at two sizes), so they stay until the
    // frame has been drawn.
    void freeReplaced();
    std::size_t size() const { return entries_.size(); }

private:
    struct Slot {
        Ref<Tracked> source;
        Entry entry;
    };

    SDL_Renderer* renderer_;
    std::uint64_t lastStamp_ = 0;
    std::vector<SDL_Texture*, KeptAllocator<SDL_Texture*>> replaced_;
    // A sprite's entry comes with its first drawing and goes with it: kept for reuse.
    std::unordered_map<const Tracked*, Slot, std::hash<const Tracked*>,
                       std::equal_to<const Tracked*>,
                       KeptAllocator<std::pair<const Tracked* const, Slot>>>
        entries_;
};

}  // namespace eng
