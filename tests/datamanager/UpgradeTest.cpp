// A player who already has a puzzle database gets the newer packaged one at the next
// start without losing progress: solved marks follow the positions (by FEN) wherever
// they moved, the recorded levels stay within the new collections, and an upgrade that
// cannot be built leaves the player's file untouched.
#include <functional>
#include <string>
#include <vector>

#include "Data/ChallengeDb.h"
#include "DataFixture.h"

namespace {

using testdata::DataManagerTest;
namespace fs = testdata::fs;
using Tables = std::vector<std::vector<std::string>>;  // FEN texts of tablefen1..3

std::string FenOf(int n) {
    return "fen " + std::to_string(n) + " w";
}

// A puzzle database in the shipped layout with the given version and levels.
void MakeDb(const std::string& path, int version, const Tables& tables) {
    std::string sql = "pragma user_version=" + std::to_string(version) + "; begin;";
    for (size_t t = 0; t < tables.size(); ++t) {
        const std::string table = "tablefen" + std::to_string(t + 1);
        sql += "create table " + table +
               "(_id integer primary key, fen text not null, title text not null, level text not null,"
               " flag integer not null default 0);";
        for (size_t i = 0; i < tables[t].size(); ++i) {
            sql += "insert into " + table + " values(" + std::to_string(i + 1) + ",'" + tables[t][i] +
                   "','新题" + std::to_string(i + 1) + "','初级',0);";
        }
    }
    testdata::Exec(path, sql + "commit;");
}

std::vector<int> SolvedIds(const std::string& db, int table) {
    std::vector<int> ids;
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(
        handle, ("select _id from tablefen" + std::to_string(table) + " where flag=1 order by _id").c_str(),
        -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) ids.push_back(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return ids;
}

class UpgradeTest : public DataManagerTest {
protected:
    std::string Package() const { return resources + "db/chess.db"; }

    // A player of the old database (no version, as files from before it had): puzzles
    // 1-4, 5-6 and 7, of which 2, 4, 5 and 7 are solved; the next level of the first
    // collection recorded as 4.
    void PlayOldDatabase() {
        fs::remove(Package());
        MakeDb(Package(), 0, {{FenOf(1), FenOf(2), FenOf(3), FenOf(4)}, {FenOf(5), FenOf(6)}, {FenOf(7)}});
        ASSERT_NE(nullptr, Start());
        testdata::Exec(
            Database(),
            "update tablefen1 set flag=1 where _id in (2,4); update tablefen2 set flag=1 where _id=1;"
            "update tablefen3 set flag=1 where _id=1");
        Manager()->SetNextLevel(0, 4, 4);
        Manager()->SetNextLevel(1, 2, 2);
    }
    int RecordedLevel(int collection) {
        const std::string config = Read(Config());
        const std::string key = "<class" + std::to_string(collection + 1) + " value=\"";
        const size_t at = config.find(key);
        return at == std::string::npos ? -1 : std::stoi(config.substr(at + key.size()));
    }
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        std::string text;
        while (Manager() && Manager()->TakeNotice(text)) out.push_back(text);
        return out;
    }
};

// The new collections reorder, move between collections, drop and add puzzles.
TEST_F(UpgradeTest, SolvedMarksFollowTheirPositionsIntoTheNewCollections) {
    PlayOldDatabase();
    fs::remove(Package());
    MakeDb(Package(), 1,
           {{FenOf(4), FenOf(9), FenOf(1)}, {FenOf(7), FenOf(6), FenOf(10)}, {FenOf(11), FenOf(5)}});

    ASSERT_NE(nullptr, Start());
    EXPECT_EQ(1, testdata::QueryInt(Database(), "pragma user_version"));
    EXPECT_EQ(3, testdata::QueryInt(Database(), "select count(*) from tablefen1"));
    EXPECT_EQ(1, testdata::QueryInt(Database(), "select count(*) from tablefen1 where fen='fen 9 w'"));
    EXPECT_EQ(std::vector<int>{1}, SolvedIds(Database(), 1));  // 4 solved, 1 and the new 9 not, 2 gone
    EXPECT_EQ(std::vector<int>{1}, SolvedIds(Database(), 2));  // 7 came from the third collection
    EXPECT_EQ(std::vector<int>{2}, SolvedIds(Database(), 3));  // 5 from the second
    ASSERT_TRUE(Manager()->GetChallengeInfo(0));
    ASSERT_EQ(3u, Manager()->GetCurrentChallegeView().size());
    EXPECT_TRUE(Manager()->GetCurrentChallegeView()[0].solved);
    EXPECT_EQ(3, RecordedLevel(0));  // 4 is past the new end
    EXPECT_EQ(2, RecordedLevel(1));
    EXPECT_EQ(1, RecordedLevel(2));
    EXPECT_EQ(std::vector<std::string>{"题库已更新，过关记录已保留"}, Notices());

    // Done once: the next start finds the same version and keeps what the player does.
    testdata::Exec(Database(), "update tablefen1 set flag=1 where _id=2");
    const std::string upgraded = Read(Database());
    ASSERT_NE(nullptr, Start());
    EXPECT_EQ(upgraded, Read(Database()));
    EXPECT_TRUE(Notices().empty());
}

TEST_F(UpgradeTest, NoUpgradeUnlessThePackageIsNewer) {
    for (int playerVersion : {2, 3}) {
        SCOPED_TRACE(playerVersion);
        fs::remove_all(home);
        fs::remove(Package());
        MakeDb(Package(), playerVersion, {{FenOf(1)}, {FenOf(2)}, {FenOf(3)}});
        ASSERT_NE(nullptr, Start());
        testdata::Exec(Database(), "update tablefen1 set flag=1 where _id=1");
        const std::string player = Read(Database());
        fs::remove(Package());
        MakeDb(Package(), 2, {{FenOf(4)}, {FenOf(2)}, {FenOf(3)}});
        ASSERT_NE(nullptr, Start());
        EXPECT_EQ(player, Read(Database()));
        EXPECT_TRUE(Notices().empty());
    }
}

// A newer package that is no sound puzzle database (a table missing, not SQLite at all)
// cannot be built into a copy: the player keeps the old file, marks and all.
TEST_F(UpgradeTest, FailedUpgradeKeepsThePlayersFile) {
    PlayOldDatabase();
    const std::string player = Read(Database());
    const struct {
        const char* name;
        std::function<void()> make;
    } packages[] = {
        {"a table missing",
         [&] {
             MakeDb(Package(), 5, {{FenOf(4)}, {FenOf(5)}});
         }},
        {"damaged after its header",
         [&] {
             MakeDb(Package(), 5, {{FenOf(4)}, {FenOf(5)}, {FenOf(7)}});
             std::string bytes = Read(Package());
             bytes.replace(100, bytes.size() - 100, bytes.size() - 100, '\x5a');
             Write(Package(), bytes);
         }},
    };
    for (const auto& package : packages) {
        SCOPED_TRACE(package.name);
        fs::remove(Package());
        package.make();
        ASSERT_EQ(5, challenge::DatabaseVersion(Read(Package())));
        ASSERT_NE(nullptr, Start());
        EXPECT_EQ(player, Read(Database()));
        EXPECT_EQ((std::vector<int>{2, 4}), SolvedIds(Database(), 1));
        EXPECT_EQ(4, RecordedLevel(0));
        EXPECT_TRUE(Notices().empty());
        for (const auto& entry : fs::directory_iterator(home)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "chess.db" || name == "ZERoduzConfig.xml") << "left behind: " << name;
        }
    }
    EXPECT_EQ(-1, challenge::DatabaseVersion(std::string(200, 'x')));
    EXPECT_EQ(-1, challenge::DatabaseVersion(std::string("SQLite format 3")));
}

