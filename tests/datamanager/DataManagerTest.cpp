// Data manager: first and second start, what each setter saves, the strength answers,
// and the damaged-file cases (strength table, settings file, database copy).
#include <sys/stat.h>

#include <functional>

#include "DataFixture.h"

namespace {

using namespace datamanager;
using testdata::DataManagerTest;

// Tests here run one cycle: Start() builds or reads the files in the home directory, setters or
// direct edits change them, and a further Start() shows what was kept. This text is what a start
// without a usable settings file must write. It is compared byte for byte, so attribute order,
// tabs, six-decimal floats and the two closing newlines all count. The sound, picture and style
// groups are absent here; their getters still answer with defaults.
const char* const kNewConfig =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "<xml>\n"
    "\t<Version Val=\"20261222\"/>\n"
    "\t<userdata user=\"\" chesspwd=\"\" guest=\"true\"/>\n"
    "\t<offline flip=\"false\" red=\"false\" black=\"true\" ailevel=\"3\" tipslevel=\"5\" comity=\"0\"/>\n"
    "\t<online OnlineDefault=\"true\" AutoSava=\"false\"/>\n"
    "\t<challenge tips=\"6\" black=\"true\">\n"
    "\t\t<class1 value=\"1\" isend=\"false\"/>\n"
    "\t\t<class2 value=\"1\" isend=\"false\"/>\n"
    "\t\t<class3 value=\"1\" isend=\"false\"/>\n"
    "\t</challenge>\n"
    "\t<GameTime>\n"
    "\t\t<time1 minute=\"20\" second=\"0\"/>\n"
    "\t\t<time2 minute=\"1\" second=\"0\"/>\n"
    "\t\t<time3 minute=\"0\" second=\"30\"/>\n"
    "\t</GameTime>\n"
    "\t<ComLevel Offline_Level1=\"60\" Offline_Level2=\"60\" Challenge_Level=\"60\"/>\n"
    "\t<gamesetting isallow=\"true\" isface=\"false\" speedtype=\"0\" speednum=\"3.000000\"/>\n"
    "\t<initChess sentePlayer=\"0\" redPlayer=\"0\" blackPlayer=\"1\"/>\n"
    "\t<challengePos pos1=\"1\" selectId1=\"0\" pos2=\"1\" selectId2=\"0\" pos3=\"1\" selectId3=\"0\"/>\n"
    "</xml>\n\n";

// A complete settings file with a value other than the default everywhere.
const char* const kCustomConfig =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<xml>"
    "<Version Val=\"20200101\"/><userdata user=\"\" chesspwd=\"\" guest=\"true\"/>"
    "<offline flip=\"TRUE\" red=\"true\" black=\"1\" ailevel=\"7\" tipslevel=\"9\" comity=\"4\"/>"
    "<online OnlineDefault=\"false\" AutoSava=\"true\"/>"
    "<challenge tips=\"2\" black=\"false\"><class1 value=\"3\" isend=\"false\"/></challenge>"
    "<GameTime><time1 minute=\"5\" second=\"1\"/>stray text<other minute=\"6\" second=\"2\"/><time3 "
    "minute=\"7\"/></GameTime>"
    "<ComLevel Offline_Level1=\"12\" Offline_Level2=\"0\" Challenge_Level=\"100\"/>"
    "<gamesetting isallow=\"false\" isface=\"true\" speedtype=\"3\" speednum=\"1.250000\"/>"
    "<initChess sentePlayer=\"1\" redPlayer=\"1\" blackPlayer=\"0\"/>"
    "<challengePos pos1=\"-340\" selectId1=\"8\" pos2=\"1\" selectId2=\"0\" pos3=\"-20\" selectId3=\"2\"/>"
    "<VoiceSet click_btn_sound=\"sound/click_btn3.ogg\" click_btn_sound_idx=\"2\" Volume=\"0.250000\" "
    "VolumeX=\"120.500000\" slient=\"true\"/>"
    "<PicSet BrightNess=\"300\"/>"
    "<interfacesettitng chessesstyle=\"4\" chessboardstyle=\"3\"/>"
    "</xml>\n";

// Checks the files a first start creates and then the getters, so a default that is written
// wrongly can be told apart from one that is read wrongly.
TEST_F(DataManagerTest, FirstStartBuildsEveryDefault) {
    // The directory must be absent beforehand, otherwise the permission check further down would
    // look at one that Start() did not create.
    ASSERT_FALSE(testdata::fs::exists(home));
    CDataManager* manager = Start();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(kNewConfig, Read(Config()));
    // The database starts as an exact copy of the packaged one, so whole contents can be compared.
    EXPECT_EQ(Read(resources + "db/chess.db"), Read(Database()));
    struct stat info {};
    ASSERT_EQ(0, stat(home.c_str(), &info));
    // The mask strips the file type bits from st_mode and leaves the permission bits.
    EXPECT_EQ(0700u, info.st_mode & 0777u);  // the private directory is created for the owner only
    EXPECT_EQ(home, manager->GetRootDir());
    EXPECT_EQ(home + "TempZERoduz.pgn", manager->GetTempOfflineChessManualPath());
    EXPECT_EQ("h", manager->GetServerHost());
    EXPECT_EQ("c", manager->GetClientVersion());
    // Table depths by level index. They are not simply level + 1 throughout: index 7 gives 8, but
    // index 8 gives 10.
    const int strengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    for (int level = 0; level < 9; ++level) EXPECT_EQ(strengths[level], manager->GetDepth(EmAILevel(level)));
    // The custom level has no entry in the strength table, and a level without one answers 0.
    EXPECT_EQ(0, manager->GetDepth(AILEVEL_CUSTOM));
    EXPECT_EQ(4, manager->GetAIDepth());  // level 3
    EXPECT_EQ("sound/click_btn1.ogg", manager->GetClickSound());
    // No VoiceSet or PicSet element exists in the new file, so this volume and the brightness
    // below come from defaults held in memory.
    EXPECT_FLOAT_EQ(400.0f, manager->GetVolumeX());
    EXPECT_EQ(50, manager->GetBrightNess());
    EXPECT_TRUE(manager->getIsFirstEnterMain());
    EXPECT_FALSE(manager->canBackCall());
    EXPECT_EQ(nullptr, manager->GetChessPgn());

    // A second start finds the file and reads the same values; nothing is rewritten.
    ASSERT_NE(nullptr, Start());
    // Equal text after the second start shows that reading neither rewrites values nor appends the
    // groups the file lacks.
    EXPECT_EQ(kNewConfig, Read(Config()));
    EXPECT_EQ(1, Manager()->GetChallgePosVO().pos3);
    EXPECT_TRUE(Manager()->GetOfflineSetting().blackIsComputer);
}

// The values mostly differ from the defaults, so a getter that fell back to its default would fail
// here. Exceptions such as pos2 and selectId2 equal the default and show nothing about reading.
TEST_F(DataManagerTest, SecondStartReadsEveryValue) {
    Write(Config(), kCustomConfig);
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    const OfflineSetting& offline = m->GetOfflineSetting();
    EXPECT_TRUE(offline.flip);  // "TRUE"
    EXPECT_TRUE(offline.redIsComputer);
    EXPECT_FALSE(offline.blackIsComputer);  // "1" is not a true value
    EXPECT_EQ(7, offline.aiLevel);
    EXPECT_EQ(9, offline.tipsLevel);
    EXPECT_EQ(4, offline.comity);
    EXPECT_FALSE(m->GetOnlineDefault());
    EXPECT_TRUE(m->GetAutoSave());
    EXPECT_EQ(2, m->GetChallengeAITips());
    EXPECT_FALSE(m->GetChallengeBlack());
    // Presets: time1, then whatever elements follow (text between them is no preset);
    // the incomplete third ends the list.
    EXPECT_EQ(5, m->GetGameTimeMinute(0));
    EXPECT_EQ(1, m->GetGameTimeSecond(0));
    // The second preset comes from an element named "other": presets are taken by position after
    // time1, not by element name.
    EXPECT_EQ(6, m->GetGameTimeMinute(1));
    // time3 has minute 7 but no second. Such a half preset is dropped as a whole, so both parts
    // are the defaults, 0 minutes and 30 seconds, and the 7 appears nowhere.
    EXPECT_EQ(0, m->GetGameTimeMinute(2));
    EXPECT_EQ(30, m->GetGameTimeSecond(2));
    EXPECT_EQ(12, m->GetComlevel(0));
    // Seconds outside 1..60 read back clamped.
    EXPECT_EQ(1, m->GetComlevel(1));
    // The file says 100, which is cut to the upper bound of 60. The 0 of the line before is raised
    // to the lower bound of 1 in the same way.
    EXPECT_EQ(60, m->GetComlevel(2));
    const GameSettingVO setting = m->GetGameSettingVO();
    EXPECT_FALSE(setting.isAllow);
    EXPECT_TRUE(setting.isFace);
    EXPECT_EQ(3, setting.speedType);
    EXPECT_FLOAT_EQ(1.25f, setting.speedNum);
    const InitChessVO init = m->GetInitChessVO();
    EXPECT_EQ(1, init.sentePlayer);
    EXPECT_EQ(1, init.redPlayer);
    EXPECT_EQ(0, init.blackPlayer);
    const ChallengePosVO pos = m->GetChallgePosVO();
    // Positions may be negative, so the sign has to survive parsing.
    EXPECT_EQ(-340, pos.pos1);
    EXPECT_EQ(8, pos.selectId1);
    EXPECT_EQ(1, pos.pos2);
    EXPECT_EQ(-20, pos.pos3);
    EXPECT_EQ(2, pos.selectId3);
    EXPECT_EQ("sound/click_btn3.ogg", m->GetClickSound());
    EXPECT_EQ(2, m->GetClickSoundIndex());
    EXPECT_FLOAT_EQ(0.25f, m->GetVolume());
    EXPECT_FLOAT_EQ(120.5f, m->GetVolumeX());
    EXPECT_TRUE(m->GetSilent());
    EXPECT_EQ(44, m->GetBrightNess());  // 300 keeps its low eight bits
    EXPECT_EQ(4, m->GetChessesStyle());
    EXPECT_EQ(3, m->GetChessboardStyle());
}

// Covers the separate ways into the file: dialog setters stored together by UpdateToFile, the
// sound and style groups with save calls of their own, and setters that save by themselves. The
// restart then drops what was held only in memory.
TEST_F(DataManagerTest, ChangedValuesSurviveARestart) {
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    m->SetOfflineFlip(true);
    m->SetRedPlayer(true);
    m->SetBlackPlayer(false);
    m->SetAILevel(AILEVEL_8);
    m->SetTipsLevel(AILEVEL_CUSTOM);
    m->SetComity(COMITY_TWO_HORSES);
    m->SetComlevel(0, 33);
    m->SetComlevel(1, 34);
    m->SetComlevel(2, 35);
    m->SetChallengeAITips(AILEVEL_1);
    m->SetChallengeBlack(false);
    // The dialog setters above leave the file alone, so without this call their values would be
    // lost at the next start.
    ASSERT_TRUE(m->UpdateToFile());
    m->SetVolume(0.5f);
    m->SetSilent(true);
    ASSERT_TRUE(m->SaveVoiceSettings());
    m->SetChessesStyle(2);
    ASSERT_TRUE(m->saveInterfaceSetting());
    ASSERT_TRUE(m->SetChessSpeedType(SPEED_SLOW));
    ASSERT_TRUE(m->SetInitChessRedPlayer(1));
    // Returns 1 when the position was saved and 0 when it was not. The index counts from 0, so
    // index 1 is stored as pos2 and selectId2.
    ASSERT_EQ(1, m->SetChallgePos(1, -75, 4));

    // Start again before reading, so the getters below answer from the file and not from the
    // values just set.
    m = Start();
    ASSERT_NE(nullptr, m);
    const OfflineSetting& offline = m->GetOfflineSetting();
    EXPECT_TRUE(offline.flip);
    EXPECT_TRUE(offline.redIsComputer);
    EXPECT_FALSE(offline.blackIsComputer);
    EXPECT_EQ(AILEVEL_8, offline.aiLevel);
    EXPECT_EQ(AILEVEL_CUSTOM, offline.tipsLevel);
    EXPECT_EQ(COMITY_TWO_HORSES, offline.comity);
    EXPECT_EQ(33, m->GetComlevel(0));
    EXPECT_EQ(34, m->GetComlevel(1));
    EXPECT_EQ(35, m->GetComlevel(2));
    EXPECT_EQ(AILEVEL_1, m->GetChallengeAITips());
    EXPECT_FALSE(m->GetChallengeBlack());
    EXPECT_FLOAT_EQ(0.5f, m->GetVolume());
    EXPECT_TRUE(m->GetSilent());
    EXPECT_EQ(2, m->GetChessesStyle());
    EXPECT_EQ(SPEED_SLOW, m->GetGameSettingVO().speedType);
    EXPECT_EQ(1, m->GetInitChessVO().redPlayer);
    EXPECT_EQ(-75, m->GetChallgePosVO().pos2);
    EXPECT_EQ(4, m->GetChallgePosVO().selectId2);
    // The sound and style groups are appended after the fixed elements, attributes in order.
    const std::string text = Read(Config());
    // The text searched for runs up to the closing root tag, which pins both groups to the end in
    // this order. Values that were not changed are written too, here the click sound, VolumeX 400
    // and chessboardstyle 0.
    EXPECT_NE(std::string::npos,
              text.find("\t<VoiceSet click_btn_sound=\"sound/click_btn1.ogg\" click_btn_sound_idx=\"0\" "
                        "Volume=\"0.500000\" VolumeX=\"400.000000\" slient=\"true\"/>\n"
                        "\t<interfacesettitng chessesstyle=\"2\" chessboardstyle=\"0\"/>\n</xml>"));
}

// Dialog setters change memory only; the others write the file at once.
TEST_F(DataManagerTest, WhichSettersSave) {
    // The fresh file holds defaults, and the rows below pick values that differ from them. A
    // setter given the current value could save without changing the text and would look like one
    // that does not save.
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    struct Case {
        // Printed when a row fails, since the lambda itself says nothing in the output.
        const char* name;
        std::function<void(CDataManager*)> change;
        // Whether the file text must differ right after the change. The two plain save calls count
        // as saving because they add groups that a new file does not have.
        bool saves;
    } const cases[] = {
        {"SetOfflineFlip", [](CDataManager* d) { d->SetOfflineFlip(true); }, false},
        {"SetRedPlayer", [](CDataManager* d) { d->SetRedPlayer(true); }, false},
        {"SetBlackPlayer", [](CDataManager* d) { d->SetBlackPlayer(false); }, false},
        {"SetAILevel", [](CDataManager* d) { d->SetAILevel(AILEVEL_1); }, false},
        {"SetTipsLevel", [](CDataManager* d) { d->SetTipsLevel(AILEVEL_2); }, false},
        {"SetComity", [](CDataManager* d) { d->SetComity(COMITY_ROOK); }, false},
        {"SetComlevel", [](CDataManager* d) { d->SetComlevel(2, 9); }, false},
        {"SetChallengeAITips", [](CDataManager* d) { d->SetChallengeAITips(AILEVEL_0); }, false},
        {"SetChallengeBlack", [](CDataManager* d) { d->SetChallengeBlack(false); }, false},
        {"SetGameSettingIsFace", [](CDataManager* d) { d->SetGameSettingIsFace(true); }, true},
        {"SetGameSettingIsAllow", [](CDataManager* d) { d->SetGameSettingIsAllow(false); }, true},
        {"SetChessSpeedType", [](CDataManager* d) { d->SetChessSpeedType(SPEED_CUSTOM); }, true},
        {"SetChessSpeedNum", [](CDataManager* d) { d->SetChessSpeedNum(4.5f); }, true},
        {"SetInitChessSente", [](CDataManager* d) { d->SetInitChessSente(1); }, true},
        {"SetInitChessRedPlayer", [](CDataManager* d) { d->SetInitChessRedPlayer(1); }, true},
        {"SetInitChessBlackPlayer", [](CDataManager* d) { d->SetInitChessBlackPlayer(0); }, true},
        {"SetChallgePos", [](CDataManager* d) { d->SetChallgePos(2, -9, 1); }, true},
        {"SaveVoiceSettings", [](CDataManager* d) { d->SaveVoiceSettings(); }, true},
        {"saveInterfaceSetting", [](CDataManager* d) { d->saveInterfaceSetting(); }, true},
    };
    for (const Case& c : cases) {
        // Read again for each row, because the rows share one manager and one file. A single
        // snapshot taken before the loop would blame later rows for the first save.
        const std::string before = Read(Config());
        c.change(m);
        EXPECT_EQ(c.saves, Read(Config()) != before) << c.name;
    }
    // What the dialog setters changed reaches the file with the next save.
    ASSERT_TRUE(m->UpdateToFile());
    const std::string text = Read(Config());
    EXPECT_NE(std::string::npos,
              text.find("<offline flip=\"true\" red=\"true\" black=\"false\" ailevel=\"1\" "
                        "tipslevel=\"2\" comity=\"4\"/>"));
    // Index 2 of SetComlevel is the challenge time. Indexes 0 and 1 are Offline_Level1 and
    // Offline_Level2.
    EXPECT_NE(std::string::npos, text.find("Challenge_Level=\"9\""));
    EXPECT_NE(std::string::npos, text.find("<challenge tips=\"0\" black=\"false\">"));

    // Out-of-range indexes change nothing.
    m->SetComlevel(3, 50);
    m->SetComlevel(-1, 50);
    // An accepted position would be written at once, so the return value 0 and the unchanged text
    // below belong together.
    EXPECT_EQ(0, m->SetChallgePos(3, 5, 5));
    EXPECT_EQ(text, Read(Config()));
    // An index outside the table reads as 0, which cannot be mistaken for a stored time because
    // those lie between 1 and 60.
    EXPECT_EQ(0, m->GetComlevel(3));
}

// A setter that saves a single value must also work when its element is absent: it writes the
// whole element, with defaults for the attributes that were not set.
TEST_F(DataManagerTest, SpeedOnAFileWithoutGameSettingAppendsIt) {
    std::string config = kCustomConfig;
    const size_t start = config.find("<gamesetting");
    // The search for the closing mark begins at the element itself, since earlier elements end the
    // same way. Adding 2 takes in the two characters of the mark, and subtracting start turns the
    // end position into a length.
    config.erase(start, config.find("/>", start) + 2 - start);
    Write(Config(), config);
    ASSERT_EQ(std::string::npos, Read(Config()).find("gamesetting"));
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);  // the missing element takes its defaults
    ASSERT_TRUE(m->SetChessSpeedNum(2.5f));
    const std::string text = Read(Config());
    // The isallow, isface and speedtype values are the defaults, not the ones in the custom text,
    // because that element was cut out before the start. The closing tag in the search shows the
    // new element came last.
    EXPECT_NE(std::string::npos, text.find("\t<gamesetting isallow=\"true\" isface=\"false\" speedtype=\"0\" "
                                           "speednum=\"2.500000\"/>\n</xml>"));
}

