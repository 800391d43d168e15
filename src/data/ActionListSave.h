#pragma once
// Where the child is in the book: the chapter last played in the automatic flow and the
// playlist entry reached in it, kept in the plain document "progress.sav" so that the flow
// resumes there after a restart. The properties only change the document in memory; the
// callers decide when it is written.

#include <memory>
#include <optional>

#include "src/data/JSONSaveFile.h"

namespace TavroUtils::Interface::Data {

class ActionListSave {
public:
    static std::unique_ptr<ActionListSave> instance;

    // The progress document.
    TavroUtils::Data::JSONSaveFile saveFile;

    // Constructed on first use; a new document is reset to chapter 0, entry 0 and written.
    static ActionListSave& getInstance();

    // CURRENT_CHAPTER, the chapter index from 0; 0 when it cannot be read as a number.
    int currentChapterIndex();
    void setCurrentChapterIndex(int value);
    // ACTION_INDEX, the playlist entry index from 0; 0 when it cannot be read as a number.
    int currentActionIndex();
    void setCurrentActionIndex(int value);
    // The two indices when their text is a whole number that an int holds, none when it is
    // not ("next", "", "99999999999"); a missing member is 0.
    std::optional<int> chapterIndexIfNumber();
    std::optional<int> actionIndexIfNumber();

    // Writes the document.
    void applySettingsChange();
    // Sets both indices to 0 and writes the document.
    void ResetData();

private:
    ActionListSave();
    int readIndex(const char* key);
    std::optional<int> readNumber(const char* key);
};

}  // namespace TavroUtils::Interface::Data
