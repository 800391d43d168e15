// The menu's dialogs built in code: the message box with its buttons and countdown, the
// table of contents, and the settings dialog over the real settings store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/quality.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/data/ActionListSave.h"
#include "src/data/SettingsFactory.h"
#include "src/events/MouseEventProccessor.h"
#include "src/interface/UI/CuprinsCanvas.h"
#include "src/interface/UI/MessageBox.h"
#include "src/interface/UI/SettingsCanvas.h"
#include "src/interface/data/SaveDataManager.h"
#include "src/sound/SoundManager.h"

namespace {

using namespace TavroUtils::Interface::UI;
using TavroUtils::Data::SettingsType;
using TavroUtils::Events::MouseEventProccessor;
using Button = MessageBox::MessageBoxButton;
using Type = MessageBox::MessageBoxType;

// 1/32 s is exact in binary: a countdown's seconds end on known frames.
constexpr float STEP = 1.0f / 32;

// Gives each test its own empty data directory and a fresh engine, so stored settings and progress
// do not pass from one test to the next. The dialogs are assembled by hand from bare objects and
// controls, with no scene file, and time moves only when a test steps the engine.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/tavro-dialogs-XXXXXX";
        data_ = mkdtemp(pattern);
        eng::platform::setPersistentDataPath(data_);
    }
    ~DialogTest() override { std::filesystem::remove_all(data_); }

    // Adding 0.5 before the cast rounds to the nearest whole frame. One second gives 32 frames and
    // 3 * STEP gives exactly 3, even if the division falls slightly short.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5f); ++i) engine.step(STEP);
    }
    // The object is returned inactive, so the components that callers add to it start out hidden.
    // A later check that it is active then proves that the dialog showed itself.
    eng::Object& dialog(const std::string& name) {
        eng::Object& o = engine.createObject(name);
        o.addComponent<eng::ui::Canvas>();
        o.setActive(false);
        return o;
    }
    template <class T>
    T& control(eng::Object& parent, const std::string& name) {
        return engine.createObject(name, &parent).addComponent<T>();
    }
    // The flag belongs to a single shared instance. It is false while an open dialog holds the
    // pointer and true once the pointer has been given back.
    static bool pointerOn() { return MouseEventProccessor::Instance().captureEvents(); }

    std::filesystem::path data_;
    eng::Engine engine;
    eng::LogCapture log;
};

class MessageBoxTest : public DialogTest {
protected:
    void SetUp() override {
        eng::Object& o = dialog("MessageBox");
        box = &o.addComponent<MessageBox>();
        box->yesButton = &control<eng::ui::Button>(o, "Yes");
        box->noButton = &control<eng::ui::Button>(o, "No");
        box->okButton = &control<eng::ui::Button>(o, "Ok");
        box->textField = &control<eng::ui::Text>(o, "Text");
        // Counted only to show that the count stays at zero: the box reports through
        // MessageBoxButtonPressed and not through ElementClosed.
        box->ElementClosed.add([this](InterfaceCanvasElement&) { ++closedEvents; });
        engine.step(STEP);
    }
    // Call this after each Activate, not before: a listener that was added before the opening is
    // not called for that opening's answer.
    void listen() {
        box->MessageBoxButtonPressed.add([this](Button b) { pressed.push_back(b); });
    }
    std::string text() const { return box->textField->text(); }
    bool shown() const { return box->object().activeSelf(); }

    MessageBox* box = nullptr;
    std::vector<Button> pressed;
    int closedEvents = 0;
};

