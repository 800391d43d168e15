/*
 * Runs the main menu: it wires the buttons and dialogs, restores the reading position and keeps
 * the sound layers' volumes in step with the settings. awake() takes the settings and clears the
 * current chapter; start() then either leaves for the intro or connects the menu. Dialogs go
 * through openDialog(), which tracks the open one in activeCanvas, and their closing comes back
 * through onDialogClosed(), which frees that slot two frames later. The stored position is read
 * again at that point, so markers and auto-play follow it.
 */
#include "src/interface/Menu/MainInterface.h"

#include "engine/platform/mobile.h"
#include "src/data/SettingsFactory.h"
#include "src/data/VideoDownloader.h"
#include "src/events/MouseEventSystem.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/LanguageTables.h"
#include "src/interface/MovieConfig.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface {

using Android::VideoDownloader;
using Events::NavigationEventParams;
using InterfacePlayList::ActionList;
using Navigation::Navigator;
using Sound::SoundManager;
using ::TavroUtils::Data::SettingsType;
using ::TavroUtils::Events::MouseEventSystem;

// The chapter index starts at -1, meaning no chapter, until restoreStoredPosition() sets it.
// Settings may be null; the handler is added only when they exist, which is why
// onSettingsChanged() can use them unchecked.
void MainInterface::awake() {
    settings = ::TavroUtils::Data::SettingsFactory::Settings();
    ActionList::currentChapterIndex = -1;
    if (settings)
        settings->SettingsChanged.add(*this, [this](SettingsType t) { onSettingsChanged(t); });
}

void MainInterface::onSettingsChanged(SettingsType type) {
    // A layer that is not found is skipped, so a volume change has no effect on it here.
    auto setLayer = [](const char* name, float volume) {
        if (auto layer = SoundManager::getInstance()->getLayerByName(name))
            layer->setVolume(volume);
    };
    switch (type) {
        case SettingsType::BACKGROUND_VOLUME:
            setLayer(SoundManager::BACKGROUND, settings->backgroundVolume());
            break;
        case SettingsType::SFX_VOLUME:
            setLayer(SoundManager::SFX, settings->sfxVolume());
            break;
        case SettingsType::VOICE_VOLUME:
            setLayer(SoundManager::VOICE, settings->voiceVolume());
            break;
        default:
            break;
    }
}

// Every reference set in the scene is optional and is tested before it is wired, so a menu lacking
// a button still starts.
void MainInterface::start() {
    Navigator::getInstance();
    if (versionIndicator) versionIndicator->setActive(false);
    if (settings && settings->OfflineVideoStorage()) reportVideoCheck();
    // Without settings the intro is not considered and the menu is set up directly. The early
    // return leaves the buttons unwired and the stored position unread, since the intro navigates
    // away from this scene.
    if (settings && !settings->playedIntro() && hasIntro) {
        openIntro();
        return;
    }
    if (settingsButton && settingsCanvas) {
        settingsButton->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            this, &MainInterface::onSettingsButton);
        settingsCanvas->ElementClosed.add(this, &MainInterface::onDialogClosed);
    }
    if (cuprinsCanvas) cuprinsCanvas->ElementClosed.add(this, &MainInterface::onDialogClosed);
    if (cuprinsButton)
        cuprinsButton->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            this, &MainInterface::onCuprinsButton);
    restoreStoredPosition();
    if (autoPlayButton)
        autoPlayButton->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            this, &MainInterface::onAutoPlay);
    if (revistaButton)
        revistaButton->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            this, &MainInterface::onRevista);
}

// Each outcome other than FILES_VERIFIED opens a box. The strings are lookup keys for the current
// language's text, so they must match its entries exactly, including the spelling CEHCK.
void MainInterface::reportVideoCheck() {
    switch (VideoDownloader::VideoState) {
        case VideoDownloader::State::NO_SPACE:
            openOkBox("NO_SPACE");
            break;
        case VideoDownloader::State::ERROR:
            openOkBox("VIDEO_ERROR");
            break;
        case VideoDownloader::State::COULD_NOT_VERIFY:
            openOkBox("VIDEO_COULD_NOT_VERIFY");
            break;
        case VideoDownloader::State::CEHCK_NOT_RUN:
            openOkBox("VIDEO_CEHCK_NOT_RUN");
            break;
        case VideoDownloader::State::FILES_VERIFIED:
            break;
    }
}

// Without a message box the report is dropped. The box is recorded as the active canvas, so a
// dialog opened afterwards hides it first.
void MainInterface::openOkBox(const char* label) {
    if (!messageBox) return;
    messageBox->Activate(UI::MessageBox::MessageBoxType::OK,
                         LanguageProvider::currentLanguage->getText(label), 0);
    activeCanvas = messageBox.get();
}

