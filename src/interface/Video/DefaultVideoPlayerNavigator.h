#pragma once
// The player's usual routes: a chapter video follows the chapter playlist, any other video
// the scenes its configuration names.
//
// | operation  | chapter video                              | non-chapter video       |
// |------------|--------------------------------------------|-------------------------|
// | doSkip     | the playlist's next entry                  | load targetScene        |
// | goBack     | the chapter screen                         | loadScene(prevScene)    |
// | doContinue | the playlist's next entry; after an outro  | the same                |
// |            | resting on a MOVIE entry, that entry       |                         |
// | doRestart  | prevScene "": the entry before the current | the same                |
// |            | one again (on a chapter's first entry, the |                         |
// |            | previous chapter's, where it rests);       |                         |
// |            | otherwise load prevScene                   |                         |
// | videoDone  | after an outro, and on a GAME entry, stay  | loadScene(targetScene)  |
// |            | unless the entry is NONE_BLOCKING_OUTRO;   |                         |
// |            | else the next entry                        |                         |
//
// An outro is a chapter video with restart and continue: a game's end asks for it and
// leaves the playlist on the entry after the game (a lesson that has not played yet, a game,
// a NONE placeholder), where the child chooses restart or continue. Without a current chapter, the
// playlist steps go to targetScene instead. loadScene goes through the navigator behind the loading
// screen when the configuration asks for it (or there is none), and is a plain scene load otherwise
// (the logo to "VideoDownloader").

#include "engine/core/registry.h"
#include "src/interface/InterfacePlayList/InterfaceAction.h"
#include "src/interface/Video/VideoPlayerNavigator.h"

namespace TavroUtils::Interface::Video {

class DefaultVideoPlayerNavigator : public VideoPlayerNavigator {
public:
    void doSkip() override;
    void goBack() override;
    void doContinue() override;
    void doRestart() override;
    void loadScene(const std::string& levelName) override;
    void videoDone() override;

    static void describe(eng::Describe<DefaultVideoPlayerNavigator>&) {}

private:
    bool isChapterVideo() const { return config && !config->isNonChapterVideo; }
    // A game's outro: a chapter video with restart and continue.
    bool isOutro() const;
    // The playlist's next entry, or targetScene without a current chapter.
    void advance();
    std::string targetScene() const { return config ? config->targetScene : ""; }
    // An outro rests on `current`, a MOVIE entry that has not played yet.
    bool holdsMovie(const InterfacePlayList::InterfaceAction& current) const;
};

}  // namespace TavroUtils::Interface::Video
