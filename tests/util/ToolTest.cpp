// Text, number, time and file helpers: GBK <-> UTF-8 on the game's own texts, UTF-8
// detection on mixed input, number codecs at their edges, and the atomic file write
// under an injected write failure.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "Util/AppPaths.h"
#include "Util/Tool.h"

namespace fs = std::filesystem;

namespace {

// Texts the game shows or writes: menu entries, piece names, collection titles, file names.
const char* const kAppTexts[] = {
    "帅被将军",  "杀法大全", "适情雅趣",          "象棋路边摊",        "重新开始", "悔棋",
    "提示",      "认输",     "帅仕相马车炮兵",    "将士象马车炮卒",    "棋谱/",    "对局_20261222_2150.pgn",
    "红方让子:", "自定义",   "炮二平五 马８进７", "ZERoduzConfig.xml", "特级大师",
};

TEST(Tool, GbkRoundTripOnAppTexts) {
    for (const char* text : kAppTexts) {
        const std::string gbk = Tool::UTF8ToString(text);
        ASSERT_FALSE(gbk.empty()) << text;
        EXPECT_EQ(text, Tool::StringToUTF8(gbk)) << text;
        EXPECT_EQ(text, Tool::GBToUTF8(gbk.c_str())) << text;
        EXPECT_EQ(gbk, Tool::UTF8ToGB(text)) << text;
        EXPECT_EQ(text, Tool::StringToUTF81(gbk)) << text;   // GBK gets converted
        EXPECT_EQ(text, Tool::StringToUTF81(text)) << text;  // UTF-8 stays
    }
    EXPECT_EQ("\xCB\xA7", Tool::UTF8ToString("帅"));  // two GBK bytes, three UTF-8 bytes
    EXPECT_EQ("帅", Tool::StringToUTF8("\xCB\xA7"));
}

TEST(Tool, ConversionEdges) {
    EXPECT_EQ("", Tool::StringToUTF8(""));
    EXPECT_EQ("", Tool::GBToUTF8(nullptr));
    EXPECT_EQ("abc", Tool::StringToUTF81("abc"));
    EXPECT_EQ("", Tool::StringToUTF8("\xCB"));          // a cut double-byte character converts to nothing
    EXPECT_EQ("", Tool::UTF8ToString("\xE2\x98\x83"));  // a snowman has no GBK form
    // Conversions end at the first zero byte, like the C strings the texts are.
    EXPECT_EQ("帅", Tool::StringToUTF8(std::string("\xCB\xA7\0\xCB\xA7", 5)));
    EXPECT_EQ("\xCB\xA7", Tool::UTF8ToString(std::string("帅\0帅", 7)));
}

TEST(Tool, IsUTF8OnMixedInput) {
    struct Case {
        std::string bytes;
        bool utf8;
    } const cases[] = {
        {"", true},
        {"plain ascii", true},
        {"帅 and 将", true},
        {"\xCB\xA7\xBD\xAB", false},  // GBK 帅将
        {"ok \xE4", true},            // a three-byte sequence cut by the end
        {"ok \xE4\xB8", true},
        {"\xF0\x9F\x98\x80", false},  // four-byte sequences are not accepted
        {"\x80", false},              // continuation byte as a lead
        {"\xE4\x41\x42", false},      // lead byte followed by ASCII
        {"棋谱\xC6\xE5", false},      // UTF-8 followed by GBK
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.utf8, Tool::IsUTF8(c.bytes.data(), static_cast<long>(c.bytes.size()))) << c.bytes;
    }
}

TEST(Tool, ClipsTextsFromFilesOnCharacterBoundaries) {
    struct Case {
        std::string text;
        size_t limit;
        std::string utf8, gbk;  // ClipUTF8 and ClipGBK of the text
    } const cases[] = {
        {"", 3, "", ""},
        {"abc", 3, "abc", "abc"},
        {"abcd", 3, "abc…", "abc"},
        {"帅被将军", 2, "帅被…", "\xE5\xB8"},                     // read as GBK, the bytes pair up two by two
        {"\xCB\xA7\xBD\xAB", 3, "\xCB\xA7\xBD\xAB", "\xCB\xA7"},  // GBK 帅将: 2 + 2 bytes
        {"a\xCB\xA7", 2, "a\xCB\xA7", "a"},
        {"\x80\x80\x80z", 1, "\x80\x80\x80…", "\x80"},  // stray continuation bytes go with the byte before
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.utf8, Tool::ClipUTF8(c.text, c.limit)) << c.text;
        EXPECT_EQ(c.gbk, Tool::ClipGBK(c.text, c.limit)) << c.text;
    }
    EXPECT_EQ(std::string(100, 'x') + "…", Tool::ClipUTF8(std::string(1000000, 'x'), 100));
}

