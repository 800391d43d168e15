/*
 * Turns a log of JSON lines into play figures per chapter and game. Text flows one way:
 * readProgress hands each line to Totals, a LineScanner picks a few fields out of it, and addKnown
 * checks them and adds them to running sums. A line is checked in full before a sum changes, so a
 * refused one leaves no trace but its count. Chapters, games and distinct days gather in the one
 * Totals of a call, and finish, called once after the last line, turns the collected sets into
 * lists and counts.
 */
#include "src/interface/Parents/ProgressReader.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/number_text.h"

namespace TavroUtils::Interface::Parents {

namespace {

// The number at the front of `text`, which it then leaves; none when there is no digit.
std::optional<int> takeNumber(std::string_view& text) {
    // Zero, a minus sign before digits and a number too large for int also give none, and then
    // `text` stays where it was. Leading zeros are accepted, so "03" reads as 3.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value <= 0) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// No game or lesson lasts a day: more is a damaged line, not a figure to add up.
constexpr double MAX_SECONDS = 24 * 60 * 60;

// The day of a date written as YYYY-MM-DD, alone or at the head of a timestamp
// ("2026-12-25T10:00:00Z"); none for anything else, or a day no calendar has.
std::optional<std::string> dayOf(std::string_view date) {
    // Indexes `date` without a bounds check, so the length test below has to come before the first
    // call.
    const auto digits = [&](std::size_t from, std::size_t count, unsigned& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (date[i] < '0' || date[i] > '9') return false;
            out = out * 10 + static_cast<unsigned>(date[i] - '0');
        }
        return true;
    };
    // The length is tested first, which makes the reads at 4, 7 and 10 valid. What follows the "T"
    // is not looked at.
    if (date.size() < 10 || (date.size() > 10 && date[10] != 'T') || date[4] != '-' ||
        date[7] != '-')
        return std::nullopt;
    unsigned year = 0, month = 0, day = 0;
    if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day)) return std::nullopt;
    // The digits alone would let through month 13 or 30 February; ok() knows month lengths and
    // leap years.
    const std::chrono::year_month_day calendar{std::chrono::year(static_cast<int>(year)),
                                               std::chrono::month(month), std::chrono::day(day)};
    if (!calendar.ok()) return std::nullopt;
    // The fixed width with leading zeros makes plain string order the same as date order, which
    // Totals::seen relies on to find the latest day.
    return std::string(date.substr(0, 10));
}

// "cap" + chapter + kind + number, such as cap2game3 or cap1part1.
struct PlayName {
    int chapter = 0;
    std::string kind;
    int number = 0;
};

