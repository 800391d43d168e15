/*
 * Keeps the reader's place as two members of one document, behind a single object made on demand.
 * Both kinds of read go through readIndex: the plain getters accept its 0 for a failed conversion,
 * while readNumber checks the stored text to tell a real zero from an unreadable value.
 */
#include "src/data/ActionListSave.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/core/static_reset.h"
#include "src/data/ProfileStore.h"

namespace TavroUtils::Interface::Data {
namespace {
constexpr const char* CURRENT_CHAPTER = "CURRENT_CHAPTER";
constexpr const char* ACTION_INDEX = "ACTION_INDEX";

// A zero written as a whole number ("0", " -00 ", "+0"): the only texts that read as 0
// because they parse, not because they fail to.
bool isZeroText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\n\v\f\r") - first + 1);
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    // all_of is true for an empty range, so without the emptiness test a lone "-" would count as
    // zero.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
}
}  // namespace

std::unique_ptr<ActionListSave> ActionListSave::instance;

// References from getInstance() dangle after this; the next call builds a new object and asks
// ProfileStore for the folder again.
ENG_STATIC_RESET([] { ActionListSave::instance.reset(); });

ActionListSave& ActionListSave::getInstance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new ActionListSave());
    return *instance;
}

// The folder name is not part of the document's path, so none is passed; the document is
// the current child's.
ActionListSave::ActionListSave()
    : saveFile("", "progress.sav", false, false, TavroUtils::Data::ProfileStore::currentFolder()) {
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

std::optional<int> ActionListSave::readNumber(const char* key) {
    if (!saveFile.HasFlag(key)) return 0;
    const int value = readIndex(key);
    // A 0 from readIndex is ambiguous, so the text decides: "-00" gives 0, "next" gives no value.
    // Nonzero results need no second look.
    if (value == 0 && !isZeroText(saveFile[key].asString())) return std::nullopt;
    return value;
}

std::optional<int> ActionListSave::chapterIndexIfNumber() {
    return readNumber(CURRENT_CHAPTER);
}

std::optional<int> ActionListSave::actionIndexIfNumber() {
    return readNumber(ACTION_INDEX);
}

void ActionListSave::applySettingsChange() {
    saveFile.flush();
}

void ActionListSave::ResetData() {
    setCurrentChapterIndex(0);
    setCurrentActionIndex(0);
    // Flushing after both setters writes the two zeros together.
    saveFile.flush();
}

}  // namespace TavroUtils::Interface::Data
