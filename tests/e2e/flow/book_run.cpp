/*
 * Runs the whole app headless inside the test's process and lets a test steer it from outside.
 * Nothing moves between calls: time passes only while a wait, a tap or a single step runs the
 * engine's frame loop. The waits poll a condition against engine state under a wall-clock limit.
 * The player and the game are looked up anew at each use, because a scene change can replace or
 * remove them.
 */
#include "tests/e2e/flow/book_run.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/frame_loop.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/input/script_driver.h"
#include "engine/platform/event_pump.h"
#include "games/CosmosMathCalculation/CosmosMathCalculation.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/Video/FullscreenPlayer.h"

namespace BookFlow {
namespace {

using TavroUtils::Interface::Navigation::Navigator;

// Evaluated as the argument of host_'s constructor, so the statics are reset before the new host
// exists.
tavro::BookOptions headless(const std::filesystem::path& content,
                            const std::filesystem::path& data) {
    // A fresh process of the app: nothing of an earlier run in this process is left.
    eng::resetStatics();
    tavro::BookOptions o;
    o.headless = true;
    o.contentDir = content.string();
    o.dataDir = data.string();
    o.seed = 5;
    return o;
}

bool loading() {
    return Navigator::getInstance().isLoading();
}

}  // namespace

BookRun::BookRun(const std::filesystem::path& content, const std::filesystem::path& data,
                 const content_server::ContentServerProcess& server, const std::string& scene)
    : host_(headless(content, data)), hand_(host_.engine(), host_.pump(), [this] { frame(); }) {
    if (!host_.openScene(scene)) throw std::runtime_error("the first scene did not open");
    // Looked up only after the scene has opened, since the configuration comes with the scene.
    auto* config = TavroUtils::Interface::ProductConfig::getInstance();
    if (!config) throw std::runtime_error("the first scene has no product configuration");
    config->DOWNLOAD_URL_BASE = server.url("download/");
    config->STREAMING_URL_BASE = server.url("stream/");
}

bool BookRun::runUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    eng::FrameLoopOptions loop;
    loop.headless = true;
    loop.stopWhen = [&] { return done() || std::chrono::steady_clock::now() > deadline; };
    // A condition that already holds costs no frame. `done` is called repeatedly, so it must bear
    // being asked again after it has returned true.
    if (!done()) eng::runFrameLoop(engine(), loop);
    return done();
}

void BookRun::frame() {
    eng::FrameLoopOptions once;
    once.headless = true;
    once.stopWhen = [] { return true; };
    eng::runFrameLoop(engine(), once);
}

bool BookRun::settledIn(const std::string& scene, double seconds) {
    return runUntil([&] { return engine().activeSceneName() == scene && !loading(); }, seconds);
}

bool BookRun::playing(const std::string& movie, double seconds) {
    // The player must be checked link by link, as the condition is also polled while the scene or
    // its movie is not there yet.
    return runUntil(
        [&] {
            const auto* p = player();
            return p && p->config && p->config->targetMovie == movie && p->mediaPlayer &&
                   !loading();
        },
        seconds);
}

void BookRun::tap(const std::string& path) {
    hand_.tap(path);
}

void BookRun::tap(const eng::Object& object) {
    hand_.tap(object);
}

TavroUtils::Interface::Video::FullscreenPlayer* BookRun::player() {
    return engine().findObjectOfType<TavroUtils::Interface::Video::FullscreenPlayer>();
}

std::string BookRun::playerSource() {
    const auto* p = player();
    return p && p->video ? p->video->source() : "";
}

Games::cap1game1::CosmosMathCalculation* BookRun::game() {
    return engine().findObjectOfType<Games::cap1game1::CosmosMathCalculation>();
}

bool BookRun::padEnabled() {
    return game() && !eng::Input::of(engine()).blocked();
}

void BookRun::answerGame(bool right) {
    Games::cap1game1::CosmosMathCalculation* g = game();
    if (!g) throw std::runtime_error("no space division game is open");
    const int goodBefore = g->EndNumber;
    auto press = [&](int digit) { tap(*g->padColliders.at(static_cast<std::size_t>(digit))); };
    switch (g->operationsIndex->CurrentChildIndex()) {
        case 0:  // the quotient of the first fact
            // A wrong digit is the next one, wrapping at ten: 4 gives 5, 9 gives 0.
            press(right ? g->getSumaForFO : (g->getSumaForFO + 1) % 10);
            break;
        case 1:  // the divisor of the second fact
            // Wrong divisors stay within 1 to 9: 4 gives 5, 9 gives 1.
            press(right ? g->NumberIndexSingleSO : g->NumberIndexSingleSO % 9 + 1);
            break;
        default: {  // the dividend of the third fact, tens first
            // A wrong dividend keeps two digits and always differs from the right one: 42 gives
            // 52, 89 gives 10, 99 gives 20.
            const int dividend = right ? g->NumberIndexTO : g->NumberIndexTO % 89 + 10;
            press(dividend / 10);
            press(dividend % 10);
        }
    }
    // Each answer is settled a second later: the pad comes back, or the game has ended.
    runUntil([&] { return !padEnabled() || loading(); }, 5);
    // The wait above must come first: just after the press the pad may still be enabled, which
    // would end this one at once. A right answer must also have raised EndNumber; for a wrong one
    // the pad's return is enough.
    runUntil(
        [&] {
            // Tested before EndNumber is read, because the game object may be gone once it has
            // ended.
            if (loading() || !game()) return true;
            return padEnabled() && (!right || game()->EndNumber > goodBefore);
        },
        5);
    // The next facts are drawn by a delayed call after the pad is back.
    frame();
    frame();
}

}  // namespace BookFlow
