#pragma once
// The parents' page, the scene "Parinti" reached from the menu through the grown-up gate.
// When it starts it reads the analytics lines on the device (ProgressReader.h) and shows a
// row for each chapter of the book: the lessons watched of the chapter's lessons, the games
// won and lost as a bar, the time spent and the last day played, with the days played and
// the whole time above. A tap on a chapter's row shows a row for each of its games; back
// returns to the chapters, and from there to the menu. Export writes the same rows and figures as a
// CSV file in the data folder (ProgressCsv.h) and says where. Nothing leaves the device.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/interface/Parents/BookProgress.h"
#include "src/interface/Parents/ProgressFigures.h"

namespace TavroUtils::Interface::Parents {

class ParentsPage : public eng::Component {
public:
    eng::Ref<eng::ui::Text> titleText;
    eng::Ref<eng::ui::Text> summaryText;
    // The first column's heading ("Capitol" or "Joc") and the lessons' heading, shown on
    // the chapters only.
    eng::Ref<eng::ui::Text> nameHeading;
    eng::Ref<eng::Object> lessonsHeading;
    // A hint on the chapters; where the export went, or why it did not.
    eng::Ref<eng::ui::Text> exportText;
    // Copies of templates/parents/Row.json, top first; those not needed are hidden.
    std::vector<eng::Ref<eng::Object>> rows;
    eng::Ref<eng::ui::Button> exportButton;
    eng::Ref<eng::ui::Button> backButton;
    // Element N-1 names chapter N.
    std::vector<std::string> chapterNames;
    std::string title = "Colțul părinților";
    std::string menuScene = "Interface";

    const ProgressFigures& figures() const { return figures_; }
    // The rows shown, and exported: every chapter with its games.
    const std::vector<ChapterProgress>& progress() const { return progress_; }
    // Shows the games of chapter `chapter`, or the chapters for 0.
    void showChapter(int chapter);
    int shownChapter() const { return shown_; }
    void exportCsv();
    // From a chapter's games to the chapters, from the chapters to the menu.
    void back();

    static void describe(eng::Describe<ParentsPage>& d) {
        d.field("titleText", &ParentsPage::titleText)
            .field("summaryText", &ParentsPage::summaryText)
            .field("nameHeading", &ParentsPage::nameHeading)
            .field("lessonsHeading", &ParentsPage::lessonsHeading)
            .field("exportText", &ParentsPage::exportText)
            .field("rows", &ParentsPage::rows)
            .field("exportButton", &ParentsPage::exportButton)
            .field("backButton", &ParentsPage::backButton)
            .field("chapterNames", &ParentsPage::chapterNames)
            .field("title", &ParentsPage::title)
            .field("menuScene", &ParentsPage::menuScene);
    }

protected:
    void start() override;

private:
    // "1. Împărțirea".
    static std::string chapterName(const ChapterProgress& chapter);
    void showChapters();
    void showGames(int chapter);
    void hideRowsFrom(std::size_t first);
    void onRow(std::size_t index);

    ProgressFigures figures_;
    std::vector<ChapterProgress> progress_;
    int shown_ = 0;
};

}  // namespace TavroUtils::Interface::Parents
