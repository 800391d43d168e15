#pragma once
// A game scene started on its own (`tavro --scene cap1game1`), as its chapter would start
// it: the first scene wakes its product configuration and chapter playlists, its GlobalInit
// binds the settings store and applies the stored quality and volumes, and then, in place
// of the logo and the download, the playlist is put on the entry that plays the game and
// that entry is processed. The game so ends into its outro, continue and restart as in the
// book.

#include <string>

namespace eng {
class Engine;
}

namespace TavroUtils::Interface::StandaloneGame {

// Whether `scene` has a scene file and a GAME or JUMPER entry of the first scene's
// playlists plays it (GameEntry.h). The first scene's file is only read: nothing wakes.
bool isPlayed(eng::Engine& engine, const std::string& firstScene, const std::string& scene);

// Loads the first scene and has its start-up open `scene` from its entry; false, after the
// error line, when the first scene cannot be loaded or holds no GlobalInit.
bool open(eng::Engine& engine, const std::string& firstScene, const std::string& scene);

}  // namespace TavroUtils::Interface::StandaloneGame
