#pragma once
// A game scene played as the book plays it: the engine made as `tavro --headless` makes it
// (app/book_host.h: event pump, input, pointer router, UI, rendering and sound on the
// virtual device), over the bundled content and a data folder of the test's own. Taps go
// through the real input path, by object path, as a finger's would (SDL's own event queue
// is read too, for tests that put real touch events there); game time advances in
// exact steps; the game's end request tells whether it was won or lost.
//
//   class DivisionTest : public tavro_test::GameFixture {
//   protected:
//       DivisionTest() : GameFixture("cap1game1") {}
//   };
//   TEST_F(DivisionTest, ...) { auto& g = game<CosmosMathCalculation>(); tap("Pad/Key3"); ... }
//
// With `Content::SceneOnly` the content holds the game's scene and nothing else, so the
// outro an ended game asks for cannot load and the game stays to be looked at; with
// `Content::Book` the whole book is there and the end leads to the outro.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/book_host.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "src/interface/MainGameScript.h"
#include "tests/games/play/GameHand.h"
#include "tests/games/support/JudgedLook.h"

namespace tavro_test {

class GameFixture : public ::testing::Test {
public:
    enum class Content { SceneOnly, Book };
    enum class Outcome { Playing, Won, Lost };

    // 1/32 s is exact in binary, so waits of whole seconds end on a known frame.
    static constexpr float STEP = 1.0f / 32;

protected:
    explicit GameFixture(std::string scene, Content content = Content::SceneOnly,
                         std::uint64_t seed = 20240611);
    ~GameFixture() override;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openGame()); }
    // Opens (or opens again) the game's scene and lets its first frame run.
    void openGame();

    eng::Engine& engine() { return host_->engine(); }
    eng::RenderSystem& render() { return host_->render(); }
    TavroUtils::Interface::MainGameScript& script() { return *script_; }
    template <class G>
    G& game() {
        auto* g = dynamic_cast<G*>(script_.get());
        if (!g) throw std::logic_error("the scene's game is not of the asked type");
        return *g;
    }

    // Advances game time by `seconds`, in whole steps.
    void run(float seconds);
    void frame() { run(STEP); }
    // A finger's tap on the object at `path` (its collider, or a UI element's rectangle):
    // pressed and lifted within one frame.
    void tap(const std::string& path);
    // The object itself, also among copies that share its path.
    void tap(const eng::Object& object);
    // A press on the object in one frame, a release `held` seconds later, over the
    // object or, when given, at a screen point (pixels from the bottom-left corner).
    void pressAndRelease(const std::string& path, float held,
                         std::optional<eng::Vec2> releaseAt = std::nullopt);

    // A hand on the game for scripted play (tests/games/play/Winners.h); its frames are this
    // fixture's steps.
    GameHand& hand() { return *hand_; }

    // How often the clip named `clip` has been started on the sound manager's default object
    // (where the games play their effects): an effect replayed counts again.
    int plays(const std::string& clip) const;

    // From now on, the first piece the game judges `verdict` is watched through every frame
    // (run, frame and the hand alike), replacing any watch before.
    JudgedLook& watchJudged(TavroUtils::Interface::Verdict verdict);

    // Won or lost once the game asked for its end (die), else Playing.
    Outcome outcome() const;
    // The outro the game's end asked for ("c1o1g.mp4"), or "".
    std::string requestedOutro() const;

    eng::LogCapture log;

private:
    void tapAt(eng::Vec2 at);
    void watchEnd();

    std::string scene_;
    std::filesystem::path root_;
    std::unique_ptr<tavro::BookHost> host_;
    std::optional<GameHand> hand_;
    eng::Ref<TavroUtils::Interface::MainGameScript> script_;
    std::optional<int> endState_;
    std::optional<JudgedLook> look_;
    std::string outro_;
};

}  // namespace tavro_test
