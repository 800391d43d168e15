// The authored chapter screen against the sample book's playlists: the product
// configuration refuses none of them, every element of every page stands for an entry of
// its chapter, and every visual entry has its element.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "src/interface/CapitolInterface/CapitolInterface.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/ProductConfig.h"
#include "tests/support/quiet_content.h"

namespace {

using TavroUtils::Interface::ProductConfig;
using TavroUtils::Interface::CapitolInterface::CapitolInterface;
using TavroUtils::Interface::CapitolInterface::Element;
using TavroUtils::Interface::InterfacePlayList::ActionList;

// Loads the real book and compares two views of it: the playlists that the "Init" scene puts in
// the static ActionList, and the elements that the chapter scene shows. "Init" must come first,
// and the chapter number must be set before the chapter scene loads, because the page is built for
// the current chapter. The comparison runs both ways, from element to entry and from entry to
// element.
class ChapterPagesTest : public ::testing::Test {
protected:
    ChapterPagesTest() {
        char pattern[] = "/tmp/tavro-pages-XXXXXX";
        data_ = mkdtemp(pattern);
        // Runs after the engine member is built, which matters because creating an engine resets
        // this path.
        eng::platform::setPersistentDataPath(data_);
    }
    ~ChapterPagesTest() override { std::filesystem::remove_all(data_); }

    std::filesystem::path data_;
    eng::Engine engine{eng::EngineOptions{tavro_test::bookContent(), 3}};
};

TEST_F(ChapterPagesTest, TheShippedConfigurationRefusesNoChapter) {
    // Opened before "Init" loads, so that it catches what the configuration reports while loading.
    eng::LogCapture log;
    ASSERT_TRUE(engine.loadSceneNow("Init"));
    ProductConfig* config = ProductConfig::getInstance();
    ASSERT_NE(config, nullptr);
    // With no chapters, the loop below would check nothing and pass.
    ASSERT_FALSE(config->chapters.empty());
    EXPECT_EQ(ActionList::chapters.size(), config->chapters.size());
    for (int c = 0; c < static_cast<int>(config->chapters.size()); ++c)
        EXPECT_TRUE(ProductConfig::isChapterAvailable(c)) << "chapter " << c + 1;
    // The message after << is evaluated only on failure, so [0] is never read from an empty list.
    EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty()) << log.texts(eng::LogLevel::Error)[0];
}

TEST_F(ChapterPagesTest, EveryPageMatchesItsChaptersPlaylist) {
    ASSERT_TRUE(engine.loadSceneNow("Init"));
    ASSERT_EQ(ActionList::chapters.size(), 6u);
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE("chapter " + std::to_string(c + 1));
        ActionList::currentChapterIndex = c;
        ActionList& chapter = *ActionList::chapters[static_cast<std::size_t>(c)];
        // Makes the first entry current, which is why the first lesson must be the highlighted one
        // at the end.
        chapter.currentIndex = 0;
        eng::LogCapture log;
        ASSERT_TRUE(engine.loadSceneNow("Interface_Capitol"));
        engine.step(0.02f);
        EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty())
            << log.texts(eng::LogLevel::Warning)[0];
        EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());

        auto* screen = engine.findObjectOfType<CapitolInterface>();
        ASSERT_NE(screen, nullptr);
        int elements = 0;
        for (const auto* list : {&screen->lessonElements, &screen->gameElements})
            for (const eng::Ref<Element>& e : *list) {
                ++elements;
                // The lookup throws for an element that no entry of this chapter matches.
                EXPECT_NO_THROW(chapter.getActionFromElement(*e)) << e->object().name();
            }
        // Keeps the loop above from passing on a page without elements.
        EXPECT_GT(elements, 0);
        for (int i = 0; i < chapter.count(); ++i) {
            const auto parsed = chapter.getActionAt(i)->parseName();
            // An entry whose name does not parse into element data has no element to look for.
            if (!parsed) continue;
            bool shown = false;
            for (const auto* list : {&screen->lessonElements, &screen->gameElements})
                for (const eng::Ref<Element>& e : *list)
                    shown = shown || e->isSameElementMetadata(*parsed);
            EXPECT_TRUE(shown) << chapter.getActionAt(i)->ToString();
        }
        ASSERT_NE(screen->ActiveELement(), nullptr) << "the first lesson is highlighted";
        EXPECT_EQ(screen->ActiveELement(), screen->lessonElements.front().get());
    }
}

}  // namespace
