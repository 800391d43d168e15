/*
 * Reads and writes the user's settings through one save document, with a second document for the
 * volumes of a child profile. The constructor fills a new document or upgrades an old one, so
 * getters can rely on the standard members. Flags, resolution and quality go through value() to
 * saveFile whatever the profile, while the volumes go through volumeDocument(), which picks the
 * document by the current profile. Standard setters write, flush and then raise SettingsChanged,
 * so listeners find the new value already stored. Custom values share saveFile under names of
 * their own and raise no event.
 */
#include "src/interface/data/SaveDataManager.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/platform/mobile.h"
#include "engine/platform/quality.h"
#include "engine/platform/screen.h"
#include "src/common/StringUtils.h"
#include "src/data/ProfileStore.h"
#include "src/interface/ProductConfig.h"
#include "src/sound/SoundManager.h"

namespace TavroUtils::Interface::Data {
namespace {

using TavroUtils::Common::StringUtils;
using TavroUtils::Data::CustomValue;
using TavroUtils::Data::SettingsType;

constexpr const char* INVALID_VOLUME = "Invalid value, must be between 0f and 1f!";

// The setting's name as text is its key in the document, which is why setCustomValue refuses those
// names.
std::string key(SettingsType type) {
    return std::string(TavroUtils::Data::toString(type));
}

// The settings copied into a child's new document. A volume setting missing here would start
// without a value for a child, since volume() reads the child's document.
constexpr SettingsType VOLUMES[] = {SettingsType::BACKGROUND_VOLUME, SettingsType::SFX_VOLUME,
                                    SettingsType::VOICE_VOLUME, SettingsType::MOVIE_VOLUME};

// The product's folder and document names, in `where` (empty: the data folder); the field
// defaults when no configuration woke.
TavroUtils::Data::JSONSaveFile openDocument(const std::filesystem::path& where = {}) {
    const ProductConfig defaults;
    const ProductConfig* config = ProductConfig::getInstance();
    if (!config) config = &defaults;
    return TavroUtils::Data::JSONSaveFile(config->SAVEFILE_FOLDER_NAME, config->SETTINGS_FILE_NAME,
                                          eng::platform::IS_MOBILE, false, where);
}

}  // namespace

std::unique_ptr<SaveDataManager> SaveDataManager::instance;

// Drops the singleton on a static reset, so the next getInstance() opens the document again.
ENG_STATIC_RESET([] { SaveDataManager::instance.reset(); });

SaveDataManager& SaveDataManager::getInstance() {
    // The constructor is private, so std::make_unique could not call it. instance is set only
    // after the constructor returns; nothing the constructor runs may call getInstance(), or a
    // second manager would be built.
    if (!instance) instance.reset(new SaveDataManager());
    return *instance;
}

SaveDataManager::SaveDataManager() : saveFile(openDocument()) {
    if (saveFile.newSaveFile) writeInitialMembers();
    // A document just filled by writeInitialMembers already holds version 8 and skips this. The 7
    // goes with SETTINGS_FILE_VERSION: when that is raised, this bound and a new step in
    // updateSaveFile have to follow.
    if (value(SettingsType::VERSION).asInt() <= 7) updateSaveFile();
}

// Writes through value() and not through the setters, so there is one flush for the whole set and
// no SettingsChanged while the object is still being built.
void SaveDataManager::writeInitialMembers() {
    value(SettingsType::RESOLUTION) = StringUtils::resolutionToString(getActualCurrentResolution());
    value(SettingsType::BACKGROUND_VOLUME) = 0.126f;
    value(SettingsType::SFX_VOLUME) = 0.7f;
    value(SettingsType::VOICE_VOLUME) = 1.0f;
    value(SettingsType::MOVIE_VOLUME) = 1.0f;
    value(SettingsType::QUALITY) = eng::platform::qualityLevel();
    value(SettingsType::PLAYED_INTRO) = false;
    value(SettingsType::GGS_ASK_STATE) = true;
    value(SettingsType::GGS_AUTO_LOGIN) = true;
    value(SettingsType::VERSION) = SETTINGS_FILE_VERSION;
    value(SettingsType::PROMPT_FOR_UPDATE) = true;
    value(SettingsType::ACCEPTED_PRIVACY_POLICY) = false;
    value(SettingsType::OFFLINE_VIDEO) = false;
    saveFile.flush();
}

// The steps add up: each one runs for every document older than the format it belongs to. Version
// 4 gets PROMPT_FOR_UPDATE and ACCEPTED_PRIVACY_POLICY, while version 1 gets all five. The old
// number is read once at the start, and the new one is stored only after the steps.
void SaveDataManager::updateSaveFile() {
    const int version = value(SettingsType::VERSION).asInt();
    if (version <= 1) value(SettingsType::OFFLINE_VIDEO) = false;
    if (version <= 2) value(SettingsType::GGS_ASK_STATE) = true;
    if (version <= 3) value(SettingsType::GGS_AUTO_LOGIN) = true;
    if (version <= 5) value(SettingsType::PROMPT_FOR_UPDATE) = true;
    if (version <= 7) value(SettingsType::ACCEPTED_PRIVACY_POLICY) = false;
    value(SettingsType::VERSION) = SETTINGS_FILE_VERSION;
    saveFile.flush();
    eng::log::info("Performed SaveFileUpdate");
}

TavroUtils::Data::SaveValue SaveDataManager::value(SettingsType type) {
    return saveFile[key(type)];
}

// Flushes before raising, so a listener that reads the file or the setting sees the change.
void SaveDataManager::applySettingsChange(SettingsType type) {
    saveFile.flush();
    SettingsChanged.raise(type);
}

// Profile 0 uses the book's document. Any other number opens the document in that child's folder
// once and keeps it until a different child is chosen, so the returned reference must not be held
// across a change of profile.
TavroUtils::Data::JSONSaveFile& SaveDataManager::volumeDocument() {
    using TavroUtils::Data::ProfileStore;
    const int profile = ProfileStore::current();
    if (profile == 0) return saveFile;
    if (!childVolumes || childVolumesOf != profile) {
        // The number is updated only after the document has opened; if opening throws, the pair
        // still describes the earlier child.
        childVolumes.emplace(openDocument(ProfileStore::folderOf(profile)));
        childVolumesOf = profile;
        // A child's first volumes are the book's, so the first child keeps what was set.
        if (childVolumes->newSaveFile) {
            // Reads with value(), which goes to the book's document. volume() would already be
            // directed to the new, still empty child document.
            for (SettingsType type : VOLUMES) (*childVolumes)[key(type)] = value(type).asFloat();
            childVolumes->flush();
        }
    }
    return *childVolumes;
}

float SaveDataManager::volume(SettingsType type) {
    return volumeDocument()[key(type)].asFloat();
}

void SaveDataManager::setVolume(SettingsType type, float v, const char* layer) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // check precedes the write, so a bad value changes nothing.
    if (!(v >= 0.0f && v <= 1.0f)) throw std::invalid_argument(INVALID_VOLUME);
    TavroUtils::Data::JSONSaveFile& document = volumeDocument();
    document[key(type)] = v;
    document.flush();
    SettingsChanged.raise(type);
    if (!layer) return;
    // The sound layer follows last and may be absent; the value is stored all the same.
    if (auto found = Sound::SoundManager::getInstance()->getLayerByName(layer)) found->setVolume(v);
}