// A value the file lacks keeps its default; the others are read all the same, and the
// next save writes the missing one too.
TEST_F(DataManagerTest, MissingAttributeTakesItsDefault) {
    std::string config = kCustomConfig;
    // The 11 characters are the leading space, the name, the equals sign and the quoted digit.
    // Taking the space along leaves the element well formed.
    config.replace(config.find(" comity=\"4\""), 11, "");
    Write(Config(), config);
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    const OfflineSetting& offline = m->GetOfflineSetting();
    EXPECT_TRUE(offline.flip);
    EXPECT_TRUE(offline.redIsComputer);
    EXPECT_FALSE(offline.blackIsComputer);
    EXPECT_EQ(7, offline.aiLevel);
    EXPECT_EQ(9, offline.tipsLevel);
    EXPECT_EQ(COMITY_NONE, offline.comity);  // the default
    // The online element comes after the incomplete one, so its value shows that reading went on.
    EXPECT_FALSE(m->GetOnlineDefault());     // read on past the gap
    EXPECT_EQ(AILEVEL_2, m->GetChallengeAITips());
    EXPECT_EQ(12, m->GetComlevel(0));
    EXPECT_EQ(4, m->GetChessesStyle());
    EXPECT_EQ(config, Read(Config()));  // the start itself writes nothing
    m->SetComity(COMITY_ROOK);          // the setter finds the attribute now
    ASSERT_TRUE(m->UpdateToFile());
    // This exact text was cut out above, so finding it again means the save added the attribute.
    EXPECT_NE(std::string::npos, Read(Config()).find(" comity=\"4\""));
}