// Follows a 15 second countdown frame by frame. Both placeholders in the text must be replaced at
// every update, and reaching zero has to act like a press of the no button.
TEST_F(MessageBoxTest, ACountdownShowsTheSecondsLeftAndAnswersNoAtZero) {
    box->Activate(Type::YES_NO_TIMEOUT, "Pornim în %T% secunde (%T%)", 15);
    listen();
    EXPECT_FALSE(pointerOn());
    EXPECT_TRUE(shown());
    EXPECT_TRUE(box->yesButton->object().activeSelf());
    EXPECT_TRUE(box->noButton->object().activeSelf());
    EXPECT_FALSE(box->okButton->object().activeSelf());
    EXPECT_EQ(text(), "Pornim în 15 secunde (15)");
    run(1);
    EXPECT_EQ(text(), "Pornim în 14 secunde (14)");
    // 1 + 13 seconds make 14 of the 15, so the last second is on display and nothing may have been
    // answered yet.
    run(13);
    EXPECT_EQ(text(), "Pornim în 1 secunde (1)");
    EXPECT_TRUE(pressed.empty());
    run(1);
    EXPECT_EQ(text(), "Pornim în 0 secunde (0)");
    // Showing zero and sending the answer are separate steps, so the test allows two more frames
    // before it expects NO.
    run(2 * STEP);
    EXPECT_THAT(pressed, ::testing::ElementsAre(Button::NO)) << "15 seconds after opening";
    EXPECT_TRUE(pointerOn());
    EXPECT_FALSE(shown());
    // Three further seconds would reveal a countdown that kept running and answered a second time.
    run(3);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(closedEvents, 0) << "the box does not raise ElementClosed";
}

TEST_F(MessageBoxTest, APressBeforeTheEndAnswersAndStopsTheCountdown) {
    box->Activate(Type::YES_NO_TIMEOUT, "%T%", 15);
    listen();
    run(3);
    box->yesButton->click();
    EXPECT_TRUE(pressed.empty()) << "announced one frame later";
    EXPECT_TRUE(shown());
    engine.step(STEP);
    EXPECT_THAT(pressed, ::testing::ElementsAre(Button::YES));
    // 3 + 20 seconds is well past the 15 of the countdown. The text must still read 12, the value
    // at the moment of the press.
    run(20);
    EXPECT_EQ(pressed.size(), 1u) << "no NO from a countdown that was stopped";
    EXPECT_EQ(text(), "12");
}

// The press still closes the box; only the early listener misses it. A caller that wants the
// answer has to subscribe again after opening.
TEST_F(MessageBoxTest, AListenerAddedBeforeOpeningIsNeverCalled) {
    listen();
    box->Activate(Type::YES_NO, "Sigur?", 0);
    box->noButton->click();
    run(1);
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(shown());
}

TEST_F(MessageBoxTest, AnOkBoxShowsOnlyOkAndItsPressGivesThePointerBackAFrameLater) {
    box->Activate(Type::OK, "Gata!", 0);
    listen();
    EXPECT_FALSE(box->yesButton->object().activeSelf());
    EXPECT_FALSE(box->noButton->object().activeSelf());
    EXPECT_TRUE(box->okButton->object().activeSelf());
    EXPECT_EQ(text(), "Gata!");
    // The press is only noted here. The answer, the release of the pointer and the hiding of the
    // box all come with the next step, so the state is checked on both sides of it.
    box->okButton->click();
    EXPECT_FALSE(pointerOn());
    EXPECT_TRUE(shown());
    engine.step(STEP);
    EXPECT_THAT(pressed, ::testing::ElementsAre(Button::OK));
    EXPECT_TRUE(pointerOn());
    EXPECT_FALSE(shown());
}

TEST_F(MessageBoxTest, ItCannotBeClosedByForceAndAnswersOncePerOpening) {
    box->Activate(Type::YES_NO, "?", 0);
    listen();
    box->closeMe();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Messagebox cannot be force closed!"));
    EXPECT_TRUE(shown());
    // Two presses within one frame: the first one wins and the second is dropped, although the box
    // is still visible at that moment.
    box->yesButton->click();
    box->noButton->click();
    engine.step(STEP);
    EXPECT_THAT(pressed, ::testing::ElementsAre(Button::YES));

    box->Activate(Type::OK, "again", 0);
    // The second opening needs its own listener. If the first one were still attached, OK would be
    // recorded twice and the list would have three answers.
    listen();
    box->okButton->click();
    engine.step(STEP);
    EXPECT_THAT(pressed, ::testing::ElementsAre(Button::YES, Button::OK));
}

