// Challenge catalogue and progress on a small fixture database: loading a collection,
// solving a level, solving the last level, reset, change of collection, list positions,
// and a missing database.
#include "../datamanager/DataFixture.h"
#include "Data/ChallengeDb.h"

namespace {

using namespace datamanager;

class CatalogueTest : public testdata::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        m = Start();
        ASSERT_NE(nullptr, m);
    }
    int Flag(int table, int id) {
        return testdata::QueryInt(Database(), "select flag from tablefen" + std::to_string(table) +
                                                  " where _id=" + std::to_string(id));
    }
    std::string ClassEntry(int n) {
        const std::string text = Read(Config());
        const size_t at = text.find("<class" + std::to_string(n));
        return text.substr(at, text.find("/>", at) + 2 - at);
    }
    CDataManager* m = nullptr;
};

TEST_F(CatalogueTest, LoadsACollectionInTableOrder) {
    std::vector<TagChallengeView> rows{{9, "stale", true}};
    ASSERT_TRUE(m->GetChallengeInfo(0, rows));
    ASSERT_EQ(30u, rows.size());
    EXPECT_EQ(1, rows[0].id);
    EXPECT_EQ("题1", rows[0].title);
    EXPECT_EQ(30, rows[29].id);
    EXPECT_FALSE(rows[5].solved);
    EXPECT_EQ("fen 1-7 w", m->GetChessManualFEN(0, 7));
    EXPECT_EQ("fen 2-5 w", m->GetChessManualFEN(1, 5));
    EXPECT_EQ("", m->GetChessManualFEN(0, 31));  // no such row
    EXPECT_EQ("", m->GetChessManualFEN(5, 1));   // no such collection
    ASSERT_TRUE(m->GetChallengeInfo(2, rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(m->GetChallengeInfo(3, rows));
    // Only a flag of exactly 1 counts as solved.
    testdata::Exec(Database(),
                   "update tablefen1 set flag=2 where _id=1; update tablefen1 set flag=1 where _id=2");
    ASSERT_TRUE(m->GetChallengeInfo(0, rows));
    EXPECT_FALSE(rows[0].solved);
    EXPECT_TRUE(rows[1].solved);

    // A title of a million characters comes out cut, ending in "…".
    testdata::Exec(Database(),
                   "update tablefen1 set title=replace(hex(zeroblob(1000000)), '00', '题') where _id=3");
    ASSERT_TRUE(m->GetChallengeInfo(0, rows));
    std::string cut;
    for (size_t i = 0; i < challenge::kMaxTitleChars; ++i) cut += "题";
    EXPECT_EQ(cut + "…", rows[2].title);
}

// A database from before the mate lengths gives none (no move budget); one with the
// column gives each level's.
TEST_F(CatalogueTest, MateLengthsComeWithTheLevelsWhenTheTableHasThem) {
    std::vector<TagChallengeView> rows;
    ASSERT_TRUE(m->GetChallengeInfo(0, rows));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(0, rows[0].mateLength);
    testdata::Exec(Database(), "alter table tablefen1 add column mate integer not null default 0;"
                               " update tablefen1 set mate=3 where _id=2");
    ASSERT_TRUE(m->GetChallengeInfo(0, rows));
    EXPECT_EQ(0, rows[0].mateLength);
    EXPECT_EQ(3, rows[1].mateLength);
    EXPECT_EQ("题2", rows[1].title);
    EXPECT_TRUE(m->GetChallengeInfo(1, rows));
}

TEST_F(CatalogueTest, SolvingLevelSevenOfThirty) {
    ASSERT_TRUE(m->GetChallengeInfo(0));
    const int count = static_cast<int>(m->GetCurrentChallegeView().size());
    ASSERT_EQ(1, m->SetCurrentChallenge(0, 7, count));
    EXPECT_EQ("<class1 value=\"7\" isend=\"false\"/>", ClassEntry(1));
    ASSERT_EQ(1, m->SetChallengeSucceed());
    EXPECT_EQ(1, Flag(1, 7));
    EXPECT_EQ(0, Flag(1, 6));
    EXPECT_EQ(0, Flag(1, 8));
    EXPECT_TRUE(m->GetCurrentChallegeView()[6].solved);
    EXPECT_FALSE(m->GetCurrentChallegeView()[7].solved);
    EXPECT_EQ("<class1 value=\"8\" isend=\"false\"/>", ClassEntry(1));
    int collection = -1, level = -1;
    m->GetCurrentChallenge(collection, level);
    EXPECT_EQ(0, collection);
    EXPECT_EQ(7, level);
}

TEST_F(CatalogueTest, SolvingTheLastLevelFinishesTheCollection) {
    m->SetCurrentChallenge(1);
    ASSERT_TRUE(m->GetChallengeInfo(1));
    ASSERT_EQ(5u, m->GetCurrentChallegeView().size());
    ASSERT_EQ(1, m->SetCurrentChallenge(1, 5, 5));
    ASSERT_EQ(1, m->SetChallengeSucceed());
    EXPECT_EQ(1, Flag(2, 5));
    EXPECT_EQ("<class2 value=\"5\" isend=\"true\"/>", ClassEntry(2));
    EXPECT_EQ("<class1 value=\"1\" isend=\"false\"/>", ClassEntry(1));
    // Opening past the last level marks the collection finished and keeps the value.
    ASSERT_EQ(1, m->SetNextLevel(0, 31, 30));
    EXPECT_EQ("<class1 value=\"1\" isend=\"true\"/>", ClassEntry(1));
    EXPECT_EQ(0, m->SetNextLevel(3, 1, 30));
}

TEST_F(CatalogueTest, ResetClearsTheCachedSolvedRowsOnly) {
    ASSERT_TRUE(m->GetChallengeInfo(0));
    for (int level : {2, 7}) {
        m->SetCurrentChallenge(0, level, 30);
        ASSERT_EQ(1, m->SetChallengeSucceed());
    }
    // Solved in the database behind the cache's back: the reset does not see it.
    testdata::Exec(Database(), "update tablefen1 set flag=1 where _id=20");
    m->RestCurrentChallengeInfo();
    EXPECT_EQ(0, Flag(1, 2));
    EXPECT_EQ(0, Flag(1, 7));
    EXPECT_EQ(1, Flag(1, 20));
    for (const TagChallengeView& row : m->GetCurrentChallegeView()) EXPECT_FALSE(row.solved) << row.id;
    int collection, level;
    m->GetCurrentChallenge(collection, level);
    EXPECT_EQ(1, level);
    // The record goes back to level 1 in memory and reaches the file with the next save.
    EXPECT_EQ("<class1 value=\"8\" isend=\"false\"/>", ClassEntry(1));
    ASSERT_TRUE(m->UpdateToFile());
    EXPECT_EQ("<class1 value=\"1\" isend=\"false\"/>", ClassEntry(1));
}

TEST_F(CatalogueTest, ChangeOfCollectionEmptiesTheCache) {
    ASSERT_TRUE(m->GetChallengeInfo(0));
    ASSERT_EQ(30u, m->GetCurrentChallegeView().size());
    m->SetCurrentChallenge(0);
    EXPECT_EQ(30u, m->GetCurrentChallegeView().size());  // same collection: cache kept
    m->SetCurrentChallenge(1);
    EXPECT_TRUE(m->GetCurrentChallegeView().empty());
    // Asking for another collection than the current fills an empty cache ...
    ASSERT_TRUE(m->GetChallengeInfo(0));
    EXPECT_EQ(30u, m->GetCurrentChallegeView().size());
    // ... but keeps a filled one, while the current collection always reloads.
    ASSERT_TRUE(m->GetChallengeInfo(2));
    EXPECT_EQ(30u, m->GetCurrentChallegeView().size());
    ASSERT_TRUE(m->GetChallengeInfo(1));
    EXPECT_EQ(5u, m->GetCurrentChallegeView().size());
}

TEST_F(CatalogueTest, ListPositionsDefaultToOneAndAreSaved) {
    const ChallengePosVO fresh = m->GetChallgePosVO();
    for (int pos : {fresh.pos1, fresh.pos2, fresh.pos3}) EXPECT_EQ(1, pos);  // 1: nothing stored
    ASSERT_EQ(1, m->SetChallgePos(2, -480, 12));
    ASSERT_NE(nullptr, Start());
    const ChallengePosVO saved = Manager()->GetChallgePosVO();
    EXPECT_EQ(1, saved.pos1);
    EXPECT_EQ(-480, saved.pos3);
    EXPECT_EQ(12, saved.selectId3);
}

TEST_F(CatalogueTest, ACollectionShowsAtMostFiveThousandLevels) {
    std::string sql = "begin;";
    for (int id = 1; id <= 5001; ++id)
        sql += "insert into tablefen3 values(" + std::to_string(id) + ",'f','t','l',0);";
    testdata::Exec(Database(), sql + "commit;");
    std::vector<TagChallengeView> rows;
    ASSERT_TRUE(m->GetChallengeInfo(2, rows));
    EXPECT_EQ(5000u, rows.size());
}

TEST_F(CatalogueTest, MissingDatabase) {
    ASSERT_TRUE(m->GetChallengeInfo(0));
    testdata::fs::remove(Database());
    std::vector<TagChallengeView> rows{{1, "x", false}};
    EXPECT_FALSE(m->GetChallengeInfo(0, rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ("", m->GetChessManualFEN(0, 1));
    m->SetCurrentChallenge(0, 3, 30);
    EXPECT_EQ(0, m->SetChallengeSucceed());
    EXPECT_TRUE(m->GetCurrentChallegeView()[2].solved);  // only the cached mark
    EXPECT_FALSE(testdata::fs::exists(Database()));      // nothing creates an empty database
}

TEST_F(CatalogueTest, ImportFillsTheThirdTableUpToTheFirstIncompleteElement) {
    Write(resources + "LEVEL3.XML",
          "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<xml>"
          "<chess ID=\"1\" fen=\"4k4/9/9/9/9/9/9/9/4R4/4K4 w\" title=\"单车杀\" level=\"初级\" flag=\"0\"/>"
          "<chess ID=\"2\" fen=\"f2 w\" title=\"it's\" level=\"中级\" flag=\"1\"/>"
          "<chess ID=\"3\" fen=\"f3 w\" title=\"no flag\" level=\"高级\"/>"
          "<chess ID=\"4\" fen=\"f4 w\" title=\"after\" level=\"高级\" flag=\"0\"/></xml>");
    EXPECT_FALSE(m->Test());
    std::vector<TagChallengeView> rows;
    ASSERT_TRUE(m->GetChallengeInfo(2, rows));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("单车杀", rows[0].title);
    EXPECT_EQ("it's", rows[1].title);  // values are bound, never spliced into the statement
    EXPECT_TRUE(rows[1].solved);
    EXPECT_EQ("f2 w", m->GetChessManualFEN(2, 2));
    EXPECT_EQ(5, testdata::QueryInt(Database(), "select count(*) from tablefen1 where _id<=5"));
    // A second run stops at once: level 1 is already there.
    EXPECT_FALSE(m->Test());
    testdata::fs::remove(resources + "LEVEL3.XML");
    EXPECT_FALSE(m->Test());
}

TEST_F(CatalogueTest, TableNamesComeFromTheFixedList) {
    EXPECT_STREQ("tablefen1", challenge::LevelTable(0));
    EXPECT_STREQ("tablefen3", challenge::LevelTable(2));
    EXPECT_EQ(nullptr, challenge::LevelTable(3));
    EXPECT_EQ(nullptr, challenge::LevelTable(-1));
    EXPECT_STREQ("象棋路边摊", challenge::CollectionTitle(2));
}

}  // namespace