// For "cap2game3" the prefix goes, 2 is taken as the chapter, "game" runs up to the next digit and
// 3 is the number. "cap12" is refused because 12 is all chapter and no kind is left, and
// "cap2game3b" because text remains after the number.
std::optional<PlayName> parseName(std::string_view name) {
    if (!name.starts_with("cap")) return std::nullopt;
    name.remove_prefix(3);
    PlayName out;
    const auto chapter = takeNumber(name);
    if (!chapter) return std::nullopt;
    out.chapter = *chapter;
    const auto digit =
        std::find_if(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    out.kind.assign(name.begin(), digit);
    name.remove_prefix(static_cast<std::size_t>(digit - name.begin()));
    const auto number = takeNumber(name);
    if (out.kind.empty() || !number || !name.empty()) return std::nullopt;
    out.number = *number;
    return out;
}

// The fields of one line that the figures use: the top level's "event", "date" and
// "entries", and inside "entries" the "game", "video", "state" and "seconds". A field of
// another type than the figures read is kept as Other; a later key of the same name wins.
struct LineFields {
    enum class Kind { Absent, String, Integer, Number, Object, Other };
    // `text` has meaning only for String and `number` only for Integer or Number. A repeated key
    // of another type changes the kind but leaves the old content behind, so check `kind` before
    // reading either.
    struct Field {
        Kind kind = Kind::Absent;
        std::string text;
        double number = 0;
    };
    Field event, date, entries, game, video, state, seconds;
};

// Reads one line as JSON (RFC 8259) in a single pass without building a document, keeping
// only LineFields: a year of play is 100,000 lines, read while the page opens. False for
// anything that is not one JSON object.
class LineScanner {
public:
    // Keeps a view of the line and a reference to the fields, so both must outlive the scanner.
    // `rest_` is the part not read yet, and the helpers consume it from the front.
    LineScanner(std::string_view line, LineFields& fields) : rest_(line), fields_(fields) {}

    // After false the fields may be half filled and are not to be used. Anything but white space
    // after the closing brace fails the line, so two objects on one line are refused.
    bool read() {
        space();
        if (rest_.empty() || rest_.front() != '{') return false;
        if (!value(0, nullptr, Scope::Top)) return false;
        space();
        return rest_.empty();
    }

private:
    using Kind = LineFields::Kind;
    enum class Scope { Top, Entries, Other };
    // Nested objects and arrays recurse through value(), so this bounds the stack a deeply nested
    // line can use. The outermost object is depth 0, and a value at depth 65 fails the line.
    static constexpr int MAX_DEPTH = 64;

    void space() {
        while (!rest_.empty() &&
               (rest_[0] == ' ' || rest_[0] == '\t' || rest_[0] == '\n' || rest_[0] == '\r'))
            rest_.remove_prefix(1);
    }
    bool take(char c) {
        if (rest_.empty() || rest_.front() != c) return false;
        rest_.remove_prefix(1);
        return true;
    }
    bool literal(std::string_view word) {
        if (!rest_.starts_with(word)) return false;
        rest_.remove_prefix(word.size());
        return true;
    }

    // Null means the value is still checked as JSON but not kept. The scope decides as well as the
    // key: a "seconds" beside "entries" is ignored, one directly inside it is kept.
    LineFields::Field* fieldOf(Scope scope, std::string_view key) {
        if (scope == Scope::Top) {
            if (key == "event") return &fields_.event;
            if (key == "date") return &fields_.date;
            if (key == "entries") return &fields_.entries;
        } else if (scope == Scope::Entries) {
            if (key == "game") return &fields_.game;
            if (key == "video") return &fields_.video;
            if (key == "state") return &fields_.state;
            if (key == "seconds") return &fields_.seconds;
        }
        return nullptr;
    }

    // A value into `target` when it is a field; an object in `scope` fills that scope's
    // fields.
    bool value(int depth, LineFields::Field* target, Scope scope) {
        if (depth > MAX_DEPTH || rest_.empty()) return false;
        const auto set = [&](Kind kind) {
            if (target) target->kind = kind;
        };
        switch (rest_.front()) {
            case '{':
                set(Kind::Object);
                return object(depth, scope);
            case '[':
                set(Kind::Other);
                return array(depth);
            case '"': {
                std::string* text = target ? &target->text : nullptr;
                // string() appends, so without this a repeated key would join both texts instead
                // of keeping the later one.
                if (text) text->clear();
                set(Kind::String);
                return string(text);
            }
            case 't':
                set(Kind::Other);
                return literal("true");
            case 'f':
                set(Kind::Other);
                return literal("false");
            case 'n':
                set(Kind::Other);
                return literal("null");
            default:
                // Sets the kind itself, since only the digits tell Integer from Number. Any other
                // character that cannot start a value fails there too.
                return number(target);
        }
    }

    bool object(int depth, Scope scope) {
        rest_.remove_prefix(1);
        space();
        // An empty object can end only here. After a comma the loop demands another key, so
        // {"a":1,} is refused.
        if (take('}')) return true;
        std::string key;
        for (;;) {
            space();
            key.clear();
            if (rest_.empty() || rest_.front() != '"' || !string(&key)) return false;
            space();
            if (!take(':')) return false;
            space();
            // Only an "entries" at the top level opens the Entries scope. One nested deeper gets
            // Other, so its contents cannot overwrite the fields.
            const Scope inner =
                scope == Scope::Top && key == "entries" ? Scope::Entries : Scope::Other;
            if (!value(depth + 1, fieldOf(scope, key), inner)) return false;
            space();
            if (take('}')) return true;
            if (!take(',')) return false;
        }
    }

    bool array(int depth) {
        rest_.remove_prefix(1);
        space();
        if (take(']')) return true;
        for (;;) {
            space();
            // Objects within an array get the Other scope, so an "entries" written as a list fills
            // no game or video field.
            if (!value(depth + 1, nullptr, Scope::Other)) return false;
            space();
            if (take(']')) return true;
            if (!take(',')) return false;
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool hex4(unsigned& out) {
        if (rest_.size() < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(rest_[static_cast<std::size_t>(i)]);
            if (d < 0) return false;
            out = out * 16 + static_cast<unsigned>(d);
        }
        rest_.remove_prefix(4);
        return true;
    }
    // Writes the code in one to four bytes, six bits in each byte after the first: 0xE9 becomes C3
    // A9. string() has already joined or refused surrogate halves, so none arrives here.
    static void utf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    // A string from its opening quote, into `out` when given.
    bool string(std::string* out) {
        rest_.remove_prefix(1);
        for (;;) {
            std::size_t plain = 0;
            // Runs up to the next quote or backslash, so that ordinary text is appended in one
            // piece rather than character by character.
            while (plain < rest_.size() && rest_[plain] != '"' && rest_[plain] != '\\') {
                // Raw control characters are not allowed in a JSON string. The cast matters where
                // char is signed: bytes of UTF-8 text from 0x80 up would otherwise be negative and
                // be refused.
                if (static_cast<unsigned char>(rest_[plain]) < 0x20) return false;
                ++plain;
            }
            if (plain == rest_.size()) return false;
            if (out) out->append(rest_.substr(0, plain));
            const char end = rest_[plain];
            rest_.remove_prefix(plain + 1);
            if (end == '"') return true;
            if (rest_.empty()) return false;
            const char escaped = rest_.front();
            rest_.remove_prefix(1);
            char plainChar = 0;
            switch (escaped) {
                case '"':
                    plainChar = '"';
                    break;
                case '\\':
                    plainChar = '\\';
                    break;
                case '/':
                    plainChar = '/';
                    break;
                case 'b':
                    plainChar = '\b';
                    break;
                case 'f':
                    plainChar = '\f';
                    break;
                case 'n':
                    plainChar = '\n';
                    break;
                case 'r':
                    plainChar = '\r';
                    break;
                case 't':
                    plainChar = '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!hex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00) {
                        unsigned low = 0;
                        if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low >= 0xE000)
                            return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code < 0xE000) {
                        return false;
                    }
                    if (out) utf8(*out, code);
                    // Goes on with the outer loop, past the append after the switch, which would
                    // add a stray zero character.
                    continue;
                }
                default:
                    return false;
            }
            if (out) *out += plainChar;
        }
    }

    bool number(LineFields::Field* target) {
        const char* start = rest_.data();
        std::size_t i = 0;
        const auto digits = [&] {
            const std::size_t from = i;
            while (i < rest_.size() && rest_[i] >= '0' && rest_[i] <= '9') ++i;
            return i > from;
        };
        if (i < rest_.size() && rest_[i] == '-') ++i;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller then
        // fails on the 1 where it wants a comma or a closing bracket.
        if (i < rest_.size() && rest_[i] == '0') {
            ++i;
        } else if (!digits()) {
            return false;
        }
        // Decided by spelling, not by value: 1.0 and 1e0 are Number, so as a game's "state" they
        // are refused.
        bool integer = true;
        if (i < rest_.size() && rest_[i] == '.') {
            ++i;
            integer = false;
            if (!digits()) return false;
        }
        if (i < rest_.size() && (rest_[i] == 'e' || rest_[i] == 'E')) {
            ++i;
            integer = false;
            if (i < rest_.size() && (rest_[i] == '+' || rest_[i] == '-')) ++i;
            if (!digits()) return false;
        }
        // Only numbers that are kept are converted. One that cannot be converted becomes Other:
        // the line is still good JSON, and it is addKnown that refuses the field.
        if (target) {
            double v = 0;
            const auto [end, error] = eng::fromChars(start, start + i, v);
            if (error != std::errc() || end != start + i) {
                target->kind = Kind::Other;
            } else {
                target->kind = integer ? Kind::Integer : Kind::Number;
                target->number = v;
            }
        }
        rest_.remove_prefix(i);
        return true;
    }

    std::string_view rest_;
    LineFields& fields_;
};

