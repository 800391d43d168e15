#pragma once
// One spread of the magazine: the page numbers shown together (usually two facing pages),
// in page order, with the pictures loaded for it while it is near the one on screen.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/render/sprite.h"

namespace TavroUtils::Interface::VirtualRevista {

struct PageDefinition {
    std::vector<std::int32_t> pageNumbers;
    // The spread's picture; empty while the spread is out of the cache window, or when its
    // file is missing.
    eng::Ref<eng::Sprite> page;
    // Two per page number: first page's detail 1 and 2, then the second page's; loaded for
    // the current spread only, an empty element for a missing file.
    std::vector<eng::Ref<eng::Sprite>> detailSprites;
    bool isActiveInCache = false;

    // The page numbers joined with "-": pages 4 and 5 give "4-5".
    std::string ToString() const;

    static void describe(eng::Describe<PageDefinition>& d) {
        d.field("pageNumbers", &PageDefinition::pageNumbers);
    }
};

}  // namespace TavroUtils::Interface::VirtualRevista
