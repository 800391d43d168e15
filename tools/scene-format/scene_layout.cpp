#include "tools/scene-format/scene_layout.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace scene_format {
namespace {

struct Node {
    enum class Kind { Plain, List, Object };
    Kind kind = Kind::Plain;
    std::string text;               // a plain value as written
    std::vector<std::string> keys;  // an object's keys as written, one for each item
    std::vector<Node> items;
};

bool isSeparator(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '{':
        case '}':
        case '[':
        case ']':
        case ',':
        case ':':
            return true;
        default:
            return false;
    }
}

// Builds the tree from the parser's events. The parser hands over values, not their text,
// so each plain value and key is cut from the source: the events come in the order of the
// text, and the parser has already checked the piece it reports.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string_view source) : source_(source) {}

    Node take() { return std::move(root_); }

    bool null() { return plain(); }
    bool boolean(bool) { return plain(); }
    bool number_integer(std::int64_t) { return plain(); }
    bool number_unsigned(std::uint64_t) { return plain(); }
    bool number_float(double, const std::string&) { return plain(); }
    bool string(std::string&) { return plain(); }
    bool binary(nlohmann::json::binary_t&) { return plain(); }
    bool start_object(std::size_t) { return open(Node::Kind::Object); }
    bool key(std::string&) {
        open_.back()->keys.emplace_back(nextPiece());
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Node::Kind::List); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string message = e.what();
        if (auto end = message.find("] "); message.starts_with("[") && end != std::string::npos)
            message.erase(0, end + 2);
        throw LayoutError(message);
    }

private:
    std::string_view nextPiece() {
        while (at_ < source_.size() && isSeparator(source_[at_])) ++at_;
        const std::size_t start = at_;
        if (at_ < source_.size() && source_[at_] == '"') {
            ++at_;
            while (at_ < source_.size() && source_[at_] != '"') at_ += source_[at_] == '\\' ? 2 : 1;
            ++at_;
        } else {
            while (at_ < source_.size() && !isSeparator(source_[at_])) ++at_;
        }
        return source_.substr(start, at_ - start);
    }

    // The node that the next value becomes.
    Node& place() {
        if (open_.empty()) return root_;
        return open_.back()->items.emplace_back();
    }

    bool plain() {
        Node& n = place();
        n.text = nextPiece();
        return true;
    }

    // Only the innermost open node grows, so the pointers to the ones around it hold.
    bool open(Node::Kind kind) {
        Node& n = place();
        n.kind = kind;
        open_.push_back(&n);
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view source_;
    std::size_t at_ = 0;
    Node root_;
    std::vector<Node*> open_;
};

std::size_t columns(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;  // UTF-8 continuation bytes add no character
    return n;
}

bool isPlainList(const Node& n) {
    if (n.kind != Node::Kind::List) return false;
    for (const Node& item : n.items)
        if (item.kind != Node::Kind::Plain) return false;
    return true;
}

bool isFlat(const Node& n) {
    return n.kind == Node::Kind::Plain || n.items.empty() || isPlainList(n);
}

// The value written on one line, or nothing for a nested structure.
std::optional<std::string> oneLine(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Plain:
            return n.text;
        case Node::Kind::List: {
            if (!isPlainList(n)) return std::nullopt;
            std::string line = "[";
            for (std::size_t i = 0; i < n.items.size(); ++i)
                line += (i ? ", " : "") + n.items[i].text;
            return line + "]";
        }
        case Node::Kind::Object: {
            if (n.items.empty()) return "{}";
            std::string line = "{ ";
            for (std::size_t i = 0; i < n.items.size(); ++i) {
                if (!isFlat(n.items[i])) return std::nullopt;
                line += (i ? ", " : "") + n.keys[i] + ": " + *oneLine(n.items[i]);
            }
            return line + " }";
        }
    }
    return std::nullopt;
}

// Writes `n` where `lead` columns of its line are taken, with `trail` more after it.
void write(const Node& n, std::size_t indent, std::size_t lead, std::size_t trail,
           std::string& out) {
    const std::optional<std::string> line = oneLine(n);
    if (line && (n.kind == Node::Kind::Plain || n.items.empty() ||
                 lead + columns(*line) + trail <= COLUMNS)) {
        out += *line;
        return;
    }
    const bool object = n.kind == Node::Kind::Object;
    out += object ? "{\n" : "[\n";
    const std::string pad(indent + 2, ' ');
    for (std::size_t i = 0; i < n.items.size(); ++i) {
        const bool last = i + 1 == n.items.size();
        out += pad;
        std::size_t taken = pad.size();
        if (object) {
            out += n.keys[i] + ": ";
            taken += columns(n.keys[i]) + 2;
        }
        write(n.items[i], indent + 2, taken, last ? 0 : 1, out);
        out += last ? "\n" : ",\n";
    }
    out += std::string(indent, ' ') + (object ? "}" : "]");
}

}  // namespace

std::string layOut(std::string_view json) {
    // The parser skips a byte order mark; so does the cutting of pieces.
    if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);
    TreeBuilder builder(json);
    nlohmann::json::sax_parse(json.begin(), json.end(), &builder);
    std::string out;
    write(builder.take(), 0, 0, 0, out);
    return out + "\n";
}

}  // namespace scene_format
