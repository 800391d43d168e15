#pragma once
// The user's settings as the rest of the book reads and writes them: volumes, graphics
// quality, resolution, first-run and privacy flags, offline video storage, and custom flags
// of the caller's own naming. SettingsFactory holds the current one.
//
// A property is a getter named like it and a setter setX. Writes are checked; a value out of
// range throws std::invalid_argument and changes nothing.

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/event.h"
#include "engine/platform/resolution.h"
#include "src/data/SettingsType.h"

namespace TavroUtils::Data {

// What a custom flag can hold.
using CustomValue = std::variant<std::string, int, bool, float>;

inline constexpr const char* INVALID_CUSTOM_TYPE =
    "Invalid type for custom flag, it can be string, int, bool or float!";

class ISettings {
public:
    virtual ~ISettings() = default;

    // Raised after a standard setting was written, with the setting.
    eng::Event<SettingsTypeDelegate> SettingsChanged;

    virtual float backgroundVolume() = 0;
    virtual void setBackgroundVolume(float value) = 0;
    virtual float sfxVolume() = 0;
    virtual void setSfxVolume(float value) = 0;
    virtual float voiceVolume() = 0;
    virtual void setVoiceVolume(float value) = 0;
    virtual bool playedIntro() = 0;
    virtual void setPlayedIntro(bool value) = 0;
    virtual bool GGSAutoLogin() = 0;
    virtual void setGGSAutoLogin(bool value) = 0;
    virtual bool isFullScreen() = 0;
    virtual void setIsFullScreen(bool value) = 0;
    virtual bool AcceptedPrivacyPolicy() = 0;
    virtual void setAcceptedPrivacyPolicy(bool value) = 0;
    virtual eng::Resolution resolution() = 0;
    virtual void setResolution(const eng::Resolution& value) = 0;
    virtual int QualityLevel() = 0;
    virtual void setQualityLevel(int value) = 0;
    virtual std::string QualityLevelName() = 0;
    virtual bool OfflineVideoStorage() = 0;
    virtual void setOfflineVideoStorage(bool value) = 0;
    virtual float MovieVolume() = 0;
    virtual void setMovieVolume(float value) = 0;

    // The screen's current size in pixels (refresh rate 0).
    virtual eng::Resolution getActualCurrentResolution() = 0;

    // Stores a custom flag of text, int, bool or float; any other type of value throws
    // std::invalid_argument INVALID_CUSTOM_TYPE, after the name was checked.
    template <class T>
    void SetCustom(const std::string& name, const T& value) {
        setCustomValue(name, customValueOf(value));
    }
    // Reads a custom flag into `result` (std::string, int, bool or float; any other type
    // throws std::invalid_argument INVALID_CUSTOM_TYPE). False, with the empty text, 0 or
    // false, when the flag does not exist.
    template <class T>
    bool GetCustom(const std::string& name, T& result) {
        if constexpr (isCustomType<T>) {
            CustomValue value{std::in_place_type<T>};
            const bool found = getCustomValue(name, value);
            result = std::get<T>(value);
            return found;
        } else {
            throw std::invalid_argument(INVALID_CUSTOM_TYPE);
        }
    }

    // Whether a custom flag of this name is stored, without the warning GetCustom writes
    // for one that is not.
    virtual bool HasCustom(const std::string& name) = 0;

protected:
    // `value` is empty when its type is not one a custom flag can hold.
    virtual void setCustomValue(const std::string& name, std::optional<CustomValue> value) = 0;
    // `result` holds the wanted type on entry.
    virtual bool getCustomValue(const std::string& name, CustomValue& result) = 0;

private:
    template <class T>
    static constexpr bool isCustomType = std::is_same_v<T, std::string> || std::is_same_v<T, int> ||
                                         std::is_same_v<T, bool> || std::is_same_v<T, float>;

    template <class T>
    static std::optional<CustomValue> customValueOf(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return CustomValue{std::in_place_type<std::string>, std::string_view(value)};
        } else if constexpr (isCustomType<T>) {
            return CustomValue{value};
        } else {
            return std::nullopt;
        }
    }
};

}  // namespace TavroUtils::Data
