/*
 * Checks the settings store from four sides: the values its getters return, the JSON document on
 * disk, the SettingsChanged events and the volumes of the sound layers. The fixture prepares the
 * product's configuration but leaves the store unmade, so a test can first write a document or
 * change the platform's state; the first settings() call then loads, upgrades or creates the
 * document. restartApp begins a new run over the same data folder, which separates what was saved
 * from what was only in memory. Many tests also compare the document's text before and after a
 * call to show that nothing was written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>

#include "engine/core/log.h"
#include "engine/platform/quality.h"
#include "engine/platform/screen.h"
#include "src/data/ProfileStore.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/ProductConfig.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"
#include "tests/src/data/SaveTestSupport.h"

namespace TavroUtils::Interface::Data {
namespace {

using TavroUtils::Data::Json;
using TavroUtils::Data::SettingsType;
using ::testing::ElementsAre;
using ::testing::Pair;

// The settings store of a product whose settings document is "settings.sav", with three
// quality levels, on a 1024x768 screen, in a fresh data folder.
class SettingsTest : public SaveTesting::SaveTest {
protected:
    // Uses the engine and the content folder of the base class, which exist once its constructor
    // has run.
    SettingsTest() { configure(); }

    // Drops what was only in memory and keeps the documents. The configuration object has to be
    // made again for the new run before settings() is called.
    void restartApp() {
        restart();
        configure();
    }
    // Asks for the instance on every call, because a reference kept across restartApp would belong
    // to the earlier run.
    SaveDataManager& settings() { return SaveDataManager::getInstance(); }
    std::string fileText() const { return SaveTesting::readText(document("settings.sav")); }
    // Parses the file afresh each time, so a check sees what has reached the disk and not the
    // store's memory.
    Json file() const { return Json::parse(fileText()); }
    // Replaces the whole document behind the store's back, so it belongs before the first
    // settings() call of a run.
    void writeFile(const Json& j) const {
        SaveTesting::writeText(document("settings.sav"), j.dump());
    }
    float layerVolume(const char* layer) const {
        return Sound::SoundManager::getInstance()->getLayerByName(layer)->Volume();
    }
    // Keeps the document's own order, so a comparison covers the order of the members as well as
    // their values. Each value is expected to be text, numbers and booleans included.
    static std::vector<std::pair<std::string, std::string>> members(const Json& j) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [k, v] : j.items()) out.emplace_back(k, v.get<std::string>());
        return out;
    }

private:
    void configure() {
        // Three names make the quality levels 0 to 2, so "2" in a document is "High".
        SaveTesting::writeText(
            content.path() / "project.json",
            R"({"firstScene": "Next", "qualityLevels": ["Low", "Medium", "High"]})");
        auto& config = engine->createObject("CONFIG").addComponent<ProductConfig>();
        config.SAVEFILE_FOLDER_NAME = "Tavro";
        // The name is given without its ending: "settings" becomes the document "settings.sav".
        config.SETTINGS_FILE_NAME = "settings";
        eng::platform::setScreenSize({1024, 768});
    }
};

TEST_F(SettingsTest, AFirstRunWritesTheThirteenMembersInOrder) {
    eng::LogCapture log;
    // This bare call is enough to create the document and save it; no setter is needed.
    settings();
    EXPECT_EQ(fileText().front(), '{');  // plain JSON on desktop
    EXPECT_THAT(
        members(file()),
        ElementsAre(Pair("RESOLUTION", "1024x768"), Pair("BACKGROUND_VOLUME", "0.126"),
                    Pair("SFX_VOLUME", "0.7"), Pair("VOICE_VOLUME", "1"), Pair("MOVIE_VOLUME", "1"),
                    Pair("QUALITY", "2"), Pair("PLAYED_INTRO", "false"),
                    Pair("GGS_ASK_STATE", "true"), Pair("GGS_AUTO_LOGIN", "true"),
                    Pair("VERSION", "8"), Pair("PROMPT_FOR_UPDATE", "true"),
                    Pair("ACCEPTED_PRIVACY_POLICY", "false"), Pair("OFFLINE_VIDEO", "false")));
    // A new document starts at version 8, so no upgrade step has to run on it.
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "Performed SaveFileUpdate"));
    EXPECT_FLOAT_EQ(settings().backgroundVolume(), 0.126f);
    EXPECT_EQ(settings().QualityLevelName(), "High");
}

TEST_F(SettingsTest, TheQualityOfANewDocumentIsTheEnginesCurrentLevel) {
    // Must come before settings(), since the level is taken while the document is created. Without
    // this line it would be 2, as in the first-run test.
    eng::platform::setQualityLevel(1);
    EXPECT_EQ(settings().QualityLevel(), 1);
    EXPECT_EQ(file()["QUALITY"], "1");
}

// A document as an older version left it, the members expected afterwards in their order, and
// whether the upgrade is logged.
struct UpgradeCase {
    const char* name;
    Json before;
    std::vector<std::pair<std::string, std::string>> after;
    bool upgraded;
};

// A step runs only on documents older than itself. From version 3, GGS_ASK_STATE stays "false"
// while GGS_AUTO_LOGIN is set back to "true"; from version 6 only the privacy policy member is
// added; version 8 is left as it was. Members already there keep their places and new ones go to
// the end.
TEST_F(SettingsTest, OlderDocumentsAreUpgradedStepByStep) {
    const UpgradeCase cases[] = {
        {"version 3",
         {{"VERSION", "3"},
          {"OFFLINE_VIDEO", "true"},
          {"GGS_ASK_STATE", "false"},
          {"GGS_AUTO_LOGIN", "false"},
          {"PROMPT_FOR_UPDATE", "false"},
          {"ACCEPTED_PRIVACY_POLICY", "true"}},
         {{"VERSION", "8"},
          {"OFFLINE_VIDEO", "true"},
          {"GGS_ASK_STATE", "false"},  // that step is for version 2 and older
          {"GGS_AUTO_LOGIN", "true"},
          {"PROMPT_FOR_UPDATE", "true"},
          {"ACCEPTED_PRIVACY_POLICY", "false"}},
         true},
        {"no version: every step, VERSION added first",
         {{"SFX_VOLUME", "0.5"}, {"OFFLINE_VIDEO", "true"}},
         {{"SFX_VOLUME", "0.5"},
          {"OFFLINE_VIDEO", "false"},
          {"VERSION", "8"},
          {"GGS_ASK_STATE", "true"},
          {"GGS_AUTO_LOGIN", "true"},
          {"PROMPT_FOR_UPDATE", "true"},
          {"ACCEPTED_PRIVACY_POLICY", "false"}},
         true},
        {"version 6",
         {{"VERSION", "6"}, {"GGS_AUTO_LOGIN", "false"}, {"PROMPT_FOR_UPDATE", "false"}},
         {{"VERSION", "8"},
          {"GGS_AUTO_LOGIN", "false"},
          {"PROMPT_FOR_UPDATE", "false"},
          {"ACCEPTED_PRIVACY_POLICY", "false"}},
         true},
        {"version 8",
         {{"VERSION", "8"}, {"GGS_AUTO_LOGIN", "false"}},
         {{"VERSION", "8"}, {"GGS_AUTO_LOGIN", "false"}},
         false},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The store of the case before must be gone before the file is written, or settings()
        // would return it without reading the new document.
        restartApp();
        writeFile(c.before);
        // A capture made anew for each case, so that the upgrade message of an earlier case does
        // not count for this one.
        eng::LogCapture log;
        settings();
        EXPECT_EQ(members(file()), c.after);
        EXPECT_EQ(log.contains(eng::LogLevel::Info, "Performed SaveFileUpdate"), c.upgraded);
    }
}

TEST_F(SettingsTest, AnUnreadableDocumentStartsOverWithTheInitialValues) {
    SaveTesting::writeText(document("settings.sav"), "{ not json");
    EXPECT_FLOAT_EQ(settings().sfxVolume(), 0.7f);
    // All thirteen members are on disk again, so the broken text was replaced and not just ignored
    // in memory.
    EXPECT_EQ(file().size(), 13u);
}

TEST_F(SettingsTest, AMissingMemberReadsAsZeroAndIsAdded) {
    // Version 8 keeps the upgrade steps from adding anything, so the getters meet a document that
    // really lacks the members.
    writeFile({{"VERSION", "8"}});
    // A missing volume reads as 0, not as the 0.7 a new document would get. The getter also adds
    // what it returned, as the checks of curSaveFile below show.
    EXPECT_EQ(settings().sfxVolume(), 0.0f);
    EXPECT_FALSE(settings().playedIntro());
    EXPECT_EQ(settings().QualityLevel(), 0);
    EXPECT_EQ(settings().saveFile.curSaveFile.at("SFX_VOLUME"), "0");
    EXPECT_EQ(settings().saveFile.curSaveFile.at("PLAYED_INTRO"), "false");
}

// Ties a sound layer to its event type and to the setter and getter of its volume, so one loop can
// check all three layers.
struct LayerCase {
    const char* layer;
    SettingsType type;
    std::function<void(SaveDataManager&, float)> set;
    std::function<float(SaveDataManager&)> get;
};

// The order of a volume write is disk, then event, then layer. A listener that reads the layer's
// volume during the event still gets the old one.
TEST_F(SettingsTest, LayerVolumesAreStoredAnnouncedAndThenSetOnTheirLayer) {
    const LayerCase cases[] = {
        {"BACKGROUND", SettingsType::BACKGROUND_VOLUME,
         [](SaveDataManager& s, float v) { s.setBackgroundVolume(v); },
         [](SaveDataManager& s) { return s.backgroundVolume(); }},
        {"SFX", SettingsType::SFX_VOLUME, [](SaveDataManager& s, float v) { s.setSfxVolume(v); },
         [](SaveDataManager& s) { return s.sfxVolume(); }},
        {"VOICE", SettingsType::VOICE_VOLUME,
         [](SaveDataManager& s, float v) { s.setVoiceVolume(v); },
         [](SaveDataManager& s) { return s.voiceVolume(); }},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.layer);
        std::vector<SettingsType> heard;
        // No volume can be -1, so a listener that is never called cannot pass the checks below.
        float storedWhenHeard = -1, layerWhenHeard = -1;
        settings().SettingsChanged.add([&](SettingsType t) {
            heard.push_back(t);
            // Reads the file from inside the event, the one moment that shows whether the write
            // came first.
            storedWhenHeard = std::stof(file()[std::string(toString(t))].get<std::string>());
            layerWhenHeard = layerVolume(c.layer);
        });
        c.set(settings(), 0.25f);
        EXPECT_THAT(heard, ElementsAre(c.type));
        EXPECT_FLOAT_EQ(storedWhenHeard, 0.25f);  // flushed before the event
        EXPECT_FLOAT_EQ(layerWhenHeard, 1.0f);    // the layer follows after it
        EXPECT_FLOAT_EQ(layerVolume(c.layer), 0.25f);
        EXPECT_FLOAT_EQ(c.get(settings()), 0.25f);
        // The listener refers to variables of this pass of the loop. Left in place, it would be
        // called in the next pass, after they are gone.
        settings().resetSettingsChangedEvent();
    }
}

TEST_F(SettingsTest, TheMovieVolumeTouchesNoLayer) {
    std::vector<SettingsType> heard;
    settings().SettingsChanged.add([&](SettingsType t) { heard.push_back(t); });
    settings().setMovieVolume(0.3f);
    EXPECT_THAT(heard, ElementsAre(SettingsType::MOVIE_VOLUME));
    EXPECT_FLOAT_EQ(settings().MovieVolume(), 0.3f);
    // The layers start at 1, so a volume of 0.3 passed on to one of them would show here.
    for (const char* layer : {"BACKGROUND", "SFX", "VOICE"}) EXPECT_EQ(layerVolume(layer), 1.0f);
}

// A write that must throw, with the exact message expected from it.
struct RejectedCase {
    const char* what;
    std::function<void(SaveDataManager&)> write;
    std::string message;
};

// A missing exception is noted without leaving the loop, so the remaining cases still run. An
// exception of another type is not caught here and ends the test.
void expectRejected(std::span<const RejectedCase> cases) {
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.write(SaveDataManager::getInstance());
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(SettingsTest, RejectedWritesChangeNothing) {
    const std::string volume = "Invalid value, must be between 0f and 1f!";
    const std::string quality = "Invalid value, must be between 0 and 3!";
    // NaN is neither below 0 nor above 1, so a check that only looks for values outside the range
    // would let it through. Of the quality levels only 0 to 2 exist: the upper bound in the
    // message is exclusive, and 3 is refused.
    const RejectedCase cases[] = {
        {"background 1.5", [](SaveDataManager& s) { s.setBackgroundVolume(1.5f); }, volume},
        {"sfx -0.1", [](SaveDataManager& s) { s.setSfxVolume(-0.1f); }, volume},
        {"voice NaN", [](SaveDataManager& s) { s.setVoiceVolume(std::nanf("")); }, volume},
        {"movie 2", [](SaveDataManager& s) { s.setMovieVolume(2.0f); }, volume},
        {"quality 3", [](SaveDataManager& s) { s.setQualityLevel(3); }, quality},
        {"quality -1", [](SaveDataManager& s) { s.setQualityLevel(-1); }, quality},
    };
    // Creates the document first, so that there is a text to compare with and its creation is not
    // taken for a change.
    settings();
    const std::string before = fileText();
    int events = 0;
    settings().SettingsChanged.add([&](SettingsType) { ++events; });
    expectRejected(cases);
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(events, 0);
    EXPECT_FLOAT_EQ(settings().backgroundVolume(), 0.126f);
    // A rejected write stops before every effect: the file, the event, the value read back and the
    // layer are all as before.
    EXPECT_EQ(layerVolume("BACKGROUND"), 1.0f);
}

TEST_F(SettingsTest, FlagsResolutionAndQualityAreKeptAcrossRuns) {
    std::vector<SettingsType> heard;
    settings().SettingsChanged.add([&](SettingsType t) { heard.push_back(t); });
    settings().setPlayedIntro(true);
    settings().setGGSAskState(false);
    settings().setGGSAutoLogin(false);
    settings().setAcceptedPrivacyPolicy(true);
    settings().setOfflineVideoStorage(true);
    // Only width and height are stored, as "800x600". The rate of 60 is lost, which is why the
    // resolution reads back with 0 after the restart.
    settings().setResolution({800, 600, 60});
    settings().setQualityLevel(1);
    // One event for each setter, in the order of the calls.
    EXPECT_THAT(
        heard,
        ElementsAre(SettingsType::PLAYED_INTRO, SettingsType::GGS_ASK_STATE,
                    SettingsType::GGS_AUTO_LOGIN, SettingsType::ACCEPTED_PRIVACY_POLICY,
                    SettingsType::OFFLINE_VIDEO, SettingsType::RESOLUTION, SettingsType::QUALITY));

    restartApp();
    EXPECT_TRUE(settings().playedIntro());
    EXPECT_FALSE(settings().GGSAskState());
    EXPECT_FALSE(settings().GGSAutoLogin());
    EXPECT_TRUE(settings().AcceptedPrivacyPolicy());
    EXPECT_TRUE(settings().OfflineVideoStorage());
    EXPECT_EQ(settings().resolution(), (eng::Resolution{800, 600, 0}));
    EXPECT_EQ(file()["RESOLUTION"], "800x600");
    EXPECT_EQ(settings().QualityLevel(), 1);
    EXPECT_EQ(settings().QualityLevelName(), "Medium");
    // The screen mode is the screen's, whatever is stored.
    EXPECT_EQ(settings().getActualCurrentResolution(), (eng::Resolution{1024, 768, 0}));
}

// Setting it neither writes the file nor raises an event, and a new run begins with true again
// whatever was set before.
TEST_F(SettingsTest, FullScreenLivesInMemoryOnly) {
    settings();
    const std::string before = fileText();
    int events = 0;
    settings().SettingsChanged.add([&](SettingsType) { ++events; });
    EXPECT_TRUE(settings().isFullScreen());
    settings().setIsFullScreen(false);
    EXPECT_FALSE(settings().isFullScreen());
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(events, 0);
    restartApp();
    EXPECT_TRUE(settings().isFullScreen());
}

TEST_F(SettingsTest, AStoredResolutionThatDoesNotParseFailsToRead) {
    // Version 8 keeps the upgrade from touching the document. Width and height must be parted by
    // an "x", so "by" does not parse.
    writeFile({{"VERSION", "8"}, {"RESOLUTION", "1024by768"}});
    try {
        settings().resolution();
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        // The text is compared letter by letter, so the message cannot be reworded without
        // changing this line.
        EXPECT_STREQ(e.what(),
                     "Input string was in wrong format, accaptable format is for ex. 1024x768");
    }
}

TEST_F(SettingsTest, CustomFlagsOfEachTypeAreKeptWithoutEvents) {
    int events = 0;
    settings().SettingsChanged.add([&](SettingsType) { ++events; });
    // A string literal is accepted as text, just as the std::string further down is.
    settings().SetCustom("lastGame", "cap2game5");
    settings().SetCustom("stars", 3);
    settings().SetCustom("sawHelp", true);
    settings().SetCustom("speed", 1.5f);
    settings().SetCustom("name", std::string("Ana"));
    EXPECT_EQ(events, 0);
    // Numbers are stored as text too. The document does not say which type a flag had; the
    // variable passed to GetCustom decides how the text is read.
    EXPECT_EQ(file()["stars"], "3");

    restartApp();
    std::string text;
    int stars = 0;
    bool sawHelp = false;
    float speed = 0;
    EXPECT_TRUE(settings().GetCustom("lastGame", text));
    EXPECT_EQ(text, "cap2game5");
    EXPECT_TRUE(settings().GetCustom("stars", stars));
    EXPECT_EQ(stars, 3);
    EXPECT_TRUE(settings().GetCustom("sawHelp", sawHelp));
    EXPECT_TRUE(sawHelp);
    EXPECT_TRUE(settings().GetCustom("speed", speed));
    // 1.5 is exact in binary, so it can be compared without a tolerance after its way through
    // text.
    EXPECT_EQ(speed, 1.5f);
    // The name rules are for writing only: standard settings read by their key.
    int quality = -1;
    EXPECT_TRUE(settings().GetCustom("QUALITY", quality));
    EXPECT_EQ(quality, 2);
}

TEST_F(SettingsTest, CustomFlagsThatWereNeverSetReadAsEmpty) {
    // None of the four starts out empty, so the checks show that a failed read overwrites the
    // caller's variable and does not leave it alone.
    std::string text = "x";
    int number = 7;
    bool flag = true;
    float real = 7;
    eng::LogCapture log;
    EXPECT_FALSE(settings().GetCustom("missing", text));
    EXPECT_FALSE(settings().GetCustom("missing", number));
    EXPECT_FALSE(settings().GetCustom("missing", flag));
    EXPECT_FALSE(settings().GetCustom("missing", real));
    EXPECT_EQ(text, "");
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(real, 0.0f);
    // One warning for each of the four reads, although they all ask for the same name.
    EXPECT_EQ(
        log.count(eng::LogLevel::Warning, "Custom flag was not defined, returning null/0/false"),
        4);
    // Unlike a missing standard setting, a custom flag that is asked for in vain is not added to
    // the document.
    EXPECT_FALSE(settings().saveFile.HasFlag("missing"));
}

TEST_F(SettingsTest, BadCustomFlagsAreRefusedAndNothingIsStored) {
    const std::string reserved =
        "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!";
    const std::string number = "Custom flag name cannot be number.";
    const std::string type = "Invalid type for custom flag, it can be string, int, bool or float!";
    // The name is checked before the type: 0.5 is a double, yet under "SFX_VOLUME" it fails for
    // the reserved name. A number is refused as a name even with a sign and spaces around it, as
    // in " -7 ".
    const RejectedCase cases[] = {
        {"QUALITY", [](SaveDataManager& s) { s.SetCustom("QUALITY", 1); }, reserved},
        {"VERSION as text", [](SaveDataManager& s) { s.SetCustom("VERSION", "9"); }, reserved},
        {"42", [](SaveDataManager& s) { s.SetCustom("42", true); }, number},
        {"-7 with spaces", [](SaveDataManager& s) { s.SetCustom(" -7 ", 1.0f); }, number},
        {"a double", [](SaveDataManager& s) { s.SetCustom("ratio", 0.5); }, type},
        {"a reserved name wins over the type",
         [](SaveDataManager& s) { s.SetCustom("SFX_VOLUME", 0.5); }, reserved},
        {"reading a double",
         [](SaveDataManager& s) {
             // Asking for an unsupported type throws even though "ratio" was never stored, where a
             // supported type would return false.
             double d = 0;
             s.GetCustom("ratio", d);
         },
         type},
    };
    settings();
    const std::string before = fileText();
    expectRejected(cases);
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(file()["QUALITY"], "2");
}

TEST_F(SettingsTest, TheSettingsAreBoundOnce) {
    using TavroUtils::Data::SettingsFactory;
    EXPECT_EQ(SettingsFactory::Settings(), nullptr);
    // Binds this very object, as the comparison of addresses below shows.
    SettingsFactory::setSettingsReference(settings());
    EXPECT_EQ(SettingsFactory::Settings(), &settings());
    // Taking the store out of the static pointer keeps the bound object alive and makes the next
    // settings() call build a second one.
    const std::unique_ptr<SaveDataManager> first = std::move(SaveDataManager::instance);
    try {
        SettingsFactory::setSettingsReference(settings());  // a second store
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Settings reference already set!");
    }
    // The refused call leaves the first binding in place.
    EXPECT_EQ(SettingsFactory::Settings(), first.get());
    EXPECT_NE(&settings(), first.get());
    // The restart clears the binding while the first store still exists, so no pointer to it is
    // left when it is destroyed at the end of the test.
    restartApp();
    EXPECT_EQ(SettingsFactory::Settings(), nullptr);
}

TEST_F(SettingsTest, EachChildKeepsItsOwnVolumesAndTheBookItsOtherSettings) {
    using TavroUtils::Data::ProfileStore;
    // Traces one volume through three owners: the book holds 0.4, child 1 changes its own to 0.2
    // and child 2 its own to 0.9.
    settings().setSfxVolume(0.4f);  // set before the book had profiles
    ProfileStore::choose(1);
    EXPECT_FLOAT_EQ(settings().sfxVolume(), 0.4f);
    settings().setSfxVolume(0.2f);
    settings().setMovieVolume(0.5f);
    ProfileStore::choose(2);
    // A child without a volume of its own gets the book's 0.4, not the 0.2 of the child chosen
    // before.
    EXPECT_FLOAT_EQ(settings().sfxVolume(), 0.4f);
    settings().setSfxVolume(0.9f);
    // Set while child 2 is chosen, but shared: after the restart child 1 reads it as true as well.
    settings().setOfflineVideoStorage(true);

    restartApp();
    ProfileStore::choose(1);
    EXPECT_FLOAT_EQ(settings().sfxVolume(), 0.2f);
    EXPECT_FLOAT_EQ(settings().MovieVolume(), 0.5f);
    EXPECT_TRUE(settings().OfflineVideoStorage());
    ProfileStore::choose(2);
    EXPECT_FLOAT_EQ(settings().sfxVolume(), 0.9f);
    // Child 2 never set the movie volume, so it reads the initial 1 and not the 0.5 of child 1.
    EXPECT_FLOAT_EQ(settings().MovieVolume(), 1.0f);
    EXPECT_TRUE(settings().OfflineVideoStorage());
    // The book's own document keeps its volumes and holds the shared settings.
    EXPECT_EQ(file()["SFX_VOLUME"], "0.4");
    EXPECT_EQ(file()["OFFLINE_VIDEO"], "true");
    // A child's document lies under its number in the profiles folder and has the same file name
    // as the book's.
    const Json second =
        Json::parse(SaveTesting::readText(data.path() / "profiles" / "2" / "settings.sav"));
    EXPECT_EQ(second["SFX_VOLUME"], "0.9");
    // The shared setting must not be copied here, or a child's old value could differ from the
    // book's.
    EXPECT_FALSE(second.contains("OFFLINE_VIDEO"));
}

}  // namespace
}  // namespace TavroUtils::Interface::Data
