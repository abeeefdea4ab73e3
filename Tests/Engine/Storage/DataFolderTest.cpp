/*
 * Checks where the data folder is by default, which file names may be joined to it, and how
 * folders get created. The default-path cases come from a table, with two environment variables
 * swapped in for each row and put back afterwards. The other tests change the folder path held for
 * the whole process, so they save the current one first and set it again at the end.
 */
#include "Engine/Storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sets or clears an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may stop being valid after
        // the next setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable was unset before, and it goes back to unset rather
        // than to an empty string.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct EnvCase {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
};

void PrintTo(const EnvCase& c, std::ostream* os) { *os << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)"); }

class DataFolderDefault : public ::testing::TestWithParam<EnvCase> {};

}  // namespace

TEST_P(DataFolderDefault, FollowsTheDesktopDataConvention) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
    ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(Engine::DataFolder::DefaultPath().string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DataFolderDefault,
                         ::testing::Values(EnvCase{"/data/xdg", "/home/p", "/data/xdg/lidoro"},
                                           EnvCase{nullptr, "/home/p", "/home/p/.local/share/lidoro"},
                                           EnvCase{"", "/home/p", "/home/p/.local/share/lidoro"},
                                           // Relative values are invalid by the convention and ignored.
                                           EnvCase{"relative/dir", "/home/p", "/home/p/.local/share/lidoro"}));

TEST(DataFolder, FileNamesCannotLeaveTheFolder) {
    const auto previous = Engine::DataFolder::Path();
    Engine::DataFolder::SetPath("/tmp/lidoro-names");
    EXPECT_EQ(Engine::DataFolder::FilePath("notifications.bin").string(), "/tmp/lidoro-names/notifications.bin");
    // The explicit length 3 keeps the zero byte inside the string; the bare literal would give
    // just "a".
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../x", "a/b", "/etc/passwd", std::string("a\0b", 3), "a\\b"}) {
        EXPECT_THROW(Engine::DataFolder::FilePath(bad), std::invalid_argument) << bad;
    }
    Engine::DataFolder::SetPath(previous);
}

TEST(DataFolder, EnsureCreatesTheFolderAndTemporaryFoldersAreDistinct) {
    const auto previous = Engine::DataFolder::Path();
    const auto a = Engine::DataFolder::CreateTemporary();
    const auto b = Engine::DataFolder::CreateTemporary();
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::filesystem::is_empty(a));
    // Neither level exists yet, so Ensure has to create the parent as well as the last folder.
    Engine::DataFolder::SetPath(a / "nested" / "data");
    Engine::DataFolder::Ensure();
    EXPECT_TRUE(std::filesystem::is_directory(a / "nested" / "data"));
    Engine::DataFolder::SetPath(previous);
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}
