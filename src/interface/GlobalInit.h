#pragma once
// The start-up object of the first scene: at the end of the first frame it binds the
// settings store, hands the loading screen to the navigator, applies the stored graphics
// quality and sound volumes, and opens the logo video (or what replaces it).

#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/template_ref.h"

namespace TavroUtils::Interface {

class GlobalInit : public eng::Component {
public:
    eng::Template loadingScreenTemplate;

    // What the end of the start-up opens in place of the logo, and so of the download and
    // the menu after it; set before the first frame ends (StandaloneScene.h).
    void replaceOpening(std::function<void()> open) { opening = std::move(open); }

    static void describe(eng::Describe<GlobalInit>& d) {
        d.field("loadingScreenTemplate", &GlobalInit::loadingScreenTemplate);
    }

protected:
    void awake() override;

private:
    eng::Task startUp();

    std::function<void()> opening;
};

}  // namespace TavroUtils::Interface
