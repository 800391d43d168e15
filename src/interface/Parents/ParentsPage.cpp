/*
 * Reads the analytics file once at start into figures_ and fills one fixed set of rows from it,
 * either with chapters or with the games of one chapter. shown_ says which view is up, 0 for the
 * chapters, and both row taps and back decide by it. Each view merges the book's playlist with the
 * recorded figures, so unplayed entries appear with zeros and played ones missing from the
 * playlist are not lost. Rows beyond the current view are hidden, and their number limits what can
 * be shown.
 */
#include "src/interface/Parents/ParentsPage.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "src/interface/InterfacePlayList/ActionList.h"
#include "src/interface/Navigation/Navigator.h"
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

// Chapters count from 1, and a number outside the playlists gives an empty result. Lessons are the
// different movie targets containing "part", so a video listed twice counts once. Games keep the
// order of their first appearance.
Playlist playlistOf(int chapter) {
    Playlist out;
    if (chapter < 1 || chapter > static_cast<int>(ActionList::chapters.size())) return out;
    const ActionList& list = *ActionList::chapters[static_cast<std::size_t>(chapter - 1)];
    std::set<std::string> lessons;
    for (int i = 0; i < list.count(); ++i) {
        const auto* action = list.getActionAt(i);
        if (action->type == ActionType::MOVIE && action->target.find("part") != std::string::npos)
            lessons.insert(action->target);
        if (action->type == ActionType::GAME &&
            std::find(out.games.begin(), out.games.end(), action->target) == out.games.end())
            out.games.push_back(action->target);
    }
    out.lessons = static_cast<int>(lessons.size());
    return out;
}

// The title the game's frame shows (the "title" override of its GameFrame copy), or none.
std::string titleInScene(const nlohmann::json& node) {
    // Searches depth first and returns the first title that is not empty. A GameFrame node without
    // a usable title does not end the search, which goes on into its children.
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
    // Structured means object or array; iterating over an object gives its values, so both are
    // walked the same way.
    if (node.is_structured())
        for (const auto& child : node) {
            std::string found = titleInScene(child);
            if (!found.empty()) return found;
        }
    return {};
}

std::string gameTitle(const std::string& game, int number) {
    std::ifstream in(eng::engine().assets().resolve("scenes/" + game + ".json"));
    // Parsing runs without exceptions: a missing or malformed scene file gives a discarded value,
    // which leads to the numbered title, such as "Jocul 3".
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    std::string title = scene.is_discarded() ? std::string() : titleInScene(scene);
    return title.empty() ? "Jocul " + std::to_string(number) : title;
}

}  // namespace

void ParentsPage::start() {
    const auto file = eng::platform::persistentDataPath() / "analytics.jsonl";
    // The figures are read only here, so lines written while the page is open do not appear in it.
    figures_ = readProgressFile(file);
    eng::log::info("Parents' page: " + std::to_string(figures_.linesRead) + " lines read, " +
                   std::to_string(figures_.damagedLines) + " damaged, " +
                   std::to_string(figures_.unknownEvents) + " of other events");
    // Rows are wired once, by index. The same row stands for a chapter or a game depending on the
    // view, so onRow works out the meaning at the time of the tap.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i])
            if (auto* button = rows[i]->getComponent<eng::ui::Button>())
                button->onClick.add(*this, [this, i] { onRow(i); });
    if (exportButton) exportButton->onClick.add(*this, [this] { exportCsv(); });
    if (backButton) backButton->onClick.add(*this, [this] { back(); });
    showChapters();
}

int ParentsPage::chapterCount() const {
    // The largest of the named, the listed and the played chapters, cut to the rows available.
    // With 5 names, 6 playlists, a highest played chapter of 7 and 6 rows, the result is 6.
    int count = std::max(static_cast<int>(chapterNames.size()),
                         static_cast<int>(ActionList::chapters.size()));
    // The reader keeps chapters sorted by number, so the last one has the highest.
    if (!figures_.chapters.empty()) count = std::max(count, figures_.chapters.back().chapter);
    return std::min(count, static_cast<int>(rows.size()));
}

std::string ParentsPage::chapterName(int chapter) const {
    const auto index = static_cast<std::size_t>(chapter - 1);
    // A chapter past the list is treated like one with an empty name: chapter 3 then reads "3.
    // Capitolul 3".
    const std::string name = index < chapterNames.size() ? chapterNames[index] : "";
    return std::to_string(chapter) + ". " +
           (name.empty() ? "Capitolul " + std::to_string(chapter) : name);
}

void ParentsPage::showChapter(int chapter) {
    if (chapter <= 0) {
        showChapters();
    } else {
        showGames(chapter);
    }
}