// The dialog hides at once but raises its event later. Three frames are 0.094 s, just short of the
// delay, and five are 0.156 s, safely past it, so the two checks enclose the tenth of a second.
TEST_F(DialogTest, TheTableOfContentsTellsTheMenuATenthOfASecondAfterItCloses) {
    eng::Object& o = dialog("Cuprins");
    auto& contents = o.addComponent<CuprinsCanvas>();
    contents.closeButton = &control<eng::ui::Button>(o, "Close");
    int closed = 0;
    contents.ElementClosed.add([&](InterfaceCanvasElement& e) {
        EXPECT_EQ(&e, &contents);
        ++closed;
    });
    contents.Activate();
    EXPECT_FALSE(pointerOn());
    EXPECT_TRUE(o.activeSelf());
    engine.step(STEP);
    contents.closeButton->click();
    EXPECT_FALSE(o.activeSelf());
    run(3 * STEP);
    EXPECT_EQ(closed, 0);
    run(2 * STEP);
    EXPECT_EQ(closed, 1);
}

// Wires a settings dialog to the real store and to a real message box. Two recorders watch it:
// writes collects each change the store reports, and closed counts how often the dialog raised
// ElementClosed.
class SettingsDialogTest : public DialogTest {
protected:
    void SetUp() override {
        eng::platform::setQualityLevelNames({"Low", "Medium", "High"});
        store = &TavroUtils::Interface::Data::SaveDataManager::getInstance();
        // Registers the same store that the assertions read, so changes made through the settings
        // factory and the values checked here belong to one object.
        TavroUtils::Data::SettingsFactory::setSettingsReference(*store);
        store->setSfxVolume(0.3f);
        store->setVoiceVolume(0.6f);
        store->setOfflineVideoStorage(true);
        store->setQualityLevel(1);
        // The store and the platform start at the same level. A difference seen later therefore
        // comes from the dialog and not from the setup.
        eng::platform::setQualityLevel(1);

        eng::Object& o = dialog("Settings");
        dialogObject = &o;
        settings = &o.addComponent<SettingsCanvas>();
        settings->qualityText = &control<eng::ui::Text>(o, "Quality");
        settings->qualityButtons = {&control<eng::ui::Button>(o, "Lower"),
                                    &control<eng::ui::Button>(o, "Higher")};
        settings->applyButton = &control<eng::ui::Button>(o, "Apply");
        settings->closeButton = &control<eng::ui::Button>(o, "Close");
        settings->resetProgressButton = &control<eng::ui::Button>(o, "Reset");
        settings->sfxVolumeSlider = &control<eng::ui::Slider>(o, "Sfx");
        settings->voiceVolumeSlider = &control<eng::ui::Slider>(o, "Voice");
        settings->offlineVidToggle = &control<eng::ui::Toggle>(o, "Offline");
        // Hidden on purpose, so that finding it active after Activate shows that opening the
        // dialog turned it on.
        settings->offlineVidToggle->object().setActive(false);
        eng::Object& boxObject = dialog("MessageBox");
        box = &boxObject.addComponent<MessageBox>();
        box->yesButton = &control<eng::ui::Button>(boxObject, "Yes");
        box->noButton = &control<eng::ui::Button>(boxObject, "No");
        box->okButton = &control<eng::ui::Button>(boxObject, "Ok");
        box->textField = &control<eng::ui::Text>(boxObject, "Text");
        settings->messageBox = box;
        settings->ElementClosed.add([this](InterfaceCanvasElement&) { ++closed; });
        // Subscribed after the starting values are stored, so writes is empty when a test begins
        // and holds only what the test itself causes.
        store->SettingsChanged.add([this](SettingsType t) { writes.push_back(t); });
        engine.step(STEP);
    }

    TavroUtils::Interface::Data::SaveDataManager* store = nullptr;
    eng::Object* dialogObject = nullptr;
    SettingsCanvas* settings = nullptr;
    MessageBox* box = nullptr;
    std::vector<SettingsType> writes;
    int closed = 0;
};

