// Every scene and template of the sample book loads through the engine with no error or
// warning: each type and field name it writes resolves, and its first frame runs clean.
// A scene is opened as the book comes to it: after the first scene has set the book up
// (product settings, settings store, navigator and its loading screen) and the logo has
// come in, with a chapter chosen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/project_settings.h"
#include "engine/platform/paths.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Navigation/Navigator.h"

namespace {

namespace fs = std::filesystem;
using TavroUtils::Interface::InterfacePlayList::ActionList;
using TavroUtils::Interface::Navigation::Navigator;
using ::testing::IsEmpty;

const fs::path CONTENT = fs::path(TAVRO_SOURCE_DIR) / "content";

// The scene names, or the template paths from the content folder.
std::vector<std::string> contentFiles(const std::string& folder, bool asScenes) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(CONTENT / folder))
        if (entry.path().extension() == ".json")
            files.push_back(asScenes ? fs::relative(entry.path(), CONTENT / folder)
                                           .replace_extension()
                                           .generic_string()
                                     : fs::relative(entry.path(), CONTENT).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class ContentFileTest : public ::testing::TestWithParam<std::string> {
protected:
    ContentFileTest() {
        char pattern[] = "/tmp/tavro-content-XXXXXX";
        data_ = mkdtemp(pattern);
        eng::platform::setPersistentDataPath(data_);
        eng::platform::setContentRoot(CONTENT);
    }
    ~ContentFileTest() override { fs::remove_all(data_); }

    void expectClean(const eng::LogCapture& log) {
        EXPECT_THAT(log.texts(eng::LogLevel::Error), IsEmpty());
        EXPECT_THAT(log.texts(eng::LogLevel::Warning), IsEmpty());
    }

    fs::path data_;
    eng::Engine engine{eng::EngineOptions{CONTENT, 3}};
};

using SceneFileTest = ContentFileTest;
using TemplateFileTest = ContentFileTest;

TEST_P(SceneFileTest, LoadsAndRunsItsFirstFrameWithoutAnErrorOrWarning) {
    std::string error;
    const auto project = eng::loadProjectSettings(CONTENT, error);
    ASSERT_TRUE(project) << error;
    eng::LogCapture log;
    auto errors = [&] { return ::testing::PrintToString(log.texts(eng::LogLevel::Error)); };
    ASSERT_TRUE(engine.loadSceneNow(project->firstScene)) << errors();
    if (GetParam() != project->firstScene) {
        auto settling = [&] {
            return engine.activeSceneName() == project->firstScene ||
                   Navigator::getInstance().isLoading();
        };
        for (int frame = 0; frame < 500 && settling(); ++frame) engine.step(0.02f);
        ASSERT_FALSE(settling()) << "the logo did not come in: " << errors();
        // The scene of the logo is checked as the book brought it in.
        if (engine.activeSceneName() != GetParam()) {
            // The menu's choice, which the chapter screen shows.
            ActionList::currentChapterIndex = 0;
            ASSERT_TRUE(engine.loadSceneNow(GetParam())) << errors();
        }
    }
    engine.step(0.02f);
    expectClean(log);
}

TEST_P(TemplateFileTest, LoadsAndItsCopyRunsItsFirstFrameWithoutAnErrorOrWarning) {
    eng::LogCapture log;
    eng::Template original;
    ASSERT_NO_THROW(original = engine.loadTemplate(GetParam()));
    engine.instantiate(original, {});
    engine.step(0.02f);
    if (GetParam() == "templates/GameFrame.json") {
        // Every game names its title; a bare frame says that it has none.
        EXPECT_THAT(log.texts(eng::LogLevel::Warning),
                    ::testing::ElementsAre(::testing::HasSubstr("has no title"),
                                           ::testing::HasSubstr("No spoken title")));
        EXPECT_TRUE(log.texts(eng::LogLevel::Error).empty());
        return;
    }
    expectClean(log);
}

INSTANTIATE_TEST_SUITE_P(Content, SceneFileTest, ::testing::ValuesIn(contentFiles("scenes", true)),
                         testName);
INSTANTIATE_TEST_SUITE_P(Content, TemplateFileTest,
                         ::testing::ValuesIn(contentFiles("templates", false)), testName);

}  // namespace
