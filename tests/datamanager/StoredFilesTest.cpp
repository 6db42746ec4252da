// Files the game has already written, on players' machines: a settings file and a
// puzzle database after a session of changes, and a settings file edited by hand (old
// spellings, missing values, an element the game does not know) together with what the
// game made of it at its start and after a round of changes. Each must read back to the
// same values and be written back byte for byte as the game wrote it then.
#include <cstdio>

#include "DataFixture.h"

namespace {

using namespace datamanager;
using testdata::DataManagerTest;

class StoredFilesTest : public DataManagerTest {
protected:
    std::string Stored(const char* name) const {
        return Read(std::string(ZERODUZ_TEST_DATA_DIR) + "/stored/" + name);
    }
};

// Every setting the data manager hands out, on one line.
std::string Described(const CDataManager& m) {
    const OfflineSetting& o = m.GetOfflineSetting();
    const GameSettingVO g = m.GetGameSettingVO();
    const InitChessVO i = m.GetInitChessVO();
    const ChallengePosVO p = m.GetChallgePosVO();
    char text[512];
    std::snprintf(text, sizeof text,
                  "offline flip %d red %d black %d level %d hints %d comity %d; custom %d %d %d; "
                  "challenge hints %d black %d; replay %d %f allow %d face %d; first %d red %d black %d; "
                  "list %d/%d %d/%d %d/%d; sound %d %s %f %f silent %d; dim %d; styles %d %d; "
                  "clocks %d:%d %d:%d %d:%d",
                  o.flip, o.redIsComputer, o.blackIsComputer, o.aiLevel, o.tipsLevel, o.comity,
                  m.GetComlevel(0), m.GetComlevel(1), m.GetComlevel(2), m.GetChallengeAITips(),
                  m.GetChallengeBlack(), g.speedType, g.speedNum, g.isAllow, g.isFace, i.sentePlayer,
                  i.redPlayer, i.blackPlayer, p.pos1, p.selectId1, p.pos2, p.selectId2, p.pos3, p.selectId3,
                  m.GetClickSoundIndex(), m.GetClickSound().c_str(), m.GetVolume(), m.GetVolumeX(),
                  m.GetSilent(), m.GetBrightNess(), m.GetChessesStyle(), m.GetChessboardStyle(),
                  m.GetGameTimeMinute(0), m.GetGameTimeSecond(0), m.GetGameTimeMinute(1),
                  m.GetGameTimeSecond(1), m.GetGameTimeMinute(2), m.GetGameTimeSecond(2));
    return text;
}

TEST_F(StoredFilesTest, SettingsAndProgressReadBackAndWriteBackUnchanged) {
    const std::string settings = Stored("settings-changed.xml");
    const std::string database = Stored("progress-chess.db");
    ASSERT_FALSE(settings.empty());
    ASSERT_FALSE(database.empty());
    Write(Config(), settings);
    Write(Database(), database);
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);

    EXPECT_EQ(
        "offline flip 1 red 1 black 1 level 9 hints 2 comity 2; custom 7 60 45; challenge hints 9 black 0; "
        "replay 3 2.500000 allow 0 face 1; first 1 red 0 black 1; list 1/0 3/2 1/0; "
        "sound 2 sound/click_btn3.ogg 0.300000 250.000000 silent 1; dim 50; styles 2 1; clocks 20:0 1:0 0:30",
        Described(*m));
    std::vector<TagChallengeView> rows;
    ASSERT_TRUE(m->GetChallengeInfo(0, rows));
    ASSERT_EQ(30u, rows.size());
    for (const TagChallengeView& row : rows) EXPECT_EQ(row.id <= 2, row.solved) << row.id;
    ASSERT_TRUE(m->GetChallengeInfo(1, rows));
    ASSERT_EQ(5u, rows.size());
    for (const TagChallengeView& row : rows) EXPECT_EQ(row.id == 5, row.solved) << row.id;

    // The level to come back to in each collection is in the file, written back as read.
    ASSERT_TRUE(m->UpdateToFile());
    EXPECT_EQ(settings, Read(Config()));
    ASSERT_TRUE(m->SaveVoiceSettings());
    ASSERT_TRUE(m->saveInterfaceSetting());
    ASSERT_TRUE(m->SetGameSettingIsFace(true));
    EXPECT_EQ(settings, Read(Config()));
    CDataManager::Release();
    EXPECT_EQ(database, Read(Database()));
    ASSERT_NE(nullptr, Start());
    EXPECT_EQ(settings, Read(Config()));
}

TEST_F(StoredFilesTest, AHandEditedFileIsCompletedAndChangedAsBefore) {
    Write(Config(), Stored("settings-edited.xml"));
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(Stored("settings-edited-completed.xml"), Read(Config()));

    // "TRUE" is true, "1" false, "07" seven; comity missing; the volume "7" brought into
    // range, the sound found by its file name, the dimming 300 in a byte; the clocks from
    // time1 on whatever the next child is called; the custom 90 s and 0 s read as the
    // range's ends; the list row kept within the thirty levels.
    EXPECT_EQ(
        "offline flip 1 red 0 black 1 level 7 hints 4 comity 0; custom 60 1 12; challenge hints 6 black 1; "
        "replay 3 2.500000 allow 1 face 0; first 0 red 0 black 1; list 1/29 1/0 1/0; "
        "sound 3 sound/click_btn4.ogg 1.000000 400.000000 silent 1; dim 44; styles 0 0; clocks 15:5 3:0 0:30",
        Described(*m));

    m->SetOfflineFlip(false);
    m->SetAILevel(AILEVEL_7);  // unchanged: its spelling stays
    m->SetChessSpeedNum(2.5f);
    m->SetChallgePos(0, 1, 3);
    m->SetVolume(0.5f);
    m->SaveVoiceSettings();
    m->saveInterfaceSetting();
    m->SetCurrentChallenge(1);
    m->GetChallengeInfo(1);
    m->RestCurrentChallengeInfo();
    ASSERT_TRUE(m->UpdateToFile());
    EXPECT_EQ(Stored("settings-edited-changed.xml"), Read(Config()));
}

}  // namespace
