#pragma once
// The one layout of scene and template files, so that people read and compare them easily:
//
//   - two spaces of indent a level; members in the order they are written;
//   - a list of plain values (numbers, strings, true, false, null) on one line, as
//     `"position": [-6.9, 1.45, 0]`, when that line fits in 100 columns;
//   - a flat object (its values plain or lists of plain values) on one line, as
//     `{ "type": "CircleCollider2D", "radius": 1.2 }`, when that line fits;
//   - everything else one member or element a line; `[]` and `{}` when empty.
//
// Only the white space between values changes: every number, string and key keeps its text
// as written (1.0 stays 1.0, 0.10000000000000001 is not shortened to 0.1, "\u0103" stays
// escaped), so the laid-out text reads back as the same JSON value. Columns count
// characters, not bytes.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace scene_format {

constexpr std::size_t COLUMNS = 100;

// The text is not one JSON value; the message gives the parser's reason and place.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON text laid out, ending with a newline; throws LayoutError.
std::string layOut(std::string_view json);

}  // namespace scene_format
