// A hostile data folder: every damaged, odd or oversized file the game finds at start
// is set aside (".bad") and replaced, never followed, never left to break every start.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "DataFixture.h"

namespace {

using namespace datamanager;
using testdata::DataManagerTest;
namespace fs = testdata::fs;

const char* const kProgressReplaced = "挑战进度无法读取，题库已重新安装";

class DataFolderTest : public DataManagerTest {
protected:
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        std::string text;
        while (Manager() && Manager()->TakeNotice(text)) out.push_back(text);
        return out;
    }
    bool LinkExists(const std::string& path) {
        struct stat info;
        return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    }
};

TEST_F(DataFolderTest, DamagedDatabaseIsKeptAsideAndReplaced) {
    const std::string outside = base + "/outside.db";
    struct Case {
        const char* name;
        std::function<void(const std::string& db)> damage;
    } const cases[] = {
        {"garbage", [&](const std::string& db) { Write(db, std::string(5000, 'x')); }},
        {"empty", [&](const std::string& db) { Write(db, ""); }},
        {"no second table", [&](const std::string& db) { testdata::Exec(db, "drop table tablefen2"); }},
        {"no flag column",
         [&](const std::string& db) {
             testdata::Exec(db,
                            "drop table tablefen3; create table tablefen3(_id integer, fen text, "
                            "title text, level text)");
         }},
        {"columns in another order",
         [&](const std::string& db) {
             testdata::Exec(db,
                            "drop table tablefen1; create table tablefen1(_id integer, title text, "
                            "fen text, level text, flag integer)");
         }},
        {"damaged pages",
         [&](const std::string& db) {
             std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096);  // the whole second page
             file << std::string(4096, '\x5a');
         }},
        {"a link to a database elsewhere",
         [&](const std::string& db) {
             fs::copy_file(db, outside, fs::copy_options::overwrite_existing);
             fs::remove(db);
             fs::create_symlink(outside, db);
         }},
        {"a folder",
         [&](const std::string& db) {
             fs::remove(db);
             fs::create_directory(db);
         }},
        {"a pipe",
         [&](const std::string& db) {
             fs::remove(db);
             ASSERT_EQ(0, ::mkfifo(db.c_str(), 0600));
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(home);
        ASSERT_NE(nullptr, Start()) << c.name;
        Notices();
        testdata::Exec(Database(), "update tablefen1 set flag=1 where _id=2");
        ASSERT_NO_FATAL_FAILURE(c.damage(Database())) << c.name;
        const std::string outsideBefore = fs::exists(outside) ? Read(outside) : "";

        ASSERT_NE(nullptr, Start()) << c.name;
        EXPECT_EQ(std::vector<std::string>{kProgressReplaced}, Notices()) << c.name;
        EXPECT_TRUE(fs::exists(fs::symlink_status(Database() + ".bad"))) << c.name;
        EXPECT_FALSE(LinkExists(Database())) << c.name;
        EXPECT_TRUE(Read(resources + "db/chess.db") == Read(Database())) << c.name;
        ASSERT_TRUE(Manager()->GetChallengeInfo(0)) << c.name;
        EXPECT_EQ(30u, Manager()->GetCurrentChallegeView().size()) << c.name;
        // The next start finds a sound database and says nothing.
        ASSERT_NE(nullptr, Start()) << c.name;
        EXPECT_TRUE(Notices().empty()) << c.name;
        if (!outsideBefore.empty()) {
            Manager()->SetCurrentChallenge(0);
            Manager()->RestCurrentChallengeInfo();
            EXPECT_TRUE(outsideBefore == Read(outside)) << c.name;  // never written through the link
            EXPECT_EQ(1, testdata::QueryInt(outside, "select flag from tablefen1 where _id=2"));
        }
    }
}

TEST_F(DataFolderTest, SoundDatabaseKeepsItsProgressWithoutAWord) {
    ASSERT_NE(nullptr, Start());
    EXPECT_TRUE(Notices().empty());  // the first start copies the package quietly
    testdata::Exec(Database(), "update tablefen1 set flag=1 where _id=4");
    ASSERT_NE(nullptr, Start());
    EXPECT_TRUE(Notices().empty());
    EXPECT_FALSE(fs::exists(Database() + ".bad"));
    EXPECT_EQ(1, testdata::QueryInt(Database(), "select flag from tablefen1 where _id=4"));
}

// A write killed in the middle of a transaction leaves a journal. With its database it
// rolls back on the next open; without it (deleted, or set aside) it must not be
// applied to the fresh copy.
TEST_F(DataFolderTest, AJournalNeverReachesAnotherDatabase) {
    ASSERT_NE(nullptr, Start());
    testdata::Exec(Database(), "update tablefen1 set flag=1 where _id=1");
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(Database().c_str(), &db);
        sqlite3_exec(db, "pragma cache_size=1; begin; update tablefen1 set title=hex(randomblob(3000));",
                     nullptr, nullptr, nullptr);
        ::_exit(0);  // no commit, no rollback: a hot journal stays
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(fs::exists(Database() + "-journal"));
    fs::remove(Database());
    ASSERT_NE(nullptr, Start());
    EXPECT_FALSE(fs::exists(Database() + "-journal"));
    EXPECT_TRUE(Read(resources + "db/chess.db") == Read(Database()));
    ASSERT_TRUE(Manager()->GetChallengeInfo(0));
    EXPECT_EQ("题1", Manager()->GetCurrentChallegeView()[0].title);
    EXPECT_FALSE(Manager()->GetCurrentChallegeView()[0].solved);  // no page of the old file came back
    EXPECT_TRUE(Notices().empty());
}

std::string Repeat(const std::string& piece, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// A settings file that would crash, hang or exhaust the game is refused before it is
// parsed: kept as ".bad" when it is a file, and the game starts on fresh defaults.
TEST_F(DataFolderTest, HostileSettingsFileIsRefusedBeforeParsing) {
    ASSERT_NE(nullptr, Start());
    const std::string fresh = Read(Config());
    const std::string valid = fresh.substr(0, fresh.rfind("</xml>"));
    const std::string elsewhere = base + "/elsewhere.xml";
    struct Case {
        const char* name;
        std::function<void(const std::string& config)> make;
        bool keptAside;
    } const cases[] = {
        {"nested 100,000 deep (300 KB)",
         [&](const std::string& config) { Write(config, Repeat("<a>", 100000)); }, true},
        {"nested 80,000 deep within the size",
         [&](const std::string& config) { Write(config, valid + Repeat("<a>", 80000)); }, true},
        {"larger than any settings file",
         [&](const std::string& config) {
             Write(config, valid + "<!--" + std::string(2 << 20, ' ') + "--></xml>\n");
         },
         true},
        {"a pipe", [&](const std::string& config) { ASSERT_EQ(0, ::mkfifo(config.c_str(), 0600)); }, false},
        {"a link to an endless device",
         [&](const std::string& config) { fs::create_symlink("/dev/zero", config); }, false},
        // Someone else's choice of settings (or of a file to overwrite) is never taken up.
        {"a link to a settings file elsewhere",
         [&](const std::string& config) {
             std::string other = fresh;
             other.replace(other.find("ailevel=\"3\""), 11, "ailevel=\"5\"");
             Write(elsewhere, other);
             fs::create_symlink(elsewhere, config);
         },
         false},
    };
    for (const Case& c : cases) {
        fs::remove(Config());
        fs::remove(Config() + ".bad");
        ASSERT_NO_FATAL_FAILURE(c.make(Config())) << c.name;
        const std::string hostile = c.keptAside ? Read(Config()) : "";
        ASSERT_NE(nullptr, Start()) << c.name;
        EXPECT_EQ(AILEVEL_3, Manager()->GetOfflineSetting().aiLevel) << c.name;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Config()))) << c.name;
        EXPECT_EQ(fresh, Read(Config())) << c.name;
        if (c.keptAside) {
            EXPECT_TRUE(hostile == Read(Config() + ".bad")) << c.name;
        }
        ASSERT_TRUE(Manager()->SetChessSpeedNum(1.5f)) << c.name;
    }
    EXPECT_EQ(std::string::npos, Read(elsewhere).find("speednum=\"1.5")) << "the linked file was written";
}

