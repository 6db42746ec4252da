// Where the game keeps its files in an odd environment: without HOME the home folder
// comes from the user database (never /tmp), a relative XDG_DATA_HOME is ignored, a data
// folder another user owns or may write in is refused with the reason, and one data
// folder takes one running game.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/DataFolder.h"
#include "Util/AppPaths.h"

namespace {

// Sets (or, for null, unsets) an environment variable for one test, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

std::string UserDatabaseHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(DataFolderPaths, HomeComesFromTheUserDatabaseAndRelativeXdgIsIgnored) {
    const std::string user = UserDatabaseHome();
    ASSERT_FALSE(user.empty());
    struct Case {
        const char* name;
        const char* home;
        const char* xdg;
        std::string data, card;
    } const cases[] = {
        {"HOME unset", nullptr, nullptr, user + "/.local/share/zeroduz/", user + "/"},
        {"HOME empty", "", nullptr, user + "/.local/share/zeroduz/", user + "/"},
        {"HOME relative", "some/where", nullptr, user + "/.local/share/zeroduz/", user + "/"},
        {"XDG relative", "/home/p", "rel/data", "/home/p/.local/share/zeroduz/", "/home/p/"},
        {"XDG absolute", "/home/p", "/var/p/data", "/var/p/data/zeroduz/", "/home/p/"},
        {"both unset, XDG absolute", nullptr, "/var/p/data/", "/var/p/data/zeroduz/", user + "/"},
    };
    const ScopedEnv data("ZERODUZ_DATA_DIR", nullptr), card("ZERODUZ_CARD_DIR", nullptr);
    util::SetDataDirOverride("");
    util::SetCardDirOverride("");
    for (const Case& c : cases) {
        const ScopedEnv home("HOME", c.home), xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(c.data, util::GetWritableDir()) << c.name;
        EXPECT_EQ(c.card, util::GetCardRoot()) << c.name;
        EXPECT_EQ(c.data, platform::defaultDataFolder()) << c.name;
    }
}

class DataFolderCheck : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zeroduz-folder-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        dir_ = std::string(pattern) + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(DataFolderCheck, AFolderOthersOwnOrMayWriteIsRefusedWithTheReason) {
    EXPECT_EQ("", platform::dataFolderProblem(dir_));
    struct Case {
        mode_t mode;
        const char* reason;
    } const cases[] = {
        {0770, "其他用户可以写入数据文件夹"},
        {0702, "其他用户可以写入数据文件夹"},
        {0755, nullptr},
        {0700, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, ::chmod(dir_.c_str(), c.mode));
        const std::string problem = platform::dataFolderProblem(dir_);
        if (c.reason)
            EXPECT_EQ(0u, problem.find(c.reason)) << std::oct << c.mode << ": " << problem;
        else
            EXPECT_EQ("", problem) << std::oct << c.mode;
    }
    // Another user's folder: one made over to nobody (as root), else the root folder.
    std::string others = "/";
    if (::geteuid() == 0) {
        ASSERT_EQ(0, ::chown(dir_.c_str(), 65534, 65534));
        others = dir_;
    }
    EXPECT_NE(std::string::npos, platform::dataFolderProblem(others).find("属于其他用户")) << others;
    EXPECT_NE(std::string::npos, platform::dataFolderProblem("").find("找不到用户主目录"));
}

// A second claim (here in the same process: the lock belongs to the open file, as it
// would to a second process) is told the game already runs; the lock goes with its file.
TEST_F(DataFolderCheck, OneRunningGamePerDataFolder) {
    const int first = platform::lockDataFolder(dir_);
    ASSERT_GE(first, 0);
    EXPECT_EQ(platform::kAlreadyRunning, platform::claimDataFolder(dir_));
    ::close(first);
    const int again = platform::lockDataFolder(dir_);
    EXPECT_GE(again, 0);
    ::close(again);
}

}  // namespace
