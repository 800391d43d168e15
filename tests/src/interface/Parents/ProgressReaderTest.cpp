// The parents' figures read from analytics lines: a week of play from a fixture file, each
// kind of damaged line on its own, and the CSV export of the book's rows of figures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/interface/Parents/BookProgress.h"
#include "src/interface/Parents/ProgressCsv.h"
#include "src/interface/Parents/ProgressReader.h"
#include "tests/src/interface/Parents/csv_records.h"

namespace {

using namespace TavroUtils::Interface::Parents;

// Feeds analytics lines to the reader, from the week's fixture or from short texts, and checks the
// sums per book, chapter and game. A line is either counted whole, set apart as another event, or
// counted as damaged with nothing of it kept. The CSV tests carry the figures on: bookProgress
// joins them with an outline of the book's chapters and games, progressCsv turns the result into
// text, and writeProgressCsv puts it in a folder through a temporary file. The expected bytes and
// sums all follow from the same week, so a change to the fixture touches many of them.
const std::filesystem::path WEEK = TAVRO_TEST_DIR "/src/interface/fixtures/analytics/week.jsonl";

// Takes a std::string so that a text may hold zero bytes; the stream passes them on like any other
// character.
ProgressFigures readText(const std::string& text) {
    std::istringstream in(text);
    return readProgress(in);
}

TEST(ProgressReader, SumsAWeekOfPlayPerChapterAndPerGame) {
    const ProgressFigures f = readProgressFile(WEEK);
    // The 14 lines include the damaged one and the one of another event, so eleven add to the
    // figures.
    EXPECT_EQ(f.linesRead, 14) << "the blank line is no line";
    EXPECT_EQ(f.damagedLines, 1) << "the line cut short";
    EXPECT_EQ(f.unknownEvents, 1);
    EXPECT_EQ(f.daysPlayed, 3);
    // 399.5 seconds of chapter 1, 125.5 of chapter 2, none of chapter 3 and 18 of chapter 6.
    EXPECT_DOUBLE_EQ(f.seconds, 543);
    ASSERT_EQ(f.chapters.size(), 4u);
    EXPECT_EQ(f.chapters[0].chapter, 1);
    // Only chapters with play are held, in rising order, so an index is not a chapter number:
    // index 3 is chapter 6. chapter() looks up by number.
    EXPECT_EQ(f.chapters[3].chapter, 6);

    const ChapterFigures* one = f.chapter(1);
    ASSERT_NE(one, nullptr);
    EXPECT_THAT(one->lessons, ::testing::ElementsAre("cap1part1", "cap1part2"))
        << "a lesson watched twice is one lesson; a game intro is none";
    // Three views of two lessons: views count each time, `lessons` holds each name once.
    EXPECT_EQ(one->lessonViews, 3);
    EXPECT_EQ(one->played, 3);
    EXPECT_EQ(one->won, 2);
    EXPECT_EQ(one->lost, 1);
    EXPECT_DOUBLE_EQ(one->seconds, 399.5) << "lessons, the intro and the games";
    EXPECT_EQ(one->lastDay, "2026-12-21");
    // The reader knows only games that were played. The third game of the chapter comes in later,
    // from the outline given to bookProgress.
    ASSERT_EQ(one->games.size(), 2u);
    const GameFigures* first = one->game(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->game, "cap1game1");
    EXPECT_EQ(first->played, 2);
    EXPECT_EQ(first->won, 1);
    EXPECT_EQ(first->lost, 1);
    EXPECT_DOUBLE_EQ(first->seconds, 144.5);
    EXPECT_EQ(first->lastDay, "2026-12-20") << "its own last day, not the chapter's";
    EXPECT_EQ(one->game(2)->lastDay, "2026-12-21");

    const ChapterFigures* two = f.chapter(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->won, 1);
    EXPECT_EQ(two->lost, 1) << "any state but 1 is a loss";
    EXPECT_DOUBLE_EQ(two->seconds, 125.5);
    EXPECT_EQ(two->lastDay, "2026-12-23");

    const ChapterFigures* three = f.chapter(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->lost, 1);
    EXPECT_DOUBLE_EQ(three->seconds, 0) << "a line from before the seconds were written";
    EXPECT_TRUE(three->lessons.empty());
    // Like chapter(), game() goes by the number in the name and not by position: cap6game8 is the
    // only game of its chapter here.
    EXPECT_EQ(f.chapter(6)->game(8)->won, 1);
    EXPECT_EQ(f.chapter(4), nullptr);
}

TEST(ProgressReader, SkipsAndCountsEachLineThatCannotBeRead) {
    // The cases go from the line's shape (not an object, no event, no entries) to single values: a
    // name that is not wholly capNgameN or capNpartN, a state that is no whole number, seconds
    // outside 0 to 86400, a date that does not exist. The last group breaks the JSON itself; its
    // one string that is not raw puts a real tab character inside a name.
    const char* damaged[] = {
        "not json at all",
        "[1, 2]",
        R"({"entries":{"game":"cap1game1","state":1}})",
        R"({"event":7,"entries":{}})",
        R"({"event":"gameOver"})",
        R"({"event":"gameOver","entries":[1]})",
        R"({"event":"gameOver","entries":{"game":3,"state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":"1"}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1.5}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1"}})",
        R"({"event":"gameOver","entries":{"game":"Interface","state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap1part1","state":1}})",
        R"({"event":"gameOver","entries":{"game":"capXgame1","state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap1game","state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap1game2x","state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,"seconds":-4}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,"seconds":"4"}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":"2026"})",
        // Dates that are not YYYY-MM-DD, or days no calendar has.
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":"2026,12,25T10:00:00Z"})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":"ab\"c,de\ngh"})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":"2026-12-25x"})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":"20261225T10:00:00Z"})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":"2026-13-01"})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":"2026-02-29"})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":"2026-1a-01"})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1},"date":20261225})",
        // No game lasts more than a day; numbers too large for any count.
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,"seconds":86401}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,"seconds":1e21}})",
        R"({"event":"videoWatched","entries":{"video":"cap1part1","seconds":1e308}})",
        R"({"event":"videoWatched","entries":{"seconds":40}})",
        R"({"event":"videoWatched","entries":{"video":"intro","seconds":40}})",
        // Not JSON, in the ways a line cut short or written over looks.
        "{}",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1}} trailing)",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":01}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1.}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":-}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1" "state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap1\game1","state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1\ud800","state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":tru}})",
        "{\"event\":\"gameOver\",\"entries\":{\"game\":\"cap1\tgame1\",\"state\":1}}",
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1})",
    };
    for (const char* line : damaged) {
        SCOPED_TRACE(line);
        // Between two good lines: the damage costs only its own line.
        const std::string good =
            R"({"event":"gameOver","entries":{"game":"cap2game1","state":1},"date":"2026-12-20T10:00:00Z"})";
        const ProgressFigures f = readText(good + "\n" + line + "\n" + good + "\n");
        EXPECT_EQ(f.linesRead, 3);
        EXPECT_EQ(f.damagedLines, 1);
        // A damaged line must not also count as another event, even when its event is missing or
        // is a number.
        EXPECT_EQ(f.unknownEvents, 0);
        ASSERT_EQ(f.chapters.size(), 1u);
        EXPECT_EQ(f.chapters[0].chapter, 2);
        // Both good lines count, so the reader has found its place again after the damage.
        EXPECT_EQ(f.chapters[0].won, 2);
    }
}