void SaveDataManager::setFlag(SettingsType type, bool v) {
    value(type) = v;
    applySettingsChange(type);
}

float SaveDataManager::backgroundVolume() {
    return volume(SettingsType::BACKGROUND_VOLUME);
}
void SaveDataManager::setBackgroundVolume(float v) {
    setVolume(SettingsType::BACKGROUND_VOLUME, v, Sound::SoundManager::BACKGROUND);
}

float SaveDataManager::sfxVolume() {
    return volume(SettingsType::SFX_VOLUME);
}
void SaveDataManager::setSfxVolume(float v) {
    setVolume(SettingsType::SFX_VOLUME, v, Sound::SoundManager::SFX);
}

float SaveDataManager::voiceVolume() {
    return volume(SettingsType::VOICE_VOLUME);
}
void SaveDataManager::setVoiceVolume(float v) {
    setVolume(SettingsType::VOICE_VOLUME, v, Sound::SoundManager::VOICE);
}

float SaveDataManager::MovieVolume() {
    return volume(SettingsType::MOVIE_VOLUME);
}
// The movie volume has no sound layer, so it is only stored and announced; whoever plays the movie
// has to read it.
void SaveDataManager::setMovieVolume(float v) {
    setVolume(SettingsType::MOVIE_VOLUME, v, nullptr);
}

bool SaveDataManager::playedIntro() {
    return value(SettingsType::PLAYED_INTRO).asBool();
}
void SaveDataManager::setPlayedIntro(bool v) {
    setFlag(SettingsType::PLAYED_INTRO, v);
}

bool SaveDataManager::GGSAskState() {
    return value(SettingsType::GGS_ASK_STATE).asBool();
}
void SaveDataManager::setGGSAskState(bool v) {
    setFlag(SettingsType::GGS_ASK_STATE, v);
}

