#pragma once
// The figures of the parents' page, row by row, as the page shows them and the export writes
// them: every chapter of the book, with its lessons watched of the chapter's lessons, its
// games won and lost, its time and its last day, and for each chapter its games, those of
// the playlist first (played or not) and then any other the analytics lines name. The
// book's outline (names, lessons, games and their titles) comes from the playlists and the
// scenes (ParentsPage.cpp); the figures from the lines (ProgressReader.h).

#include <string>
#include <vector>

#include "src/interface/Parents/ProgressFigures.h"

namespace TavroUtils::Interface::Parents {

struct GameOutline {
    // The game's scene, such as "cap1game2", and the title on its frame.
    std::string game;
    std::string title;
};

struct ChapterOutline {
    std::string name;
    // The chapter's lessons in the playlist; 0 when the playlist is not known.
    int lessons = 0;
    std::vector<GameOutline> games;
};

// Element N-1 is chapter N.
using BookOutline = std::vector<ChapterOutline>;

struct GameProgress {
    std::string game;
    std::string title;
    int played = 0;
    int won = 0;
    int lost = 0;
    double seconds = 0;
    std::string lastDay;
};

struct ChapterProgress {
    int chapter = 0;
    std::string name;
    int lessons = 0;
    // Of the chapter's lessons; 0 when the playlist is not known. A lesson watched that the
    // playlist no longer has still counts.
    int lessonsOf = 0;
    int lessonViews = 0;
    int played = 0;
    int won = 0;
    int lost = 0;
    double seconds = 0;
    std::string lastDay;
    std::vector<GameProgress> games;
};

// A row for every chapter of the outline and for any later chapter the figures name.
std::vector<ChapterProgress> bookProgress(const ProgressFigures& figures, const BookOutline& book);

}  // namespace TavroUtils::Interface::Parents
