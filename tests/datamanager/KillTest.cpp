// The game killed (SIGKILL) at random moments while it resets a level list and saves its
// settings and its game record, over and over: after every kill each file holds its old
// or its new state, never a mix, and the next start finds nothing to repair. The same
// for a start that upgrades the puzzle database.
// ZERODUZ_KILL_RUNS sets the number of kills (default 30); the tally is printed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "DataFixture.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"

namespace {

using namespace datamanager;
using testdata::DataManagerTest;
namespace fs = testdata::fs;

constexpr int kLevels = 30;  // rows of the first collection in the fixture database

class KillTest : public DataManagerTest {
protected:
    // The two game records the loop saves in turn: one move, and two.
    static std::string RecordText(int moves) {
        pgn::PGNFile record;
        record.SyncMakeMove(pgn::FENUtils::CoordToMove("h2e2", 4, false));
        if (moves > 1) record.SyncMakeMove(pgn::FENUtils::CoordToMove("h9g7", 4, false));
        return record.ToText();
    }

    // What the killed process does, until it is killed: mark every level solved (one
    // statement), reset the list through the game, save the settings and the record.
    [[noreturn]] void Work(int ready) {
        alarm(20);  // never outlive a parent that went away
        CDataManager* m = Start();
        if (!m) _exit(2);
        pgn::PGNFile one, two;
        one.ReadText(m_records[0].data(), m_records[0].size());
        two.ReadText(m_records[1].data(), m_records[1].size());
        const char byte = 1;
        if (write(ready, &byte, 1) != 1) _exit(3);
        for (int round = 0;; ++round) {
            sqlite3* db = nullptr;
            sqlite3_open(Database().c_str(), &db);
            sqlite3_exec(db, "update tablefen1 set flag=1", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            m->SetCurrentChallenge(0);
            m->GetChallengeInfo(0);
            m->RestCurrentChallengeInfo();
            m->SetChessSpeedNum(round % 2 ? 2.5f : 1.5f);
            (round % 2 ? two : one).Write(m->GetTempOfflineChessManualPath().c_str());
        }
    }

    std::string m_records[2];
};

TEST_F(KillTest, EveryKillLeavesTheOldOrTheNewState) {
    const char* env = std::getenv("ZERODUZ_KILL_RUNS");
    const int runs = env ? std::max(1, std::atoi(env)) : 30;
    m_records[0] = RecordText(1);
    m_records[1] = RecordText(2);
    ASSERT_NE(m_records[0], m_records[1]);

    // The settings file's three possible states: as first written, and after each save.
    ASSERT_NE(nullptr, Start());
    const std::string initial = Read(Config());
    ASSERT_TRUE(Manager()->SetChessSpeedNum(1.5f));
    const std::string speed15 = Read(Config());
    ASSERT_TRUE(Manager()->SetChessSpeedNum(2.5f));
    const std::string speed25 = Read(Config());
    CDataManager::Release();

    std::mt19937 random(12345);
    std::map<std::string, int> tally;
    int mixed = 0;
    for (int run = 0; run < runs; ++run) {
        fs::remove_all(home);
        ASSERT_NE(nullptr, Start());
        CDataManager::Release();
        int pipeEnds[2];
        ASSERT_EQ(0, pipe(pipeEnds));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            Work(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char byte = 0;
        ASSERT_EQ(1, read(pipeEnds[0], &byte, 1)) << "the worker did not start";
        close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status)) << "the worker ended by itself: " << status;

        // Opening the database rolls an interrupted transaction back, as the game's would.
        const int solved = testdata::QueryInt(Database(), "select count(*) from tablefen1 where flag=1");
        sqlite3* db = nullptr;
        sqlite3_open(Database().c_str(), &db);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "pragma quick_check", -1, &check, nullptr);
        const bool sound = sqlite3_step(check) == SQLITE_ROW &&
                           std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        sqlite3_close(db);
        const std::string config = Read(Config());
        const int configState = config == initial ? 0 : config == speed15 ? 1 : config == speed25 ? 2 : -1;
        std::string record;
        const bool hasRecord = Tool::ReadFile(home + "TempZERoduz.pgn", record);
        const int recordState = !hasRecord ? 0 : record == m_records[0] ? 1 : record == m_records[1] ? 2 : -1;

        const bool whole =
            sound && (solved == 0 || solved == kLevels) && configState >= 0 && recordState >= 0;
        if (!whole) ++mixed;
        EXPECT_TRUE(sound) << "run " << run;
        EXPECT_TRUE(solved == 0 || solved == kLevels) << "run " << run << ": " << solved << " marks";
        EXPECT_GE(configState, 0) << "run " << run;
        EXPECT_GE(recordState, 0) << "run " << run;
        ++tally[std::string(solved == 0         ? "list reset"
                            : solved == kLevels ? "list marked"
                                                : "list MIXED") +
                (configState == 0  ? ", settings as created"
                 : configState > 0 ? ", settings saved"
                                   : ", settings MIXED") +
                (recordState == 0  ? ", no record yet"
                 : recordState > 0 ? ", record saved"
                                   : ", record MIXED")];

        // The next start repairs nothing and leaves no temporary file behind.
        ASSERT_NE(nullptr, Start()) << "run " << run;
        std::string notice;
        EXPECT_FALSE(Manager()->TakeNotice(notice)) << "run " << run << ": " << notice;
        // SQLite may leave a journal it has already emptied (not hot: nothing to roll back);
        // its next write removes it.
        const std::set<std::string> ours = {"ZERoduzConfig.xml", "chess.db", "TempZERoduz.pgn",
                                            "chess.db-journal"};
        for (const auto& entry : fs::directory_iterator(home)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(ours.count(name)) << "run " << run << " left " << name;
        }
        CDataManager::Release();
    }
    std::printf("%d kills, %d with a file in a mixed state\n", runs, mixed);
    for (const auto& [state, count] : tally) std::printf("  %4d  %s\n", count, state.c_str());
}

