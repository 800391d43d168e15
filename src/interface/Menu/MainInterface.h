#pragma once
// The main menu "Interface": a button per chapter, a marker on the chapter where the child
// left off, auto-play from the stored position, the table of contents, the settings
// dialog and the close button. When it starts it reports the lesson-video check in a
// message box (offline storage on), and on the very first run it plays the intro video
// instead of setting up the menu.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "src/data/ISettings.h"
#include "src/interface/UI/CuprinsCanvas.h"
#include "src/interface/UI/GrownUpGate.h"
#include "src/interface/UI/MessageBox.h"
#include "src/interface/UI/SettingsCanvas.h"

namespace TavroUtils::Events {
enum class MouseEventType;
}

namespace TavroUtils::Interface {

class MainInterface : public eng::Component {
public:
    bool hasIntro = true;
    // On mobile platforms, play the intro shipped with the app.
    bool introIsOffline = false;
    eng::Ref<eng::Object> cuprinsButton;
    eng::Ref<eng::Object> settingsButton;
    eng::Ref<UI::CuprinsCanvas> cuprinsCanvas;
    eng::Ref<UI::SettingsCanvas> settingsCanvas;
    eng::Ref<UI::MessageBox> messageBox;
    eng::Ref<eng::Object> versionIndicator;
    // Element N-1 marks chapter N.
    std::vector<eng::Ref<eng::Object>> currentChapterIndicators;
    eng::Ref<eng::Object> autoPlayButton;
    // Opens the magazine "Revista".
    eng::Ref<eng::Object> revistaButton;
    // The grown-up gate asked before the settings dialog opens; optional.
    eng::Ref<UI::GrownUpGate> grownUpGate;

    TavroUtils::Data::ISettings* settings = nullptr;
    // The dialog that is open, or none.
    eng::Ref<UI::InterfaceCanvasElement> activeCanvas;

    static void describe(eng::Describe<MainInterface>& d) {
        d.field("hasIntro", &MainInterface::hasIntro)
            .field("introIsOffline", &MainInterface::introIsOffline)
            .field("cuprinsButton", &MainInterface::cuprinsButton)
            .field("settingsButton", &MainInterface::settingsButton)
            .field("cuprinsCanvas", &MainInterface::cuprinsCanvas)
            .field("settingsCanvas", &MainInterface::settingsCanvas)
            .field("messageBox", &MainInterface::messageBox)
            .field("versionIndicator", &MainInterface::versionIndicator)
            .field("currentChapterIndicators", &MainInterface::currentChapterIndicators)
            .field("autoPlayButton", &MainInterface::autoPlayButton)
            .field("revistaButton", &MainInterface::revistaButton)
            .field("grownUpGate", &MainInterface::grownUpGate);
    }

protected:
    using MouseEventType = ::TavroUtils::Events::MouseEventType;

    void awake() override;
    void start() override;

private:
    void onSettingsChanged(TavroUtils::Data::SettingsType type);
    void reportVideoCheck();
    void openOkBox(const char* label);
    void openDialog(UI::InterfaceCanvasElement& dialog);
    void onDialogClosed(UI::InterfaceCanvasElement& dialog);
    eng::Task afterDialogClosed();
    // Shows the stored chapter's marker and makes the stored position the current one.
    void restoreStoredPosition();
    void openIntro();
    eng::Task openIntroWhenIdle();
    void onSettingsButton(eng::Object& target, MouseEventType type);
    void onCuprinsButton(eng::Object& target, MouseEventType type);
    void onAutoPlay(eng::Object& target, MouseEventType type);
    void onRevista(eng::Object& target, MouseEventType type);
};

}  // namespace TavroUtils::Interface
