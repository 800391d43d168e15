#pragma once
// Where the book's content is when no --content is given: installed, beside the executable
// in ../share/tavro (so a prefix moved elsewhere still works); run from its build folder,
// the source tree's content/.

#include <filesystem>

namespace tavro {

// The installed content of the executable in `executableDir`, or the source tree's when
// that is the build folder. Throws std::runtime_error, naming the missing folder, for an
// installed executable without its content: reading the build machine's source tree there
// would run another book, or none.
std::filesystem::path bundledContent(const std::filesystem::path& executableDir);

// The folder of the running executable; empty when the system cannot tell.
std::filesystem::path executableDir();

}  // namespace tavro
