// The default data folder follows the XDG rules: only an absolute XDG_DATA_HOME counts, and
// without HOME the home comes from the user database, never from a folder every user shares.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/static_reset.h"
#include "engine/platform/paths.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with none, unsets) an environment variable for one test and restores it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string because setenv or unsetenv may invalidate the
        // pointer getenv returned. An empty old value is still a value, so it is put back as empty
        // and not unset.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
protected:
    PathsTest() {
        eng::resetStatics();
        // mkdtemp writes the folder's unique name over the X's, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tavro-paths-XXXXXX";
        root_ = mkdtemp(pattern);
        // The process id keeps runs going on at the same time apart, which matters where the
        // folder is made in the user's real home.
        product_ = "tavro-paths-test-" + std::to_string(getpid());
        eng::platform::setProductFolder(product_);
        // A relative folder would be made here, where the test can see it.
        fs::current_path(root_);
    }
    ~PathsTest() override {
        // Step out of root_ before it is deleted, or the process would be left in a folder that no
        // longer exists.
        fs::current_path(before_);
        eng::resetStatics();
        fs::remove_all(root_);
    }

    // Initialised before the constructor's body runs, so it holds the folder from before the move
    // into root_.
    fs::path before_ = fs::current_path();
    fs::path root_;
    std::string product_;
};

TEST_F(PathsTest, OnlyAnAbsoluteDataHomeIsUsedAndOtherwiseTheHomesLocalShare) {
    const fs::path home = root_ / "home";
    const fs::path xdg = root_ / "xdg";
    struct Case {
        const char* what;
        std::optional<std::string> dataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {"absolute", xdg.string(), xdg / product_},
        {"unset", std::nullopt, home / ".local" / "share" / product_},
        {"empty", "", home / ".local" / "share" / product_},
        {"relative", "data-here", home / ".local" / "share" / product_},
        {"dot", ".", home / ".local" / "share" / product_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both variables last for one pass and are restored before the next case sets them.
        ScopedVariable homeVariable("HOME", home.string());
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(eng::platform::persistentDataPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // Nothing was made under the current folder.
    EXPECT_FALSE(fs::exists(root_ / "data-here"));
    // Taking "." as it stands would have made this one, since root_ is the current folder.
    EXPECT_FALSE(fs::exists(root_ / product_));
}

TEST_F(PathsTest, WithoutAUsableHomeVariableTheHomeComesFromTheUserDatabase) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(user->pw_dir && user->pw_dir[0] == '/');
    const fs::path expected = fs::path(user->pw_dir) / ".local" / "share" / product_;
    for (const std::optional<std::string>& home :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/home")}) {
        SCOPED_TRACE(home.value_or("(unset)"));
        ScopedVariable homeVariable("HOME", home);
        ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
        const fs::path dir = eng::platform::persistentDataPath();
        EXPECT_EQ(dir, expected);
        EXPECT_FALSE(dir.string().starts_with(fs::temp_directory_path().string()));
        // This folder lies outside root_, so the fixture would not remove it. Only the product's
        // own folder goes; .local/share stays.
        fs::remove_all(expected);
    }
    // "relative/home" taken from the current folder would have begun here.
    EXPECT_FALSE(fs::exists(root_ / "relative"));
}

}  // namespace
