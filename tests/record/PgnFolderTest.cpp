// Folder listing and the card-root boundary of the record screens: what a
// folder lists, by name (links included, pipes left out), walking up stops at
// the card root, links that lead out of it are recognised, listing deletes
// nothing, records picked on the player's disk come in without replacing
// anything, and the file-name rules.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "Pgn/PGNFile.h"
#include "Platform/SafeFile.h"
#include "Record/PgnFolder.h"
#include "Util/AppPaths.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

// A fresh temporary directory for each test, with the card root one level inside it. What a test
// makes directly in m_dir therefore lies outside the card, which the link and boundary checks
// need.
class PgnFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testenv::MakeTempDir();
        ASSERT_FALSE(m_dir.empty());
        m_root = m_dir + "card/";
        util::SetCardDirOverride(m_root);
        ASSERT_TRUE(record::EnsureFolder(record::DefaultFolder()));
    }
    // The override is taken back first, so the deleted directory does not stay set as the card. rm
    // -rf removes the links without following them.
    void TearDown() override {
        util::SetCardDirOverride("");
        (void)std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    static void Touch(const std::string& path) { std::ofstream(path) << "[Game \"Chinese Chess\"]\n"; }

    std::string m_dir, m_root;
};

TEST_F(PgnFolderTest, ListsFoldersAndPgnFilesWithoutLeavingTheWorkingDirectory) {
    const std::string folder = record::DefaultFolder();
    EXPECT_EQ(folder, m_root + "棋谱/");
    // Both .pgn and .PGN count, the mixed-case .Pgn does not, and "pgn" lacks the dot. ".pgn" is
    // listed although nothing is left of it without the extension.
    for (const char* name : {"a.pgn", "B.PGN", "mixed.Pgn", "notes.txt", "pgn", ".pgn"}) Touch(folder + name);
    ASSERT_EQ(::mkdir((folder + "子目录").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((m_dir + "outside").c_str(), 0700), 0);
    ASSERT_EQ(::symlink((m_dir + "outside").c_str(), (folder + "link-dir").c_str()), 0);
    ASSERT_EQ(::symlink((m_dir + "gone.pgn").c_str(), (folder + "dangling.pgn").c_str()), 0);
    // The name would pass, so this exercises the check of the file type; opening a pipe that has
    // no writer blocks the reader.
    ASSERT_EQ(::mkfifo((folder + "pipe.pgn").c_str(), 0600), 0);

    char before[4096];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);
    record::FolderListing listing = record::ListFolder(folder);
    char after[4096];
    ASSERT_NE(::getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);

    EXPECT_TRUE(listing.opened);
    // Sorting is by byte value: '.' before 'B', 'B' before 'a', ASCII before the UTF-8 bytes of
    // 子目录. A link to a folder counts as a folder, and a link that points nowhere stays among the
    // files.
    EXPECT_EQ(listing.folders, (std::vector<std::string>{"link-dir", "子目录"}));
    EXPECT_EQ(listing.files, (std::vector<std::string>{".pgn", "B.PGN", "a.pgn", "dangling.pgn"}));

    record::FolderListing missing = record::ListFolder(m_root + "nothing/");
    EXPECT_FALSE(missing.opened);
    EXPECT_TRUE(missing.folders.empty() && missing.files.empty());
}

// The load browser also lists the records of other programs: XQF files and
// ".ubb" files by name in any case, ".txt" files only when they hold a DhtmlXQ
// record (a pipe named so is not opened to find out); the save dialog's listing
// stays with PGN files.
TEST_F(PgnFolderTest, TheLoadBrowserListsOtherProgramsRecords) {
    const std::string folder = record::DefaultFolder();
    for (const char* name : {"a.pgn", "b.xqf", "C.XQF", "d.Xqf", "e.UBB", "f.xqf.bak", "xqf"})
        Touch(folder + name);
    std::ofstream(folder + "web.TXT") << "<p>copied</p>\n[DhtmlXQ_movelist]7747[/DhtmlXQ_movelist]";
    std::ofstream(folder + "notes.txt") << "[DhtmlXQ] in a note, then a PGN\n[Event \"x\"]\n";
    std::ofstream(folder + "plain.txt") << "nothing here";
    ASSERT_EQ(::mkfifo((folder + "pipe.txt").c_str(), 0600), 0);

    EXPECT_EQ(record::ListFolder(folder, record::ListedFiles::kRecords).files,
              (std::vector<std::string>{"C.XQF", "a.pgn", "b.xqf", "d.Xqf", "e.UBB", "web.TXT"}));
    EXPECT_EQ(record::ListFolder(folder).files, (std::vector<std::string>{"a.pgn"}));
}