// Strength is worked out from the current game type, the level for that role and, for the custom
// level, the seconds. Each row sets the inputs and checks depth, time and the strong flag for the
// opponent and for the hints.
TEST_F(DataManagerTest, StrengthAnswers) {
    Write(Config(), kCustomConfig);
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    // Custom seconds from the file: 12, 0 and 100, the last two read as 1 and 60.
    // A fixed level is its depth in one second; the custom level the engine's
    // full depth in its seconds. The top and the custom level take the strong
    // search, the top level as deep as it goes in its second.
    struct Case {
        // Picks which hint level counts: tipsLevel in an offline game, challengeTips in the two
        // challenge types. With two players there are no hints, so depth and time are both 0.
        emGameType type;
        // In the first row, opponent level 7 has table depth 8 and gets 1000 ms. Hint level 9 is
        // custom: depth 64 with the second offline time, stored as 0 and read as 1 second, so 1000
        // ms.
        int aiLevel, tipsLevel, challengeTips;
        // Times are in milliseconds although the settings hold seconds: the 12 in the file becomes
        // 12000 for a custom opponent, and the challenge time of 100, cut to 60, becomes 60000.
        int aiDepth, aiMs, tipsDepth, tipsMs;
        // False in all rows, because the file's black="1" does not count as true offline and its
        // challenge setting is false as well. The true case is tested after the loops.
        bool blackIsComputer;
        bool aiStrong, tipsStrong;
    } const cases[] = {
        {GAMETYPE_OFFLINE, 7, 9, 2, 8, 1000, 64, 1000, false, false, true},
        {GAMETYPE_OFFLINE, 9, 0, 2, 64, 12000, 1, 1000, false, true, false},
        {GAMETYPE_OFFLINE, 8, 7, 2, 64, 1000, 8, 1000, false, true, false},
        {GAMETYPE_CHALLENGE, 0, 0, 9, 1, 1000, 64, 60000, false, false, true},
        {GAMETYPE_CHALLENGE_LIST, 0, 0, 8, 1, 1000, 64, 1000, false, false, true},
        {GAMETYPE_TWO_PLAYERS, 8, 8, 8, 64, 1000, 0, 0, false, true, false},
    };
    for (const Case& c : cases) {
        // The manager keeps its state between rows, so the type and the three levels are set anew
        // each time and no row depends on the one before.
        m->SetCurrentType(c.type);
        m->SetAILevel(EmAILevel(c.aiLevel));
        m->SetTipsLevel(EmAILevel(c.tipsLevel));
        m->SetChallengeAITips(EmAILevel(c.challengeTips));
        const std::string trace = std::to_string(c.type) + "/" + std::to_string(c.aiLevel) + "/" +
                                  std::to_string(c.tipsLevel) + "/" + std::to_string(c.challengeTips);
        // Level 8 answers 64 here although GetDepth gives 10 for it: the table value is not used
        // for the top level's search.
        EXPECT_EQ(c.aiDepth, m->GetAIDepth()) << trace;
        EXPECT_EQ(c.aiMs, m->GetAIStrength().thinkMs) << trace;
        EXPECT_EQ(c.tipsDepth, m->GetTipsDepth()) << trace;
        EXPECT_EQ(c.tipsMs, m->GetTipsStrength().thinkMs) << trace;
        EXPECT_EQ(c.blackIsComputer, m->IsChangeAI()) << c.type;
        EXPECT_EQ(c.aiStrong, m->GetAIStrength().strong) << trace;
        EXPECT_EQ(c.tipsStrong, m->GetTipsStrength().strong) << trace;
    }
    m->SetComlevel(2, 45);
    m->SetChallengeAITips(AILEVEL_CUSTOM);
    m->SetCurrentType(GAMETYPE_CHALLENGE);
    // The same type and level gave 60000 in the table above. After the change to 45 seconds the
    // answer follows at once, without a save or a restart.
    EXPECT_EQ(45000, m->GetTipsStrength().thinkMs);
    // Set out of range: kept in range.
    m->SetComlevel(0, 0);
    // The setter keeps the same 1 to 60 range as reading from the file, so 0 becomes 1 and 999
    // becomes 60.
    EXPECT_EQ(1, m->GetComlevel(0));
    m->SetComlevel(0, 999);
    EXPECT_EQ(60, m->GetComlevel(0));

    struct Sides {
        emGameType type;
        // Which sides the computer plays. Offline takes both from the file, red="true" and
        // black="1", and the latter counts as false.
        bool red, black;
    } const sides[] = {
        {GAMETYPE_OFFLINE, true, false},
        {GAMETYPE_CHALLENGE_LIST, false, false},
        {GAMETYPE_TWO_PLAYERS, false, false},
    };
    for (const Sides& s : sides) {
        m->SetCurrentType(s.type);
        // The outputs start as the opposite of what is expected, so a call that leaves one of them
        // untouched fails the check.
        bool red = !s.red, black = !s.black;
        m->GetCurrentChessUser(red, black);
        EXPECT_EQ(s.red, red) << s.type;
        EXPECT_EQ(s.black, black) << s.type;
    }
    // The file had this set to false, which gave false for challenge games so far. Turning it on
    // must change the answer for that type.
    m->SetChallengeBlack(true);
    m->SetCurrentType(GAMETYPE_CHALLENGE);
    EXPECT_TRUE(m->IsChangeAI());
    m->SetCurrentType(emGameType(7));
    // Both start as true, so a call that cleared either of them for this type would be noticed.
    bool red = true, black = true;
    m->GetCurrentChessUser(red, black);
    EXPECT_TRUE(red && black);  // an unknown type leaves the outputs alone
    EXPECT_FALSE(m->IsChangeAI());
    EXPECT_EQ(0, m->GetTipsDepth());
}

