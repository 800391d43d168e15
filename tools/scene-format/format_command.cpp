/*
 * Lays out scene files in place, or with --check only names those that differ from their layout.
 * Arguments are read completely first, then the paths are expanded into a list of files, and then
 * each file is read, laid out in memory and compared with its own text. A problem with one path or
 * file is reported and remembered while the others are still handled, and the exit code is decided
 * at the end.
 */
#include "tools/scene-format/format_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "tools/scene-format/scene_layout.h"

namespace scene_format {
namespace {

namespace fs = std::filesystem;

constexpr int LAID_OUT = 0;
constexpr int NOT_LAID_OUT = 1;
constexpr int FAILED = 2;

// The files a path names: itself, or the .json files under a folder in path order.
bool collect(const fs::path& path, std::vector<fs::path>& files, std::ostream& err) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> found;
        // A listing error ends the loop through `ec`. Nothing found so far is then added to
        // `files`, so a folder is taken whole or not at all.
        for (auto it = fs::recursive_directory_iterator(path, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                found.push_back(it->path());
        if (ec) {
            err << path.string() << ": cannot list the folder: " << ec.message() << "\n";
            return false;
        }
        // Directory iteration has no defined order. Only this folder's files are sorted, and the
        // paths given on the command line keep their own order.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
        return true;
    }
    if (!fs::exists(path, ec)) {
        err << path.string() << ": no such file or folder\n";
        return false;
    }
    // A file named directly is taken whatever its extension.
    files.push_back(path);
    return true;
}

// Written beside the file and renamed over it, so a failed write leaves the file whole.
bool replace(const fs::path& path, const std::string& text, std::ostream& err) {
    // "B.json" gets "B.json.format-scenes" in the same folder, so the rename stays within one
    // directory, and the name no longer ends in .json, so collect() would not pick it up.
    fs::path temporary = path;
    temporary += ".format-scenes";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out write errors that buffering would hide, and it also fails when the
        // file could not be opened. The block then closes the stream before the rename.
        if (!out.flush()) {
            err << path.string() << ": cannot write " << temporary.string() << "\n";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        err << path.string() << ": cannot replace the file: " << ec.message() << "\n";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

int formatScenes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool check = false;
    std::vector<fs::path> paths;
    for (const std::string& arg : args) {
        if (arg == "--check") {
            check = true;
        } else if (arg.starts_with("-")) {
            err << "format-scenes: unknown option \"" << arg << "\"\n"
                << "usage: format-scenes [--check] FILE_OR_FOLDER...\n";
            return FAILED;
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.empty()) {
        err << "usage: format-scenes [--check] FILE_OR_FOLDER...\n";
        return FAILED;
    }

    bool failed = false;
    std::vector<fs::path> files;
    // `|=` does not short-circuit, so the remaining paths are collected even after one has failed.
    for (const fs::path& path : paths) failed |= !collect(path, files, err);

    std::size_t notLaidOut = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // This tests the input stream, which fails when the file cannot be opened. An empty file
        // gets past it, as copying nothing marks only `text` as failed, and layOut then rejects
        // the empty text.
        if (!in) {
            err << file.string() << ": cannot read the file\n";
            failed = true;
            continue;
        }
        std::string laidOut;
        try {
            laidOut = layOut(text.str());
        } catch (const LayoutError& e) {
            err << file.string() << ": not JSON, left as it was: " << e.what() << "\n";
            failed = true;
            continue;
        }
        // Files already laid out are neither written nor named.
        if (laidOut == text.str()) continue;
        if (check) {
            ++notLaidOut;
            out << file.string() << "\n";
        } else if (replace(file, laidOut, err)) {
            out << file.string() << "\n";
        } else {
            failed = true;
        }
    }
    if (notLaidOut)
        err << notLaidOut << (notLaidOut == 1 ? " file is" : " files are")
            << " not laid out; tools/format-scenes lays them out\n";
    // A failure outranks the check's result: with one broken file and two not laid out the code is
    // 2, though the count has still been printed.
    if (failed) return FAILED;
    return notLaidOut ? NOT_LAID_OUT : LAID_OUT;
}

}  // namespace scene_format