TEST_F(SettingsDialogTest, OpeningShowsTheStoredValuesAndWritesNothing) {
    // The second round matters most: by then the controls have their listeners, and filling in the
    // stored values must not be taken for a change by the user and written back.
    for (int opening = 0; opening < 2; ++opening) {
        settings->Activate();
        EXPECT_TRUE(dialogObject->activeSelf());
        EXPECT_FALSE(pointerOn());
        EXPECT_FLOAT_EQ(settings->sfxVolumeSlider->value(), 0.3f);
        EXPECT_FLOAT_EQ(settings->voiceVolumeSlider->value(), 0.6f);
        EXPECT_TRUE(settings->offlineVidToggle->isOn());
        EXPECT_TRUE(settings->offlineVidToggle->object().activeSelf());
        EXPECT_EQ(settings->qualityText->text(), "Medie");
        EXPECT_EQ(settings->currentQualityIndex, 1);
        settings->closeMe();
    }
    EXPECT_TRUE(writes.empty());
}

TEST_F(SettingsDialogTest, MovingAVolumeSliderWritesTheSettingAndTheLayerAtOnce) {
    settings->Activate();
    settings->Activate();  // listeners are not added twice
    settings->voiceVolumeSlider->setValue(0.25f);
    // ElementsAre asks for exactly one write. With a second set of listeners from the repeated
    // Activate, the same move would be recorded twice.
    EXPECT_THAT(writes, ::testing::ElementsAre(SettingsType::VOICE_VOLUME));
    EXPECT_FLOAT_EQ(store->voiceVolume(), 0.25f);
    EXPECT_FLOAT_EQ(
        TavroUtils::Sound::SoundManager::getInstance()->getLayerByName("VOICE")->Volume(), 0.25f);
    settings->sfxVolumeSlider->setValue(0.9f);
    EXPECT_FLOAT_EQ(store->sfxVolume(), 0.9f);
    EXPECT_FLOAT_EQ(TavroUtils::Sound::SoundManager::getInstance()->getLayerByName("SFX")->Volume(),
                    0.9f);
}

// Quality and offline storage are only a draft until apply, unlike the volumes, which are written
// while the slider moves. The label and index change on the dialog, while the store and the
// platform keep level 1.
TEST_F(SettingsDialogTest, ClosingWithoutApplyKeepsQualityAndOfflineStorage) {
    settings->Activate();
    settings->qualityButtons[1]->click();
    EXPECT_EQ(settings->qualityText->text(), "Înaltă");
    // Level 2 is the last of the three names, so this second press must leave the index at 2.
    settings->qualityButtons[1]->click();
    EXPECT_EQ(settings->currentQualityIndex, 2) << "no step beyond the highest level";
    settings->offlineVidToggle->click();
    settings->closeButton->click();
    EXPECT_EQ(closed, 1) << "at once";
    EXPECT_FALSE(dialogObject->activeSelf());
    EXPECT_EQ(store->QualityLevel(), 1);
    EXPECT_TRUE(store->OfflineVideoStorage());
    EXPECT_EQ(eng::platform::qualityLevel(), 1);
    EXPECT_TRUE(writes.empty());
}

TEST_F(SettingsDialogTest, ApplyStoresQualityAndOfflineStorageAndClosesATenthOfASecondLater) {
    settings->Activate();
    // From level 1 the first press reaches 0, and the other two must stay there and not go below
    // it.
    for (int i = 0; i < 3; ++i) settings->qualityButtons[0]->click();
    EXPECT_EQ(settings->currentQualityIndex, 0) << "no step below the lowest level";
    EXPECT_EQ(settings->qualityText->text(), "Scăzută");
    settings->offlineVidToggle->click();
    // The values are stored during the click itself; only the closing waits. Three frames (0.094
    // s) are too few for it and five (0.156 s) are enough.
    settings->applyButton->click();
    EXPECT_FALSE(store->OfflineVideoStorage());
    EXPECT_EQ(store->QualityLevel(), 0);
    EXPECT_EQ(eng::platform::qualityLevel(), 0);
    EXPECT_EQ(closed, 0);
    run(3 * STEP);
    EXPECT_EQ(closed, 0);
    run(2 * STEP);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dialogObject->activeSelf());
}

