#pragma once
// The settings store: the user's settings as typed values in one save document, named by
// the product configuration's SETTINGS_FILE_NAME (".sav" added), enciphered on mobile builds
// and plain JSON on desktop. A lazily made singleton for the whole run.
//
// A new document receives the thirteen standard members in a fixed order and is written at
// once; a document of an older format (VERSION 7 or less, or none) is upgraded to
// SETTINGS_FILE_VERSION. Every write of a standard setting flushes the document, then raises
// SettingsChanged; the three layer volumes are then also set on the sound layers
// "BACKGROUND", "SFX" and "VOICE". isFullScreen lives in memory only.

#include <memory>
#include <optional>
#include <string>

#include "src/data/ISettings.h"
#include "src/data/JSONSaveFile.h"

namespace TavroUtils::Interface::Data {

class SaveDataManager : public TavroUtils::Data::ISettings {
public:
    static std::unique_ptr<SaveDataManager> instance;
    static constexpr int SETTINGS_FILE_VERSION = 8;

    TavroUtils::Data::JSONSaveFile saveFile;

    static SaveDataManager& getInstance();

    float backgroundVolume() override;
    void setBackgroundVolume(float value) override;
    float sfxVolume() override;
    void setSfxVolume(float value) override;
    float voiceVolume() override;
    void setVoiceVolume(float value) override;
    bool playedIntro() override;
    void setPlayedIntro(bool value) override;
    bool GGSAskState();
    void setGGSAskState(bool value);
    bool GGSAutoLogin() override;
    void setGGSAutoLogin(bool value) override;
    bool isFullScreen() override { return _isFullScreen; }
    void setIsFullScreen(bool value) override { _isFullScreen = value; }
    bool AcceptedPrivacyPolicy() override;
    void setAcceptedPrivacyPolicy(bool value) override;
    // Throws the resolution parser's std::invalid_argument for a stored text it cannot read.
    eng::Resolution resolution() override;
    // Stores the value only; the screen mode stays.
    void setResolution(const eng::Resolution& value) override;
    int QualityLevel() override;
    // 0 to the number of the engine's quality levels minus 1.
    void setQualityLevel(int value) override;
    // The engine's name of the stored level; empty when the product has no such level.
    std::string QualityLevelName() override;
    bool OfflineVideoStorage() override;
    void setOfflineVideoStorage(bool value) override;
    float MovieVolume() override;
    void setMovieVolume(float value) override;

    eng::Resolution getActualCurrentResolution() override;

    void resetSettingsChangedEvent() { SettingsChanged.clear(); }
    bool HasCustom(const std::string& name) override;

protected:
    void setCustomValue(const std::string& name,
                        std::optional<TavroUtils::Data::CustomValue> value) override;
    bool getCustomValue(const std::string& name, TavroUtils::Data::CustomValue& result) override;

private:
    SaveDataManager();

    void writeInitialMembers();
    void updateSaveFile();
    void applySettingsChange(TavroUtils::Data::SettingsType type);
    void setVolume(TavroUtils::Data::SettingsType type, float value, const char* layer);
    void setFlag(TavroUtils::Data::SettingsType type, bool value);
    TavroUtils::Data::SaveValue value(TavroUtils::Data::SettingsType type);
    // The document of the volumes: the chosen child's, else the book's own.
    TavroUtils::Data::JSONSaveFile& volumeDocument();
    float volume(TavroUtils::Data::SettingsType type);

    bool _isFullScreen = true;
    // The chosen child's volumes, in a document of the settings' name and form in the
    // child's folder; opened for the profile numbered childVolumesOf.
    std::optional<TavroUtils::Data::JSONSaveFile> childVolumes;
    int childVolumesOf = 0;
};

}  // namespace TavroUtils::Interface::Data
