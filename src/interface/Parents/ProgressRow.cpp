/*
 * Turns one set of counts into the texts and bar lengths of a row. The constructor looks the parts
 * up by path once and keeps plain pointers to them, and show writes through those pointers,
 * testing each one first. Bars are drawn by moving anchors, so their lengths are fractions and no
 * pixel width is needed.
 */
#include "src/interface/Parents/ProgressRow.h"

#include <algorithm>
#include <cmath>

namespace TavroUtils::Interface::Parents {

namespace {

template <class T>
T* part(eng::Object& row, const char* path) {
    eng::Object* o = row.find(path);
    return o ? o->getComponent<T>() : nullptr;
}

// The two fractions run from 0 to 1 along the bar, at its full height; equal ones hide it.
void span(eng::ui::RectTransform* bar, float from, float to) {
    if (!bar) return;
    bar->setAnchorMin({from, 0});
    bar->setAnchorMax({to, 1});
    // An empty part draws no sliver of its colour.
    bar->object().setActive(to > from);
}

}  // namespace

ProgressRow::ProgressRow(eng::Object& row)
    : row_(&row),
      button_(row.getComponent<eng::ui::Button>()),
      name_(part<eng::ui::Text>(row, "Name")),
      lessons_(row.find("Lessons")),
      lessonsFill_(part<eng::ui::RectTransform>(row, "Lessons/Bar/Fill")),
      lessonsText_(part<eng::ui::Text>(row, "Lessons/Count")),
      won_(part<eng::ui::RectTransform>(row, "Games/Bar/Won")),
      lost_(part<eng::ui::RectTransform>(row, "Games/Bar/Lost")),
      gamesText_(part<eng::ui::Text>(row, "Games/Count")),
      figures_(part<eng::ui::Text>(row, "Figures")) {}

void ProgressRow::show(const Shown& shown) {
    if (name_) name_->setText(shown.name);
    if (lessons_) lessons_->setActive(shown.hasLessons);
    if (shown.hasLessons) {
        // Both ways the divisor is at least 1, so a page with nothing watched does not divide by
        // zero.
        const int of = shown.lessonsOf > 0 ? shown.lessonsOf : std::max(1, shown.lessonsScale);
        // Capped at a full bar when the count exceeds the divisor; 3 of 4 lessons fill 0.75.
        span(lessonsFill_, 0,
             std::min(1.0f, static_cast<float>(shown.lessons) / static_cast<float>(of)));
        if (lessonsText_)
            lessonsText_->setText(shown.lessonsOf > 0 ? std::to_string(shown.lessons) + " din " +
                                                            std::to_string(shown.lessonsOf)
                                                      : std::to_string(shown.lessons));
    }
    const float scale = static_cast<float>(std::max(1, shown.gamesScale));
    const float won = std::min(1.0f, static_cast<float>(shown.won) / scale);
    // Lost games get at most what the won ones leave, so the two colours never overlap or run out
    // of the bar: 3 won and 2 lost on a scale of 10 give 0 to 0.3 and 0.3 to 0.5.
    const float lost = std::min(1.0f - won, static_cast<float>(shown.lost) / scale);
    span(won_, 0, won);
    span(lost_, won, won + lost);
    if (gamesText_)
        gamesText_->setText(std::to_string(shown.won) + " / " + std::to_string(shown.lost));
    if (figures_) figures_->setText(duration(shown.seconds) + ", " + day(shown.lastDay));
}

std::string ProgressRow::duration(double seconds) {
    // Rounded to the nearest minute, halves up: 20 seconds become 0 and are written as "< 1 min",
    // 30 become 1, and 3900 become 65, "1 h 5 min".
    const long minutes = std::lround(seconds / 60);
    if (minutes == 0 && seconds > 0) return "< 1 min";
    if (minutes < 60) return std::to_string(minutes) + " min";
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

std::string ProgressRow::day(const std::string& isoDay) {
    // A shorter text has no full date, and substr would throw when its start lies past the end.
    if (isoDay.size() < 10) return "-";
    return isoDay.substr(8, 2) + "." + isoDay.substr(5, 2) + "." + isoDay.substr(0, 4);
}

}  // namespace TavroUtils::Interface::Parents
