#pragma once
// The magazine viewer "Revista": one spread on screen at a time, turned with the next and
// previous buttons or by typing a page number, and over each spread up to four hit areas
// that preview a detail picture while the pointer is over them and open it full size on a
// click (turning, previews and the page field wait until the detail view is closed).
//
// Pictures are loaded by path when they are needed and released when they are not: the
// spreads of the cache window (the current one and `neighboringPagesToCache` on each side)
// stay loaded, and the detail pictures of the current spread only. A spread is
// `doubleLocationInResources` + "4-5" + `resourceExtension`; a detail picture
// `detailLocationInResources` + page + "_" + k + `resourceExtension`, k = 1 and 2. A
// missing file leaves its picture empty: a warning names it the first time, and the viewer
// does not look for it again while it is open.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_field.h"
#include "src/interface/VirtualRevista/PageDefinition.h"

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface::VirtualRevista {

class VirtualRevista : public eng::Component {
public:
    static constexpr std::size_t HIT_AREAS = 4;

    std::vector<PageDefinition> pages;
    // Hit area i previews and opens detail picture i of the current spread.
    std::vector<eng::Ref<eng::Object>> pageColliders;
    eng::Ref<eng::SpriteRenderer> doublePageRenderer;
    eng::Ref<eng::Object> previewFrame;
    eng::Ref<eng::SpriteRenderer> previewImage;
    eng::Ref<eng::Object> detailViewHolder;
    eng::Ref<eng::SpriteRenderer> detailView;
    eng::Ref<eng::Object> detailViewBackButton;
    eng::Ref<eng::ui::InputField> pageNumberField;
    // Paired by index: a UI button's click, or else a tap on the object, turns the spread.
    std::vector<eng::Ref<eng::Object>> nextBtn;
    std::vector<eng::Ref<eng::Object>> prevBtn;
    std::int32_t neighboringPagesToCache = 2;
    std::string doubleLocationInResources;
    std::string detailLocationInResources;
    std::string resourceExtension = ".svg";

    std::int32_t currentDefinitionIndex = 0;
    std::int32_t minPageNumber = 0;
    std::int32_t maxPageNumber = 0;
    std::array<bool, HIT_AREAS> isOver{};
    // Cleared while the detail view is open.
    bool canNavigate = true;

    // Shows the first spread, in list order, that holds `pageNr`; false, with the view left
    // as it was, when none does.
    bool LoadPage(int pageNr);

    static void describe(eng::Describe<VirtualRevista>& d) {
        d.field("pages", &VirtualRevista::pages)
            .field("pageColliders", &VirtualRevista::pageColliders)
            .field("doublePageRenderer", &VirtualRevista::doublePageRenderer)
            .field("previewFrame", &VirtualRevista::previewFrame)
            .field("previewImage", &VirtualRevista::previewImage)
            .field("detailViewHolder", &VirtualRevista::detailViewHolder)
            .field("detailView", &VirtualRevista::detailView)
            .field("detailViewBackButton", &VirtualRevista::detailViewBackButton)
            .field("pageNumberField", &VirtualRevista::pageNumberField)
            .field("nextBtn", &VirtualRevista::nextBtn)
            .field("prevBtn", &VirtualRevista::prevBtn)
            .field("neighboringPagesToCache", &VirtualRevista::neighboringPagesToCache)
            .field("doubleLocationInResources", &VirtualRevista::doubleLocationInResources)
            .field("detailLocationInResources", &VirtualRevista::detailLocationInResources)
            .field("resourceExtension", &VirtualRevista::resourceExtension);
    }

protected:
    using MouseEventType = ::TavroUtils::Events::MouseEventType;

    void start() override;
    void onDestroy() override;

private:
    void updateCache();
    eng::Ref<eng::Sprite> load(const std::string& path);
    void release(eng::Ref<eng::Sprite>& sprite);
    std::string spritePath(const PageDefinition& spread) const;
    std::string detailPath(std::int32_t page, int k) const;
    // The detail picture of hit area `index` on the current spread, or null.
    eng::Sprite* detailAt(std::size_t index) const;

    void next();
    void previous();
    void turnBy(int step);
    void onEndEdit(const std::string& text);
    void onHitArea(eng::Object& target, MouseEventType type);
    void updatePreview();
    void closeDetailView();
    void onPrevTap(eng::Object& target, MouseEventType type);
    void onNextTap(eng::Object& target, MouseEventType type);
    void onDetailBack(eng::Object& target, MouseEventType type);
    void showDetailView(eng::Sprite& detail);

    // The page number the field shows for the spread on screen.
    std::int32_t fieldPage_ = 0;
    // The pictures found missing, not looked for again.
    std::set<std::string> missing_;
};

}  // namespace TavroUtils::Interface::VirtualRevista