// The strength table is read before anything is created in the home directory. A start that fails
// on it must leave neither settings nor a database behind.
TEST_F(DataManagerTest, BrokenStrengthFileFailsBeforeAnythingElse) {
    const std::string good = testdata::kStrengthXml;
    // Returns a copy of the good text with one piece cut out. The piece must occur there exactly
    // as written, because std::string::replace throws when given the position of a failed search.
    auto without = [&](const std::string& piece) {
        std::string text = good;
        text.replace(text.find(piece), piece.size(), "");
        return text;
    };
    // Name and file content. The "missing" row leaves its content unused, since for that row the
    // file is deleted instead.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", ""},
        {"not XML", "<xml><server host=\"h\"><client"},
        {"no root", "<other/>"},
        {"no server host", without("host=\"h\"")},
        {"no client value", without("value=\"c\"")},
        {"no level 5", without("<ai_level_5 value=\"5\"/>")},
    };
    for (const auto& [name, text] : cases) {
        // Clean up before each case, so that files found afterwards can only come from this start.
        testdata::fs::remove_all(home);
        // Tells the "missing" row by its first letter. Another row whose name begins with m would
        // also have its file deleted instead of written.
        if (*name == 'm')
            testdata::fs::remove(resources + "original.xml");
        else
            Write(resources + "original.xml", text);
        EXPECT_EQ(nullptr, Start()) << name;
        EXPECT_FALSE(testdata::fs::exists(Config())) << name;
        EXPECT_FALSE(testdata::fs::exists(Database())) << name;
        // The manager can still be reached after a failed start. Its depths stay 0, even when the
        // file was broken in just one place, such as the absent level 5.
        EXPECT_EQ(0, Manager()->GetDepth(AILEVEL_3)) << name;
    }
}