// The figures summed line by line, with the days and each chapter's lessons seen so far.
class Totals {
public:
    void add(std::string_view line);
    ProgressFigures finish();

private:
    bool addKnown(const LineFields& line, bool game);
    ChapterFigures& chapter(int number);
    static GameFigures& game(ChapterFigures& chapter, int number, const std::string& name);
    // An undated line passes an empty day, which is greater than no string and so leaves the last
    // day alone.
    static void seen(std::string& lastDay, const std::string& day) {
        if (day > lastDay) lastDay = day;
    }

    ProgressFigures figures_;
    std::set<std::string> days_;
    std::vector<std::set<std::string>> lessons_;
};

// Finds the chapter or inserts it in order of number. `lessons_` gets an empty set at the same
// index, and the two lists must stay in step: with chapters 1 and 3 present, chapter 2 goes to
// index 1 in both. The reference returned is good only until another chapter is inserted.
ChapterFigures& Totals::chapter(int number) {
    auto& list = figures_.chapters;
    auto at = std::lower_bound(list.begin(), list.end(), number,
                               [](const ChapterFigures& c, int n) { return c.chapter < n; });
    if (at == list.end() || at->chapter != number) {
        lessons_.insert(lessons_.begin() + (at - list.begin()), std::set<std::string>());
        at = list.insert(at, ChapterFigures{});
        at->chapter = number;
    }
    return *at;
}

// Sorted by number like the chapters. The name is taken from the first line that mentions the game
// and is not changed by later ones.
GameFigures& Totals::game(ChapterFigures& chapter, int number, const std::string& name) {
    auto& list = chapter.games;
    auto at = std::lower_bound(list.begin(), list.end(), number,
                               [](const GameFigures& g, int n) { return g.number < n; });
    if (at == list.end() || at->number != number) {
        at = list.insert(at, GameFigures{});
        at->number = number;
        at->game = name;
    }
    return *at;
}

