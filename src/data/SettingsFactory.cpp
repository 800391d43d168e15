/*
 * Keeps one global pointer to the settings, which binding fills only while it is null and a static
 * reset clears.
 */
#include "src/data/SettingsFactory.h"

#include <stdexcept>

#include "engine/core/static_reset.h"

namespace TavroUtils::Data {

ISettings* SettingsFactory::_currentSettings = nullptr;

const bool SettingsFactory::resetRegistered =
    eng::registerStaticReset([] { _currentSettings = nullptr; });

void SettingsFactory::setSettingsReference(ISettings& settings) {
    if (_currentSettings) throw std::logic_error("Settings reference already set!");
    // Not owned: the settings object must outlive the binding.
    _currentSettings = &settings;
}

}  // namespace TavroUtils::Data