// An unreadable settings file is kept aside and replaced by a fresh one with defaults.
TEST_F(DataManagerTest, UnparsableConfigIsSetAsideAndRebuilt) {
    // Kinds of unusable content: broken syntax, a header with no element, an empty file, and sound
    // XML with the wrong root element.
    const std::string cases[] = {
        "<xml><offline flip=\"true\"",                    // cut off
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n",  // header only
        "",
        "<settings/>",  // no root element
    };
    for (const std::string& broken : cases) {
        Write(Config(), broken);
        ASSERT_NE(nullptr, Start()) << broken;
        // All cases use the same .bad name, so setting a file aside has to replace the one left by
        // the previous case.
        EXPECT_EQ(broken, Read(Config() + ".bad")) << broken;
        EXPECT_EQ(kNewConfig, Read(Config())) << broken;
        // Setting a value right after the rebuild checks that the manager holds the new document
        // and not the one that failed to parse.
        ASSERT_TRUE(Manager()->SetChessSpeedNum(1.5f));  // the setters work on the new document
        EXPECT_NE(std::string::npos, Read(Config()).find("speednum=\"1.500000\""));
    }
}

TEST_F(DataManagerTest, DatabaseIsRestoredWhenMissingAndKeptOtherwise) {
    ASSERT_NE(nullptr, Start());
    // The mark makes the copy differ from the package. If the next start copied the package again,
    // the flag would be lost and the query below would show it.
    testdata::Exec(Database(), "update tablefen1 set flag=1 where _id=3");
    ASSERT_NE(nullptr, Start());
    EXPECT_EQ(1, testdata::QueryInt(Database(), "select flag from tablefen1 where _id=3"));  // progress kept
    // Deleting the copy gives up the progress: the restored file equals the package again, without
    // the mark set above.
    testdata::fs::remove(Database());
    ASSERT_NE(nullptr, Start());
    EXPECT_EQ(Read(resources + "db/chess.db"), Read(Database()));

    // A missing asset fails the start but the settings are read all the same.
    testdata::fs::remove(Database());
    // Both the copy and its source are gone now, so the start has nothing to restore from.
    testdata::fs::remove(resources + "db/chess.db");
    EXPECT_EQ(nullptr, Start());
    // No empty file may take the place of the copy, because a start keeps a database it finds and
    // could take such a file for the player's own.
    EXPECT_FALSE(testdata::fs::exists(Database()));
    // The failed start returned null, yet the settings can be read through Manager(), and black is
    // the computer by default.
    EXPECT_TRUE(Manager()->GetOfflineSetting().blackIsComputer);
    EXPECT_FALSE(Manager()->OpenDB());
}