TEST(ProgressReader, ReadsEveryWayJsonWritesTheSameLine) {
    const char* lines[] = {
        R"({"event":"gameOver","entries":{"game":"cap2game1","state":1}})",
        R"(  { "entries" : { "state" : 1 , "game" : "cap2game1" } , "event" : "gameOver" }  )",
        R"({"event":"game\u004fver","entries":{"game":"\u0063ap2game1","state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap2game1","state":1,"seconds":1e1}})",
        R"({"event":"gameOver","entries":{"game":"cap2game1","state":1,"extra":[1,{"a":[]},"x\"y"]}})",
        R"({"event":"gameOver","note":"\ud83d\ude00","entries":{"game":"cap2game1","state":1}})",
        R"({"event":"videoWatched","entries":{"game":"cap2game1","state":1}})",
        R"({"event":"gameOver","entries":{"game":"cap2game9","state":1},"entries":{"game":"cap2game1","state":1}})",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // The line is given without a line end, so this also checks that a last line left open is
        // read.
        const ProgressFigures f = readText(line);
        EXPECT_EQ(f.damagedLines,
                  std::string(line).find("videoWatched") == std::string::npos ? 0 : 1);
        if (f.damagedLines) continue;
        ASSERT_NE(f.chapter(2), nullptr);
        ASSERT_NE(f.chapter(2)->game(1), nullptr) << "a later key of the same name wins";
        EXPECT_EQ(f.chapter(2)->won, 1);
    }
    // Seconds written as 1e1 are 10.
    EXPECT_DOUBLE_EQ(readText(lines[3]).seconds, 10);
    // Nested far deeper than any line the book writes: damaged, not a crash.
    const std::string deep = R"({"event":"x","a":)" + std::string(100000, '[') + "]}";
    EXPECT_EQ(readText(deep).damagedLines, 1);
}

