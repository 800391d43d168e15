/*
 * Turns typed numbers, button clicks and pointer events into the spread on screen, and keeps the
 * pictures around it loaded. Every turn ends in LoadPage: the buttons rewrite the field's number
 * in turnBy, onEndEdit rounds and clamps it, and LoadPage moves currentDefinitionIndex, refreshes
 * the cache and then shows the picture. detailAt reads the same index, so hit areas, preview and
 * detail view follow the current spread. canNavigate is the shared lock: showDetailView clears it
 * and closeDetailView sets it again, each together with the pointer capture flag and the field.
 */
#include "src/interface/VirtualRevista/VirtualRevista.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "src/events/MouseEventSystem.h"

namespace TavroUtils::Interface::VirtualRevista {

using ::TavroUtils::Events::MouseEventProccessor;
using ::TavroUtils::Events::MouseEventSystem;

namespace {

// An object left unassigned is skipped, so callers need no check of their own.
void setShown(const eng::Ref<eng::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

// The lowest page number is read before the field is filled, because the field starts on it. An
// empty page list leaves both limits at 0 and loads nothing.
void VirtualRevista::start() {
    setShown(previewFrame, false);
    if (!pages.empty() && !pages.front().pageNumbers.empty())
        minPageNumber = pages.front().pageNumbers.front();
    for (const eng::Ref<eng::Object>& area : pageColliders)
        if (area)
            area->getOrAddComponent<MouseEventSystem>().MouseEvent.add(this,
                                                                       &VirtualRevista::onHitArea);
    if (pageNumberField) {
        pageNumberField->onEndEdit.add(this, &VirtualRevista::onEndEdit);
        pageNumberField->setText(std::to_string(minPageNumber));
        fieldPage_ = minPageNumber;
    }
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    if (!pages.empty() && !pages.front().pageNumbers.empty())
        LoadPage(pages.front().pageNumbers.front());
    // Buttons work in pairs, so with three next and two previous objects the third next object
    // gets no handler.
    const std::size_t pairs = std::min(nextBtn.size(), prevBtn.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        if (!nextBtn[i] || !prevBtn[i]) continue;
        auto* nextButton = nextBtn[i]->getComponent<eng::ui::Button>();
        auto* prevButton = prevBtn[i]->getComponent<eng::ui::Button>();
        // Both objects of a pair must carry a UI button for the click route; if one lacks it, both
        // take taps instead, so a pair never mixes the two.
        if (nextButton && prevButton) {
            nextButton->onClick.add(this, &VirtualRevista::next);
            prevButton->onClick.add(this, &VirtualRevista::previous);
        } else {
            prevBtn[i]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
                this, &VirtualRevista::onPrevTap);
            nextBtn[i]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
                this, &VirtualRevista::onNextTap);
        }
    }
    if (detailViewBackButton)
        detailViewBackButton->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            this, &VirtualRevista::onDetailBack);
    // Only onEndEdit reads the upper limit, so it can be set after the first LoadPage, which does
    // not clamp.
    if (!pages.empty() && !pages.back().pageNumbers.empty())
        maxPageNumber = pages.back().pageNumbers.back();
}

// Hands back the pictures of all spreads, not just those of the cache window, since the assets are
// released by path and not by dropping the handle.
void VirtualRevista::onDestroy() {
    for (PageDefinition& spread : pages) {
        release(spread.page);
        for (eng::Ref<eng::Sprite>& detail : spread.detailSprites) release(detail);
        spread.detailSprites.clear();
    }
}

// updateCache has to run between setting the index and showing the sprite: it works from the
// index, and it is what fills found->page. A missing picture leaves the handle empty, and the
// renderer then gets null.
bool VirtualRevista::LoadPage(int pageNr) {
    eng::log::info("Loading:" + std::to_string(pageNr));
    const auto found = std::find_if(pages.begin(), pages.end(), [pageNr](const PageDefinition& p) {
        return std::find(p.pageNumbers.begin(), p.pageNumbers.end(), pageNr) != p.pageNumbers.end();
    });
    if (found == pages.end()) return false;
    currentDefinitionIndex = static_cast<std::int32_t>(found - pages.begin());
    updateCache();
    if (doublePageRenderer) doublePageRenderer->setSprite(found->page.get());
    return true;
}

