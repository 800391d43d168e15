#pragma once
// The chapter screen "Interface_Capitol": the current chapter's page of lesson and game
// elements, one of them highlighted by the indicator. It opens on the element of the
// chapter's current playlist entry; a click highlights an element, a double click or the
// play button starts it from the first playlist entry that stands for it. Back, or Escape,
// returns to the main interface.
//
// capitols[N-1] is chapter N's page, hidden until the screen shows it; the page's direct
// children that carry an Element are its elements.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "src/interface/CapitolInterface/Element.h"
#include "src/interface/CapitolInterface/Indicator.h"

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface::CapitolInterface {

class CapitolInterface : public eng::Component {
public:
    eng::Ref<eng::Object> backButton;
    eng::Ref<eng::Object> playButton;
    eng::Ref<Indicator> indicator;
    std::vector<eng::Ref<eng::Object>> capitols;
    // Looks past NON_VISUAL entries for the element to highlight.
    bool skipNoneVisual = false;

    std::vector<eng::Ref<Element>> lessonElements;
    std::vector<eng::Ref<Element>> gameElements;

    Element* ActiveELement() const { return _activeElement.get(); }
    // Highlights the element and moves the indicator to it.
    void setActiveELement(Element* element);

    static void describe(eng::Describe<CapitolInterface>& d) {
        d.field("backButton", &CapitolInterface::backButton)
            .field("playButton", &CapitolInterface::playButton)
            .field("indicator", &CapitolInterface::indicator)
            .field("capitols", &CapitolInterface::capitols)
            .field("skipNoneVisual", &CapitolInterface::skipNoneVisual);
    }

protected:
    using MouseEventType = ::TavroUtils::Events::MouseEventType;

    void start() override;
    void update() override;
    // Starts the highlighted element; a derived screen may do otherwise.
    virtual void handlePlay(eng::Object& target, MouseEventType type);

private:
    void SelectActive();
    void JumpTo();
    void onElement(eng::Object& target, MouseEventType type);
    void onBack(eng::Object& target, MouseEventType type);
    void goBack();

    eng::Ref<Element> _activeElement;
};

}  // namespace TavroUtils::Interface::CapitolInterface
