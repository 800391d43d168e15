/*
 * Shows the stored settings and writes changes along two paths: volumes go to the settings object
 * as a slider moves, while quality, offline storage and the gate wait for the apply button.
 * Activate wires the buttons on first use and reloads the controls at each opening. The quality
 * buttons only move currentQualityIndex, which applyVisuals later compares with the stored level.
 * Closing without apply therefore drops those pending choices.
 */
#include "src/interface/UI/SettingsCanvas.h"

#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/quality.h"
#include "src/data/ActionListSave.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/LanguageTables.h"
#include "src/interface/UI/GrownUpGate.h"

namespace TavroUtils::Interface::UI {

namespace {

// A quality level's name in the current language: its label is "QUALITY_" and the
// engine's name in capitals ("High" shows the text of QUALITY_HIGH). The stored setting
// keeps the engine's name; a level the table does not hold shows that name.
std::string shownQualityName(const std::string& levelName) {
    std::string label = "QUALITY_";
    // toupper is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    for (char c : levelName)
        label += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string text = LanguageProvider::currentLanguage->getText(label);
    return text.empty() ? levelName : text;
}

}  // namespace

// Runs once, from the first Activate, and fetches the canvas and the settings itself. Settings may
// be null: the later steps test for it, and the volume sliders then get no listeners.
void SettingsCanvas::wire() {
    settings = ::TavroUtils::Data::SettingsFactory::Settings();
    canvas = object().getComponent<eng::ui::Canvas>();
    if (qualityButtons[0]) qualityButtons[0]->onClick.add(*this, [this] { changeQuality(-1); });
    if (qualityButtons[1]) qualityButtons[1]->onClick.add(*this, [this] { changeQuality(1); });
    if (applyButton) applyButton->onClick.add(*this, [this] { applyVisuals(); });
    if (closeButton) closeButton->onClick.add(*this, [this] { closeMe(); });
    if (resetProgressButton)
        resetProgressButton->onClick.add(*this, [this] { askResetProgress(); });
    if (offlineVidToggle) offlineVidToggle->object().setActive(true);
    initDone = true;
}

void SettingsCanvas::Activate() {
    if (!initDone) wire();
    blockInput("settings dialog");
    if (settings) {
        if (offlineVidToggle) offlineVidToggle->setIsOn(settings->OfflineVideoStorage());
        if (qualityText) qualityText->setText(shownQualityName(settings->QualityLevelName()));
    }
    if (grownUpGateToggle) grownUpGateToggle->setIsOn(GrownUpGate::isOn());
    currentQualityIndex = eng::platform::qualityLevel();
    // The listeners come back only after the sliders show the stored volumes, so opening
    // the dialog writes no setting.
    for (const auto* slider : {&sfxVolumeSlider, &voiceVolumeSlider})
        if (*slider) (*slider)->onValueChanged.clear();
    if (settings) {
        if (sfxVolumeSlider) {
            // The listener below can use settings unchecked because it is added only inside this
            // non-null branch.
            sfxVolumeSlider->setValue(settings->sfxVolume());
            sfxVolumeSlider->onValueChanged.add(*this,
                                                [this](float v) { settings->setSfxVolume(v); });
        }
        if (voiceVolumeSlider) {
            voiceVolumeSlider->setValue(settings->voiceVolume());
            voiceVolumeSlider->onValueChanged.add(*this,
                                                  [this](float v) { settings->setVoiceVolume(v); });
        }
    }
    show(true);
}

void SettingsCanvas::closeMe() {
    // The pointer block is not released here; it lasts until releaseInput is called on this
    // dialog.
    show(false);
    dispatchClosed();
}

void SettingsCanvas::doResetProgress() {
    auto& progress = ::TavroUtils::Interface::Data::ActionListSave::getInstance();
    // Both indices count from zero. applySettingsChange comes last so that it sees the new pair
    // and not a half-changed position.
    progress.setCurrentChapterIndex(0);
    progress.setCurrentActionIndex(0);
    progress.applySettingsChange();
}

void SettingsCanvas::askResetProgress() {
    if (!messageBox) {
        // Without the question the progress is not touched.
        eng::log::error(
            "The settings dialog has no message box to ask before it resets the "
            "progress");
        return;
    }
    // The 0 seconds have no effect, since only YES_NO_TIMEOUT starts the countdown.
    messageBox->Activate(MessageBox::MessageBoxType::YES_NO,
                         LanguageProvider::currentLanguage->getText("RESET_PROGRESS_QUESTION"), 0);
    // After opening: opening the box drops the listeners it had.
    messageBox->MessageBoxButtonPressed.add(*this, [this](MessageBox::MessageBoxButton button) {
        if (button == MessageBox::MessageBoxButton::YES) doResetProgress();
    });
}

void SettingsCanvas::changeQuality(int direction) {
    // Steps past either end are ignored, not wrapped: with three levels, index 2 plus 1 gives 3
    // and nothing changes. A valid step alters only the index and the text shown, not the engine.
    const int next = currentQualityIndex + direction;
    if (next < 0 || next >= eng::platform::qualityLevelCount()) return;
    currentQualityIndex = next;
    if (qualityText)
        qualityText->setText(
            shownQualityName(eng::platform::qualityLevelNames()[static_cast<std::size_t>(next)]));
}

void SettingsCanvas::applyVisuals() {
    if (settings && offlineVidToggle) settings->setOfflineVideoStorage(offlineVidToggle->isOn());
    if (grownUpGateToggle) GrownUpGate::setOn(grownUpGateToggle->isOn());
    // closeLater waits before it closes, so the quality step below is finished by the time the
    // dialog hides.
    startTask(closeLater());
    // An unchanged level skips both calls; otherwise the stored setting and the engine are changed
    // together to keep them in step.
    if (settings && currentQualityIndex != settings->QualityLevel()) {
        settings->setQualityLevel(currentQualityIndex);
        eng::platform::setQualityLevel(currentQualityIndex);
    }
}

eng::Task SettingsCanvas::closeLater() {
    co_await eng::wait(0.1f);
    closeMe();
}

}  // namespace TavroUtils::Interface::UI

ENG_COMPONENT(TavroUtils::Interface::UI::SettingsCanvas);
