#pragma once
// One row of the parents' page, a copy of templates/parents/Row.json: a name, the lessons
// watched as a bar and a count, the games won and lost as one bar of two colours and their
// counts, and the time spent with the last day played. The bars' lengths are fractions of
// the row's bar, given by the page so that rows compare.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace TavroUtils::Interface::Parents {

struct GameFigures;

class ProgressRow {
public:
    // The row's parts found by name; a part the row lacks is left out when it is shown.
    explicit ProgressRow(eng::Object& row);

    struct Shown {
        std::string name;
        // No lesson column on a game's row.
        bool hasLessons = false;
        int lessons = 0;
        // The chapter's lessons in the playlist; 0 when the playlist is not known, and then
        // the bar is a fraction of lessonsScale and only the count is written.
        int lessonsOf = 0;
        int lessonsScale = 1;
        int won = 0;
        int lost = 0;
        // The games bar's length for the most games played on the page.
        int gamesScale = 1;
        double seconds = 0;
        std::string lastDay;
    };
    void show(const Shown& shown);
    eng::Object& object() const { return *row_; }
    eng::ui::Button* button() const { return button_; }

    // "1 h 5 min", "25 min", "< 1 min", "0 min".
    static std::string duration(double seconds);
    // "25.12.2026" for "2026-12-25"; "-" for none.
    static std::string day(const std::string& isoDay);

private:
    eng::Object* row_;
    eng::ui::Button* button_ = nullptr;
    eng::ui::Text* name_ = nullptr;
    eng::Object* lessons_ = nullptr;
    eng::ui::RectTransform* lessonsFill_ = nullptr;
    eng::ui::Text* lessonsText_ = nullptr;
    eng::ui::RectTransform* won_ = nullptr;
    eng::ui::RectTransform* lost_ = nullptr;
    eng::ui::Text* gamesText_ = nullptr;
    eng::ui::Text* figures_ = nullptr;
};

}  // namespace TavroUtils::Interface::Parents
