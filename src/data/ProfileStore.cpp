/*
 * Finds, describes and selects the children's profiles on disk. open() first lets
 * moveChildDocuments() bring in documents from before profiles, then list() reads the index and
 * turns each number into a Profile, with damage recorded in the entry instead of thrown. choose()
 * sets one process-wide number that current() and currentFolder() read, and redirects the
 * analytics folder and the progress save along with it.
 */
#include "src/data/ProfileStore.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/platform/analytics.h"
#include "engine/platform/durable_files.h"
#include "engine/platform/paths.h"
#include "src/data/ActionListSave.h"
#include "src/data/DocumentText.h"
#include "src/data/ProfileMove.h"

namespace TavroUtils::Data {
namespace fs = std::filesystem;
namespace {

// A function-local static reached by reference, so the reset below and choose() write the same
// number. 0 means that no profile is chosen.
int& chosen() {
    static int number = 0;
    return number;
}

ENG_STATIC_RESET([] { chosen() = 0; });

// Profile documents are stored unenciphered; the Crypto object only fills the parameter.
Json readDocument(const fs::path& file) {
    const Crypto plain;
    return parseDocumentText(eng::platform::readWholeFile(file), false, plain);
}

// The numbers of the list document; the numbered folders that exist when it cannot be read.
std::vector<int> listedNumbers(const fs::path& root) {
    std::vector<int> numbers;
    try {
        std::istringstream text(
            leafText(readDocument(root / ProfileStore::INDEX_DOCUMENT).at("PROFILES")));
        // Reading stops at the first piece that is not a number; numbers out of range and repeats
        // are skipped. "3 1 3 9" yields 1 and 3 after the sort.
        for (int n; text >> n;)
            if (n >= 1 && n <= ProfileStore::MAX_PROFILES &&
                std::find(numbers.begin(), numbers.end(), n) == numbers.end())
                numbers.push_back(n);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    } catch (const std::exception& e) {
        eng::log::warning(std::string("The list of profiles cannot be read: ") + e.what());
    }
    // Reached only when the index failed to load, with the list still empty. Probing folders 1 to
    // MAX_PROFILES keeps the children reachable without the index, already in number order.
    for (int n = 1; n <= ProfileStore::MAX_PROFILES; ++n) {
        std::error_code unknown;
        if (fs::is_directory(ProfileStore::folderOf(n), unknown)) numbers.push_back(n);
    }
    return numbers;
}

// Always returns an entry carrying its number; a non-empty problem is what marks it as damaged.
// The cause goes to the log, while the problem text names just the profile.
Profile readProfile(int number) {
    Profile profile;
    profile.number = number;
    const fs::path folder = ProfileStore::folderOf(number);
    std::error_code unknown;
    if (!fs::is_directory(folder, unknown)) {
        profile.problem = "Dosarul profilului " + std::to_string(number) + " lipseste.";
        return profile;
    }
    try {
        const Json document = readDocument(folder / ProfileStore::PROFILE_DOCUMENT);
        // A missing name is tolerated and reads as empty, but a missing picture makes at() throw
        // and so marks the profile as damaged.
        profile.name = leafText(document.value("NAME", Json("")));
        profile.picture = std::stoi(leafText(document.at("PICTURE")));
        // Thrown to the handler just below, so an out-of-range picture is treated like an
        // unreadable document. Valid numbers are 0 to 11.
        if (profile.picture < 0 || profile.picture >= ProfileStore::PICTURE_COUNT)
            throw std::out_of_range("picture " + std::to_string(profile.picture));
    } catch (const std::exception& e) {
        profile.problem = "Profilul " + std::to_string(number) + " nu poate fi citit.";
        eng::log::warning("Profile " + std::to_string(number) + " is damaged: " + e.what());
    }
    return profile;
}

}  // namespace

std::string ProfileStore::folderName(int number) {
    return std::to_string(number);
}

fs::path ProfileStore::folderOf(int number) {
    return eng::platform::persistentDataPath() / FOLDER / folderName(number);
}

std::string ProfileStore::indexText(const std::vector<int>& numbers) {
    std::string list;
    // The separator goes in front of each number but the first, so {1, 3} gives "1 3", the form
    // listedNumbers() reads back.
    for (int n : numbers) list += (list.empty() ? "" : " ") + std::to_string(n);
    Json document = Json::object();
    document["PROFILES"] = list;
    return toJsonText(document);
}

std::string ProfileStore::profileText(const std::string& name, int picture) {
    Json document = Json::object();
    document["NAME"] = name;
    document["PICTURE"] = std::to_string(picture);
    return toJsonText(document);
}

std::vector<Profile> ProfileStore::open() {
    try {
        // The moved child starts with an empty name and picture 0. After a failure the listing
        // below still runs, and it is empty if the profiles folder was never made.
        moveChildDocuments(eng::platform::persistentDataPath(), profileText("", 0));
    } catch (const std::exception& e) {
        eng::log::error(std::string("The documents could not be moved into profile 1: ") +
                        e.what());
    }
    return list();
}

std::vector<Profile> ProfileStore::list() {
    const fs::path root = eng::platform::persistentDataPath() / FOLDER;
    std::error_code unknown;
    if (!fs::is_directory(root, unknown)) return {};
    std::vector<Profile> profiles;
    for (int n : listedNumbers(root)) profiles.push_back(readProfile(n));
    return profiles;
}

void ProfileStore::choose(int number) {
    chosen() = number;
    eng::platform::setAnalyticsFolder(folderOf(number));
    // The next use opens the progress of this child.
    Interface::Data::ActionListSave::instance.reset();
    eng::log::info("Profile " + std::to_string(number) + " chosen");
}

int ProfileStore::current() {
    return chosen();
}

fs::path ProfileStore::currentFolder() {
    return chosen() == 0 ? eng::platform::persistentDataPath() : folderOf(chosen());
}

}  // namespace TavroUtils::Data
