/*
 * Keeps one texture per source, looked up by the source's address and confirmed by a checked
 * handle. put() refills a texture in place when size, format and kind still match, and otherwise
 * makes a new one and queues the old in replaced_ until freeReplaced(). prune() drops the entries
 * whose source is gone.
 */
#include "engine/render/texture_cache.h"

namespace eng {

TextureCache::~TextureCache() {
    freeReplaced();
    for (auto& [key, slot] : entries_) SDL_DestroyTexture(slot.entry.texture);
}

// The pointer returned stays good while other entries are added, since map nodes do not move, but
// not once its own entry is erased.
const TextureCache::Entry* TextureCache::find(const Tracked& source) const {
    auto it = entries_.find(&source);
    // A new source may live where a released one did: the handle tells them apart.
    if (it == entries_.end() || it->second.source.get() != &source) return nullptr;
    return &it->second.entry;
}

namespace {

// Copies the pixels into a streaming texture of their size and format.
bool refill(SDL_Texture* texture, const SDL_Surface& pixels) {
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &out, &pitch) != 0) return false;
    const Uint32 format = pixels.format->format;
    // The locked memory has its own pitch, which may differ from the surface's, so rows are copied
    // with both pitches; the format is the same on each side.
    const bool copied = SDL_ConvertPixels(pixels.w, pixels.h, format, pixels.pixels, pixels.pitch,
                                          format, out, pitch) == 0;
    SDL_UnlockTexture(texture);
    return copied;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface& pixels, bool streaming) {
    if (!streaming) return SDL_CreateTextureFromSurface(renderer, &pixels);
    SDL_Texture* t = SDL_CreateTexture(renderer, pixels.format->format, SDL_TEXTUREACCESS_STREAMING,
                                       pixels.w, pixels.h);
    if (t && !refill(t, pixels)) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

}  // namespace

const TextureCache::Entry* TextureCache::put(const Tracked& source, std::uint64_t version,
                                             SDL_Surface& pixels, TextureTraits traits) {
    // Adds an empty slot for a new source; its null handle and texture lead to the branch that
    // makes one.
    Slot& slot = entries_[&source];
    const bool sameSource = slot.source.get() == &source;
    Entry& e = slot.entry;
    if (sameSource && e.texture && e.width == pixels.w && e.height == pixels.h &&
        e.format == pixels.format->format && e.streaming == traits.changing) {
        // Same size: refill in place (the video and raw images change every frame).
        if (e.streaming)
            refill(e.texture, pixels);
        else
            SDL_UpdateTexture(e.texture, nullptr, pixels.pixels, pixels.pitch);
    } else {
        // Queued before the pointer is overwritten, so the old texture is still freed when making
        // the new one fails and the slot is erased.
        if (e.texture) replaced_.push_back(e.texture);
        e.texture = makeTexture(renderer_, pixels, traits.changing);
        if (!e.texture) {
            entries_.erase(&source);
            return nullptr;
        }
        e.streaming = traits.changing;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        // SDL may choose another format than the surface's. Storing the real one keeps later
        // pixels from being copied in place into a texture laid out differently.
        SDL_QueryTexture(e.texture, &e.format, nullptr, &e.width, &e.height);
    }
    slot.source.reset(const_cast<Tracked*>(&source));
    e.version = version;
    // Counts up before use, so 0 is left to entries never filled.
    e.stamp = ++lastStamp_;
    e.opaque = traits.opaque;
    return &e;
}

void TextureCache::freeReplaced() {
    for (SDL_Texture* t : replaced_) SDL_DestroyTexture(t);
    replaced_.clear();
}

// Destroys textures at once instead of queuing them, so no recorded command that is still to be
// drawn may use a released source's texture.
void TextureCache::prune() {
    std::erase_if(entries_, [](auto& item) {
        if (item.second.source) return false;
        SDL_DestroyTexture(item.second.entry.texture);
        return true;
    });
}

}  // namespace eng
