#include "engine/render/texture_cache.h"

namespace eng {

TextureCache::~TextureCache() {
    for (auto& [key, slot] : entries_) SDL_DestroyTexture(slot.entry.texture);
}

const TextureCache::Entry* TextureCache::find(const Tracked& source) const {
    auto it = entries_.find(&source);
    // A new source may live where a released one did: the handle tells them apart.
    if (it == entries_.end() || it->second.source.get() != &source) return nullptr;
    return &it->second.entry;
}

const TextureCache::Entry* TextureCache::put(const Tracked& source, std::uint64_t version,
                                             SDL_Surface& pixels) {
    Slot& slot = entries_[&source];
    const bool sameSource = slot.source.get() == &source;
    Entry& e = slot.entry;
    if (sameSource && e.texture && e.width == pixels.w && e.height == pixels.h &&
        e.format == pixels.format->format) {
        // Same size: refill in place (the video and raw images change every frame).
        SDL_UpdateTexture(e.texture, nullptr, pixels.pixels, pixels.pitch);
    } else {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTextureFromSurface(renderer_, &pixels);
        if (!e.texture) {
            entries_.erase(&source);
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        SDL_QueryTexture(e.texture, &e.format, nullptr, &e.width, &e.height);
    }
    slot.source.reset(const_cast<Tracked*>(&source));
    e.version = version;
    return &e;
}

void TextureCache::prune() {
    std::erase_if(entries_, [](auto& item) {
        if (item.second.source) return false;
        SDL_DestroyTexture(item.second.entry.texture);
        return true;
    });
}

}  // namespace eng