bool SaveDataManager::GGSAutoLogin() {
    return value(SettingsType::GGS_AUTO_LOGIN).asBool();
}
void SaveDataManager::setGGSAutoLogin(bool v) {
    setFlag(SettingsType::GGS_AUTO_LOGIN, v);
}

bool SaveDataManager::AcceptedPrivacyPolicy() {
    return value(SettingsType::ACCEPTED_PRIVACY_POLICY).asBool();
}
void SaveDataManager::setAcceptedPrivacyPolicy(bool v) {
    setFlag(SettingsType::ACCEPTED_PRIVACY_POLICY, v);
}

bool SaveDataManager::OfflineVideoStorage() {
    return value(SettingsType::OFFLINE_VIDEO).asBool();
}
void SaveDataManager::setOfflineVideoStorage(bool v) {
    setFlag(SettingsType::OFFLINE_VIDEO, v);
}

// The resolution is kept as text, and writing and reading must use the matching pair of
// StringUtils functions.
eng::Resolution SaveDataManager::resolution() {
    return StringUtils::stringToResolution(value(SettingsType::RESOLUTION).asString());
}
void SaveDataManager::setResolution(const eng::Resolution& v) {
    value(SettingsType::RESOLUTION) = StringUtils::resolutionToString(v);
    applySettingsChange(SettingsType::RESOLUTION);
}

int SaveDataManager::QualityLevel() {
    return value(SettingsType::QUALITY).asInt();
}
// The highest valid level is one below the count: with 6 levels, 0 to 5 pass and 6 throws. A
// refused level leaves the document untouched and raises no event.
void SaveDataManager::setQualityLevel(int v) {
    const int levels = eng::platform::qualityLevelCount();
    if (v < 0 || v >= levels)
        throw std::invalid_argument("Invalid value, must be between 0 and " +
                                    std::to_string(levels) + "!");
    value(SettingsType::QUALITY) = v;
    applySettingsChange(SettingsType::QUALITY);
}

std::string SaveDataManager::QualityLevelName() {
    const int level = QualityLevel();
    const auto& names = eng::platform::qualityLevelNames();
    // The stored level is not checked when read, so it may lie outside this product's list of
    // names.
    if (level < 0 || level >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(level)];
}

// Width and height come from the screen; the third value is fixed at 0.
eng::Resolution SaveDataManager::getActualCurrentResolution() {
    const eng::platform::ScreenSize screen = eng::platform::screenSize();
    return {screen.width, screen.height, 0};
}

// All checks come before the write, so a refused name or an empty value leaves the document as it
// was. Names of standard settings are barred because both kinds share one document and a custom
// value would overwrite the setting.
void SaveDataManager::setCustomValue(const std::string& name, std::optional<CustomValue> v) {
    for (const auto& entry : enumEntries(SettingsType{}))
        if (name == entry.first)
            throw std::invalid_argument(
                "Invalid custom flag name, cannot be the same as a flag name defined in "
                "SettingsType!");
    if (StringUtils::isInt(name)) throw std::invalid_argument("Custom flag name cannot be number.");
    if (!v) throw std::invalid_argument(TavroUtils::Data::INVALID_CUSTOM_TYPE);
    // The value is stored as the type the variant currently holds.
    std::visit([&](const auto& stored) { saveFile[name] = stored; }, *v);
    saveFile.flush();
}

bool SaveDataManager::HasCustom(const std::string& name) {
    return saveFile.HasFlag(name);
}

// The alternative that `result` holds on entry chooses the type to read, so the caller must set it
// beforehand. A variant holding int 5 comes back as the stored int, or as int 0 with false when
// the name is unknown.
bool SaveDataManager::getCustomValue(const std::string& name, CustomValue& result) {
    if (!saveFile.HasFlag(name)) {
        std::visit([](auto& r) { r = std::remove_reference_t<decltype(r)>{}; }, result);
        eng::log::warning("Custom flag was not defined, returning null/0/false");
        return false;
    }
    TavroUtils::Data::SaveValue stored = saveFile[name];
    std::visit(
        [&](auto& r) {
            using T = std::remove_reference_t<decltype(r)>;
            if constexpr (std::is_same_v<T, std::string>) {
                r = stored.asString();
            } else if constexpr (std::is_same_v<T, int>) {
                r = stored.asInt();
            } else if constexpr (std::is_same_v<T, bool>) {
                r = stored.asBool();
            } else {
                r = stored.asFloat();
            }
        },
        result);
    return true;
}

}  // namespace TavroUtils::Interface::Data
