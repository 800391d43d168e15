#pragma once
// Holds the current settings for the whole run. The start-up sequence binds it once to the
// settings store; everything else reads the settings through Settings().

#include "src/data/ISettings.h"

namespace TavroUtils::Data {

class SettingsFactory {
public:
    SettingsFactory() = delete;

    // The current settings, or null before they are bound.
    static ISettings* Settings() { return _currentSettings; }
    // Binds the current settings; a second binding throws std::logic_error
    // "Settings reference already set!" and keeps the first.
    static void setSettingsReference(ISettings& settings);

private:
    static ISettings* _currentSettings;
    // Unbinds before every test and every new engine.
    static const bool resetRegistered;
};

}  // namespace TavroUtils::Data
