/*
 * Implements ISettings with two plain fields in place of a stored document. A test prepares the
 * fields directly or goes through the setters, and the code under test reads them through the
 * interface. The other getters answer with fixed zero, false or empty values, and their setters
 * drop what they are given.
 */
#pragma once
// Settings held in memory, for tests of the parts that read a few of them (offline video
// storage, the video volume) without a settings document.

#include "src/data/ISettings.h"

namespace DataTesting {

class MemorySettings : public TavroUtils::Data::ISettings {
public:
    // Public, so a test can set a starting state without the range check or the event of the
    // setter.
    bool offlineVideo = false;
    float movieVolume = 1;

    bool OfflineVideoStorage() override { return offlineVideo; }
    // Raises no event, unlike setMovieVolume().
    void setOfflineVideoStorage(bool value) override { offlineVideo = value; }
    float MovieVolume() override { return movieVolume; }
    void setMovieVolume(float value) override {
        // The bounds themselves are allowed. A refused value leaves the old volume in place and
        // raises nothing.
        if (value < 0 || value > 1)
            throw std::invalid_argument("Invalid value, must be between 0f and 1f!");
        movieVolume = value;
        // Raised after the store, so that a handler calling MovieVolume() gets the new value.
        SettingsChanged.raise(TavroUtils::Data::SettingsType::MOVIE_VOLUME);
    }

    float backgroundVolume() override { return 0; }
    void setBackgroundVolume(float) override {}
    float sfxVolume() override { return 0; }
    void setSfxVolume(float) override {}
    float voiceVolume() override { return 0; }
    void setVoiceVolume(float) override {}
    bool playedIntro() override { return false; }
    void setPlayedIntro(bool) override {}
    bool GGSAutoLogin() override { return false; }
    void setGGSAutoLogin(bool) override {}
    bool isFullScreen() override { return false; }
    void setIsFullScreen(bool) override {}
    bool AcceptedPrivacyPolicy() override { return false; }
    void setAcceptedPrivacyPolicy(bool) override {}
    eng::Resolution resolution() override { return {}; }
    void setResolution(const eng::Resolution&) override {}
    int QualityLevel() override { return 0; }
    void setQualityLevel(int) override {}
    std::string QualityLevelName() override { return ""; }
    eng::Resolution getActualCurrentResolution() override { return {}; }
    bool HasCustom(const std::string&) override { return false; }

protected:
    void setCustomValue(const std::string&, std::optional<TavroUtils::Data::CustomValue>) override {
    }
    // Agrees with HasCustom(): no custom value exists, and the output argument is left untouched.
    bool getCustomValue(const std::string&, TavroUtils::Data::CustomValue&) override {
        return false;
    }
};

}  // namespace DataTesting
