/*
 * Runs formatScenes on a throwaway folder of real files and checks what a user would see of it:
 * the exit code, the paths on the output stream, the messages on the error stream and the bytes
 * left on disk. The fixture builds the folder before each test and removes it afterwards, so a
 * test may rewrite or break files freely. Exit code 0 means nothing is left to do, 1 that a check
 * found files not laid out, and 2 that something failed.
 */
#include "tools/scene-format/format_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using scene_format::formatScenes;

const std::string LAID_OUT = "{ \"objects\": [] }\n";
// The same JSON as LAID_OUT with other whitespace and no final newline, so a rewrite of it must
// give exactly LAID_OUT.
const std::string SPREAD = "{\n    \"objects\": [\n    ]\n}";
const std::string BROKEN = "{ \"objects\": [ }";

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before formatScenes reads it.
    std::ofstream(file, std::ios::binary) << text;
}

// A content folder with one file laid out, two not (one under a subfolder) and a text file.
class FormatCommandTest : public ::testing::Test {
protected:
    FormatCommandTest() {
        // mkdtemp writes the folder's real name over the six X's, which is why the pattern is a
        // mutable string and root_ is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "tavro-format-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category());
        root_ = pattern;
        writeText(root_ / "scenes/A.json", LAID_OUT);
        writeText(root_ / "scenes/B.json", SPREAD);
        writeText(root_ / "scenes/effects/C.json", SPREAD);
        writeText(root_ / "scenes/notes.txt", SPREAD);
    }
    ~FormatCommandTest() override {
        // The overload with an error code keeps a failed cleanup from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Empties both streams first, so the checks after a run see only that run's output.
    int run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return formatScenes(args, out_, err_);
    }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    fs::path root_;
    std::ostringstream out_, err_;
};

TEST_F(FormatCommandTest, CheckNamesTheFilesNotLaidOutInPathOrderAndChangesNothing) {
    EXPECT_EQ(run({"--check", path("scenes")}), 1);
    // "B.json" comes before "effects" because an upper-case B sorts before a lower-case e. A.json
    // is already laid out and is not named.
    EXPECT_EQ(out_.str(), path("scenes/B.json") + "\n" + path("scenes/effects/C.json") + "\n");
    EXPECT_NE(err_.str().find("2 files are not laid out"), std::string::npos) << err_.str();
    EXPECT_EQ(readText(root_ / "scenes/B.json"), SPREAD);
    EXPECT_EQ(readText(root_ / "scenes/effects/C.json"), SPREAD);

    EXPECT_EQ(run({"--check", path("scenes/A.json")}), 0);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(FormatCommandTest, RewritesTheFilesNotLaidOutAndAfterwardsTheCheckPasses) {
    EXPECT_EQ(run({path("scenes")}), 0) << err_.str();
    EXPECT_EQ(out_.str(), path("scenes/B.json") + "\n" + path("scenes/effects/C.json") + "\n");
    EXPECT_EQ(readText(root_ / "scenes/B.json"), LAID_OUT);
    EXPECT_EQ(readText(root_ / "scenes/effects/C.json"), LAID_OUT);
    EXPECT_EQ(readText(root_ / "scenes/notes.txt"), SPREAD) << "only .json files of a folder";
    // The temporary file written beside the scene must be gone once it has been renamed over it.
    EXPECT_FALSE(fs::exists(root_ / "scenes/B.json.format-scenes"));

    EXPECT_EQ(run({"--check", path("scenes")}), 0);
    EXPECT_EQ(out_.str(), "");
}

TEST_F(FormatCommandTest, AFileThatIsNotJsonIsNamedWithTheReasonAndLeftAsItWas) {
    writeText(root_ / "scenes/Broken.json", BROKEN);
    // The check runs first, while B.json and C.json are still spread out: the result is 2 and not
    // 1, since a failure outranks files not laid out. Only the second pass rewrites them.
    for (bool check : {true, false}) {
        SCOPED_TRACE(check ? "--check" : "rewrite");
        std::vector<std::string> args = {path("scenes")};
        if (check) args.insert(args.begin(), "--check");
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err_.str().find(path("scenes/Broken.json") +
                                  ": not JSON, left as it was: parse error at line 1"),
                  std::string::npos)
            << err_.str();
        EXPECT_EQ(readText(root_ / "scenes/Broken.json"), BROKEN);
    }
    EXPECT_EQ(readText(root_ / "scenes/B.json"), LAID_OUT) << "the other files are laid out";
}

TEST_F(FormatCommandTest, AMissingPathOrAnUnknownOptionFailsWithAMessage) {
    EXPECT_EQ(run({path("scenes/Missing.json")}), 2);
    EXPECT_NE(err_.str().find("Missing.json: no such file or folder"), std::string::npos);
    EXPECT_EQ(run({"--fix", path("scenes")}), 2);
    EXPECT_NE(err_.str().find("unknown option \"--fix\""), std::string::npos);
    EXPECT_EQ(run({"--check"}), 2);
    EXPECT_NE(err_.str().find("usage:"), std::string::npos);
    // Options are read before any file is opened, so the run with --fix stops without rewriting
    // the folder it was also given.
    EXPECT_EQ(readText(root_ / "scenes/B.json"), SPREAD);
}

}  // namespace
