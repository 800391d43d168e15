#pragma once
// A second kind of download list, read exactly as GenericDownloadList.

#include "src/data/GenericDownloadList.h"

namespace TavroUtils::Interface::Android {

class Pindo4VideoList : public GenericDownloadList {
public:
    static void describe(eng::Describe<Pindo4VideoList>& d) { d.base<GenericDownloadList>(); }
};

}  // namespace TavroUtils::Interface::Android
