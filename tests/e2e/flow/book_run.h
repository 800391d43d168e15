#pragma once
// One run of the whole book in this process, as `tavro --headless` makes it (BookHost):
// from the first scene, on a content folder, with a data folder, the download and streaming
// addresses pointed at a content server of the test's own. Frames run as the headless
// frame loop makes them: paced to the wall clock while a video plays or a request is in
// flight, back to back otherwise.
//
// A later run in the same process starts from fresh process state (the book's statics are
// reset), as a restart of the app would.

#include <filesystem>
#include <functional>
#include <string>

#include "app/book_host.h"
#include "tests/games/play/GameHand.h"
#include "tools/content-server/content_server_process.h"

namespace Games::cap1game1 {
class CosmosMathCalculation;
}
namespace TavroUtils::Interface::Video {
class FullscreenPlayer;
}

namespace BookFlow {

class BookRun {
public:
    // From the first scene, or from `scene` as `tavro --scene` opens it.
    BookRun(const std::filesystem::path& content, const std::filesystem::path& data,
            const content_server::ContentServerProcess& server, const std::string& scene = "");

    eng::Engine& engine() { return host_.engine(); }

    // One frame.
    void frame();
    // Steps frames until `done`, for at most `seconds` of wall time; returns `done()`.
    bool runUntil(const std::function<bool()>& done, double seconds = 20);
    // `scene` is active and the loading screen that brought it in has gone.
    bool settledIn(const std::string& scene, double seconds = 20);
    // The player has `movie` open and ready, and the loading screen has gone.
    bool playing(const std::string& movie, double seconds = 20);

    // A tap of a finger at the object at `path` (its collider, or a UI element's rectangle).
    void tap(const std::string& path);
    void tap(const eng::Object& object);

    // A hand on the open game for scripted play (tests/games/play/Winners.h).
    tavro_test::GameHand& hand() { return hand_; }

    TavroUtils::Interface::Video::FullscreenPlayer* player();
    // The file or address the player opened last; "" without a player.
    std::string playerSource();
    Games::cap1game1::CosmosMathCalculation* game();

    // Answers the asked fact of the space division game right (or wrong) on its pad, and
    // waits until the game takes the next answer or has ended.
    void answerGame(bool right);

private:
    // The game's pad takes presses: its input is not paused for a wait.
    bool padEnabled();

    tavro::BookHost host_;
    tavro_test::GameHand hand_;
};

using tavro_test::pathOf;

}  // namespace BookFlow