// Stored chapters count from 0: with chapter 2 stored, element 2 is shown and the others are
// hidden. A chapter outside the list lights no marker.
void MainInterface::restoreStoredPosition() {
    const ActionList::Position stored = ActionList::storedPosition();
    for (std::size_t i = 0; i < currentChapterIndicators.size(); ++i)
        if (currentChapterIndicators[i])
            currentChapterIndicators[i]->setActive(static_cast<int>(i) == stored.chapter);
    ActionList::currentChapterIndex = stored.chapter;
    // The index inside the chapter is restored only if the chapter's list exists.
    if (ActionList* current = ActionList::currentChapter()) current->currentIndex = stored.index;
}

// One dialog at a time: the previous canvas gives up the input and is hidden before the new one
// takes its place in activeCanvas.
void MainInterface::openDialog(UI::InterfaceCanvasElement& dialog) {
    if (activeCanvas) {
        activeCanvas->releaseInput();
        activeCanvas->object().setActive(false);
    }
    activeCanvas = &dialog;
    dialog.Activate();
}

void MainInterface::onSettingsButton(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK || !settingsCanvas) return;
    // The callback may run after the click has been handled, so it holds a reference to the menu
    // and checks both it and the canvas again before opening.
    UI::GrownUpGate::pass(grownUpGate.get(), [self = eng::Ref<MainInterface>(this)] {
        if (self && self->settingsCanvas) self->openDialog(*self->settingsCanvas);
    });
}

void MainInterface::onCuprinsButton(eng::Object&, MouseEventType type) {
    if (type == MouseEventType::CLICK && cuprinsCanvas) openDialog(*cuprinsCanvas);
}

void MainInterface::onAutoPlay(eng::Object&, MouseEventType type) {
    // A click is ignored while a scene is already waiting to be loaded, so a double click does not
    // run the action twice once the first has requested one.
    if (type != MouseEventType::CLICK || !Navigator::getInstance().sceneToLoad().empty()) return;
    if (ActionList* chapter = ActionList::currentChapter()) chapter->ProccessAction(false);
}

void MainInterface::onRevista(eng::Object&, MouseEventType type) {
    if (type != MouseEventType::CLICK || Navigator::getInstance().isLoading()) return;
    Navigator::getInstance().LoadLevel("Revista");
}

void MainInterface::onDialogClosed(UI::InterfaceCanvasElement&) {
    startTask(afterDialogClosed());
}

// The input stays with the closing dialog for two more frame ends before it is released.
eng::Task MainInterface::afterDialogClosed() {
    co_await eng::endOfFrame();
    co_await eng::endOfFrame();
    if (activeCanvas) activeCanvas->releaseInput();
    activeCanvas.reset();
    // The settings dialog may have reset the stored progress.
    restoreStoredPosition();
    // The box must open after activeCanvas is reset, or the reset would drop the box from it. The
    // offline setting is read afresh, so its value at closing time counts.
    if (VideoDownloader::VideoState == VideoDownloader::State::CEHCK_NOT_RUN && settings &&
        settings->OfflineVideoStorage())
        openOkBox("VIDEO_CEHCK_NOT_RUN");
}

// While the navigator is loading, the work is put off to a task that calls back here. Otherwise
// the movie is configured first, then marked as played, and only then is the navigation event
// sent.
void MainInterface::openIntro() {
    if (Navigator::getInstance().isLoading()) {
        // The menu starts while the loading screen that brought it in still fades out.
        startTask(openIntroWhenIdle());
        return;
    }
    // The streaming-assets source needs both a mobile platform and introIsOffline; either one
    // alone gives the normal type.
    MovieConfig::Create("intro.mp4", "Interface", "Interface", true, true, false, false, true,
                        eng::platform::IS_MOBILE && introIsOffline
                            ? MovieConfig::MovieType::STREAMING_ASSETS
                            : MovieConfig::MovieType::NORMAL);
    // Marked before leaving, so the next start() finds it set and builds the menu instead of
    // opening the intro again.
    if (settings) settings->setPlayedIntro(true);
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(NavigationEventParams::EventType::START,
                                                NavigationEventParams::NavigationTargetType::MOVIE,
                                                "intro"));
}

eng::Task MainInterface::openIntroWhenIdle() {
    // Waits at least one frame before testing. The loop ends with the navigator idle, so
    // openIntro() goes on to the movie rather than starting another wait.
    do {
        co_await eng::endOfFrame();
    } while (Navigator::getInstance().isLoading());
    openIntro();
}

}  // namespace TavroUtils::Interface

ENG_COMPONENT(TavroUtils::Interface::MainInterface);
