// The book's "Parinti" scene over a week of play from the fixture file: the chapters' rows
// with their bars and figures, a chapter's games, back to the chapters and to the menu, and
// the export.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Parents/ParentsPage.h"
#include "src/interface/Parents/ProgressCsv.h"
#include "src/interface/Parents/ProgressReader.h"
#include "tests/src/interface/Parents/csv_records.h"

namespace {

using namespace TavroUtils::Interface;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;
using Parents::ParentsPage;

// Runs the "Parinti" scene in a real engine over a temporary data folder and checks it through its
// clicks, texts and bar anchors. Each test calls open() first, which copies analytics lines into
// the folder, may register playlists, and then loads the scene, so the page finds both in place.
// The helpers then read a row's parts by path, measure laid-out text, or press the export button
// and read back the file. Rows are shared between the list of chapters and a chapter's games, so
// what a row index means depends on the last click.
const std::filesystem::path WEEK = TAVRO_TEST_DIR "/src/interface/fixtures/analytics/week.jsonl";

// The destructor's body deletes the folder while the engine still lives; after it the members go
// in reverse order: page, log, engine, data_.
class ParentsPageTest : public ::testing::Test {
protected:
    ParentsPageTest() {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tavro-parents-XXXXXX";
        data_ = mkdtemp(pattern);
        eng::platform::setPersistentDataPath(data_);  // after the engine, which resets it
    }
    ~ParentsPageTest() override { std::filesystem::remove_all(data_); }

    // Chapter 1 of three lessons and three games, chapter 2 of two lessons and a game.
    void open(bool withPlaylists = true, const std::filesystem::path& lines = WEEK) {
        // copy_file without options fails when the target exists, so a test calls open() once and
        // keeps its own lines under a name other than analytics.jsonl.
        std::filesystem::copy_file(lines, data_ / "analytics.jsonl");
        if (withPlaylists) {
            // Only the PART movies count as lessons: with the GAME_INTRO among them chapter 1
            // still has three, the 3 in "2 din 3".
            ActionList::AddCapitol({{ActionType::MOVIE, "cap1part1", ActionSubType::PART},
                                    {ActionType::MOVIE, "cap1intro1", ActionSubType::GAME_INTRO},
                                    {ActionType::GAME, "cap1game1", ActionSubType::NONE},
                                    {ActionType::MOVIE, "cap1part2", ActionSubType::PART},
                                    {ActionType::GAME, "cap1game2", ActionSubType::NONE},
                                    {ActionType::MOVIE, "cap1part3", ActionSubType::PART},
                                    {ActionType::GAME, "cap1game3", ActionSubType::NONE}});
            ActionList::AddCapitol({{ActionType::MOVIE, "cap2part1", ActionSubType::PART},
                                    {ActionType::MOVIE, "cap2part2", ActionSubType::PART},
                                    {ActionType::GAME, "cap2game1", ActionSubType::NONE}});
        }
        ASSERT_TRUE(engine.loadSceneNow("Parinti"));
        engine.step(0.02f);
        page = engine.findObjectOfType<ParentsPage>();
        ASSERT_NE(page, nullptr);
        // The scene has a fixed set of eight rows; those without a chapter or game are hidden, not
        // removed, so indexes 0 to 7 stay valid.
        ASSERT_EQ(page->rows.size(), 8u);
    }
    // `part` is a path below the row, such as "Lessons/Count". A missing part fails the test by
    // its path and reads as an empty text.
    std::string text(int row, const char* part) const {
        eng::Object* o = page->rows[static_cast<std::size_t>(row)]->find(part);
        EXPECT_NE(o, nullptr) << part;
        return o ? o->getComponent<eng::ui::Text>()->text() : "";
    }
    // The part's span of its bar, or none when it is hidden (an empty part).
    std::pair<float, float> span(int row, const char* part) const {
        eng::Object* o = page->rows[static_cast<std::size_t>(row)]->find(part);
        if (!o || !o->activeSelf()) return {0, 0};
        auto* rect = o->getComponent<eng::ui::RectTransform>();
        // The horizontal anchors are fractions of the parent's width, so they compare directly
        // with ratios such as 2/3 whatever the bar's size in pixels.
        return {rect->anchorMin().x, rect->anchorMax().x};
    }
    bool rowShown(int row) const { return page->rows[static_cast<std::size_t>(row)]->activeSelf(); }
    // How many lines the text at `part` of `row` takes as the page draws it.
    std::size_t linesOf(int row, const char* part) const {
        eng::Object* o = page->rows[static_cast<std::size_t>(row)]->find(part);
        const auto& text = *o->getComponent<eng::ui::Text>();
        // A text with no font of its own is measured with the standard one, and at the size in
        // use, so that the lines match those drawn.
        const eng::Font* font = text.font() ? text.font() : eng::Font::standard();
        const float width = o->getComponent<eng::ui::RectTransform>()->sizeDelta().x;
        const eng::TextBlock block =
            eng::layoutText(*font->atSize(text.fontSizeUsed()), text.text(),
                            text.wrap() ? static_cast<int>(width) : 0);
        // The count of lines alone would miss a text that does not wrap: it stays on one line even
        // when it runs past its box, so the width is checked too.
        EXPECT_LE(block.width, width) << part << ": " << text.text();
        return block.lines.size();
    }
    // Reads the file straight after the click, so the page has to finish writing within it. Binary
    // mode keeps the CR LF ends as written; a file that is not there gives an empty string.
    std::string exported() {
        page->exportButton->click();
        std::ifstream in(data_ / "progres.csv", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path data_;
    eng::Engine engine{eng::EngineOptions{std::filesystem::path(TAVRO_SOURCE_DIR) / "content", 3}};
    eng::LogCapture log;
    // Null until open() finds it in the loaded scene; the fixture does not own it.
    ParentsPage* page = nullptr;
};

TEST_F(ParentsPageTest, EachChapterShowsItsLessonsGamesTimeAndLastDayAsBarsAndFigures) {
    open();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info,
                             "Parents' page: 14 lines read, 1 damaged, 1 of other events"));
    EXPECT_EQ(page->titleText->text(), "Colțul părinților");
    // The week holds 543 seconds, 9.05 minutes, shown as 9.
    EXPECT_EQ(page->summaryText->text(),
              "Zile de joacă: 3    Timp: 9 min    Rânduri care nu s-au putut citi: 1");
    // Six rows although the week names only chapters 1, 2, 3 and 6: the chapters without any play
    // are listed too.
    for (int row = 0; row < 6; ++row) EXPECT_TRUE(rowShown(row)) << row;
    EXPECT_FALSE(rowShown(6));
    EXPECT_FALSE(rowShown(7));

