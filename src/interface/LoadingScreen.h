#pragma once
// The loading screen the navigator copies for every scene load: it switches pointer input
// off, fades in over the old scene, waits for the load, fades out over the new scene,
// switches pointer input back on (unless the main interface may have opened a message box
// about the lesson videos) and removes itself. It stays centred on the main camera.

#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/input/input_block.h"
#include "engine/render/sprite_renderer.h"
#include "src/interface/ILoadingScreen.h"

namespace TavroUtils::Interface {

class LoadingScreen : public eng::Component, public ILoadingScreen {
public:
    float duration = 0.5f;
    eng::Ref<eng::SpriteRenderer> bg;
    std::vector<eng::Ref<eng::SpriteRenderer>> characters;
    eng::Ref<eng::Object> animObject;

    void startFadeIn() override;
    void startFadeOut(eng::AsyncOperation load) override;
    float getDuration() const override { return duration; }

    static void describe(eng::Describe<LoadingScreen>& d) {
        d.field("duration", &LoadingScreen::duration)
            .field("bg", &LoadingScreen::bg)
            .field("characters", &LoadingScreen::characters)
            .field("animObject", &LoadingScreen::animObject);
    }

protected:
    void awake() override;
    void lateUpdate() override;

private:
    eng::SpriteRenderer* animSprite() const;
    // Fades one renderer to white at `alpha`; the last one of a fade carries `done`.
    void fade(eng::SpriteRenderer* renderer, float alpha, std::function<void()> done = nullptr);
    void fadedIn();
    void fadedOut();
    eng::Task checkLoad();

    std::optional<eng::AsyncOperation> currentOp;
    eng::InputBlock inputBlock;  // from the fade-in to the end of the fade-out
};

}  // namespace TavroUtils::Interface
