#pragma once
// The settings dialog: the volumes of sound effects and voice (applied as the sliders
// move), the graphics quality level and offline video storage (applied with the apply
// button, which closes the dialog 0.1 seconds later), the grown-up gate in front of the
// parents' corner (applied with apply as well), and the reset of the stored progress, made
// only after the message box's yes. Opening it shows the stored values and writes none of
// them.

#include <array>
#include <cstdint>

#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/data/ISettings.h"
#include "src/interface/UI/InterfaceCanvasElement.h"
#include "src/interface/UI/MessageBox.h"

namespace TavroUtils::Interface::UI {

class SettingsCanvas : public InterfaceCanvasElement {
public:
    eng::Ref<eng::ui::Text> qualityText;
    // Element 0 lowers, element 1 raises the quality level.
    std::array<eng::Ref<eng::ui::Button>, 2> qualityButtons;
    eng::Ref<eng::ui::Button> applyButton;
    eng::Ref<eng::ui::Button> closeButton;
    eng::Ref<eng::ui::Button> resetProgressButton;
    eng::Ref<eng::ui::Slider> sfxVolumeSlider;
    eng::Ref<eng::ui::Slider> voiceVolumeSlider;
    eng::Ref<eng::ui::Toggle> offlineVidToggle;
    // On: the grown-up gate asks (GrownUpGate.h); optional.
    eng::Ref<eng::ui::Toggle> grownUpGateToggle;
    // Asks before the progress is reset.
    eng::Ref<MessageBox> messageBox;

    TavroUtils::Data::ISettings* settings = nullptr;
    // The quality level shown: an index into the engine's quality levels.
    std::int32_t currentQualityIndex = 0;

    void Activate() override;
    // Hides the dialog and tells the menu at once.
    void closeMe() override;
    // Sets the stored position to chapter 1's first entry.
    void doResetProgress();
    // Asks in the message box; only yes resets the progress.
    void askResetProgress();

    static void describe(eng::Describe<SettingsCanvas>& d) {
        d.base<InterfaceCanvasElement>()
            .field("qualityText", &SettingsCanvas::qualityText)
            .field("qualityButtons", &SettingsCanvas::qualityButtons)
            .field("applyButton", &SettingsCanvas::applyButton)
            .field("closeButton", &SettingsCanvas::closeButton)
            .field("resetProgressButton", &SettingsCanvas::resetProgressButton)
            .field("sfxVolumeSlider", &SettingsCanvas::sfxVolumeSlider)
            .field("voiceVolumeSlider", &SettingsCanvas::voiceVolumeSlider)
            .field("offlineVidToggle", &SettingsCanvas::offlineVidToggle)
            .field("grownUpGateToggle", &SettingsCanvas::grownUpGateToggle)
            .field("messageBox", &SettingsCanvas::messageBox)
            .method("doResetProgress", &SettingsCanvas::doResetProgress);
    }

private:
    void wire();
    void changeQuality(int direction);
    void applyVisuals();
    eng::Task closeLater();

    bool initDone = false;
};

}  // namespace TavroUtils::Interface::UI
