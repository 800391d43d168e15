/*
 * Accepts a name by ruling out path parts; ".." is refused wherever it occurs, so "a..b" fails
 * too.
 */
#include "src/data/DownloadFileName.h"

namespace TavroUtils::Interface::Android {

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace TavroUtils::Interface::Android