// Needs currentDefinitionIndex to be a valid index into pages. New pictures are loaded before the
// old ones are released.
void VirtualRevista::updateCache() {
    const int count = static_cast<int>(pages.size());
    const int current = currentDefinitionIndex;
    // Nearest spreads come first and indexes outside the list are dropped. With 10 spreads, index
    // 3 and 2 neighbours the window is 3, 2, 4, 1, 5; at index 0 it is 0, 1, 2.
    std::vector<int> window{current};
    for (int d = 1; d <= neighboringPagesToCache; ++d) {
        if (current - d >= 0) window.push_back(current - d);
        if (current + d < count) window.push_back(current + d);
    }
    for (PageDefinition& spread : pages) spread.isActiveInCache = false;
    for (int index : window) {
        PageDefinition& spread = pages[static_cast<std::size_t>(index)];
        spread.isActiveInCache = true;
        if (!spread.page) spread.page = load(spritePath(spread));
    }
    PageDefinition& shown = pages[static_cast<std::size_t>(current)];
    // Empty handles are kept in the list so that positions still match the hit areas. For pages 4
    // and 5, area 0 is 4_1, area 1 is 4_2, area 2 is 5_1 and area 3 is 5_2, even if one file is
    // missing.
    std::vector<eng::Ref<eng::Sprite>> details;
    for (std::int32_t page : shown.pageNumbers)
        for (int k = 1; k <= 2; ++k) details.push_back(load(detailPath(page, k)));
    shown.detailSprites = std::move(details);
    // Spreads outside the window lose their picture; neighbours inside it keep the picture but
    // lose their details.
    for (int i = 0; i < count; ++i) {
        PageDefinition& spread = pages[static_cast<std::size_t>(i)];
        if (!spread.isActiveInCache) release(spread.page);
        if (i != current) {
            for (eng::Ref<eng::Sprite>& detail : spread.detailSprites) release(detail);
            spread.detailSprites.clear();
        }
    }
}

// A failed path goes into missing_, so later calls return an empty handle without asking the
// assets again or repeating the warning.
eng::Ref<eng::Sprite> VirtualRevista::load(const std::string& path) {
    if (missing_.count(path)) return {};
    std::string error;
    eng::Ref<eng::Sprite> sprite = engine().assets().load<eng::Sprite>(path, &error);
    if (!sprite) {
        missing_.insert(path);
        eng::log::warning("The magazine has no picture " + path + ": " + error);
    }
    return sprite;
}

void VirtualRevista::release(eng::Ref<eng::Sprite>& sprite) {
    // Freeing the asset empties every handle to it, and its texture goes at the next frame.
    if (sprite) engine().assets().release(sprite->path());
    sprite.reset();
}

std::string VirtualRevista::spritePath(const PageDefinition& spread) const {
    return doubleLocationInResources + spread.ToString() + resourceExtension;
}

std::string VirtualRevista::detailPath(std::int32_t page, int k) const {
    return detailLocationInResources + std::to_string(page) + "_" + std::to_string(k) +
           resourceExtension;
}

// The result is null for an index out of range as well as for a missing file, so callers test the
// pointer only. It is owned by the asset store and goes stale once the spread's details are
// released.
eng::Sprite* VirtualRevista::detailAt(std::size_t index) const {
    if (currentDefinitionIndex < 0 || currentDefinitionIndex >= static_cast<int>(pages.size()))
        return nullptr;
    const auto& details = pages[static_cast<std::size_t>(currentDefinitionIndex)].detailSprites;
    return index < details.size() ? details[index].get() : nullptr;
}

void VirtualRevista::next() {
    turnBy(2);
}

void VirtualRevista::previous() {
    turnBy(-2);
}