// Goes through the different save paths while the settings file cannot be replaced. They report
// failure with false, or with 0 in the case of SetChallgePos.
TEST_F(DataManagerTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    const std::string before = Read(Config());
    // Make the settings path unusable: rename onto a non-empty directory fails.
    testdata::fs::rename(Config(), home + "saved.xml");
    // A directory with something in it now sits at the settings path. Together with saved.xml and
    // chess.db it makes up the three entries counted at the end; a temporary file would be a
    // fourth.
    testdata::fs::create_directories(Config() + "/occupied");
    EXPECT_FALSE(m->SetChessSpeedNum(2.0f));
    EXPECT_FALSE(m->SaveVoiceSettings());
    EXPECT_EQ(0, m->SetChallgePos(0, 5, 5));
    EXPECT_FALSE(m->UpdateToFile());
    EXPECT_EQ(before, Read(home + "saved.xml"));
    // Only the directory and the moved file: no temporary files were left behind.
    EXPECT_EQ(3, std::distance(testdata::fs::directory_iterator(home), testdata::fs::directory_iterator()));
}

TEST_F(DataManagerTest, RecordPointerIsOnlyStored) {
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    // The address belongs to no object, so the test holds only as long as the manager stores and
    // returns the pointer without looking behind it.
    auto* record = reinterpret_cast<pgn::PGNFile*>(0x1234);
    m->SetChessPgn(record);
    EXPECT_EQ(record, m->GetChessPgn());
    // Null is accepted and clears the record, which also takes the made-up address out of the
    // manager before the test ends.
    m->SetChessPgn(nullptr);
    EXPECT_EQ(nullptr, m->GetChessPgn());
    m->SetIsFirstEnterMain(false);
    EXPECT_FALSE(m->getIsFirstEnterMain());
}

}  // namespace

