#pragma once
// A scene of the book started on its own (`tavro --scene NAME`), as the book reaches it:
// the first scene wakes its product configuration and chapter playlists, its GlobalInit
// binds the settings store, hands the loading screen to the navigator and applies the
// stored quality and volumes, and then, in place of the logo and the download, the
// current chapter and position are taken from the stored progress and the scene is opened
// the way the book opens it:
//
// | scene                                   | opened                                        |
// |-----------------------------------------|-----------------------------------------------|
// | a game a GAME or JUMPER entry plays     | from that entry (the playlist put on it), so  |
// |                                         | that it ends into its outro as in the book    |
// | "DifficultySelector"                    | from the book's first difficulty entry        |
// | "VideoPlayer"                           | with the stored entry, as auto-play plays it  |
// | "VideoDownloader"                       | by a plain load, as the logo's end loads it   |
// | "AudioPlayer"                           | behind the loading screen, on the song of the |
// |                                         | stored chapter (each page offers its own)     |
// | "Interface", "Interface_Capitol",       | behind the loading screen                     |
// | "Revista", "Parinti"                    |                                               |
//
// Other scenes (development scenes, test scenes) are not reached by the book and open on
// their own.

#include <string>

namespace eng {
class Engine;
}

namespace TavroUtils::Interface::StandaloneScene {

// Whether `scene` has a scene file and a GAME or JUMPER entry of the first scene's
// playlists plays it (GameEntry.h). The first scene's file is only read: nothing wakes.
bool isPlayed(eng::Engine& engine, const std::string& firstScene, const std::string& scene);

// Whether `scene` has a scene file and is one of the book's own screens of the table above.
bool isBookScreen(eng::Engine& engine, const std::string& scene);

// Loads the first scene and has its start-up open `scene` as the table says; false, after
// the error line, when the first scene cannot be loaded or holds no GlobalInit.
bool open(eng::Engine& engine, const std::string& firstScene, const std::string& scene);

}  // namespace TavroUtils::Interface::StandaloneScene