// The game killed at random moments of the start that upgrades the puzzle database (an
// old copy of 30 levels, 10 solved, the next level recorded as 25; a package of 12 newer
// levels): after every kill the copy is the old one or the new one, whole, with every
// mark; and the start after it ends upgraded, every mark kept, every level pointer of the
// settings inside the new collection, nothing left over. ZERODUZ_KILL_RUNS as above.
TEST_F(KillTest, KilledUpgradeIsDoneOrUndone) {
    const char* env = std::getenv("ZERODUZ_KILL_RUNS");
    const int runs = env ? std::max(1, std::atoi(env)) : 30;
    constexpr int kOldLevels = 30, kNewLevels = 12, kSolved = 10;
    const std::string package = resources + "db/chess.db";
    const std::string oldPackage = base + "/old.db", newPackage = base + "/new.db";
    testdata::MakePuzzleDb(oldPackage, kOldLevels, 5, 0);
    testdata::MakePuzzleDb(newPackage, kNewLevels, 5, 0);  // its levels 1..12 are the old 1..12
    testdata::Exec(newPackage, "pragma user_version=1");

    // One old player, as the kills will find them.
    auto playOld = [&] {
        fs::remove_all(home);
        fs::copy_file(oldPackage, package, fs::copy_options::overwrite_existing);
        ASSERT_NE(nullptr, Start());
        testdata::Exec(Database(), "update tablefen1 set flag=1 where _id<=" + std::to_string(kSolved));
        Manager()->SetNextLevel(0, 25, kOldLevels);
        Manager()->SetChallgePos(0, 1500, 24);
        CDataManager::Release();
        fs::copy_file(newPackage, package, fs::copy_options::overwrite_existing);
    };
    // How long an upgrading start takes: the kills fall inside it.
    ASSERT_NO_FATAL_FAILURE(playOld());
    const auto began = std::chrono::steady_clock::now();
    ASSERT_NE(nullptr, Start());
    const long startUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began)
            .count();
    CDataManager::Release();

    std::mt19937 random(54321);
    // A start that ends before its kill counts for nothing: the kills come sooner after it.
    long longestDelayUs = startUs;
    int kills = 0, finished = 0, mixed = 0, lost = 0, oldCopies = 0, newCopies = 0;
    for (int run = 0; kills < runs && run < runs * 4; ++run) {
        ASSERT_NO_FATAL_FAILURE(playOld());
        int pipeEnds[2];
        ASSERT_EQ(0, pipe(pipeEnds));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            close(pipeEnds[0]);
            const char byte = 1;
            if (write(pipeEnds[1], &byte, 1) != 1) _exit(3);
            Start();
            _exit(0);
        }
        close(pipeEnds[1]);
        char byte = 0;
        ASSERT_EQ(1, read(pipeEnds[0], &byte, 1));
        close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (longestDelayUs + 1)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        const bool killed = WIFSIGNALED(status);
        kills += killed;
        finished += !killed;
        if (!killed) longestDelayUs = longestDelayUs * 9 / 10;

        const int version = testdata::QueryInt(Database(), "pragma user_version");
        const int levels = testdata::QueryInt(Database(), "select count(*) from tablefen1");
        const int solved = testdata::QueryInt(Database(), "select count(*) from tablefen1 where flag=1");
        const bool oldCopy = version == 0 && levels == kOldLevels,
                   newCopy = version == 1 && levels == kNewLevels;
        oldCopies += killed && oldCopy;
        newCopies += killed && newCopy;
        const bool whole = (oldCopy || newCopy) && solved == kSolved;
        if (!whole) ++mixed;
        EXPECT_TRUE(whole) << "run " << run << ": version " << version << ", " << levels << " levels, "
                           << solved << " solved";

        ASSERT_NE(nullptr, Start()) << "run " << run;
        const ChallengePosVO pos = Manager()->GetChallgePosVO();
        std::string config;
        Tool::ReadFile(Config(), config);
        const bool pointerInside = config.find("<class1 value=\"12\"") != std::string::npos;
        const bool sound =
            testdata::QueryInt(Database(), "pragma user_version") == 1 &&
            testdata::QueryInt(Database(), "select count(*) from tablefen1 where flag=1") == kSolved &&
            pointerInside && pos.selectId1 >= 0 && pos.selectId1 < kNewLevels;
        bool leftOver = false;
        for (const auto& entry : fs::directory_iterator(home)) {
            const std::string name = entry.path().filename().string();
            leftOver =
                leftOver || (name != "ZERoduzConfig.xml" && name != "chess.db" && name != "chess.db-journal");
        }
        if (!sound || leftOver) ++lost;
        EXPECT_TRUE(sound) << "run " << run << ": selectId1 " << pos.selectId1;
        EXPECT_FALSE(leftOver) << "run " << run;
        CDataManager::Release();
    }
    EXPECT_EQ(runs, kills);
    std::printf(
        "%d kills during an upgrading start (%d left the old copy, %d the new; %d starts ended before"
        " their kill): %d with a mixed copy, %d with a lost or stray state after the next start"
        " (an upgrading start takes %ld us)\n",
        kills, oldCopies, newCopies, finished, mixed, lost, startUs);
}

}  // namespace