namespace {

// The engine list and roles: saved whole, read back, a file edited by hand kept within bounds.
TEST_F(DataManagerTest, EngineRolesSurviveARestartAndBadOnesFallBackToTheBuiltIn) {
    CDataManager* m = Start();
    ASSERT_NE(nullptr, m);
    EXPECT_TRUE(m->GetEngineRoles().engines.empty());
    // 0 stands for the built-in engine, and it is what a role has while no engines are listed.
    EXPECT_EQ(0, m->GetEngineRoles().opponent);
    EngineRoles roles;
    // The quotes and the ampersand in the name must be escaped in the XML attribute and come back
    // unchanged. The negative lower bound checks that the sign survives in the stored ranges.
    roles.engines.push_back({"/usr/games/fairy-stockfish", 0, "Fairy-Stockfish 11.1 \"LB\" & 64", "Skill Level", 5,
                             {{"Skill Level", -20, 20}, {"UCI_Elo", 500, 2850}}});
    roles.engines.push_back({"/usr/games/maxqi", 2, "MaxQi 4.8G", "", 0, {}});
    // Roles count from 1, because 0 is taken by the built-in engine: with two engines listed, 2
    // means the second one.
    roles.opponent = 1;
    roles.hints = 2;
    roles.analysis = 1;
    ASSERT_TRUE(m->SaveEngineRoles(roles));
    // Saved again: one group, not two.
    ASSERT_TRUE(m->SaveEngineRoles(roles));

    m = Start();
    ASSERT_NE(nullptr, m);
    const EngineRoles& read = m->GetEngineRoles();
    ASSERT_EQ(2u, read.engines.size());
    EXPECT_EQ("Fairy-Stockfish 11.1 \"LB\" & 64", read.engines[0].name);
    EXPECT_EQ("Skill Level", read.engines[0].strengthOption);
    EXPECT_EQ(5, read.engines[0].strengthValue);
    ASSERT_EQ(2u, read.engines[0].strengths.size());
    EXPECT_EQ("Skill Level", read.engines[0].strengths[0].name);
    EXPECT_EQ(-20, read.engines[0].strengths[0].min);
    EXPECT_EQ(2850, read.engines[0].strengths[1].max);
    EXPECT_TRUE(read.engines[1].strengths.empty());
    EXPECT_EQ(2, read.engines[1].protocol);
    EXPECT_EQ(1, read.opponent);
    EXPECT_EQ(2, read.hints);
    EXPECT_EQ(1, read.analysis);
    const std::string text = Read(Config());
    // The first and the last occurrence are the same, so saving twice left a single group. The
    // closing tag does not match, as it has a slash after the bracket.
    EXPECT_EQ(text.find("<engines"), text.rfind("<engines"));

    // Replaces the saved group and all that follows with one edited by hand. The entries with an
    // empty path and with protocol 9 are dropped, which leaves one engine. Roles 7 and -1 then lie
    // outside 0 to 1 and fall back to 0, while analysis 1 stays.
    Write(Config(), text.substr(0, text.find("<engines")) +
                        "<engines opponent=\"7\" hints=\"-1\" analysis=\"1\">"
                        "<engine path=\"\" protocol=\"0\"/><engine path=\"/x\" protocol=\"9\"/>"
                        "<engine path=\"/usr/games/maxqi\" protocol=\"2\" name=\"MaxQi\" "
                        "strengths=\"Level:1:9|Skill:5:5|:1:2|Elo:x:9|Depth:3|Max Depth:1:30\"/></engines></xml>\n");
    m = Start();
    ASSERT_NE(nullptr, m);
    ASSERT_EQ(1u, m->GetEngineRoles().engines.size());
    // Only the parts that are a name with bounds the right way round are kept.
    const std::vector<StrengthRange>& strengths = m->GetEngineRoles().engines[0].strengths;
    // Of the six parts, "Level:1:9" and "Max Depth:1:30" stay. Skill has equal bounds, the third
    // part has no name, Elo has a bound that is no number, and Depth has just one bound. A bad
    // part is skipped without losing those after it.
    ASSERT_EQ(2u, strengths.size());
    EXPECT_EQ("Level", strengths[0].name);
    EXPECT_EQ("Max Depth", strengths[1].name);
    EXPECT_EQ(30, strengths[1].max);
    EXPECT_EQ(0, m->GetEngineRoles().opponent);
    EXPECT_EQ(0, m->GetEngineRoles().hints);
    EXPECT_EQ(1, m->GetEngineRoles().analysis);
}

}  // namespace