// The click sound comes from the packaged ones by its index; a stored name is taken
// only when it is one of them, so no path from the file is ever opened.
TEST_F(DataFolderTest, ClickSoundIsOneOfThePackagedOnes) {
    ASSERT_NE(nullptr, Start());
    const std::string fresh = Read(Config());
    const std::string pipe = home + "pipe.ogg";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    struct Case {
        std::string file, index;
        const char* sound;  // what the game plays
        int stored;         // the index it keeps
    } const cases[] = {
        {"../../etc/passwd", "99", "sound/click_btn1.ogg", 0},
        {"/dev/zero", "-1", "sound/click_btn1.ogg", 0},
        {pipe, "7", "sound/click_btn1.ogg", 0},
        {"/dev/zero", "2", "sound/click_btn3.ogg", 2},  // the index wins over any name
        {"sound/click_btn4.ogg", "x9", "sound/click_btn1.ogg", 0},
        {"sound/click_btn4.ogg", "", "sound/click_btn1.ogg", 0},
        {"sound/click_btn2.ogg", "12", "sound/click_btn2.ogg", 1},  // a name of ours is taken
        {"", "4", "", 4},                                           // no click sound
    };
    for (const Case& c : cases) {
        std::string config = fresh;
        config.insert(config.rfind("</xml>"), "<VoiceSet click_btn_sound=\"" + c.file +
                                                  "\" click_btn_sound_idx=\"" + c.index + "\"/>");
        Write(Config(), config);
        ASSERT_NE(nullptr, Start()) << c.file;
        EXPECT_EQ(c.sound, Manager()->GetClickSound()) << c.file << " " << c.index;
        EXPECT_EQ(c.stored, Manager()->GetClickSoundIndex()) << c.file << " " << c.index;
    }
    // The settings screen's setters take only our sounds.
    CDataManager* m = Manager();
    m->SetClickSoundIndex(3);
    EXPECT_EQ("sound/click_btn4.ogg", m->GetClickSound());
    for (int bad : {-1, 5, 1000}) m->SetClickSoundIndex(bad);
    m->SetClickSound("../sound/click_btn1.ogg");
    m->SetClickSound(pipe);
    EXPECT_EQ(3, m->GetClickSoundIndex());
    m->SetClickSound("sound/click_btn2.ogg");
    EXPECT_EQ(1, m->GetClickSoundIndex());
    ASSERT_TRUE(m->SaveVoiceSettings());
    EXPECT_NE(std::string::npos,
              Read(Config()).find("click_btn_sound=\"sound/click_btn2.ogg\" click_btn_sound_idx=\"1\""));
}