// Whatever left a level pointer of the settings past its collection (a kill between the
// database upgrade and the save of the settings, a hand-edited file), the next start
// brings it back inside: the level to come back to into 1..n, the list row into 0..n-1.
TEST_F(UpgradeTest, EveryStartKeepsTheLevelPointersWithinTheDatabase) {
    ASSERT_NE(nullptr, Start());  // 30, 5 and 0 levels
    Manager()->SetNextLevel(0, 500, 1000);
    Manager()->SetNextLevel(1, -3, 1000);
    Manager()->SetNextLevel(2, 7, 1000);
    Manager()->SetChallgePos(0, 4000, 400);
    Manager()->SetChallgePos(1, 120, 3);
    Manager()->SetChallgePos(2, 80, 2);
    ASSERT_EQ(500, RecordedLevel(0));
    ASSERT_NE(nullptr, Start());
    EXPECT_EQ(30, RecordedLevel(0));
    EXPECT_EQ(1, RecordedLevel(1));
    EXPECT_EQ(7, RecordedLevel(2));  // an empty collection has nothing to point at: left alone
    const datamanager::ChallengePosVO pos = Manager()->GetChallgePosVO();
    EXPECT_EQ(29, pos.selectId1);
    EXPECT_EQ(1, pos.pos1);
    EXPECT_EQ(3, pos.selectId2);  // a row of the collection: kept, with its scroll offset
    EXPECT_EQ(120, pos.pos2);
    EXPECT_EQ(2, pos.selectId3);
    // The file holds the mended values, and a start finds nothing more to mend.
    const std::string mended = Read(Config());
    ASSERT_NE(nullptr, Start());
    EXPECT_EQ(mended, Read(Config()));
    EXPECT_EQ(29, Manager()->GetChallgePosVO().selectId1);
}

}  // namespace
