// The magazine "Revista" as the book has it, played through the pointer and the page field:
// turning spreads, typed page numbers made even and clamped, the cache window of spreads
// and the release of their textures, the hover preview and the detail view.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_field.h"
#include "src/interface/VirtualRevista/VirtualRevista.h"
#include "tests/src/interface/book_scene_fixture.h"

namespace {

using TavroUtils::Interface::VirtualRevista::VirtualRevista;

const std::string SPREADS = "sprites/interface/revista/spreads/";
const std::string DETAILS = "sprites/interface/revista/details/";

class VirtualRevistaTest : public InterfaceTesting::BookSceneFixture {
protected:
    VirtualRevistaTest() : BookSceneFixture("Revista") {}

    VirtualRevista& magazine() { return *object("Magazine").getComponent<VirtualRevista>(); }
    std::string field() {
        return object("Canvas/Page").getComponent<eng::ui::InputField>()->text();
    }
    // The file of the sprite the renderer at `path` shows, or "" for none.
    std::string shownFile(const std::string& path) {
        const eng::Sprite* sprite = object(path).getComponent<eng::SpriteRenderer>()->sprite();
        return sprite ? sprite->path() : "";
    }
    std::string shownSpread() { return shownFile("Spread"); }
    bool shown(const std::string& path) { return engine().findObject(path) != nullptr; }
    // The indexes of the spreads whose picture is loaded.
    std::vector<int> loadedSpreads() {
        std::vector<int> out;
        const auto& pages = magazine().pages;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (engine().assets().isLoaded(SPREADS + pages[i].ToString() + ".svg"))
                out.push_back(static_cast<int>(i));
        return out;
    }
    // A point of the screen over no hit area and no button.
    static eng::Vec2 nowhere() { return {1000, 690}; }
};

TEST_F(VirtualRevistaTest, OpensOnTheFirstSpreadWithItsFirstPageInTheField) {
    EXPECT_EQ(field(), "1");
    EXPECT_EQ(shownSpread(), SPREADS + "1.svg");
    EXPECT_EQ(magazine().minPageNumber, 1);
    EXPECT_EQ(magazine().maxPageNumber, 23);
    EXPECT_GE(magazine().pages.size(), 12u);
    EXPECT_FALSE(shown("Preview"));
    EXPECT_FALSE(shown("Detail"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:1"));
}

TEST_F(VirtualRevistaTest, NextAndPreviousTurnTwoPagesMadeEvenAndKeptWithinTheMagazine) {
    // Spreads [1], [2, 3], [4, 5]: 1 + 2 = 3 is made even, 2 - 2 = 0 is raised to 1.
    const struct {
        const char* button;
        const char* field;
        const char* spread;
    } steps[] = {{"Next", "2", "2-3"},
                 {"Next", "4", "4-5"},
                 {"Prev", "2", "2-3"},
                 {"Prev", "1", "1"},
                 {"Prev", "1", "1"}};
    for (const auto& step : steps) {
        tap(step.button);
        EXPECT_EQ(field(), step.field) << step.button << " to " << step.spread;
        EXPECT_EQ(shownSpread(), SPREADS + step.spread + ".svg") << step.button;
    }
    for (int i = 0; i < 14; ++i) tap("Next");
    EXPECT_EQ(field(), "23");
    EXPECT_EQ(shownSpread(), SPREADS + "22-23.svg");
}

TEST_F(VirtualRevistaTest, ATypedPageIsMadeEvenAndClampedToTheLastPage) {
    const struct {
        const char* typed;
        const char* field;
        const char* spread;
    } cases[] = {{"5", "4", "4-5"}, {"99", "23", "22-23"}, {"0", "1", "1"}, {"17", "16", "16-17"}};
    for (const auto& c : cases) {
        type("Canvas/Page", c.typed);
        EXPECT_EQ(field(), c.field) << "typed " << c.typed;
        EXPECT_EQ(shownSpread(), SPREADS + c.spread + ".svg") << "typed " << c.typed;
    }
}

TEST_F(VirtualRevistaTest, APageOfNoSpreadIsRefusedAndTheViewStays) {
    type("Canvas/Page", "6");
    EXPECT_FALSE(magazine().LoadPage(99));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:99"));
    EXPECT_EQ(shownSpread(), SPREADS + "6-7.svg");
    EXPECT_EQ(magazine().currentDefinitionIndex, 3);
    // Letters cannot be typed into the field, and an empty field turns nothing.
    object("Canvas/Page").getComponent<eng::ui::InputField>()->setText("");
    tap("Next");
    EXPECT_EQ(shownSpread(), SPREADS + "6-7.svg");
}

TEST_F(VirtualRevistaTest, OnlyTheCacheWindowOfFiveSpreadsStaysLoaded) {
    const struct {
        const char* page;
        std::vector<int> loaded;
    } cases[] = {{"1", {0, 1, 2}},
                 {"2", {0, 1, 2, 3}},
                 {"10", {3, 4, 5, 6, 7}},
                 {"23", {9, 10, 11}},
                 {"4", {0, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        type("Canvas/Page", c.page);
        EXPECT_EQ(loadedSpreads(), c.loaded) << "page " << c.page;
        for (std::size_t i = 0; i < magazine().pages.size(); ++i) {
            const bool inWindow =
                std::find(c.loaded.begin(), c.loaded.end(), static_cast<int>(i)) != c.loaded.end();
            EXPECT_EQ(magazine().pages[i].isActiveInCache, inWindow) << "page " << c.page;
        }
    }
}

TEST_F(VirtualRevistaTest, OnlyTheCurrentSpreadKeepsItsDetailPictures) {
    type("Canvas/Page", "4");
    EXPECT_TRUE(engine().assets().isLoaded(DETAILS + "5_2.svg"));
    type("Canvas/Page", "8");
    for (const char* detail : {"4_1", "4_2", "5_1", "5_2"})
        EXPECT_FALSE(engine().assets().isLoaded(DETAILS + detail + ".svg")) << detail;
    for (const char* detail : {"8_1", "8_2", "9_1", "9_2"})
        EXPECT_TRUE(engine().assets().isLoaded(DETAILS + detail + ".svg")) << detail;
    EXPECT_TRUE(magazine().pages[1].detailSprites.empty());
}

TEST_F(VirtualRevistaTest, SpreadsThatLeaveTheCacheWindowGiveUpTheirTextures) {
    frame();
    const std::size_t atStart = render().textures().size();
    // Every spread is shown once, so each had its texture; the three shown last are still in
    // the window, the nine before them are released.
    for (int i = 0; i < 11; ++i) tap("Next");
    frame();
    EXPECT_EQ(render().textures().size(), atStart + 2);
    type("Canvas/Page", "1");
    frame();
    EXPECT_EQ(render().textures().size(), atStart);
}

// The pointer processor hears the pointer while it is down, so a finger held and slid over
// the spread previews what it is over, and lifting it over a hit area opens the detail.
TEST_F(VirtualRevistaTest, AFingerHeldOverAHitAreaPreviewsItsDetailPicture) {
    type("Canvas/Page", "4");
    press("Spread/Area3");
    ASSERT_TRUE(shown("Preview"));
    EXPECT_EQ(shownFile("Preview/Image"), DETAILS + "5_1.svg");
    moveTo("Spread/Area2");
    EXPECT_TRUE(shown("Preview"));
    EXPECT_EQ(shownFile("Preview/Image"), DETAILS + "4_2.svg");
    moveTo(nowhere());
    EXPECT_FALSE(shown("Preview"));
    release();
    EXPECT_FALSE(shown("Detail"));

    // The cover has one page: its right-hand hit areas have no detail to preview or open.
    type("Canvas/Page", "1");
    press("Spread/Area3");
    EXPECT_FALSE(shown("Preview"));
    release();
    EXPECT_FALSE(shown("Detail"));
    press("Spread/Area4");
    moveTo("Spread/Area1");
    EXPECT_EQ(shownFile("Preview/Image"), DETAILS + "1_1.svg");
    release();
    ASSERT_TRUE(shown("Detail"));
    EXPECT_EQ(shownFile("Detail/View"), DETAILS + "1_1.svg");
}

TEST_F(VirtualRevistaTest, TheDetailViewOpensOnAClickAndHoldsTurningUntilClosed) {
    type("Canvas/Page", "4");
    tap("Spread/Area3");
    ASSERT_TRUE(shown("Detail"));
    EXPECT_EQ(shownFile("Detail/View"), DETAILS + "5_1.svg");
    EXPECT_FALSE(magazine().canNavigate);
    tap("Next");
    tap("Prev");
    EXPECT_EQ(field(), "4");
    // The page field cannot be typed into while the detail is open.
    type("Canvas/Page", "12");
    EXPECT_EQ(field(), "4");
    EXPECT_EQ(shownSpread(), SPREADS + "4-5.svg");
    // Another hit area under the open view changes nothing.
    tap("Spread/Area1");
    EXPECT_EQ(shownFile("Detail/View"), DETAILS + "5_1.svg");

    tap("Detail/Close");
    EXPECT_FALSE(shown("Detail"));
    EXPECT_TRUE(magazine().canNavigate);
    tap("Next");
    EXPECT_EQ(field(), "6") << "the next turn starts from the spread on screen";
    EXPECT_EQ(shownSpread(), SPREADS + "6-7.svg");
    type("Canvas/Page", "12");
    EXPECT_EQ(field(), "12") << "closed, the field takes a number again";
}

TEST_F(VirtualRevistaTest, BackReturnsToTheMenuAndLeavesNoPictureOfTheMagazineLoaded) {
    type("Canvas/Page", "10");
    tap("Back");
    run(1);
    EXPECT_EQ(engine().activeSceneName(), "Interface");
    for (int i = 2; i <= 23; ++i)
        for (int k = 1; k <= 2; ++k) {
            const std::string detail =
                DETAILS + std::to_string(i) + "_" + std::to_string(k) + ".svg";
            EXPECT_FALSE(engine().assets().isLoaded(detail)) << detail;
        }
    EXPECT_FALSE(engine().assets().isLoaded(SPREADS + "10-11.svg"));
}

// Pictures that are not there: the spread and its hit areas stay empty, a warning names
// each missing file once however often the spread comes back, and the viewer does not look
// for it again (a file put there meanwhile is not read until the magazine opens again).
TEST_F(VirtualRevistaTest, AMissingPictureIsNamedOnceAndNotLookedForAgainOnEveryTurn) {
    char pattern[] = "/tmp/tavro-revista-XXXXXX";
    const std::filesystem::path empty = mkdtemp(pattern);
    magazine().doubleLocationInResources = (empty / "spread-").string();
    magazine().detailLocationInResources = (empty / "detail-").string();
    // Spreads far from the first, so that none of them was loaded from the book before.
    for (const char* page : {"16", "18", "16", "18", "16"}) type("Canvas/Page", page);
    EXPECT_EQ(shownSpread(), "");
    const auto warnings = log.texts(eng::LogLevel::Warning);
    for (const std::string file : {"spread-16-17.svg", "spread-18-19.svg", "detail-16_1.svg",
                                   "detail-17_2.svg", "detail-19_1.svg"}) {
        const std::string start = "The magazine has no picture " + (empty / file).string() + ": ";
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [&](const std::string& w) { return w.rfind(start, 0) == 0; }),
                  1)
            << file;
    }
    press("Spread/Area3");
    EXPECT_FALSE(shown("Preview"));
    release();
    EXPECT_FALSE(shown("Detail")) << "no detail to open";

    std::filesystem::copy_file(
        std::filesystem::path(TAVRO_SOURCE_DIR) / "content" / SPREADS / "16-17.svg",
        empty / "spread-16-17.svg");
    type("Canvas/Page", "4");
    type("Canvas/Page", "16");
    EXPECT_EQ(shownSpread(), "") << "known missing, not read again";
    std::filesystem::remove_all(empty);
}

}  // namespace
