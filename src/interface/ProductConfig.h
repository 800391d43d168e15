#pragma once
// The product's identity strings, addresses and file names, and the playlists of all
// chapters, as the authors set them on the first scene. Waking, it checks that nothing
// was left at "UNDEFINED" and turns every chapter into an ActionList; a chapter with no
// entry that can be played becomes an empty one in its place (see isChapterAvailable).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "src/interface/CapitolList.h"

namespace TavroUtils::Interface {

class ProductConfig : public eng::Component {
public:
    static eng::Ref<ProductConfig> instance;

    std::string PRODUCT_NAME = "UNDEFINED";
    std::string PACKAGE_NAME = "UNDEFINED";
    std::string PRODUCT_ID = "UNDEFINED";
    std::string VERSION_STRING = "UNDEFINED";
    std::string SAVEFILE_FOLDER_NAME = "UNDEFINED";
    std::string SETTINGS_FILE_NAME = "UNDEFINED";
    std::string STREAMING_URL_BASE = "UNDEFINED";
    std::string DOWNLOAD_URL_BASE = "UNDEFINED";
    std::string VERSION_FILE_NAME = "UNDEFINED";
    std::string UPDATE_URL = "UNDEFINED";
    std::string CRASH_REPORTING_UUID = "UNDEFINED";

    std::vector<CapitolList> chapters;

    // The component that woke last; logs "ProductConfig does not exist!" and returns none
    // before any woke.
    static ProductConfig* getInstance();

    // Whether chapter `index` (from 0) has a playlist to open: false for a chapter this
    // configuration refused and for one it does not have.
    static bool isChapterAvailable(int index);

    static void describe(eng::Describe<ProductConfig>& d);

protected:
    void awake() override;
};

}  // namespace TavroUtils::Interface