    EXPECT_EQ(text(0, "Name"), "1. Împărțirea");
    EXPECT_EQ(text(0, "Lessons/Count"), "2 din 3");
    // Here the bar is measured against the chapter's own lessons, two of three, and not against
    // the other chapters.
    EXPECT_FLOAT_EQ(span(0, "Lessons/Bar/Fill").second, 2.0f / 3);
    EXPECT_EQ(text(0, "Games/Count"), "2 / 1");
    // Three games played is the most of any chapter: the whole bar.
    EXPECT_FLOAT_EQ(span(0, "Games/Bar/Won").second, 2.0f / 3);
    // The lost part starts where the won part ends, so the two together span the games played.
    EXPECT_FLOAT_EQ(span(0, "Games/Bar/Lost").first, 2.0f / 3);
    EXPECT_FLOAT_EQ(span(0, "Games/Bar/Lost").second, 1);
    // 399.5 seconds are 6.66 minutes, rounded to 7; the day is turned from 2026-12-21 to day,
    // month, year.
    EXPECT_EQ(text(0, "Figures"), "7 min, 21.12.2026");

    EXPECT_EQ(text(1, "Lessons/Count"), "1 din 2");
    EXPECT_EQ(text(1, "Games/Count"), "1 / 1");
    // Two games played against the largest count of three: won fills 0 to 1/3, lost 1/3 to 2/3,
    // and the last third stays empty.
    EXPECT_FLOAT_EQ(span(1, "Games/Bar/Won").second, 1.0f / 3);
    EXPECT_FLOAT_EQ(span(1, "Games/Bar/Lost").second, 2.0f / 3);
    EXPECT_EQ(text(1, "Figures"), "2 min, 23.12.2026");

