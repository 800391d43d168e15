#pragma once
// Where the playlists play a game scene from: the entry that loads it. A difficulty entry
// names its game too, but opens the difficulty selector, so it is not where the game is
// played from.

#include <optional>
#include <string>

#include "src/interface/InterfacePlayList/InterfaceAction.h"

namespace TavroUtils::Interface::InterfacePlayList {

struct GameEntry {
    int chapter = 0;  // index in ActionList::chapters
    int index = 0;    // position in that chapter
};

// A GAME or JUMPER entry naming `scene` that loads it rather than the difficulty selector.
bool opensScene(const InterfaceAction& action, const std::string& scene);

// The first entry of the book, in chapter and playlist order, that opens `scene`; none
// when no entry does.
std::optional<GameEntry> findGameEntry(const std::string& scene);

}  // namespace TavroUtils::Interface::InterfacePlayList
