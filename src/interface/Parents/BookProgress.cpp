/*
 * Joins the book's outline with the summed figures into one row per chapter. Chapters are matched
 * by number and games by scene name, so either side may lack what the other has. A missing outline
 * gives fallback names, and missing figures leave the counts at zero.
 */
#include "src/interface/Parents/BookProgress.h"

#include <algorithm>

namespace TavroUtils::Interface::Parents {

namespace {

GameProgress gameProgress(const ChapterFigures* chapter, const GameOutline& outline) {
    GameProgress out;
    out.game = outline.game;
    out.title = outline.title;
    if (!chapter) return out;
    for (const GameFigures& g : chapter->games)
        if (g.game == outline.game) {
            out.played = g.played;
            out.won = g.won;
            out.lost = g.lost;
            out.seconds = g.seconds;
            out.lastDay = g.lastDay;
        }
    return out;
}

}  // namespace

std::vector<ChapterProgress> bookProgress(const ProgressFigures& figures, const BookOutline& book) {
    int count = static_cast<int>(book.size());
    // The chapters are in number order, so the last has the highest number. With 3 in the outline
    // and figures up to chapter 5, there are 5 rows.
    if (!figures.chapters.empty()) count = std::max(count, figures.chapters.back().chapter);
    std::vector<ChapterProgress> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        const ChapterOutline outline = index < book.size() ? book[index] : ChapterOutline{};
        const ChapterFigures* c = figures.chapter(n);
        ChapterProgress row;
        row.chapter = n;
        row.name = outline.name.empty() ? "Capitolul " + std::to_string(n) : outline.name;
        row.lessons = c ? static_cast<int>(c->lessons.size()) : 0;
        // An outline of 4 lessons with 5 watched gives 5 of 5, never 5 of 4; an unknown playlist
        // stays 0.
        row.lessonsOf = outline.lessons > 0 ? std::max(outline.lessons, row.lessons) : 0;
        if (c) {
            row.lessonViews = c->lessonViews;
            row.played = c->played;
            row.won = c->won;
            row.lost = c->lost;
            row.seconds = c->seconds;
            row.lastDay = c->lastDay;
        }
        for (const GameOutline& game : outline.games) row.games.push_back(gameProgress(c, game));
        if (c)
            for (const GameFigures& g : c->games) {
                // Games of the outline already have their row above, so only the others are added.
                const bool listed =
                    std::any_of(outline.games.begin(), outline.games.end(),
                                [&](const GameOutline& o) { return o.game == g.game; });
                if (!listed)
                    row.games.push_back(
                        gameProgress(c, {g.game, "Jocul " + std::to_string(g.number)}));
            }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace TavroUtils::Interface::Parents
