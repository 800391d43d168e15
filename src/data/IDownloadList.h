#pragma once
// A parsed download list: the lesson files to keep on the device, with their exact sizes,
// in list order. A component, so the downloader's scene chooses the kind of list.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace TavroUtils::Interface::Android {

class IDownloadList : public eng::Component {
public:
    // Reads a list text. A text that is not a JSON object throws and leaves the list as it
    // was.
    virtual void parse(const std::string& json) = 0;
    virtual std::vector<std::string> getFileNames() const = 0;
    virtual std::vector<int> getFileSizez() const = 0;
};

}  // namespace TavroUtils::Interface::Android
