#include "src/data/ActionListSave.h"

#include <exception>

#include "engine/core/static_reset.h"

namespace TavroUtils::Interface::Data {
namespace {
constexpr const char* CURRENT_CHAPTER = "CURRENT_CHAPTER";
constexpr const char* ACTION_INDEX = "ACTION_INDEX";
}  // namespace

std::unique_ptr<ActionListSave> ActionListSave::instance;

ENG_STATIC_RESET([] { ActionListSave::instance.reset(); });

ActionListSave& ActionListSave::getInstance() {
    if (!instance) instance.reset(new ActionListSave());
    return *instance;
}

// The folder name is not part of the document's path, so none is passed.
ActionListSave::ActionListSave() : saveFile("", "progress.sav", false, false) {
    if (saveFile.newSaveFile) ResetData();
}

int ActionListSave::readIndex(const char* key) {
    try {
        return saveFile[key].asInt();
    } catch (const std::exception&) {
        return 0;
    }
}

int ActionListSave::currentChapterIndex() {
    return readIndex(CURRENT_CHAPTER);
}

void ActionListSave::setCurrentChapterIndex(int value) {
    saveFile[CURRENT_CHAPTER] = value;
}

int ActionListSave::currentActionIndex() {
    return readIndex(ACTION_INDEX);
}

void ActionListSave::setCurrentActionIndex(int value) {
    saveFile[ACTION_INDEX] = value;
}

void ActionListSave::applySettingsChange() {
    saveFile.flush();
}

void ActionListSave::ResetData() {
    setCurrentChapterIndex(0);
    setCurrentActionIndex(0);
    saveFile.flush();
}

}  // namespace TavroUtils::Interface::Data