// Starts from the number in the field, not from currentDefinitionIndex. Text that is not wholly a
// number, such as "4a" or an empty field, stops the turn. From 4, next writes 6 and passes it to
// onEndEdit, which does the rounding and the limits.
void VirtualRevista::turnBy(int step) {
    if (!canNavigate || !pageNumberField) return;
    const std::string& text = pageNumberField->text();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return;
    pageNumberField->setText(std::to_string(number + step));
    onEndEdit(pageNumberField->text());
}

void VirtualRevista::onEndEdit(const std::string& text) {
    // Reached when an edit ends while the detail view is open: the typed text is dropped and the
    // last accepted number comes back.
    if (!canNavigate) {
        if (pageNumberField) pageNumberField->setText(std::to_string(fieldPage_));
        return;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return;
    // Clearing the lowest bit rounds an odd number down to the even one before it, so 5 becomes 4.
    // In a magazine that begins at page 1, typing 1 gives 0, which the clamp lifts back to 1.
    number &= ~1;
    // std::clamp needs its upper bound to be no lower than its lower one, and the inner max
    // guarantees that even when maxPageNumber was left at 0.
    number = std::clamp(number, minPageNumber, std::max(minPageNumber, maxPageNumber));
    if (pageNumberField) pageNumberField->setText(std::to_string(number));
    fieldPage_ = number;
    LoadPage(number);
}

// The position of the object in pageColliders is the detail index. Areas past HIT_AREAS are
// ignored, as isOver has no slot for them.
void VirtualRevista::onHitArea(eng::Object& target, MouseEventType type) {
    const auto found = std::find_if(
        pageColliders.begin(), pageColliders.end(),
        [&target](const eng::Ref<eng::Object>& area) { return area.get() == &target; });
    const auto index = static_cast<std::size_t>(found - pageColliders.begin());
    if (found == pageColliders.end() || index >= HIT_AREAS) return;
    switch (type) {
        case MouseEventType::CLICK: {
            const bool open = detailViewHolder && detailViewHolder->activeSelf();
            eng::Sprite* detail = detailAt(index);
            if (open || !detail) return;
            showDetailView(*detail);
            break;
        }
        case MouseEventType::ENTER:
        case MouseEventType::EXIT:
            isOver[index] = type == MouseEventType::ENTER;
            updatePreview();
            break;
        default:
            break;
    }
}

// Hides the frame first and shows it again only for an area that is under the pointer and has a
// picture. If several qualify, the one with the highest index wins, because each overwrites the
// image of the one before.
void VirtualRevista::updatePreview() {
    setShown(previewFrame, false);
    for (std::size_t i = 0; i < HIT_AREAS; ++i) {
        eng::Sprite* detail = detailAt(i);
        if (!isOver[i] || !detail) continue;
        setShown(previewFrame, true);
        if (previewImage) previewImage->setSprite(detail);
    }
}

void VirtualRevista::showDetailView(eng::Sprite& detail) {
    if (detailView) detailView->setSprite(&detail);
    setShown(detailViewHolder, true);
    MouseEventProccessor::Instance().captureMouseMouveEvents = false;
    // Must be cleared before deselected() below: the edit that ends there reaches onEndEdit, which
    // puts fieldPage_ back only while navigation is locked, and would otherwise turn the page.
    canNavigate = false;
    // The field waits too: a number typed now would be where the next turn starts from. An
    // edit under way ends, and the field shows the spread's number again.
    if (pageNumberField) {
        pageNumberField->setInteractable(false);
        if (pageNumberField->isFocused()) pageNumberField->deselected();
    }
}

// Undoes each lock set by showDetailView; a lock added there has to be lifted here too, or the
// viewer stays stuck after the first detail.
void VirtualRevista::closeDetailView() {
    setShown(detailViewHolder, false);
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    canNavigate = true;
    if (pageNumberField) pageNumberField->setInteractable(true);
}

void VirtualRevista::onPrevTap(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK) previous();
}

void VirtualRevista::onNextTap(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK) next();
}

void VirtualRevista::onDetailBack(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK) closeDetailView();
}

}  // namespace TavroUtils::Interface::VirtualRevista

ENG_COMPONENT(TavroUtils::Interface::VirtualRevista::VirtualRevista);
