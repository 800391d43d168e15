#pragma once
// The command line of format-scenes:
//
//   format-scenes [--check] PATH...
//
// Lays out each file named, and every .json file under each folder named (in the order of
// their paths), as scene_layout.h says. It rewrites the files that are not laid out yet and
// prints their paths; with --check it changes nothing and prints the paths of the files
// that are not laid out. A file that cannot be read or is not JSON is named with the reason
// and left as it was.
//
// Exit status: 0 when every file is laid out (or now is), 1 with --check when a file is
// not, 2 when a file could not be read, parsed or written, or the command line is wrong.

#include <iosfwd>
#include <string>
#include <vector>

namespace scene_format {

int formatScenes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace scene_format