    EXPECT_EQ(text(3, "Name"), "4. Forme și numere");
    EXPECT_EQ(text(3, "Figures"), "0 min, -") << "never played";
    EXPECT_EQ(span(3, "Games/Bar/Won"), std::make_pair(0.0f, 0.0f));
    // Chapter 6 has 18 seconds of play. A time under a minute gets its own wording, so it cannot
    // be taken for the "0 min" of a chapter never played.
    EXPECT_EQ(text(5, "Figures"), "< 1 min, 23.12.2026");
}

TEST_F(ParentsPageTest, AChaptersRowShowsItsGamesWithTheirTitlesAndBackReturns) {
    open();
    page->rows[0]->getComponent<eng::ui::Button>()->click();
    // shownChapter() is the number of the chapter whose games are listed, counted from 1; 0 stands
    // for the list of chapters.
    EXPECT_EQ(page->shownChapter(), 1);
    EXPECT_EQ(page->titleText->text(), "1. Împărțirea");
    EXPECT_EQ(page->nameHeading->text(), "Joc");
    EXPECT_FALSE(page->lessonsHeading->activeSelf());
    // Every game of the playlist, the one never played too.
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(rowShown(row)) << row;
    // The fourth row showed chapter 4 a moment ago and has to be hidden, as chapter 1 has three
    // games.
    EXPECT_FALSE(rowShown(3));
    EXPECT_EQ(text(0, "Name"), "Împărțim printre stele!") << "the title on the game's frame";
    EXPECT_FALSE(page->rows[0]->find("Lessons")->activeSelf());
    EXPECT_EQ(text(0, "Games/Count"), "1 / 1");
    // The scale is now the most played game of this chapter: game 1 with two plays, one of them
    // won, gives one half.
    EXPECT_FLOAT_EQ(span(0, "Games/Bar/Won").second, 0.5f);
    EXPECT_EQ(text(0, "Figures"), "2 min, 20.12.2026");
    EXPECT_EQ(text(1, "Games/Count"), "1 / 0");
    EXPECT_EQ(text(2, "Games/Count"), "0 / 0");
    EXPECT_EQ(text(2, "Figures"), "0 min, -");
    page->rows[1]->getComponent<eng::ui::Button>()->click();
    EXPECT_EQ(page->shownChapter(), 1) << "a game's row opens nothing";

    page->backButton->click();
    EXPECT_EQ(page->shownChapter(), 0);
    EXPECT_EQ(text(0, "Name"), "1. Împărțirea");
    EXPECT_TRUE(page->rows[0]->find("Lessons")->activeSelf());
    // The capture keeps all it has heard, so this has to be checked before the second click, which
    // is the one that leaves for the menu.
    EXPECT_FALSE(log.contains(eng::LogLevel::Info, "Loading:Interface"));
    page->backButton->click();
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Loading:Interface"));
}

TEST_F(ParentsPageTest, WithoutThePlaylistsTheLessonsAreCountedAndComparedAmongChapters) {
    open(false);
    // With no playlist there is no total to show, so the count stands alone and the bars take the
    // largest count as full: two lessons fill the bar, one fills half.
    EXPECT_EQ(text(0, "Lessons/Count"), "2");
    EXPECT_FLOAT_EQ(span(0, "Lessons/Bar/Fill").second, 1);
    EXPECT_FLOAT_EQ(span(1, "Lessons/Bar/Fill").second, 0.5f);
    EXPECT_TRUE(rowShown(5)) << "the book's six chapters by name";
    EXPECT_EQ(text(5, "Name"), "6. Cameleonul");
}

TEST_F(ParentsPageTest, ExportWritesTheFiguresInTheDataFolderAndSaysWhere) {
    open();
    const auto file = data_ / "progres.csv";
    EXPECT_EQ(exported(), Parents::progressCsv(page->progress()));
    EXPECT_EQ(page->exportText->text(), "Salvat în " + file.string());

    std::filesystem::remove(file);
    // A folder with something in it blocks the temporary file's name, so the export fails even
    // where the tests run with full rights.
    std::filesystem::create_directories(data_ / "progres.csv.tmp/inside");
    page->exportButton->click();
    EXPECT_EQ(page->exportText->text(), "Nu s-a putut salva fișierul.");
    EXPECT_THAT(log.texts(eng::LogLevel::Warning),
                ::testing::Contains(::testing::HasSubstr("Cannot write " + file.string())));
}

// The export holds what the page shows: a record for every chapter of the page, the ones
// never played too, with the lessons watched of the chapter's lessons and the games won and
// lost, and a record for every game a chapter shows, under the same title.
TEST_F(ParentsPageTest, TheExportHoldsEveryChapterAndGameWithTheFiguresThePageShows) {
    open();
    const auto records = ParentsTesting::csvRecords(exported());
    ASSERT_FALSE(records.empty());
    ASSERT_EQ(records[0].size(), 11u);
    EXPECT_EQ(records[0][3], "lectii");
    EXPECT_EQ(records[0][4], "din");
    // A chapter's record is the one with an empty game field; game records carry the same chapter
    // number. The pointer leads into `records`.
    auto chapterRecord = [&](int chapter) -> const std::vector<std::string>* {
        for (const auto& r : records)
            if (r[0] == std::to_string(chapter) && r[1].empty()) return &r;
        return nullptr;
    };
    int chapters = 0;
    for (int row = 0; row < 8 && rowShown(row); ++row, ++chapters) {
        SCOPED_TRACE(text(row, "Name"));
        // Row and chapter number differ by one because the page lists the chapters from 1 without
        // gaps.
        const auto* r = chapterRecord(row + 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(std::to_string(row + 1) + ". " + (*r)[2], text(row, "Name"));
        // An empty "din" field means the chapter's number of lessons is not known, and the page
        // then shows the count alone.
        EXPECT_EQ((*r)[4].empty() ? (*r)[3] : (*r)[3] + " din " + (*r)[4],
                  text(row, "Lessons/Count"));
        EXPECT_EQ((*r)[7] + " / " + (*r)[8], text(row, "Games/Count"));
    }
    EXPECT_EQ(chapters, 6);
    EXPECT_EQ((*chapterRecord(1))[4], "3") << "chapter 1's three lessons";
    EXPECT_EQ((*chapterRecord(4))[6], "0") << "a chapter never played is there too";

    page->rows[0]->getComponent<eng::ui::Button>()->click();
    std::vector<std::vector<std::string>> games;
    // The records were taken from the list of chapters, before the click; their order has to be
    // the order of the rows, as they are compared by index.
    for (const auto& r : records)
        if (r[0] == "1" && !r[1].empty()) games.push_back(r);
    ASSERT_EQ(games.size(), 3u) << "the playlist's three games, the one never played too";
    for (std::size_t row = 0; row < games.size(); ++row) {
        EXPECT_EQ(games[row][2], text(static_cast<int>(row), "Name"));
        EXPECT_EQ(games[row][7] + " / " + games[row][8],
                  text(static_cast<int>(row), "Games/Count"));
    }
    EXPECT_EQ(games[2][1], "cap1game3");
    EXPECT_EQ(games[2][6], "0");
}

// A year of play: counts of five digits stay on their row, on the chapters and on the games.
TEST_F(ParentsPageTest, CountsOfManyDigitsStayOnOneLineOfTheirRow) {
    const auto lines = data_ / "year.jsonl";
    {
        std::ofstream out(lines);
        // The first 12345 lines are won and the other 6789 lost, all of the same game, so the
        // chapter and the game show the same figures.
        for (int i = 0; i < 12345 + 6789; ++i)
            out << R"({"event":"gameOver","entries":{"game":"cap1game1","state":)"
                << (i < 12345 ? 1 : 0) << R"(,"seconds":30},"date":"2026-12-20T09:00:00Z"})"
                << "\n";
        // Each line names another lesson, cap1part1 to cap1part1234, because a lesson watched
        // again would not raise the count.
        for (int i = 0; i < 1234; ++i)
            out << R"({"event":"videoWatched","entries":{"video":"cap1part)" << i + 1
                << R"(","seconds":30},"date":"2026-12-20T09:00:00Z"})"
                << "\n";
    }
    open(true, lines);
    EXPECT_EQ(text(0, "Games/Count"), "12345 / 6789");
    // The playlist has only three lessons, but the total shown is never less than the lessons
    // watched.
    EXPECT_EQ(text(0, "Lessons/Count"), "1234 din 1234");
    for (const char* part : {"Name", "Lessons/Count", "Games/Count", "Figures"})
        EXPECT_EQ(linesOf(0, part), 1u) << part;
    page->rows[0]->getComponent<eng::ui::Button>()->click();
    EXPECT_EQ(text(0, "Games/Count"), "12345 / 6789");
    for (const char* part : {"Name", "Games/Count", "Figures"})
        EXPECT_EQ(linesOf(0, part), 1u) << part;
}

}  // namespace
