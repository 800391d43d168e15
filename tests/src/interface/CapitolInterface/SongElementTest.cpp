// The song element of each chapter page: it names its own chapter's song, and a tap opens the
// song player on that song.

#include <gtest/gtest.h>

#include <string>

#include "src/interface/AudioPlayer/AudioPlayer.h"
#include "src/interface/CapitolInterface/SongElement.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "tests/src/interface/book_scene_fixture.h"

namespace {

using TavroUtils::Interface::AudioPlayer;
using TavroUtils::Interface::CapitolInterface::SongElement;
using TavroUtils::Interface::InterfacePlayList::ActionList;

// Runs one test per chapter: it opens that chapter's page, taps its song element and follows the
// tap through globalIndex into the player scene, where the loaded sound must be the chapter's own.
// The parameter is the chapter number from 1, so chapter 4 means playlist index 3, the object
// "Pages/Cap4/song" and the sound "cap4".
class SongElementTest : public InterfaceTesting::BookSceneFixture,
                        public ::testing::WithParamInterface<int> {
protected:
    SongElementTest() : BookSceneFixture("Interface_Capitol") {
        ActionList::currentChapterIndex = GetParam() - 1;
    }
};

TEST_P(SongElementTest, TheChaptersSongElementOpensThePlayerOnTheChaptersSong) {
    const std::string song = "Pages/Cap" + std::to_string(GetParam()) + "/song";
    EXPECT_EQ(object(song).getComponent<SongElement>()->song, GetParam());
    tap(song);
    EXPECT_EQ(AudioPlayer::globalIndex, GetParam());
    // The tap sets the song number at once, but the change of scene needs time to finish.
    run(1);
    ASSERT_EQ(engine().activeSceneName(), "AudioPlayer");
    auto* player = engine().findObjectOfType<AudioPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->sound);
    EXPECT_EQ(player->sound->Name(), "cap" + std::to_string(GetParam()));
}

// The end of the range is excluded, so this gives chapters 1 to 6.
INSTANTIATE_TEST_SUITE_P(Chapters, SongElementTest, ::testing::Range(1, 7));

}  // namespace