void Totals::add(std::string_view line) {
    // Blank lines leave before the count, so they are not part of linesRead. "\r" is included
    // because a line ending in CRLF keeps it after getline.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return;
    ++figures_.linesRead;
    LineFields fields;
    if (!LineScanner(line, fields).read() || fields.event.kind != LineFields::Kind::String) {
        ++figures_.damagedLines;
        return;
    }
    const std::string& name = fields.event.text;
    if (name != "gameOver" && name != "videoWatched") {
        ++figures_.unknownEvents;
        return;
    }
    if (!addKnown(fields, name == "gameOver")) ++figures_.damagedLines;
}

// Every test that can refuse the line comes before the call to chapter(), which may already insert
// an entry. Keep new checks above it, or a damaged line would leave an empty chapter or half its
// sums behind.
bool Totals::addKnown(const LineFields& line, bool game) {
    using Kind = LineFields::Kind;
    if (line.entries.kind != Kind::Object) return false;
    std::string day;
    if (line.date.kind == Kind::String) {
        const auto read = dayOf(line.date.text);
        if (!read) return false;
        day = *read;
    } else if (line.date.kind != Kind::Absent) {
        return false;
    }
    double seconds = 0;
    if (line.seconds.kind != Kind::Absent) {
        const bool number = line.seconds.kind == Kind::Integer || line.seconds.kind == Kind::Number;
        // Written as a negated range so that a NaN, which fails every comparison, would be refused
        // too. Both ends are allowed: 0 and 86400 seconds count.
        if (!number || !(line.seconds.number >= 0 && line.seconds.number <= MAX_SECONDS))
            return false;
        seconds = line.seconds.number;
    }
    const LineFields::Field& nameField = game ? line.game : line.video;
    if (nameField.kind != Kind::String) return false;
    const std::string& name = nameField.text;
    const auto parsed = parseName(name);
    // A gameOver must name a "game", while a video may have any kind.
    if (!parsed || (game && parsed->kind != "game")) return false;
    if (game && line.state.kind != Kind::Integer) return false;

    ChapterFigures& chapterFigures = chapter(parsed->chapter);
    chapterFigures.seconds += seconds;
    seen(chapterFigures.lastDay, day);
    if (game) {
        GameFigures& g = Totals::game(chapterFigures, parsed->number, name);
        const bool won = line.state.number == 1;
        ++g.played;
        ++chapterFigures.played;
        (won ? g.won : g.lost) += 1;
        (won ? chapterFigures.won : chapterFigures.lost) += 1;
        g.seconds += seconds;
        seen(g.lastDay, day);
    } else if (parsed->kind == "part") {
        // Views count each watching, the set each lesson once: "cap1part1" watched twice gives two
        // views and one lesson.
        ++chapterFigures.lessonViews;
        // The position of the chapter in its list is also that of its lesson set. It is worked out
        // from the address, which holds as no chapter was inserted since chapter() returned.
        const auto index = static_cast<std::size_t>(&chapterFigures - figures_.chapters.data());
        lessons_[index].insert(name);
    }
    figures_.seconds += seconds;
    // Undated play still adds to the time above, but not to the days.
    if (!day.empty()) days_.insert(day);
    return true;
}

// Moves the figures out, so it may be called only once and no line may be added afterwards. The
// lessons come out in text order, which puts "cap1part10" before "cap1part2".
ProgressFigures Totals::finish() {
    for (std::size_t i = 0; i < figures_.chapters.size(); ++i)
        figures_.chapters[i].lessons.assign(lessons_[i].begin(), lessons_[i].end());
    figures_.daysPlayed = static_cast<int>(days_.size());
    return std::move(figures_);
}

}  // namespace

// Looks up by the game's own number, not by its index, and gives null for a game with no line. The
// pointer leads into `games`, so it lasts only while that list is unchanged.
const GameFigures* ChapterFigures::game(int number) const {
    for (const GameFigures& g : games)
        if (g.number == number) return &g;
    return nullptr;
}

// As for games, `number` is the chapter's number and null means that no accepted line named it;
// callers must check.
const ChapterFigures* ProgressFigures::chapter(int number) const {
    for (const ChapterFigures& c : chapters)
        if (c.chapter == number) return &c;
    return nullptr;
}

ProgressFigures readProgress(std::istream& lines) {
    Totals totals;
    // One buffer serves all lines, which is possible because add() copies what it keeps.
    std::string line;
    while (std::getline(lines, line)) totals.add(line);
    return totals.finish();
}

ProgressFigures readProgressFile(const std::filesystem::path& file) {
    // Binary leaves line ends as they are stored; a "\r" before the line end is skipped as white
    // space by the scanner.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return readProgress(in);
}

}  // namespace TavroUtils::Interface::Parents