// Listing only reads: files named like a backup or a half-written save, old or new, and
// even a leftover of the game's own killed save, are all still there afterwards (the
// player's records folder is the player's; nothing in it goes unless they delete it).
TEST_F(PgnFolderTest, ListingNeverDeletesAnything) {
    const std::string folder = record::DefaultFolder();
    const char* const names[] = {"我的对局.pgn.backup", "game.pgn.old001", "game.PGN.2024ab",
                                 "game.pgn.a1B2c3",     "对局.PGN.Zz9900", ".zeroduz-tmp-a1B2c3.partial",
                                 "notes.txt.a1B2c3",    "kept.pgn"};
    const timespec longAgo[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600 * 24, 0}};
    for (const char* name : names) {
        Touch(folder + name);
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder + name).c_str(), longAgo, 0), 0);
    }
    ASSERT_EQ(::symlink((folder + "game.pgn.a1B2c3").c_str(), (folder + "link.pgn.x1y2z3").c_str()), 0);

    const record::FolderListing listing = record::ListFolder(folder);

    EXPECT_EQ(listing.files, std::vector<std::string>{"kept.pgn"});
    for (const char* name : names) EXPECT_EQ(::access((folder + name).c_str(), F_OK), 0) << name;
    struct stat info;
    EXPECT_EQ(::lstat((folder + "link.pgn.x1y2z3").c_str(), &info), 0);
}

// Records picked on the player's disk come into the folder under their own
// name without any folder part, never over a file already there (the next
// free "name (n)" instead), and only what the load browser would list.
TEST_F(PgnFolderTest, ImportedRecordsNeverReplaceAFile) {
    const std::string folder = record::DefaultFolder();
    const std::string pgnText = "[Game \"Chinese Chess\"]\n1. 炮二平五 马8进7\n";
    const std::string dhtml = "[DhtmlXQ_movelist]7747[/DhtmlXQ_movelist]";
    std::ofstream(folder + "kept.pgn") << "mine";
    std::ofstream(folder + "kept (2).pgn") << "mine too";
    struct Case {
        std::string name, bytes;
        record::ImportFault fault;
        std::string written;
    } const cases[] = {
        {"对局.pgn", pgnText, record::ImportFault::kNone, "对局.pgn"},
        {"对局.pgn", pgnText, record::ImportFault::kNone, "对局 (2).pgn"},
        {"kept.pgn", pgnText, record::ImportFault::kNone, "kept (3).pgn"},
        {"../../escape.PGN", pgnText, record::ImportFault::kNone, "escape.PGN"},
        {"C:\\games\\old.XQF", "XQ binary", record::ImportFault::kNone, "old.XQF"},
        {"web.txt", dhtml, record::ImportFault::kNone, "web.txt"},
        {"notes.txt", "just a note", record::ImportFault::kNotARecord, ""},
        {"picture.png", pgnText, record::ImportFault::kNotARecord, ""},
        {"dir/", pgnText, record::ImportFault::kNotARecord, ""},
        {"huge.pgn", std::string(pgn::PGNFile::kMaxRecordBytes + 1, 'x'), record::ImportFault::kTooLarge, ""},
    };
    for (const Case& c : cases) {
        const record::ImportOutcome outcome = record::ImportRecord(folder, c.name, c.bytes);
        EXPECT_EQ(outcome.fault, c.fault) << c.name;
        EXPECT_EQ(outcome.name, c.written) << c.name;
        if (c.written.empty()) continue;
        std::string text;
        ASSERT_EQ(platform::readRegularFile(folder + c.written, text, 1 << 20), platform::ReadResult::kRead);
        EXPECT_EQ(text, c.bytes) << c.name;
    }
    std::string mine;
    ASSERT_EQ(platform::readRegularFile(folder + "kept.pgn", mine, 100), platform::ReadResult::kRead);
    EXPECT_EQ(mine, "mine");
    EXPECT_EQ(::access((m_root + "escape.PGN").c_str(), F_OK), -1);
    // A folder that cannot be written in.
    const record::ImportOutcome nowhere = record::ImportRecord(m_dir + "missing/", "a.pgn", pgnText);
    EXPECT_EQ(nowhere.fault, record::ImportFault::kWriteFailed);
}

