#pragma once
// The standard settings. A setting's key in the settings document is its name as written
// here; the numbers are the settings' fixed values.

#include <array>
#include <string_view>
#include <utility>

namespace TavroUtils::Data {

enum class SettingsType {
    RESOLUTION = 0,
    BACKGROUND_VOLUME = 1,
    SFX_VOLUME = 2,
    VOICE_VOLUME = 3,
    MOVIE_VOLUME = 4,
    QUALITY = 5,
    PLAYED_INTRO = 6,
    OFFLINE_VIDEO = 7,
    GGS_ASK_STATE = 8,
    GGS_AUTO_LOGIN = 9,
    PROMPT_FOR_UPDATE = 12,
    ACCEPTED_PRIVACY_POLICY = 13,
    VERSION = 14,
};

constexpr auto enumEntries(SettingsType) {
    using P = std::pair<std::string_view, SettingsType>;
    return std::array{
        P{"RESOLUTION", SettingsType::RESOLUTION},
        P{"BACKGROUND_VOLUME", SettingsType::BACKGROUND_VOLUME},
        P{"SFX_VOLUME", SettingsType::SFX_VOLUME},
        P{"VOICE_VOLUME", SettingsType::VOICE_VOLUME},
        P{"MOVIE_VOLUME", SettingsType::MOVIE_VOLUME},
        P{"QUALITY", SettingsType::QUALITY},
        P{"PLAYED_INTRO", SettingsType::PLAYED_INTRO},
        P{"OFFLINE_VIDEO", SettingsType::OFFLINE_VIDEO},
        P{"GGS_ASK_STATE", SettingsType::GGS_ASK_STATE},
        P{"GGS_AUTO_LOGIN", SettingsType::GGS_AUTO_LOGIN},
        P{"PROMPT_FOR_UPDATE", SettingsType::PROMPT_FOR_UPDATE},
        P{"ACCEPTED_PRIVACY_POLICY", SettingsType::ACCEPTED_PRIVACY_POLICY},
        P{"VERSION", SettingsType::VERSION},
    };
}

// The setting's name, which is also its key in the document.
constexpr std::string_view toString(SettingsType type) {
    for (const auto& [name, value] : enumEntries(SettingsType{}))
        if (value == type) return name;
    return {};
}

// A listener of SettingsChanged: told which setting changed.
using SettingsTypeDelegate = void(SettingsType);

}  // namespace TavroUtils::Data
