#pragma once
// A chapter's playlist, and the static list of chapters with the current chapter. Its
// ProccessAction decides what comes next: it moves through the entries, runs over into
// the next chapter, starts over at the end of the book, turns the current entry into a
// navigation request or a movie configuration, and stores the position reached.

#include <memory>
#include <vector>

#include "src/interface/CapitolInterface/IElement.h"
#include "src/interface/InterfacePlayList/InterfaceAction.h"

namespace TavroUtils::Interface::InterfacePlayList {

class ActionList {
public:
    static std::vector<std::unique_ptr<ActionList>> chapters;
    static int currentChapterIndex;

    int currentIndex = 0;

    // A chapter index and a position in it.
    struct Position {
        int chapter = 0;
        int index = 0;
        bool operator==(const Position&) const = default;
    };

    // The chapter at currentChapterIndex, or none outside the list.
    static ActionList* currentChapter();
    // Appends a chapter; returns its index.
    static int AddCapitol(std::vector<InterfaceAction> actions);
    // The stored progress, made valid for the chapters: a chapter index that is no number or
    // no chapter's reads as chapter 0, position 0; a position that is no number or outside
    // its chapter as position 0. A correction writes one warning and is kept in the stored
    // progress in memory, for the next flush to write. Without chapters it is as stored.
    static Position storedPosition();

    // The entry at currentIndex; the last one when currentIndex is at or past the end, the
    // first one below 0.
    const InterfaceAction& CurrentAction() const;
    // The entry at `index`, or none outside the list.
    const InterfaceAction* getActionAt(int index) const;
    int count() const { return static_cast<int>(actions.size()); }
    bool NextAction();
    // Throws std::runtime_error "Could not find action with same definition as element!".
    const InterfaceAction& getActionFromElement(const CapitolInterface::IElement& element) const;
    void setCurrentActionFromElement(const CapitolInterface::IElement& element);
    // Back to the start, or to the stored position when this is the stored chapter.
    void Reset();
    void ProccessAction(bool advanceBeforeProccess);

private:
    explicit ActionList(std::vector<InterfaceAction> actions) : actions(std::move(actions)) {}
    void Proccess(const InterfaceAction& action);
    int indexOf(const CapitolInterface::IElement& element) const;

    std::vector<InterfaceAction> actions;
};

}  // namespace TavroUtils::Interface::InterfacePlayList