// A character reference to zero inside a value (found by the fuzzer) must not make the
// game write a file it cannot read back: the value ends there, the rest is kept.
TEST_F(DataFolderTest, ZeroCharacterReferenceEndsItsValueOnly) {
    ASSERT_NE(nullptr, Start());
    std::string config = Read(Config());
    config.replace(config.find("user=\"\""), 7, "user=\"ab&#0;cd\"");
    config.replace(config.find("ailevel=\"3\""), 11, "ailevel=\"7&#;\"");
    Write(Config(), config);
    ASSERT_NE(nullptr, Start());
    EXPECT_EQ(7, Manager()->GetOfflineSetting().aiLevel);
    Manager()->SetChallengeBlack(false);
    ASSERT_TRUE(Manager()->UpdateToFile());
    const std::string saved = Read(Config());
    EXPECT_EQ(std::string::npos, saved.find('\0'));
    EXPECT_NE(std::string::npos, saved.find("user=\"ab\""));
    ASSERT_NE(nullptr, Start());
    EXPECT_FALSE(fs::exists(Config() + ".bad"));
    EXPECT_EQ(7, Manager()->GetOfflineSetting().aiLevel);
    EXPECT_FALSE(Manager()->GetChallengeBlack());
}

// A file that parses but lacks elements or values: the rest is read, the gaps take their
// defaults, the setters work again and the next save writes the whole file.
TEST_F(DataFolderTest, IncompleteSettingsFileIsCompleted) {
    ASSERT_NE(nullptr, Start());
    const std::string fresh = Read(Config());
    struct Case {
        const char* name;
        std::string text;
    } const cases[] = {
        {"an empty root", "<xml/>"},
        {"only the offline group", "<xml><offline flip=\"true\" ailevel=\"7\"/></xml>"},
        {"no challenge entries",
         "<xml><challenge tips=\"6\" black=\"true\"/><offline ailevel=\"7\" flip=\"true\"/></xml>"},
    };
    for (const Case& c : cases) {
        Write(Config(), c.text);
        CDataManager* m = Start();
        ASSERT_NE(nullptr, m) << c.name;
        EXPECT_EQ(c.text, Read(Config())) << c.name;  // nothing written yet
        const bool fromFile = c.text.find("ailevel") != std::string::npos;
        EXPECT_EQ(fromFile ? 7 : AILEVEL_3, m->GetOfflineSetting().aiLevel) << c.name;
        EXPECT_EQ(fromFile, m->GetOfflineSetting().flip) << c.name;
        EXPECT_EQ(60, m->GetComlevel(2)) << c.name;
        // Setters that only touch present attributes and the puzzle progress work again.
        m->SetAILevel(AILEVEL_5);
        m->SetChallengeBlack(false);
        ASSERT_EQ(1, m->SetNextLevel(1, 4, 10)) << c.name;
        const std::string saved = Read(Config());
        for (const char* piece : {"ailevel=\"5\"", "<challenge tips=\"6\" black=\"false\"",
                                  "<class2 value=\"4\" isend=\"false\"/>", "<GameTime>",
                                  "<challengePos pos1=\"1\"", "speednum=\"3.000000\""}) {
            EXPECT_NE(std::string::npos, saved.find(piece)) << c.name << ": " << piece;
        }
        ASSERT_NE(nullptr, Start()) << c.name;  // and it reads back whole
        EXPECT_EQ(AILEVEL_5, Manager()->GetOfflineSetting().aiLevel) << c.name;
        EXPECT_FALSE(Manager()->GetChallengeBlack()) << c.name;
    }
    // An empty root completed in place is the new file itself.
    Write(Config(), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<xml/>");
    ASSERT_NE(nullptr, Start());
    ASSERT_TRUE(Manager()->UpdateToFile());
    EXPECT_EQ(fresh, Read(Config()));
}

// Each kind of save tells the player of its first failure, and of a later one only after
// a save of the same kind has succeeded in between.
TEST_F(DataFolderTest, FailedSavesAreToldOnceUntilOneSucceeds) {
    ASSERT_NE(nullptr, Start());
    CDataManager* m = Manager();
    Notices();
    // Settings: a folder where the file goes makes the rename fail.
    auto breakSettings = [&] {
        fs::rename(Config(), home + "moved.xml");
        fs::create_directories(Config() + "/occupied");
    };
    auto mendSettings = [&] { fs::remove_all(Config()); };
    // Progress: another program holding the database locked makes the write fail.
    sqlite3* holder = nullptr;
    auto breakProgress = [&] {
        ASSERT_EQ(SQLITE_OK, sqlite3_open(Database().c_str(), &holder));
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr));
    };
    auto mendProgress = [&] {
        sqlite3_exec(holder, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    };
    auto saveSettings = [&] { return m->SetChessSpeedNum(2.0f); };
    auto saveProgress = [&] {
        m->SetCurrentChallenge(0, 3, 30);
        return m->SetChallengeSucceed() == 1;
    };
    struct Case {
        const char* what;
        const char* notice;
        std::function<void()> breakIt, mendIt;
        std::function<bool()> save;
    } const cases[] = {
        {"settings", "无法保存设置", breakSettings, mendSettings, saveSettings},
        {"progress", "无法保存挑战进度", breakProgress, mendProgress, saveProgress},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(c.breakIt()) << c.what;
        EXPECT_FALSE(c.save()) << c.what;
        EXPECT_FALSE(c.save()) << c.what;
        EXPECT_EQ(std::vector<std::string>{c.notice}, Notices()) << c.what;  // once for both
        c.mendIt();
        EXPECT_TRUE(c.save()) << c.what;
        EXPECT_TRUE(Notices().empty()) << c.what;
        ASSERT_NO_FATAL_FAILURE(c.breakIt()) << c.what;
        EXPECT_FALSE(c.save()) << c.what;
        EXPECT_EQ(std::vector<std::string>{c.notice}, Notices()) << c.what;  // again after the success
        c.mendIt();
    }
    // The kinds are apart: a failing record save neither tells nor hides the others'.
    m->NoteSave(CDataManager::StoredData::kGameRecord, false);
    m->NoteSave(CDataManager::StoredData::kSettings, true);
    m->NoteSave(CDataManager::StoredData::kGameRecord, false);
    EXPECT_EQ(std::vector<std::string>{"无法保存当前对局"}, Notices());
}