void ParentsPage::showChapters() {
    shown_ = 0;
    const int count = chapterCount();
    // One scale for all rows makes their bars comparable. Starting at 1 keeps the scales above
    // zero when nothing has been played.
    int scale = 1, lessonsScale = 1;
    for (const ChapterFigures& c : figures_.chapters) {
        scale = std::max(scale, c.played);
        lessonsScale = std::max(lessonsScale, static_cast<int>(c.lessons.size()));
    }
    for (int n = 1; n <= count; ++n) {
        // Null for a chapter without recorded lines; its row is still shown, with zeros and no
        // day.
        const ChapterFigures* c = figures_.chapter(n);
        const Playlist playlist = playlistOf(n);
        const int watched = c ? static_cast<int>(c->lessons.size()) : 0;
        ProgressRow::Shown shown;
        shown.name = chapterName(n);
        shown.hasLessons = true;
        shown.lessons = watched;
        // A lesson watched that the playlist no longer has still counts.
        shown.lessonsOf = playlist.lessons > 0 ? std::max(playlist.lessons, watched) : 0;
        shown.lessonsScale = lessonsScale;
        shown.won = c ? c->won : 0;
        shown.lost = c ? c->lost : 0;
        shown.gamesScale = scale;
        shown.seconds = c ? c->seconds : 0;
        shown.lastDay = c ? c->lastDay : "";
        eng::Object& row = *rows[static_cast<std::size_t>(n - 1)];
        row.setActive(true);
        ProgressRow(row).show(shown);
    }
    hideRowsFrom(static_cast<std::size_t>(count));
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
    shown_ = chapter;
    const ChapterFigures* c = figures_.chapter(chapter);
    // Playlist games come first in book order, then played games the playlist does not have, so
    // their results still show.
    std::vector<std::string> games = playlistOf(chapter).games;
    if (c)
        for (const GameFigures& g : c->games)
            if (std::find(games.begin(), games.end(), g.game) == games.end())
                games.push_back(g.game);
    int scale = 1;
    if (c)
        for (const GameFigures& g : c->games) scale = std::max(scale, g.played);
    const std::size_t count = std::min(games.size(), rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = games[i];
        const GameFigures* g = nullptr;
        if (c)
            for (const GameFigures& each : c->games)
                if (each.game == name) g = &each;
        ProgressRow::Shown shown;
        // A game without figures takes its place in the list as its number, so an unplayed second
        // entry is number 2. The number matters only when the scene gives no title.
        const int number = g ? g->number : static_cast<int>(i) + 1;
        shown.name = gameTitle(name, number);
        shown.won = g ? g->won : 0;
        shown.lost = g ? g->lost : 0;
        shown.gamesScale = scale;
        shown.seconds = g ? g->seconds : 0;
        shown.lastDay = g ? g->lastDay : "";
        rows[i]->setActive(true);
        ProgressRow(*rows[i]).show(shown);
    }
    // The previous view may have used more rows than this one; without this its last rows would
    // stay visible.
    hideRowsFrom(count);
    if (titleText) titleText->setText(chapterName(chapter));
    if (nameHeading) nameHeading->setText("Joc");
    if (lessonsHeading) lessonsHeading->setActive(false);
    if (exportText) exportText->setText("");
    if (summaryText) {
        const int watched = c ? static_cast<int>(c->lessons.size()) : 0;
        summaryText->setText("Lecții văzute: " + std::to_string(watched) +
                             "    Jocuri: " + std::to_string(c ? c->played : 0) +
                             "    Timp: " + ProgressRow::duration(c ? c->seconds : 0));
    }
}

void ParentsPage::hideRowsFrom(std::size_t first) {
    for (std::size_t i = first; i < rows.size(); ++i)
        if (rows[i]) rows[i]->setActive(false);
}

void ParentsPage::onRow(std::size_t index) {
    // Row 0 is chapter 1. In the games view a tap on a row does nothing.
    if (shown_ == 0) showGames(static_cast<int>(index) + 1);
}

void ParentsPage::exportCsv() {
    try {
        const auto file = writeProgressCsv(figures_, eng::platform::persistentDataPath());
        eng::log::info("Parents' figures exported to " + file.string());
        // The message stays until the next change of view, since both views set this text again.
        if (exportText) exportText->setText("Salvat în " + file.string());
    } catch (const std::runtime_error& e) {
        eng::log::warning(e.what());
        if (exportText) exportText->setText("Nu s-a putut salva fișierul.");
    }
}

void ParentsPage::back() {
    // Works as two levels: from the games it only redraws the chapters, and from the chapters it
    // leaves the scene through the navigator.
    if (shown_ != 0) {
        showChapters();
        return;
    }
    Navigation::Navigator::getInstance().LoadLevel(menuScene);
}

}  // namespace TavroUtils::Interface::Parents

ENG_COMPONENT(TavroUtils::Interface::Parents::ParentsPage);
