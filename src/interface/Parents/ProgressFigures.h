#pragma once
// What the parents' page shows, summed from the analytics lines on the device: for each
// chapter the lessons watched, the games played, won and lost, the time spent and the last
// day played, and the same for each game. ProgressReader.h builds it; days are the UTC dates
// of the lines ("2026-12-25").

#include <string>
#include <vector>

namespace TavroUtils::Interface::Parents {

struct GameFigures {
    // The game's scene, such as "cap1game2", and its number in its chapter.
    std::string game;
    int number = 0;
    int played = 0;
    int won = 0;
    int lost = 0;
    double seconds = 0;
    std::string lastDay;
};

struct ChapterFigures {
    int chapter = 0;
    // The lesson videos watched to their end, each once, in name order.
    std::vector<std::string> lessons;
    // Every time a lesson video was watched to its end.
    int lessonViews = 0;
    int played = 0;
    int won = 0;
    int lost = 0;
    // Lessons, game intros and games together.
    double seconds = 0;
    std::string lastDay;
    // By game number.
    std::vector<GameFigures> games;

    const GameFigures* game(int number) const;
};

struct ProgressFigures {
    // By chapter number, only the chapters that appear in the lines.
    std::vector<ChapterFigures> chapters;
    int linesRead = 0;
    // Lines that could not be read: not JSON, or a known event without its entries.
    int damagedLines = 0;
    // Readable lines of events the page does not show.
    int unknownEvents = 0;
    // The different days on which something was played or watched.
    int daysPlayed = 0;
    double seconds = 0;

    const ChapterFigures* chapter(int number) const;
};

}  // namespace TavroUtils::Interface::Parents
