#pragma once
// Lives shown as hearts, left to right; losing a life hides the rightmost visible heart.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"

namespace TavroUtils::GameUtil {

class LifeHUD : public eng::Component {
public:
    std::vector<eng::Ref<eng::SpriteRenderer>> hearts;
    int _currentLifes = 5;

    // The lives left; never below 0 (logs "Lives tryed to diip below 0. Bug?").
    int decreaseLifes();

    static void describe(eng::Describe<LifeHUD>& d) { d.field("hearts", &LifeHUD::hearts); }

protected:
    void awake() override { _currentLifes = static_cast<int>(hearts.size()); }
};

}  // namespace TavroUtils::GameUtil