TEST(Tool, NumberAndBoolCodecs) {
    EXPECT_EQ("0", Tool::int2str(0));
    EXPECT_EQ("-2147483648", Tool::int2str(INT_MIN));
    EXPECT_EQ("2147483647", Tool::int2str(INT_MAX));
    struct IntCase {
        const char* text;
        int value;
    } const ints[] = {
        {"", 0},
        {"42", 42},
        {"  7", 7},
        {"-15x", -15},
        {"abc", 0},
        {"3.9", 3},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999", INT_MAX},
    };
    for (const IntCase& c : ints) EXPECT_EQ(c.value, Tool::str2int(c.text)) << c.text;
    EXPECT_FLOAT_EQ(0.0f, Tool::str2float(""));
    EXPECT_FLOAT_EQ(2.5f, Tool::str2float(" 2.5s"));
    EXPECT_FLOAT_EQ(0.0f, Tool::str2float("x"));
    EXPECT_EQ("3.000000", Tool::float2str(3.0f));
    EXPECT_EQ("-0.500000", Tool::float2str(-0.5f));
    EXPECT_EQ(19u, Tool::float2str(1e30f).size());  // cut to the 19-character field
    for (const char* yes : {"true", "TRUE"}) EXPECT_TRUE(Tool::str2bool(yes)) << yes;
    for (const char* no : {"True", "1", "", "yes", "false", " true"}) EXPECT_FALSE(Tool::str2bool(no)) << no;
}

TEST(Tool, GetTimeGivesFullYearAndOneBasedMonth) {
    tm got{};
    GetTime(got);
    time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(local.tm_year + 1900, got.tm_year);
    EXPECT_EQ(local.tm_mon + 1, got.tm_mon);
    EXPECT_GE(got.tm_mon, 1);
    EXPECT_LE(got.tm_mon, 12);
    EXPECT_EQ(local.tm_mday, got.tm_mday);
}

class ToolFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zeroduz-tool-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    size_t FilesIn() const { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }
    std::string dir;
};

TEST_F(ToolFiles, WriteFileAtomicReplacesWholeFile) {
    const std::string path = dir + "/record.pgn";
    ASSERT_TRUE(Tool::WriteFileAtomic(path, "first version, rather long"));
    ASSERT_TRUE(Tool::WriteFileAtomic(path, "second"));
    std::string back;
    ASSERT_TRUE(Tool::ReadFile(path, back));
    EXPECT_EQ("second", back);
    EXPECT_EQ(1u, FilesIn());
    EXPECT_FALSE(Tool::WriteFileAtomic(dir + "/missing/sub/file", "x"));
    EXPECT_FALSE(Tool::WriteFileAtomic(dir + "/", "x"));
    EXPECT_FALSE(Tool::ReadFile(dir + "/none", back));
}

// A write that fails halfway (file-size limit, as on a full disk) reports failure and
// leaves the old file untouched, with no temporary file behind.
TEST_F(ToolFiles, FailedWriteKeepsOldFile) {
    const std::string path = dir + "/ZERoduzConfig.xml";
    ASSERT_TRUE(Tool::WriteFileAtomic(path, "old settings"));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const bool ok = Tool::WriteFileAtomic(path, std::string(4096, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(ok);
    std::string back;
    ASSERT_TRUE(Tool::ReadFile(path, back));
    EXPECT_EQ("old settings", back);
    EXPECT_EQ(1u, FilesIn());
}

TEST_F(ToolFiles, DirectoriesFollowOverrideThenEnvironmentThenDefault) {
    setenv("HOME", dir.c_str(), 1);
    unsetenv("ZERODUZ_DATA_DIR");
    unsetenv("ZERODUZ_CARD_DIR");
    unsetenv("XDG_DATA_HOME");
    util::SetDataDirOverride("");
    util::SetCardDirOverride("");
    EXPECT_EQ(dir + "/.local/share/zeroduz/", util::GetWritableDir());
    EXPECT_EQ(dir + "/", util::GetCardRoot());
    setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
    EXPECT_EQ(dir + "/xdg/zeroduz/", util::GetWritableDir());
    setenv("ZERODUZ_DATA_DIR", (dir + "/env").c_str(), 1);
    setenv("ZERODUZ_CARD_DIR", (dir + "/card").c_str(), 1);
    EXPECT_EQ(dir + "/env/", util::GetWritableDir());
    EXPECT_EQ(dir + "/card/", util::GetCardRoot());
    util::SetDataDirOverride(dir + "/flag/");
    util::SetCardDirOverride(dir + "/flagcard");
    EXPECT_EQ(dir + "/flag/", util::GetWritableDir());
    EXPECT_EQ(dir + "/flagcard/", util::GetCardRoot());
    util::SetDataDirOverride("");
    util::SetCardDirOverride("");
    unsetenv("ZERODUZ_DATA_DIR");
    unsetenv("ZERODUZ_CARD_DIR");

    EXPECT_TRUE(util::MakeDirs(dir + "/a/b/c"));
    EXPECT_TRUE(fs::is_directory(dir + "/a/b/c"));
    EXPECT_TRUE(util::MakeDirs(dir + "/a/b/c/"));
    Tool::WriteFileAtomic(dir + "/plain", "x");
    EXPECT_FALSE(util::MakeDirs(dir + "/plain/sub"));
}

}  // namespace