TEST_F(PgnFolderTest, WalkingUpStopsAtTheCardRootAndLinksOutAreSeen) {
    EXPECT_EQ(record::ParentFolder(m_root + "棋谱/子/"), m_root + "棋谱/");
    EXPECT_EQ(record::ParentFolder(m_root + "棋谱/"), m_root);
    EXPECT_EQ(record::ParentFolder(m_root), m_root);
    EXPECT_EQ(record::ParentFolder("/"), "/");

    const std::string folder = record::DefaultFolder();
    ASSERT_EQ(::mkdir((m_dir + "outside").c_str(), 0700), 0);
    Touch(m_dir + "outside/secret.pgn");
    ASSERT_EQ(::symlink((m_dir + "outside").c_str(), (folder + "out").c_str()), 0);
    ASSERT_EQ(::symlink((m_dir + "outside/secret.pgn").c_str(), (folder + "secret.pgn").c_str()), 0);
    ASSERT_EQ(::symlink(folder.c_str(), (m_root + "back-in").c_str()), 0);
    Touch(folder + "own.pgn");
    // A path is judged by where its links lead: back-in/ resolves into the card, out/ does not.
    // missing/x.pgn fails because even its folder is not there to resolve.
    struct Case {
        std::string path;
        bool inside;
    } const cases[] = {
        {m_root, true},
        {folder, true},
        {folder + "own.pgn", true},
        {folder + "new-file.pgn", true},  // not there yet: its folder decides
        {m_root + "back-in/", true},
        {folder + "out/", false},
        {folder + "out/secret.pgn", false},
        {folder + "secret.pgn", false},
        {m_dir, false},
        {folder + "missing/x.pgn", false},
    };
    for (const Case& c : cases) EXPECT_EQ(record::IsInsideRoot(c.path), c.inside) << c.path;
}

TEST(PgnFileNames, RulesForTypedNames) {
    // A null problem means the name is accepted; a null clean skips that comparison. The name with
    // a NUL needs its explicit length of 3, since the plain constructor would stop at "a". "
    // 象棋.pgn " loses its outer spaces and its extension, which leaves 象棋.
    struct Case {
        std::string name;
        const char* problem;
        const char* clean;
    } const cases[] = {
        {"201401030905 棋手-电脑", nullptr, "201401030905 棋手-电脑"},
        {"  象棋.pgn ", nullptr, "象棋"},
        {"局.PGN", nullptr, "局"},
        {"a.b", nullptr, "a.b"},
        {"", "文件名不能为空", ""},
        {"  ", "文件名不能为空", ""},
        {".pgn", "文件名不能为空", ""},
        {".", "文件名不能是“.”或“..”", "."},
        {"..", "文件名不能是“.”或“..”", ".."},
        {"../x", "文件名不能含有“/”", "../x"},
        {"a/b", "文件名不能含有“/”", "a/b"},
        {std::string("a\0b", 3), "文件名不能含有“/”", nullptr},
    };
    for (const Case& c : cases) {
        const char* problem = record::CheckFileName(c.name);
        EXPECT_STREQ(problem, c.problem) << c.name;
        if (c.clean) {
            EXPECT_EQ(record::CleanFileName(c.name), c.clean) << c.name;
        }
    }
    EXPECT_TRUE(record::IsPgnName("x.pgn"));
    EXPECT_FALSE(record::IsPgnName("x.pGn"));
    EXPECT_EQ(record::DisplayText("\xc6\xe5\xc6\xd7"), "棋谱");  // a GBK name
    EXPECT_EQ(record::DisplayText("棋谱"), "棋谱");
}

}  // namespace
