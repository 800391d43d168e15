#pragma once
// A black cover over the whole view that fades in and out, announcing every change of
// state: IN_TRANSITION, then VISIBLE or INVISIBLE.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace TavroUtils::Visual::FadeScreen {

enum class FadeState { VISIBLE = 0, INVISIBLE = 1, IN_TRANSITION = 2 };

constexpr auto enumEntries(FadeState) {
    using P = std::pair<std::string_view, FadeState>;
    return std::array{P{"VISIBLE", FadeState::VISIBLE}, P{"INVISIBLE", FadeState::INVISIBLE},
                      P{"IN_TRANSITION", FadeState::IN_TRANSITION}};
}

class FadeScreen;
using FadeDeleage = void(FadeScreen& screen, FadeState state);

class FadeScreen : public eng::Component {
public:
    eng::Event<FadeDeleage> FadeEvent;
    std::string layerName;

    // A new object "FadeScreen" carrying a screen in `initialState` on `layerName`.
    static FadeScreen& CreateFadeScreen(FadeState initialState, std::string layerName);

    FadeState CurrentState() const { return currentState; }
    // `speed` is the fade's duration in seconds.
    void FadeIn(float speed);
    void FadeOut(float speed);
    void FadeInOut(float speed, float delay);

    static void describe(eng::Describe<FadeScreen>& d) {
        d.field("layerName", &FadeScreen::layerName);
    }

protected:
    void start() override;

private:
    void makeCover();
    bool refuseWhileFading();
    void setState(FadeState state);
    void fadeTo(eng::Color end, float speed, FadeState after);
    eng::Task inOut(float speed, float delay);

    FadeState currentState = FadeState::INVISIBLE;
    eng::SpriteRenderer* sRenderer = nullptr;
    std::unique_ptr<eng::Sprite> pixel_;
    static constexpr eng::Color transparent{0, 0, 0, 0};
};

}  // namespace TavroUtils::Visual::FadeScreen
