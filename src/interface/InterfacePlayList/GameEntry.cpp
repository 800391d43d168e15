/*
 * Searches the chapters' playlists for the entry that loads a given scene, opensScene being the
 * test for one entry.
 */
#include "src/interface/InterfacePlayList/GameEntry.h"

#include "src/interface/InterfacePlayList/ActionList.h"

namespace TavroUtils::Interface::InterfacePlayList {

bool opensScene(const InterfaceAction& action, const std::string& scene) {
    return (action.type == ActionType::GAME || action.type == ActionType::JUMPER) &&
           action.subType != ActionSubType::GAME_DIFICULTY && action.target == scene;
}

// Indexes are zero-based: a match in the second chapter's third entry gives {1, 2}, and the search
// stops there.
std::optional<GameEntry> findGameEntry(const std::string& scene) {
    for (std::size_t c = 0; c < ActionList::chapters.size(); ++c) {
        const ActionList& chapter = *ActionList::chapters[c];
        for (int i = 0; i < chapter.count(); ++i)
            if (opensScene(*chapter.getActionAt(i), scene))
                return GameEntry{static_cast<int>(c), i};
    }
    return std::nullopt;
}

}  // namespace TavroUtils::Interface::InterfacePlayList
