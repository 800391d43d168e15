/*
 * Builds the page's data once at start, then switches the same set of row objects between two
 * views. The analytics figures are read first, the outline is made from the chapter names, the
 * playlists, the scene files and those figures, and both are joined into progress_. Both views and
 * the export read from progress_, so they agree on the numbers. shown_ holds the view: 0 for the
 * chapters, otherwise the number of the chapter whose games are listed, and it decides what a tap
 * on a row and the back button do.
 */
#include "src/interface/Parents/ParentsPage.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/paths.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/Parents/BookProgress.h"
#include "src/interface/Parents/ProgressCsv.h"
#include "src/interface/Parents/ProgressReader.h"
#include "src/interface/Parents/ProgressRow.h"

namespace TavroUtils::Interface::Parents {

using InterfacePlayList::ActionList;
using InterfacePlayList::ActionType;

namespace {

// What the book's playlist holds for a chapter: its lessons and its games in order.
struct Playlist {
    int lessons = 0;
    std::vector<std::string> games;
};

// A chapter number outside the loaded lists gives an empty playlist, which the page treats as not
// known.
Playlist playlistOf(int chapter) {
    Playlist out;
    if (chapter < 1 || chapter > static_cast<int>(ActionList::chapters.size())) return out;
    const ActionList& list = *ActionList::chapters[static_cast<std::size_t>(chapter - 1)];
    std::set<std::string> lessons;
    for (int i = 0; i < list.count(); ++i) {
        const auto* action = list.getActionAt(i);
        // Only movies with "part" in their target count as lessons. The set counts a lesson that
        // the playlist repeats once.
        if (action->type == ActionType::MOVIE && action->target.find("part") != std::string::npos)
            lessons.insert(action->target);
        // A repeated game is kept at its first place. A vector is searched instead of using a set
        // because the playlist order decides the order of the rows and the number in a fallback
        // title.
        if (action->type == ActionType::GAME &&
            std::find(out.games.begin(), out.games.end(), action->target) == out.games.end())
            out.games.push_back(action->target);
    }
    out.lessons = static_cast<int>(lessons.size());
    return out;
}

// The title the game's frame shows (the "title" override of its GameFrame copy), or none.
std::string titleInScene(const nlohmann::json& node) {
    if (node.is_object()) {
        const auto templ = node.find("template");
        if (templ != node.end() && *templ == "templates/GameFrame.json") {
            const auto overrides = node.find("overrides");
            if (overrides != node.end() && overrides->is_object()) {
                const auto title = overrides->find("title");
                if (title != overrides->end() && title->is_string())
                    return title->get<std::string>();
            }
        }
    }
    // Scalars must stop here: iterating over a JSON number or string yields the value itself, so
    // the recursion would not end. For objects and arrays the search goes depth first and the
    // first title that is not empty wins.
    if (node.is_structured())
        for (const auto& child : node) {
            std::string found = titleInScene(child);
            if (!found.empty()) return found;
        }
    return {};
}

std::string gameTitle(const std::string& game, int number) {
    std::ifstream in(eng::engine().assets().resolve("scenes/" + game + ".json"));
    // With exceptions turned off, a scene file that is absent or malformed gives a discarded
    // value, and the game falls back to its numbered title, such as "Jocul 2".
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    std::string title = scene.is_discarded() ? std::string() : titleInScene(scene);
    return title.empty() ? "Jocul " + std::to_string(number) : title;
}

// The book as the page lists it: a chapter for each name and each playlist, with its
// lessons, and its games with the titles on their frames, the playlist's first and then
// those only the lines name.
BookOutline outlineOf(const std::vector<std::string>& names, const ProgressFigures& figures) {
    // The longer of the two lists sets the size: 3 names and 5 playlists make 5 chapters, the last
    // two without a name. Chapters beyond both, known only from the figures, are added by
    // bookProgress.
    const std::size_t count = std::max(names.size(), ActionList::chapters.size());
    BookOutline book(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int chapter = static_cast<int>(i) + 1;
        ChapterOutline& outline = book[i];
        if (i < names.size()) outline.name = names[i];
        const Playlist playlist = playlistOf(chapter);
        outline.lessons = playlist.lessons;
        for (std::size_t g = 0; g < playlist.games.size(); ++g)
            outline.games.push_back(
                {playlist.games[g], gameTitle(playlist.games[g], static_cast<int>(g) + 1)});
        // Adding these games here gives them the title from their own scene; bookProgress would
        // only have a numbered one for them.
        if (const ChapterFigures* c = figures.chapter(chapter))
            for (const GameFigures& g : c->games)
                if (std::find(playlist.games.begin(), playlist.games.end(), g.game) ==
                    playlist.games.end())
                    outline.games.push_back({g.game, gameTitle(g.game, g.number)});
    }
    return book;
}

}  // namespace

void ParentsPage::start() {
    figures_ = readProgressFile(eng::platform::analyticsFile());
    eng::log::info("Parents' page: " + std::to_string(figures_.linesRead) + " lines read, " +
                   std::to_string(figures_.damagedLines) + " damaged, " +
                   std::to_string(figures_.unknownEvents) + " of other events");
    // The outline needs figures_ to be filled already, because it also lists games that only the
    // figures name.
    progress_ = bookProgress(figures_, outlineOf(chapterNames, figures_));
    // Each button captures its index by value, and the same handler serves both views since onRow
    // looks at shown_ when tapped.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i])
            if (auto* button = rows[i]->getComponent<eng::ui::Button>())
                button->onClick.add(*this, [this, i] { onRow(i); });
    if (exportButton) exportButton->onClick.add(*this, [this] { exportCsv(); });
    if (backButton) backButton->onClick.add(*this, [this] { back(); });
    showChapters();
}

std::string ParentsPage::chapterName(const ChapterProgress& chapter) {
    return std::to_string(chapter.chapter) + ". " + chapter.name;
}

// Negative numbers count as 0 and show the chapters. A number past the last chapter leaves the
// current view as it is.
void ParentsPage::showChapter(int chapter) {
    if (chapter <= 0) {
        showChapters();
    } else {
        showGames(chapter);
    }
}

void ParentsPage::showChapters() {
    shown_ = 0;
    // Chapters beyond the available rows are not shown, but they stay in progress_ and so in the
    // export.
    const std::size_t count = std::min(progress_.size(), rows.size());
    // All rows share one scale so that their bars can be compared: chapters with 2, 8 and 5 games
    // played all get 8. Starting from 1 keeps the scale above zero when nothing was played.
    int scale = 1, lessonsScale = 1;
    for (const ChapterProgress& c : progress_) {
        scale = std::max(scale, c.played);
        lessonsScale = std::max(lessonsScale, c.lessons);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const ChapterProgress& c = progress_[i];
        ProgressRow::Shown shown;
        shown.name = chapterName(c);
        shown.hasLessons = true;
        shown.lessons = c.lessons;
        shown.lessonsOf = c.lessonsOf;
        shown.lessonsScale = lessonsScale;
        shown.won = c.won;
        shown.lost = c.lost;
        shown.gamesScale = scale;
        shown.seconds = c.seconds;
        shown.lastDay = c.lastDay;
        rows[i]->setActive(true);
        ProgressRow(*rows[i]).show(shown);
    }
    hideRowsFrom(count);
    if (titleText) titleText->setText(title);
    if (nameHeading) nameHeading->setText("Capitol");
    if (lessonsHeading) lessonsHeading->setActive(true);
    if (exportText) exportText->setText("Atingeți un capitol pentru jocurile lui.");
    if (summaryText) {
        std::string summary = "Zile de joacă: " + std::to_string(figures_.daysPlayed) +
                              "    Timp: " + ProgressRow::duration(figures_.seconds);
        if (figures_.damagedLines > 0)
            summary +=
                "    Rânduri care nu s-au putut citi: " + std::to_string(figures_.damagedLines);
        summaryText->setText(summary);
    }
}

void ParentsPage::showGames(int chapter) {
    // Leaving before shown_ changes keeps it in step with the rows on screen.
    if (chapter < 1 || chapter > static_cast<int>(progress_.size())) return;
    shown_ = chapter;
    const ChapterProgress& c = progress_[static_cast<std::size_t>(chapter - 1)];
    int scale = 1;
    // The scale here comes from this chapter's games alone, so bars in this view are not
    // comparable with those of the chapters.
    for (const GameProgress& g : c.games) scale = std::max(scale, g.played);
    const std::size_t count = std::min(c.games.size(), rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        const GameProgress& g = c.games[i];
        ProgressRow::Shown shown;
        shown.name = g.title;
        shown.won = g.won;
        shown.lost = g.lost;
        shown.gamesScale = scale;
        shown.seconds = g.seconds;
        shown.lastDay = g.lastDay;
        rows[i]->setActive(true);
        ProgressRow(*rows[i]).show(shown);
    }
    hideRowsFrom(count);
    if (titleText) titleText->setText(chapterName(c));
    if (nameHeading) nameHeading->setText("Joc");
    if (lessonsHeading) lessonsHeading->setActive(false);
    if (exportText) exportText->setText("");
    if (summaryText)
        summaryText->setText("Lecții văzute: " + std::to_string(c.lessons) +
                             "    Jocuri: " + std::to_string(c.played) +
                             "    Timp: " + ProgressRow::duration(c.seconds));
}

// Rows left over from a longer list would otherwise stay visible with their old figures after a
// switch of view.
void ParentsPage::hideRowsFrom(std::size_t first) {
    for (std::size_t i = first; i < rows.size(); ++i)
        if (rows[i]) rows[i]->setActive(false);
}

void ParentsPage::onRow(std::size_t index) {
    // Row 0 shows progress_[0], which is chapter 1, as bookProgress leaves no gaps in the
    // numbering. In the games view a tap does nothing.
    if (shown_ == 0) showGames(static_cast<int>(index) + 1);
}

// A failed write ends as a message on the page and a warning in the log; the full reason goes only
// to the log.
void ParentsPage::exportCsv() {
    try {
        const auto file = writeProgressCsv(progress_, eng::platform::persistentDataPath());
        eng::log::info("Parents' figures exported to " + file.string());
        if (exportText) exportText->setText("Salvat în " + file.string());
    } catch (const std::runtime_error& e) {
        eng::log::warning(e.what());
        if (exportText) exportText->setText("Nu s-a putut salva fișierul.");
    }
}

void ParentsPage::back() {
    if (shown_ != 0) {
        showChapters();
        return;
    }
    Navigation::Navigator::getInstance().LoadLevel(menuScene);
}

}  // namespace TavroUtils::Interface::Parents

ENG_COMPONENT(TavroUtils::Interface::Parents::ParentsPage);