// A reset that fails part-way (here a row the database refuses to change) changes no
// row at all, the list keeps showing what the database holds, and the player is told.
TEST_F(DataFolderTest, ResetIsAllOrNothing) {
    ASSERT_NE(nullptr, Start());
    CDataManager* m = Manager();
    testdata::Exec(Database(), "update tablefen1 set flag=1 where _id in (2, 5, 9)");
    testdata::Exec(Database(),
                   "create trigger refuse before update on tablefen1 when old._id=9 "
                   "begin select raise(abort, 'refused'); end");
    m->SetCurrentChallenge(0);
    ASSERT_TRUE(m->GetChallengeInfo(0));
    Notices();
    m->RestCurrentChallengeInfo();
    EXPECT_EQ(3, testdata::QueryInt(Database(), "select count(*) from tablefen1 where flag=1"));
    const auto& rows = m->GetCurrentChallegeView();
    EXPECT_TRUE(rows[1].solved && rows[4].solved && rows[8].solved);
    EXPECT_EQ(std::vector<std::string>{"无法保存挑战进度"}, Notices());
    testdata::Exec(Database(), "drop trigger refuse");
    m->RestCurrentChallengeInfo();
    EXPECT_EQ(0, testdata::QueryInt(Database(), "select count(*) from tablefen1 where flag=1"));
    EXPECT_FALSE(rows[1].solved || rows[4].solved || rows[8].solved);
    EXPECT_TRUE(Notices().empty());
}

