/*
 * Brings a folder of listed files up to date over many frames, then moves on to the next scene.
 * start() hands the list fetch to a worker, update() takes its result over on the main thread, and
 * processList() chooses between that text and the saved copy. verify() builds the work queue from
 * what is on disk; downloadNext() and onLoadComplete() then hand control back and forth until the
 * queue is used up, and verify() judges the disk afresh. The queue, its index and the byte totals
 * describe a single pass and are rebuilt by each verify(). Outcomes other than a skipped check go
 * through finish().
 */
#include "src/data/VideoDownloader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/wall_clock.h"
#include "engine/net/background_get.h"
#include "engine/platform/durable_files.h"
#include "engine/platform/free_space.h"
#include "engine/platform/paths.h"
#include "src/data/DownloadFileName.h"
#include "src/data/SettingsFactory.h"
#include "src/interface/LanguageTables.h"
#include "src/interface/Navigation/Navigator.h"
#include "src/interface/ProductConfig.h"

namespace TavroUtils::Interface::Android {

namespace fs = std::filesystem;

// Static, so the outcome outlives this component and can still be read after the scene has
// changed.
VideoDownloader::State VideoDownloader::VideoState = State::CEHCK_NOT_RUN;

ENG_STATIC_RESET([] { VideoDownloader::VideoState = VideoDownloader::State::CEHCK_NOT_RUN; });

namespace {

constexpr const char* LIST_NAME = "list.json";

// Whether the file is there with exactly `size` bytes.
bool hasSize(const fs::path& file, std::int64_t size) {
    // The error code overload keeps a missing file from throwing. On failure file_size returns its
    // maximum value, which would turn into -1 in the cast, so ec is tested before the sizes are
    // compared.
    std::error_code ec;
    const auto actual = fs::file_size(file, ec);
    return !ec && static_cast<std::int64_t>(actual) == size;
}

void goToInterface() {
    Navigation::Navigator::getInstance().LoadLevel("Interface");
}

}  // namespace

std::string VideoDownloader::downloadBase() const {
    const ProductConfig* config = ProductConfig::getInstance();
    // List and file names are appended to this text directly, so the configured base has to bring
    // its own trailing separator.
    return config ? config->DOWNLOAD_URL_BASE : "";
}

eng::TransferLimits VideoDownloader::transferLimits() const {
    eng::TransferLimits limits;
    // Seconds become whole milliseconds: 10 gives 10000, while zero or a negative setting is
    // raised to 0.001 s and gives 1, so the limit is never zero.
    limits.connectTimeout =
        std::chrono::milliseconds(std::lround(std::max(connectTimeoutSeconds, 0.001f) * 1000.0f));
    limits.lowSpeedBytesPerSecond = std::max(stallBytesPerSecond, 1);
    limits.lowSpeedTime = std::chrono::seconds(std::max(stallSeconds, 1));
    return limits;
}

// Appends to the full name, so "a.mp4" is received as "a.mp4.part". Being in the same folder as
// the final file, it can be renamed into place without copying the data.
fs::path VideoDownloader::partFile(const std::string& name) {
    return eng::platform::persistentDataPath() / (name + ".part");
}

std::uint64_t VideoDownloader::freeSpace() const {
    return eng::platform::freeDiskSpace(eng::platform::persistentDataPath());
}

void VideoDownloader::start() {
    settings = TavroUtils::Data::SettingsFactory::Settings();
    // Without settings, or with offline storage off, the scene is left at once. finish() is not
    // involved, so VideoState keeps the value it had.
    if (!settings || !settings->OfflineVideoStorage()) {
        goToInterface();
        return;
    }
    const std::string url = downloadBase() + LIST_NAME;
    // The worker's own log lines are written here and when its text is taken over: the
    // log belongs to the main thread.
    eng::log::info("Fetching list from " + url);
    // The worker's callback captures this shared block and not the component, so it never touches
    // a member of a scene that may be gone.
    fetch = std::make_shared<ListFetch>();
    // Held from here, not from inside the worker: a headless run would otherwise make
    // frames as fast as it can until the worker has started, and race through its time.
    auto inFlight = std::make_shared<const eng::WallClockHold>();
    eng::getInBackground(url, std::chrono::milliseconds(4000),
                         [shared = fetch, inFlight](const eng::WebResponse& answer) {
                             const bool answered =
                                 answer.ok() && answer.status >= 200 && answer.status <= 298;
                             // An empty text is how a failed fetch is reported; processList() then
                             // turns to the saved copy.
                             shared->ListText = answered ? answer.body : "";
                             // The release store comes after the text is written and pairs with
                             // the acquire load in update(). Once the main thread sees true, it
                             // also sees the complete text; storing the flag first would allow a
                             // half-written string to be read.
                             shared->listFetched.store(true, std::memory_order_release);
                         });
}

void VideoDownloader::update() {
    // procesedList makes this a one-time step, although listFetched stays true for all later
    // frames.
    if (fetch && !procesedList && fetch->listFetched.load(std::memory_order_acquire)) {
        procesedList = true;
        eng::log::info("List is " + fetch->ListText);
        processList();
    }
    if (!downloading) return;
    std::string text = LanguageProvider::currentLanguage->getText("VIDEO_DOWNLOADING");
    double p = 0;
    if (loader && totalToDownload > 0) {
        // Progress runs over the whole pass: with 300 bytes in finished files, 100 of the current
        // one and 800 in total, it is 400 * 100 / 800 = 50. The test above keeps a zero total out
        // of the division.
        p = static_cast<double>(lastFileTotal + loader->loadedBytes()) * 100.0 /
            static_cast<double>(totalToDownload);
        if (bar) bar->setPrecentage(static_cast<float>(p));
    }
    text += "\r\n" + std::to_string(std::lround(p)) + "%";
    if (statusText) statusText->setText(std::move(text));
}

bool VideoDownloader::parseList(const std::string& text) {
    if (!list) return false;
    try {
        // Whatever standard exception the list throws becomes a plain false, so processList() can
        // try its next source.
        list->parse(text);
        return true;
    } catch (const std::exception& e) {
        eng::log::warning(std::string("The download list cannot be read: ") + e.what());
        return false;
    }
}

void VideoDownloader::processList() {
    const fs::path saved = eng::platform::persistentDataPath() / LIST_NAME;
    const std::string& fetched = fetch->ListText;
    // The fetched text is parsed before it is saved, so an unreadable reply cannot replace a good
    // copy from an earlier run.
    if (!fetched.empty() && parseList(fetched)) {
        try {
            // Written under another name first and swapped in afterwards, so a failed write leaves
            // the previous list untouched. A failure here only costs the saved copy: the list is
            // already parsed and the run goes on.
            const fs::path next = saved.string() + ".new";
            eng::platform::writeFileDurably(next, fetched);
            eng::platform::replaceFileDurably(next, saved);
        } catch (const std::system_error& e) {
            eng::log::warning(std::string("The download list could not be saved: ") + e.what());
        }
        eng::log::info("Starting to verify using downloaded list");
        verify();
        return;
    }
    std::error_code ec;
    if (fs::exists(saved, ec)) {
        // Stays empty when the read throws; parseList() is still asked and decides whether the run
        // can continue.
        std::string text;
        try {
            text = eng::platform::readWholeFile(saved);
        } catch (const std::system_error& e) {
            eng::log::warning(std::string("The saved download list cannot be read: ") + e.what());
        }
        if (parseList(text)) {
            eng::log::info("Starting to verify using saved list");
            verify();
            return;
        }
    }
    finish(State::COULD_NOT_VERIFY, "Could not fetch remote list and local list doesn't exist");
}

// Entered once with a fresh list and again after every completed pass. FILES_VERIFIED is thus
// reported only by a check that found nothing to fetch, not by the downloads themselves.
void VideoDownloader::verify() {
    eng::log::info("verify");
    showStatus("VIDEO_DOWNLOAD_CHECK");
    filesToDownload.clear();
    listedSizes.clear();
    totalToDownload = 0;
    currentDownloadIndex = 0;
    lastFileTotal = 0;
    downloading = false;

    const std::vector<std::string> names = list->getFileNames();
    const std::vector<int> sizes = list->getFileSizez();
    // All names are checked before the first path is built from one, so a single bad name stops
    // the run with no file of the list downloaded in this pass.
    for (const std::string& name : names) {
        if (isPlainFileName(name)) continue;
        eng::log::warning("The download list names a file that is not a plain file name: \"" +
                          name + "\"");
        finish(State::ERROR, "Error during download, skipping.");
        return;
    }
    const fs::path folder = eng::platform::persistentDataPath();
    // Names and sizes belong together by position; the loop ends with the shorter list, and
    // entries without a partner are ignored.
    for (std::size_t i = 0; i < names.size() && i < sizes.size(); ++i) {
        if (hasSize(folder / names[i], sizes[i])) continue;
        filesToDownload.push_back(names[i]);
        listedSizes.push_back(sizes[i]);
        // A file present with the wrong size counts with its full listed size, because it is
        // downloaded whole beside the old copy.
        totalToDownload += sizes[i];
    }
    if (filesToDownload.empty()) {
        finish(State::FILES_VERIFIED, "Verified files");
        return;
    }
    // The comparison is strict: 500 missing bytes need at least 501 free. The clamp to zero keeps
    // a negative sum from becoming a huge unsigned number.
    if (freeSpace() > static_cast<std::uint64_t>(std::max<std::int64_t>(totalToDownload, 0))) {
        downloadNext();
        return;
    }
    finish(State::NO_SPACE, "Not enough space to download!");
}

void VideoDownloader::downloadNext() {
    eng::log::info("start download");
    eng::log::info("Persistent data folder: " + eng::platform::persistentDataPath().string());
    eng::log::info("filesToDownload.Count: " + std::to_string(filesToDownload.size()) +
                   "currentDownloadIndex: " + std::to_string(currentDownloadIndex));
    // The queue is used up, or the last file has just been stored: the disk is checked again, and
    // that may start another pass.
    if (currentDownloadIndex >= static_cast<int>(filesToDownload.size())) {
        downloading = false;
        verify();
        return;
    }
    downloading = true;
    const std::string& name = filesToDownload[static_cast<std::size_t>(currentDownloadIndex)];
    // A loader replaced inside its own LoadComplete lives on until its task has ended.
    loader = std::make_shared<TavroUtils::Data::HTTPLoader>(downloadBase() + name);
    loader->setDownloadFile(partFile(name));
    loader->limits = transferLimits();
    // Subscribed before the task starts, so a load that ends quickly still finds its listener.
    loader->LoadComplete.add(this, &VideoDownloader::onLoadComplete);
    startTask(loader->load());
}

void VideoDownloader::onLoadComplete(TavroUtils::Data::HTTPLoader& completed,
                                     const TavroUtils::Data::HTTPResult& result) {
    // Only the current loader may advance the queue; a late event from a replaced one would be
    // booked against the wrong file.
    if (&completed != loader.get()) return;
    const auto index = static_cast<std::size_t>(currentDownloadIndex);
    const std::string name = filesToDownload[index];
    const fs::path part = partFile(name);
    std::error_code ec;
    if (!result.error.empty()) {
        eng::log::warning("Download of " + name + " failed: " + result.error);
        fs::remove(part, ec);
        finish(State::ERROR, "Error during download, skipping.");
        return;
    }
    // A transfer can end without an error and still deliver other content, so the size on disk is
    // compared with the list before the file gets its final name.
    if (!hasSize(part, listedSizes[index])) {
        eng::log::warning("Download of " + name + " does not have its listed size of " +
                          std::to_string(listedSizes[index]) + " bytes");
        fs::remove(part, ec);
        finish(State::ERROR, "Error during download, skipping.");
        return;
    }
    // A rename without waiting for the disk: the file is complete in the file system, and
    // should a power cut still leave it short, the size check of the next run fetches it
    // again. Waiting for the disk on every lesson would halve the download speed.
    fs::rename(part, eng::platform::persistentDataPath() / name, ec);
    if (ec) {
        eng::log::warning("Download of " + name + " could not be stored: " + ec.message());
        fs::remove(part, ec);
        finish(State::ERROR, "Error during download, skipping.");
        return;
    }
    eng::log::info("Finished download for:" + name);
    // Booked before downloadNext() replaces the loader, both within one call, so update() counts
    // these bytes neither twice nor not at all.
    lastFileTotal += listedSizes[index];
    ++currentDownloadIndex;
    downloadNext();
}

void VideoDownloader::finish(State state, const std::string& message) {
    downloading = false;
    // Set before the scene load is requested, so the next scene finds the outcome in place.
    // Clearing downloading also stops the progress text and lets onDestroy() return early.
    VideoState = state;
    // The outcome is told after the state: the line, then the load; only a missing list
    // is told after the load.
    if (state == State::COULD_NOT_VERIFY) {
        goToInterface();
        eng::log::info(message);
        return;
    }
    eng::log::info(message);
    goToInterface();
}

void VideoDownloader::showStatus(const std::string& label) {
    if (statusText) statusText->setText(LanguageProvider::currentLanguage->getText(label));
}

// The index moves on only after a file is stored, so while downloading is set it names the file
// whose part is still being written. Failed downloads have removed their part already.
void VideoDownloader::onDestroy() {
    // A download cut short by the scene's end leaves no part file behind.
    if (!downloading || currentDownloadIndex >= static_cast<int>(filesToDownload.size())) return;
    stopAllTasks();
    loader.reset();  // the last hold on the transfer: it ends before its file goes
    std::error_code ec;
    fs::remove(partFile(filesToDownload[static_cast<std::size_t>(currentDownloadIndex)]), ec);
}

}  // namespace TavroUtils::Interface::Android

ENG_COMPONENT(TavroUtils::Interface::Android::VideoDownloader);