TEST_F(SettingsDialogTest, QualityLevelsShowInRomanianWhileTheStoreKeepsTheEnginesNames) {
    settings->Activate();
    EXPECT_EQ(settings->qualityText->text(), "Medie");
    settings->qualityButtons[1]->click();
    EXPECT_EQ(settings->qualityText->text(), "Înaltă");
    settings->applyButton->click();
    EXPECT_EQ(store->QualityLevel(), 2);
    EXPECT_EQ(store->QualityLevelName(), "High") << "the stored value is the engine's";
    // Lets the delayed closing finish before the dialog is opened again. Otherwise it could still
    // fall due after the new opening.
    run(5 * STEP);
    settings->Activate();
    EXPECT_EQ(settings->qualityText->text(), "Înaltă");
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());

    // A level the table has no text for shows its own name, and the log says so.
    eng::platform::setQualityLevelNames({"Low", "Medium", "High", "Ultra"});
    // The list of names grew while the dialog was open at index 2. The press must reach index 3,
    // so the upper limit has to follow the current list and not the one from the opening.
    settings->qualityButtons[1]->click();
    EXPECT_EQ(settings->qualityText->text(), "Ultra");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Invalid language label!"));
}

TEST_F(SettingsDialogTest, TheResetAsksFirstAndOnlyYesStoresChapterOnesFirstEntry) {
    using Data = TavroUtils::Interface::Data::ActionListSave;
    // Runs both answers through the same steps. Each round first stores chapter index 3 and entry
    // index 5 again, so the second round does not depend on what the first one left behind.
    for (const auto& [answer, resets] :
         {std::pair{Button::NO, false}, std::pair{Button::YES, true}}) {
        SCOPED_TRACE(resets ? "yes" : "no");
        auto& progress = Data::getInstance();
        progress.setCurrentChapterIndex(3);
        progress.setCurrentActionIndex(5);
        // Saves the position, so that the later reread finds it in storage if the answer is no.
        progress.applySettingsChange();
        settings->Activate();
        settings->resetProgressButton->click();
        EXPECT_EQ(progress.currentChapterIndex(), 3) << "nothing before the answer";
        ASSERT_TRUE(box->object().activeSelf());
        EXPECT_EQ(box->currentType, Type::YES_NO);
        EXPECT_EQ(box->textField->text(),
                  "Vrei să pornești cartea de la început? Tot ce ai parcurs până acum se va "
                  "pierde.");
        (answer == Button::YES ? box->yesButton : box->noButton)->click();
        // The box announces its answer one frame after the press, so neither the reset nor the
        // closing of the box can be checked before this step.
        engine.step(STEP);
        EXPECT_FALSE(box->object().activeSelf());
        EXPECT_TRUE(dialogObject->activeSelf()) << "the settings stay open";
        // The box was opened on top of another dialog. Closing it must not give the pointer back
        // to the menu while the settings are still open.
        EXPECT_FALSE(pointerOn()) << "the settings still hold the pointer";
        // Drops the object in memory, so the next getInstance has to read what was really saved.
        // The earlier reference named progress is not used after this point.
        Data::instance.reset();
        auto& reread = Data::getInstance();
        EXPECT_EQ(reread.currentChapterIndex(), resets ? 0 : 3) << "as saved";
        EXPECT_EQ(reread.currentActionIndex(), resets ? 0 : 5);
        settings->closeMe();
    }
    // One closing per round, both from the explicit closeMe. A higher count would mean that
    // answering the box also closed the settings.
    EXPECT_EQ(closed, 2) << "the box does not close the settings";
}

// The reset cannot be undone, so without a way to ask, the dialog must leave the progress alone
// and log an error.
TEST_F(SettingsDialogTest, WithoutAMessageBoxTheResetIsRefused) {
    auto& progress = TavroUtils::Interface::Data::ActionListSave::getInstance();
    progress.setCurrentChapterIndex(2);
    progress.applySettingsChange();
    settings->messageBox.reset();
    settings->Activate();
    settings->resetProgressButton->click();
    engine.step(STEP);
    EXPECT_EQ(progress.currentChapterIndex(), 2);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error,
                             "The settings dialog has no message box to ask "
                             "before it resets the progress"));
}

}  // namespace