TEST(ProgressReader, ReadsADayAloneOrBeforeATimeAndUpToADayOfSeconds) {
    // 86400 is the largest value accepted, one less than the 86401 refused above, and 2028 is a
    // leap year where 2026 is not.
    const ProgressFigures f = readText(
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,"seconds":86400},"date":"2028-02-29"})"
        "\n"
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":0,"seconds":0.5},"date":"2026-12-31T23:59:59Z"})"
        "\n");
    EXPECT_EQ(f.damagedLines, 0);
    ASSERT_NE(f.chapter(1), nullptr);
    // The last day is the latest date and not that of the last line: the second line is from 2026
    // and leaves 2028 in place.
    EXPECT_EQ(f.chapter(1)->lastDay, "2028-02-29") << "a leap day";
    EXPECT_DOUBLE_EQ(f.chapter(1)->seconds, 86400.5);
    EXPECT_EQ(f.daysPlayed, 2);
}

// Two lines of the largest seconds JSON can write, and a line of more seconds than a day
// holds many times over: damaged, so the time stays a time and no sum becomes infinite.
TEST(ProgressReader, HugeSecondsAreDamagedLinesNotAnEndlessTime) {
    // 1e308 still fits in a double, but the sum of two does not and would become infinite, so the
    // check has to be made on each line before adding.
    const std::string huge =
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,"seconds":1e308}})";
    const ProgressFigures f = readText(
        huge + "\n" + huge + "\n" +
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,"seconds":1e21}})" + "\n" +
        R"({"event":"gameOver","entries":{"game":"cap1game1","state":1,"seconds":60}})" + "\n");
    EXPECT_EQ(f.damagedLines, 3);
    EXPECT_DOUBLE_EQ(f.seconds, 60);
    EXPECT_EQ(f.chapter(1)->won, 1);
}

TEST(ProgressReader, CountsOtherEventsApartAndReadsWindowsLineEnds) {
    const ProgressFigures f = readText(
        "{\"event\":\"levelUp\",\"entries\":{}}\r\n"
        "{\"event\":\"videoWatched\",\"entries\":{\"video\":\"cap4part2\",\"seconds\":12}}\r\n"
        "   \r\n");
    // The third line holds only spaces and a carriage return; it counts as blank, not as damaged.
    EXPECT_EQ(f.linesRead, 2);
    // Another event is a line read but not a damaged one, and it adds no chapter.
    EXPECT_EQ(f.unknownEvents, 1);
    EXPECT_EQ(f.damagedLines, 0);
    ASSERT_NE(f.chapter(4), nullptr);
    EXPECT_THAT(f.chapter(4)->lessons, ::testing::ElementsAre("cap4part2"));
    EXPECT_EQ(f.chapter(4)->lastDay, "") << "a line without a date has no day";
    // The lesson still counts for its chapter; only the days played need a date.
    EXPECT_EQ(f.daysPlayed, 0);
}

