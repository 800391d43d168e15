#pragma once
// The children of the book: up to eight profiles, each in a numbered folder under
// "profiles" in the data folder ("profiles/1" ... "profiles/8"; a name never becomes a path)
// holding that child's progress and analytics lines in their usual formats, and its own
// document "profile.sav" with the name and the picture. "profiles/profiles.sav" lists the
// numbers in use. Until a profile is chosen (a scene started directly) the child's documents
// are those of the data folder itself.

#include <filesystem>
#include <string>
#include <vector>

namespace TavroUtils::Data {

struct Profile {
    int number = 0;  // 1 to MAX_PROFILES, the folder's name
    std::string name;
    int picture = 0;  // 0 to PICTURE_COUNT - 1
    // Empty when the child can play; otherwise what a grown-up is told.
    std::string problem;
    bool damaged() const { return !problem.empty(); }
};

class ProfileStore {
public:
    static constexpr int MAX_PROFILES = 8;
    static constexpr int PICTURE_COUNT = 12;
    static constexpr const char* FOLDER = "profiles";
    static constexpr const char* PROFILE_DOCUMENT = "profile.sav";
    static constexpr const char* INDEX_DOCUMENT = "profiles.sav";

    static std::string folderName(int number);
    static std::filesystem::path folderOf(int number);
    // The stored texts of the list of numbers and of a profile's own document.
    static std::string indexText(const std::vector<int>& numbers);
    static std::string profileText(const std::string& name, int picture);

    // Moves the documents of a book without profiles into profile 1 (or finishes a move cut
    // short), then lists the profiles. Never throws: a move the disk refuses is logged and
    // the documents stay where they were.
    static std::vector<Profile> open();
    // The listed profiles in number order; a missing or unreadable folder or document is a
    // damaged profile, never an error.
    static std::vector<Profile> list();

    // The documents of that child become the current ones (progress, analytics lines).
    static void choose(int number);
    // The chosen profile's number, 0 before a choice.
    static int current();
    // The folder of the current child's documents.
    static std::filesystem::path currentFolder();
};

}  // namespace TavroUtils::Data