// Temporary files of writes the game was stopped in go at the next start, found by the
// game's own temporary name; nothing else does: not the player's backups and renamed
// copies of the game's files, not a link or a folder with a temporary's name.
TEST_F(DataFolderTest, OnlyTheGamesOwnTemporaryFilesGoAtStart) {
    ASSERT_NE(nullptr, Start());
    const char* const stale[] = {".zeroduz-tmp-Ab12Cd.partial", ".zeroduz-tmp-XYZ123.partial",
                                 ".zeroduz-tmp-aaaaaa.partial"};
    const char* const kept[] = {"ZERoduzConfig.xml.backup",    "chess.db.backup",
                                "UserDefault.xml.old001",      "TempZERoduz.pgn.saved1",
                                "ZERoduzConfig.xml.Ab12Cd",    "chess.db.XYZ123",
                                "ZERoduzConfig.xml.bad",       ".zeroduz-tmp-Ab12Cd.partial.mine",
                                ".zeroduz-tmp-Ab1-Cd.partial", "my game.pgn.ABCDEF"};
    for (const char* name : stale) Write(home + name, "half");
    for (const char* name : kept) Write(home + name, "mine");
    ASSERT_EQ(0,
              ::symlink((home + "chess.db.backup").c_str(), (home + ".zeroduz-tmp-link00.partial").c_str()));
    fs::create_directories(home + ".zeroduz-tmp-fold00.partial");
    ASSERT_NE(nullptr, Start());
    for (const char* name : stale) EXPECT_FALSE(fs::exists(home + name)) << name;
    for (const char* name : kept) EXPECT_EQ("mine", Read(home + name)) << name;
    EXPECT_TRUE(fs::is_symlink(home + ".zeroduz-tmp-link00.partial"));
    EXPECT_TRUE(fs::is_directory(home + ".zeroduz-tmp-fold00.partial"));
}

// A first start on a disk too full for the puzzle database (here a file-size limit that
// the settings fit under, the database not) tells the player, and the next start that
// can write installs it.
TEST_F(DataFolderTest, DatabaseThatCannotBeInstalledIsToldAndInstalledLater) {
    rlimit before{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &before));
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    Start();
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &before));
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(fs::exists(Database()));
    EXPECT_TRUE(fs::exists(Config()));
    EXPECT_EQ(std::vector<std::string>{"题库无法安装，请检查存储空间；下次启动时再试"}, Notices());

    ASSERT_NE(nullptr, Start());
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(30, testdata::QueryInt(Database(), "select count(*) from tablefen1"));
    std::vector<TagChallengeView> rows;
    EXPECT_TRUE(Manager()->GetChallengeInfo(0, rows));
    EXPECT_EQ(30u, rows.size());
}

}  // namespace