TEST(ProgressReader, ZerosLeftByAWriteCutShortAreOneDamagedLine) {
    const std::string good = R"({"event":"gameOver","entries":{"game":"cap1game1","state":1}})";
    // The line is cut after 20 characters and filled up with zero bytes. They do not end the line,
    // so the three lines stay three, and the good one after them is read.
    const ProgressFigures f =
        readText(good + "\n" + good.substr(0, 20) + std::string(4096, '\0') + "\n" + good + "\n");
    EXPECT_EQ(f.linesRead, 3);
    EXPECT_EQ(f.damagedLines, 1);
    EXPECT_EQ(f.chapter(1)->won, 2);
}

TEST(ProgressReader, AMissingFileIsABookNotPlayedYet) {
    // No exception and no damaged line: the page can open before anything has been played.
    const ProgressFigures f = readProgressFile("/nonexistent/tavro/analytics.jsonl");
    EXPECT_EQ(f.linesRead, 0);
    EXPECT_TRUE(f.chapters.empty());
}

class ProgressCsvTest : public ::testing::Test {
protected:
    ProgressCsvTest() {
        // A writable array, as mkdtemp puts the name it made in place of the X's.
        char pattern[] = "/tmp/tavro-csv-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    ~ProgressCsvTest() override { std::filesystem::remove_all(folder_); }
    // Binary mode, so that the CR LF ends are compared as they stand in the file.
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path folder_;
};

// The week's book: chapter 1 of three lessons and three games, chapter 2 of two lessons and
// a game, chapter 3 whose playlist is not known; the lines name chapter 6 too.
BookOutline weekBook() {
    // Each chapter has a title, its number of lessons and its games as name and title; 0 lessons
    // means the number is not known. The third title has a comma and quotes so that the expected
    // bytes cover quoting.
    return {{"Împărțirea",
             3,
             {{"cap1game1", "Stele"}, {"cap1game2", "Roboți"}, {"cap1game3", "Cărți, cu \"ași\""}}},
            {"Înmulțirea", 2, {{"cap2game1", "Rachete"}}},
            {"Adunarea", 0, {}}};
}

// A chapter's record leaves "joc" empty, a game's record the three lesson columns. Minutes have
// one decimal: 399.5 seconds are 6.66, written 6.7. Chapters run without gaps up to the highest
// one played, so 4 and 5 appear under a made-up "Capitolul N"; games are not filled in that way,
// and chapter 6 lists only game 8. An unknown number of lessons leaves "din" empty, and no play
// leaves the day empty.
const char* const WEEK_CSV =
    "capitol,joc,nume,lectii,din,vizionari,jucate,castigate,pierdute,minute,ultima_zi\r\n"
    "1,,Împărțirea,2,3,3,3,2,1,6.7,2026-12-21\r\n"
    "1,cap1game1,Stele,,,,2,1,1,2.4,2026-12-20\r\n"
    "1,cap1game2,Roboți,,,,1,1,0,2.0,2026-12-21\r\n"
    "1,cap1game3,\"Cărți, cu \"\"ași\"\"\",,,,0,0,0,0.0,\r\n"
    "2,,Înmulțirea,1,2,1,2,1,1,2.1,2026-12-23\r\n"
    "2,cap2game1,Rachete,,,,2,1,1,1.3,2026-12-23\r\n"
    "3,,Adunarea,0,,0,1,0,1,0.0,2026-12-23\r\n"
    "3,cap3game1,Jocul 1,,,,1,0,1,0.0,2026-12-23\r\n"
    "4,,Capitolul 4,0,,0,0,0,0,0.0,\r\n"
    "5,,Capitolul 5,0,,0,0,0,0,0.0,\r\n"
    "6,,Capitolul 6,0,,0,1,1,0,0.3,2026-12-23\r\n"
    "6,cap6game8,Jocul 8,,,,1,1,0,0.3,2026-12-23\r\n";

TEST_F(ProgressCsvTest, WritesEveryChapterAndGameOfTheBookAsTheseBytesReplacingAnEarlierExport) {
    // The stream is a temporary, closed at the end of this statement, so the old text is on disk
    // before the export replaces it.
    std::ofstream(folder_ / PROGRESS_CSV) << "an earlier export\n";
    const auto file = writeProgressCsv(bookProgress(readProgressFile(WEEK), weekBook()), folder_);
    EXPECT_EQ(file, folder_ / "progres.csv");
    EXPECT_EQ(contents(file), WEEK_CSV);
    // The temporary file must not be left in the parents' folder after a good export.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "progres.csv.tmp"));
}

// Names with commas, quotes and line breaks are quoted: every record keeps its eleven fields
// and each name comes back as it was.
TEST_F(ProgressCsvTest, FieldsAreQuotedSoThatEveryRecordReadsBackWhole) {
    // One name for each case: a comma, quotes, a lone LF, a CR LF like the one that ends a record,
    // and a plain name that needs no quotes.
    const std::vector<std::string> names = {"Adunarea, scăderea", "Cartea \"mare\"",
                                            "două\nrânduri", "întors\r\nde tot", "simplu"};
    BookOutline book;
    for (const std::string& name : names) book.push_back({name, 1, {{"cap1game1", name}}});
    const auto records = ParentsTesting::csvRecords(progressCsv(bookProgress({}, book)));
    // The header and two records for each of the five names make 11; a line break taken for the
    // end of a record would give more.
    ASSERT_EQ(records.size(), 1 + 2 * names.size());
    for (const auto& record : records) EXPECT_EQ(record.size(), 11u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each chapter is followed by its one game, so name i stands in records 1 + 2i and 2 + 2i:
        // the fourth name, i = 3, in 7 and 8.
        EXPECT_EQ(records[1 + 2 * i][2], names[i]);
        EXPECT_EQ(records[2 + 2 * i][2], names[i]);
        EXPECT_EQ(records[1 + 2 * i][0], std::to_string(i + 1));
    }
}

TEST_F(ProgressCsvTest, NothingPlayedGivesTheHeaderAndTheBooksChaptersAtNought) {
    // With no play and no outline there are no chapters to list, and the header still comes, with
    // its line end.
    EXPECT_EQ(progressCsv(bookProgress(ProgressFigures{}, {})),
              "capitol,joc,nume,lectii,din,vizionari,jucate,castigate,pierdute,minute,ultima_zi"
              "\r\n");
    // A chapter without games gives one record. Its two lessons are known, so "din" is 2, and the
    // record ends in a comma because the last day is empty.
    EXPECT_EQ(progressCsv(bookProgress(ProgressFigures{}, {{"Împărțirea", 2, {}}})),
              "capitol,joc,nume,lectii,din,vizionari,jucate,castigate,pierdute,minute,ultima_zi"
              "\r\n1,,Împărțirea,0,2,0,0,0,0,0.0,\r\n");
}

TEST_F(ProgressCsvTest, AFileThatCannotBeWrittenIsNamedAndTheEarlierExportStays) {
    std::ofstream(folder_ / PROGRESS_CSV) << "an earlier export\n";
    // A folder where the temporary file would go: it cannot be opened for writing.
    std::filesystem::create_directories(folder_ / "progres.csv.tmp/inside");
    try {
        writeProgressCsv(bookProgress(readProgressFile(WEEK), weekBook()), folder_);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message names the export itself and not the temporary file that could not be opened,
        // as that is the name the reader knows.
        EXPECT_THAT(e.what(), ::testing::HasSubstr((folder_ / "progres.csv").string()));
    }
    // The earlier export is touched only once the temporary file is written, so a failure before
    // that leaves its bytes as they were.
    EXPECT_EQ(contents(folder_ / PROGRESS_CSV), "an earlier export\n");
}

}  // namespace
