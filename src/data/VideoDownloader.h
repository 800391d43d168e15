#pragma once
// The scene "VideoDownloader", run once after the logo: when lesson videos are stored on
// the device, it keeps the stored copies complete against the download server's list,
// then goes on to "Interface" through the navigator, leaving the outcome in VideoState.
//
// 1. The list "list.json" is fetched on a worker thread (4 s time-out); when that fails, or
//    the text is not a JSON object, the copy saved at the previous run is used.
// 2. Every listed file is checked in the persistent-data folder by presence and exact size.
// 3. The missing bytes must fit into the free space of that folder's file system.
// 4. The missing files are downloaded one after another, with a progress bar and a
//    percentage over all of them; then the check runs again.
//
// The list comes from outside: a listed name that is not a plain file name (empty,
// absolute, with "/", "\", ".." or a NUL) ends the run as ERROR before anything is
// written. A file is received into "NAME.part" beside its place and renamed to NAME only
// once complete and of its listed size, so no partial or wrong file ever stands under a
// lesson's name; a file that arrives with another size ends the run as ERROR rather than
// being fetched again and again.
//
// A file whose server stops sending (or never starts) fails as any other failed download:
// fewer than `stallBytesPerSecond` bytes a second for `stallSeconds`, or no connection
// within `connectTimeoutSeconds`, ends the run as ERROR; the file is fetched again at the
// next start. The scene may set shorter limits (tests do).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/net/transfer_limits.h"
#include "engine/ui/text.h"
#include "src/data/HTTPLoader.h"
#include "src/data/IDownloadList.h"
#include "src/data/ISettings.h"
#include "src/visual/ScalingBar.h"

namespace TavroUtils::Interface::Android {

class VideoDownloader : public eng::Component {
public:
    enum class State {
        CEHCK_NOT_RUN = 0,
        FILES_VERIFIED = 1,
        NO_SPACE = 2,
        ERROR = 3,
        COULD_NOT_VERIFY = 4
    };

    // The outcome of the run in this process.
    static State VideoState;

    // The hand-off from the worker thread: the list text (empty when the fetch failed),
    // published by listFetched. Shared, so a worker that outlives the scene writes into
    // memory that is still there.
    struct ListFetch {
        std::string ListText;
        std::atomic<bool> listFetched{false};
    };

    // Set on the scene object.
    eng::Ref<IDownloadList> list;
    eng::Ref<eng::ui::Text> statusText;
    eng::Ref<Visual::ScalingBar> bar;
    // The limits of each file's transfer, in real time; the stall counts whole seconds, at
    // least one.
    int stallBytesPerSecond = 1024;
    int stallSeconds = 15;
    float connectTimeoutSeconds = 10;

    // The files still to fetch in this pass, in list order, with their listed sizes.
    std::vector<std::string> filesToDownload;
    std::vector<std::int64_t> listedSizes;
    // Sum of their listed sizes, in bytes.
    std::int64_t totalToDownload = 0;
    int currentDownloadIndex = 0;
    bool downloading = false;
    // Bytes of the completed downloads of this pass.
    std::int64_t lastFileTotal = 0;
    TavroUtils::Data::ISettings* settings = nullptr;
    std::shared_ptr<TavroUtils::Data::HTTPLoader> loader;
    std::shared_ptr<ListFetch> fetch;
    bool procesedList = false;

    static void describe(eng::Describe<VideoDownloader>& d) {
        d.field("list", &VideoDownloader::list)
            .field("statusText", &VideoDownloader::statusText)
            .field("bar", &VideoDownloader::bar)
            .field("stallBytesPerSecond", &VideoDownloader::stallBytesPerSecond)
            .field("stallSeconds", &VideoDownloader::stallSeconds)
            .field("connectTimeoutSeconds", &VideoDownloader::connectTimeoutSeconds);
    }

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

    // Free bytes on the file system of the persistent-data folder.
    virtual std::uint64_t freeSpace() const;

private:
    void processList();
    // Hands the text to `list`; false, with a warning, when it cannot be read.
    bool parseList(const std::string& text);
    void verify();
    void downloadNext();
    void onLoadComplete(TavroUtils::Data::HTTPLoader& completed,
                        const TavroUtils::Data::HTTPResult& result);
    void finish(State state, const std::string& message);
    void showStatus(const std::string& label);
    std::string downloadBase() const;
    eng::TransferLimits transferLimits() const;
    static std::filesystem::path partFile(const std::string& name);
};

}  // namespace TavroUtils::Interface::Android
