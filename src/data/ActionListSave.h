#pragma once
// Where the child is in the book: the chapter last played in the automatic flow and the
// playlist entry reached in it, kept in the plain document "progress.sav" so that the flow
// resumes there after a restart. The properties only change the document in memory; the
// callers decide when it is written.

#include <memory>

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

    // Writes the document.
    void applySettingsChange();
    // Sets both indices to 0 and writes the document.
    void ResetData();

private:
    ActionListSave();
    int readIndex(const char* key);
};

}  // namespace TavroUtils::Interface::Data
