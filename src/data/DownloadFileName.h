#pragma once
// The names of the download list come from outside and become paths in the persistent-data
// folder: only a plain file name may (not empty, not ".", no "/", "\", ".." or NUL).

#include <string>

namespace TavroUtils::Interface::Android {

bool isPlainFileName(const std::string& name);

}  // namespace TavroUtils::Interface::Android
