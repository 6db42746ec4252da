// The offline game's dialogs and screen with the real pictures: nothing reaches the
// data manager before 确定, cancelling restores the stored choices, the lists'
// events, the custom value, and which temporary records a game continues from.
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <typeinfo>

#include "Board/TurnIndicator.h"
#include "Data/DataManager.h"
#include "Game/SearchJob.h"
#include "Offline/ChoiceList.h"
#include "Offline/ComputerThink.h"
#include "Offline/LevelLayer.h"
#include "Offline/NewGame.h"
#include "Offline/OfflineGameLayer.h"
#include "Offline/OfflineMenu.h"
#include "Offline/ResultLayer.h"
#include "Pgn/FENUtils.h"
#include "Platform/EventCenter.h"
#include "Record/GameInfo.h"
#include "Record/SavePgn.h"
#include "Shell/MainScene.h"
#include "Util/Tool.h"
#include "Util/WorkQueue.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"
#include "tests/screens/OfflineFixture.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

// Drives the offline game's dialogs and screen through menu items, taps and named events, then
// compares the labels shown with what the data manager and the files on disk hold. A dialog keeps
// its choices to itself until its confirm item runs, so tests look at label, stored setting and
// config text separately. Nodes that are shown join m_scene, and Advance then lets their actions
// run before anything is measured or tapped. Settings and record files shared through m_data are
// prepared before the list or layer that reads them is created.
class OfflineScreensTest : public testenv::OfflineFixture {
protected:
    // Reads the file again on every call, so two results compared show whether anything was
    // written to disk in between, which the settings in memory could not tell.
    std::string ConfigText() const {
        std::string text;
        Tool::ReadFile(m_data->GetConfigPath(), text);
        return text;
    }
    // Runs the item's callback directly, without a touch, so the result does not depend on where
    // the item stands. The tag must exist in the dialog, since the item is used unchecked.
    void Activate(CGameSetupDialog* dialog, int tag) { dialog->GetItem(tag)->activate(); }
};

// Follows each choice through three places: the label changes at once, while the setting in memory
// and the config file change only after the confirm item has run.
TEST_F(OfflineScreensTest, NewGameStoresItsChoicesOnlyOnConfirm) {
    int confirmed = 0;
    platform::Ptr<CNewGame> dialog = CNewGame::create([&confirmed] { ++confirmed; });
    ASSERT_NE(dialog, nullptr);
    m_scene->addChild(dialog);
    Advance(0.05);
    // Taken after the dialog is built and shown, so that only writes caused by the choices below
    // could make the later comparison fail.
    const std::string before = ConfigText();

    Activate(dialog, CGameSetupDialog::kTagRed);    // Red: 电脑
    Activate(dialog, CGameSetupDialog::kTagBlack);  // Black: 棋手
    // The lists are not opened here. Posting their events with a value has the same effect on the
    // dialog as choosing an entry: level 8 reads 特级大师 and handicap 4 reads 让单车.
    platform::EventCenter::getInstance()->postInt("UpdateLevelLabel", 8);
    platform::EventCenter::getInstance()->postInt("UpdateRedLetLabel", 4);
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowRed)->getString(), "电脑");
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowLevel)->getString(), "特级大师");
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowFourth)->getString(), "让单车");
    // Nothing stored yet.
    EXPECT_FALSE(m_data->GetOfflineSetting().redIsComputer);
    EXPECT_EQ(m_data->GetOfflineSetting().aiLevel, 3);
    EXPECT_EQ(ConfigText(), before);

    Activate(dialog, CGameSetupDialog::kTagOk);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(dialog->isVisible());
    // Each player item is a toggle and was pressed once. Red was a person and becomes the
    // computer, Black was the computer and becomes a person.
    const datamanager::OfflineSetting& stored = m_data->GetOfflineSetting();
    EXPECT_TRUE(stored.redIsComputer);
    EXPECT_FALSE(stored.blackIsComputer);
    EXPECT_EQ(stored.aiLevel, 8);
    EXPECT_EQ(stored.comity, 4);
    const std::string after = ConfigText();
    EXPECT_NE(after.find("ailevel=\"8\""), std::string::npos);
    EXPECT_NE(after.find("comity=\"4\""), std::string::npos);
}

TEST_F(OfflineScreensTest, CancelShowsTheStoredSettingsNextTime) {
    platform::Ptr<CNewGame> dialog = CNewGame::create([] {});
    m_scene->addChild(dialog);
    Advance(0.05);
    // All four rows are moved away from their stored values (both players swapped, level 3 to 0,
    // handicap none to 2), so a choice that survived the cancel would show up in its own row.
    Activate(dialog, CGameSetupDialog::kTagRed);
    Activate(dialog, CGameSetupDialog::kTagBlack);
    platform::EventCenter::getInstance()->postInt("UpdateLevelLabel", 0);
    platform::EventCenter::getInstance()->postInt("UpdateRedLetLabel", 2);
    Activate(dialog, CGameSetupDialog::kTagCancel);
    EXPECT_FALSE(dialog->isVisible());

    // The same dialog object is used again. Cancelling only hid it, so showing it takes both the
    // visibility and a refresh of the labels from the stored settings.
    dialog->setVisible(true);
    dialog->RefreshInfo();
    const struct {
        int row;
        const char* text;
    } expected[] = {{CGameSetupDialog::kRowRed, "棋手"},
                    {CGameSetupDialog::kRowBlack, "电脑"},
                    {CGameSetupDialog::kRowLevel, "入门"},
                    {CGameSetupDialog::kRowFourth, "不让"}};
    for (const auto& e : expected) EXPECT_EQ(dialog->GetValueLabel(e.row)->getString(), e.text) << e.row;
    EXPECT_EQ(m_data->GetOfflineSetting().aiLevel, 3);
}

TEST_F(OfflineScreensTest, CustomStrengthConfirmedOrCancelled) {
    platform::Ptr<CNewGame> dialog = CNewGame::create([] {});
    m_scene->addChild(dialog);
    Advance(0.05);
    Activate(dialog, CGameSetupDialog::kTagLevel);
    EXPECT_FALSE(dialog->AreButtonsEnabled());
    // 自定义: the custom dialog opens and the buttons wait for it.
    platform::EventCenter::getInstance()->postInt("UpdateLevelLabel", 9);
    EXPECT_FALSE(dialog->AreButtonsEnabled());
    // The last argument says which custom value is meant; 0 is the playing strength, the same
    // index as in custom[0] and GetComlevel(0). Cancelling here leaves level 9 chosen with its
    // earlier 60 seconds and does not return to the stored level 3.
    dialog->OnCallComThink(false, "", 0);
    EXPECT_TRUE(dialog->AreButtonsEnabled());
    EXPECT_EQ(dialog->GetChoices().level, 9);
    EXPECT_EQ(dialog->GetChoices().custom[0], 60);
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowLevel)->getString(), "60 秒");

    dialog->OnCallComThink(true, "12", 0);
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowLevel)->getString(), "12 秒");
    dialog->OnCallComThink(true, "abc", 0);  // not a number: the value stays
    EXPECT_EQ(dialog->GetChoices().custom[0], 12);
    dialog->OnCallComThink(true, "99", 0);  // seconds beyond 60 come down to 60
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowLevel)->getString(), "60 秒");
    // Goes back to 12 after the clamped 60, because 60 is also the value the dialog began with and
    // could not show that confirming stored anything.
    dialog->OnCallComThink(true, "12", 0);
    Activate(dialog, CGameSetupDialog::kTagOk);
    EXPECT_EQ(m_data->GetOfflineSetting().aiLevel, 9);
    EXPECT_EQ(m_data->GetComlevel(0), 12);
}

TEST_F(OfflineScreensTest, NumberPadTypesTheCustomValue) {
    std::vector<std::string> answers;
    // Collects one entry for each answer of the dialog, the typed text when confirmed and a dash
    // when cancelled, so both the number of answers and their content can be checked.
    platform::Ptr<CComputerThink> dialog = CComputerThink::create(
        0, [&answers](bool ok, const char* text, int) { answers.push_back(ok ? text : "-"); });
    ASSERT_NE(dialog, nullptr);
    m_scene->addChild(dialog);
    dialog->RunAction();
    Advance(0.5);
    EXPECT_EQ(dialog->GetValueText(), "60");
    // Finds the item by tag at any depth and activates it. The assertion inside leaves only this
    // lambda when it fails, not the whole test.
    auto press = [&](int tag) {
        // A std::function, since a lambda cannot call itself by name; the capture by reference
        // lets the body reach the variable it is being stored in.
        std::function<platform::MenuItem*(platform::Node*)> find =
            [&](platform::Node* n) -> platform::MenuItem* {
            for (auto& c : n->getChildren()) {
                if (auto* item = dynamic_cast<platform::MenuItem*>(c.get()); item && item->getTag() == tag)
                    return item;
                if (platform::MenuItem* found = find(c)) return found;
            }
            return nullptr;
        };
        platform::MenuItem* item = find(dialog);
        ASSERT_NE(item, nullptr) << tag;
        item->activate();
    };
    press(CComputerThink::kTagValue);
    EXPECT_TRUE(dialog->GetNumberPad()->isVisible());
    // The old 60 gives way to the typed digits. 4 and 5 make 45 and the 6 is refused; delete then
    // leaves 4, and the 2 makes 42. Had the 60 stayed, the same keys would have ended in 62.
    for (int digit : {4, 5, 6}) press(CComputerThink::kTagPadDigit0 + digit);  // two digits at most
    press(CComputerThink::kTagPadDelete);
    press(CComputerThink::kTagPadDigit0 + 2);
    press(CComputerThink::kTagPadDone);
    EXPECT_FALSE(dialog->GetNumberPad()->isVisible());
    EXPECT_EQ(dialog->GetValueText(), "42");
    press(CComputerThink::kTagOk);
    // Exactly one answer: closing the number pad with its done key must not report a value, only
    // the dialog's own confirm item does.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "42");
}

TEST_F(OfflineScreensTest, TouchOutsideAnOpenListClosesItWithoutAChoice) {
    platform::Ptr<CNewGame> dialog = CNewGame::create([] {});
    m_scene->addChild(dialog);
    Advance(0.05);
    int posted = 0;
    // Listens beside the dialog to the event the list posts. The result stays 0 if nothing comes,
    // becomes -1 for a list closed without a choice and 100 for a real entry. The callback refers
    // to a local variable, so the event must not be posted after this test ends.
    platform::EventCenter::getInstance()->addObserver(m_scene.get(), "UpdateRedLetLabel",
                                                      [&posted](platform::Ref* o) {
                                                          if (auto* n = dynamic_cast<platform::Integer*>(o))
                                                              posted = n->getValue() == -1 ? -1 : 100;
                                                      });
    Activate(dialog, CGameSetupDialog::kTagFourth);
    Advance(0.5);
    ASSERT_NE(dialog->GetRedLet(), nullptr);
    EXPECT_TRUE(dialog->GetRedLet()->isVisible());
    // A point near the top left corner, outside the list. The half second before it lets the list
    // finish its entrance, so the tap meets it in its final place.
    Tap({40, 900});
    EXPECT_EQ(posted, -1);
    EXPECT_FALSE(dialog->GetRedLet()->isVisible());
    EXPECT_TRUE(dialog->AreButtonsEnabled());
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowFourth)->getString(), "不让");
}

TEST_F(OfflineScreensTest, HintListMarksTheStoredHintStrength) {
    // Two different levels, so a list that read the wrong setting would be noticed: kind 2 marks
    // the hint strength 7 and kind 1 the playing strength 2. Both are stored before the lists are
    // created.
    m_data->SetAILevel(datamanager::AILEVEL_2);
    m_data->SetTipsLevel(datamanager::AILEVEL_7);
    platform::Ptr<CLevelLayer> hints = CLevelLayer::create(2);
    platform::Ptr<CLevelLayer> levels = CLevelLayer::create(1);
    EXPECT_EQ(hints->GetChosenLevel(), 7);
    EXPECT_EQ(levels->GetChosenLevel(), 2);
    // The event name is the only link between a list and the dialog that takes its choice, and
    // other tests post these names as plain text. A changed name would leave the choice without a
    // receiver.
    EXPECT_STREQ(CLevelLayer::EventName(0), "UpdateLevelLabel");
    EXPECT_STREQ(CLevelLayer::EventName(1), "UpdateSetUpLevelLabel");
    EXPECT_STREQ(CLevelLayer::EventName(2), "UpdateComTipLabel");
}

TEST_F(OfflineScreensTest, SetupDialogStoresHintStrengthAndNamesThePlayers) {
    int confirmed = 0;
    platform::Ptr<CSetupLayer> dialog = CSetupLayer::create([&confirmed] { ++confirmed; });
    ASSERT_NE(dialog, nullptr);
    m_scene->addChild(dialog);
    Advance(0.05);
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowFourth)->getString(), "中级");
    // Level 9 is the custom one, so the seconds have to come from a second answer. Its last
    // argument 1 means the hint strength, which is kept apart from the playing strength at index 0
    // and read back with GetComlevel(1).
    platform::EventCenter::getInstance()->postInt("UpdateComTipLabel", 9);
    dialog->OnCallComThink(true, "30", 1);
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowFourth)->getString(), "30 秒");
    Activate(dialog, CGameSetupDialog::kTagOk);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(m_data->GetOfflineSetting().tipsLevel, 9);
    EXPECT_EQ(m_data->GetComlevel(1), 30);
}

// The strength list drops down from the row that opened it, so the rows above
// (the players) stay in sight; it is scrolled so that the current level shows,
// framed, the whole list on the screen; the current level's band covers its row.
// A row too low for the list opens it above instead.
TEST_F(OfflineScreensTest, StrengthListDropsDownFromItsRowAtTheCurrentLevel) {
    // The same list is opened at the low row first and at the higher one afterwards, so its place
    // has to be worked out anew at each opening and not just once.
    const platform::Vec2 row(430, 420), lowRow(430, 200);
    const platform::Rect screen(0, 0, 640, 960);
    // The first and the last level are the hard cases for scrolling, where the list cannot be
    // moved any further; 3 and 5 lie between them.
    for (int level : {0, 3, 5, 9}) {
        m_data->SetAILevel(static_cast<datamanager::EmAILevel>(level));
        platform::Ptr<CLevelLayer> list = CLevelLayer::create(0);
        ASSERT_NE(list, nullptr);
        m_scene->addChild(list);
        list->RunAction(lowRow);
        Advance(0.5);
        EXPECT_GE(list->GetListRect().getMinY(), lowRow.y) << "above a low row, " << level;
        list->RunAction(row);
        Advance(0.5);
        // The row index in the table is the level number itself, so the cell fetched here is the
        // one that has to be marked and in view.
        platform::TableViewCell* cell = list->GetTable()->cellAtIndex(level);
        ASSERT_NE(cell, nullptr) << level;
        const platform::Rect shown = cell->getWorldBoundingBox(), view = list->GetListRect();
        // Half a point of slack allows for rounding in the world coordinates. The row must lie
        // wholly inside the visible part of the list, not merely touch it.
        EXPECT_GE(shown.getMinY(), view.getMinY() - 0.5f) << level;
        EXPECT_LE(shown.getMaxY(), view.getMaxY() + 0.5f) << level;
        // Two opposite corners are enough: both rectangles are upright, so if these corners are on
        // the screen the whole list is.
        EXPECT_TRUE(screen.containsPoint({view.getMinX(), view.getMinY()}) &&
                    screen.containsPoint({view.getMaxX(), view.getMaxY()}))
            << level;
        // For the row at 420 the list may reach up to 380 at most, which leaves the row that
        // opened it uncovered.
        EXPECT_LE(view.getMaxY(), row.y - 40) << "below the row, " << level;
        EXPECT_NEAR(view.center().x, row.x - 17, 20) << level;
        // The band: as wide as the row and centred on it.
        platform::Node* band = cell->getChildByTag(1)->getChildByTag(2);
        // The band is the child with tag 2 inside the cell's child with tag 1. It must be visible
        // here because this cell belongs to the stored level.
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->isVisible());
        const platform::Rect b = band->getWorldBoundingBox();
        EXPECT_NEAR(b.getMinX(), shown.getMinX(), 0.5f);
        EXPECT_NEAR(b.getMaxX(), shown.getMaxX(), 0.5f);
        EXPECT_NEAR(b.center().y, shown.center().y, 0.5f);
        // Every round builds a new list after storing the next level, so the old one leaves the
        // scene first and cannot lie over its successor.
        list->removeFromParent();
    }
}

// The handicap list drops down as the strength list does: below its row, or
// above it near the bottom of the screen, whole on the screen, the current entry marked.
TEST_F(OfflineScreensTest, HandicapListDropsDownFromItsRow) {
    // Stored before the list is created, and read back at the end as entry 3, so opening the list
    // twice must not disturb the mark.
    m_data->SetComity(datamanager::COMITY_TWO_HORSES);
    platform::Ptr<CRedLet> list = CRedLet::create();
    ASSERT_NE(list, nullptr);
    m_scene->addChild(list);
    const platform::Rect screen(0, 0, util::WindowUtil::width, util::WindowUtil::height);
    for (const platform::Vec2 row : {platform::Vec2(430, 620), platform::Vec2(430, 60)}) {
        list->EnterAction(row);
        Advance(0.5);
        const platform::Rect rect = list->GetListRect();
        // The 300 only tells the two rows apart. The row at 620 needs the list's top at 580 or
        // lower, the row at 60 needs its bottom at 100 or higher.
        if (row.y > 300)
            EXPECT_LE(rect.getMaxY(), row.y - 40) << "below the row";
        else
            EXPECT_GE(rect.getMinY(), row.y + 40) << "above a low row";
        EXPECT_NEAR(rect.center().x, row.x, 1);
        EXPECT_TRUE(screen.containsPoint(rect.origin) && screen.containsPoint({rect.getMaxX(), rect.getMaxY()}));
    }
    EXPECT_EQ(list->GetChosen(), 3);
}

// Every dialog's panel stands in the middle of the screen.
TEST_F(OfflineScreensTest, DialogsAreCentredOnTheScreen) {
    // Held as plain nodes so that one loop can treat all three; the casts below find out which of
    // them has an entrance to run.
    std::vector<platform::Ptr<platform::Node>> dialogs = {
        CNewGame::create([] {}), CComputerThink::create(0, [](bool, const char*, int) {}),
        CResultLayer::create("红方胜！")};
    for (const platform::Ptr<platform::Node>& dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        m_scene->addChild(dialog);
        // The two setup kinds are brought in by their RunAction, so measuring them without it
        // would not test the place where they come to rest. The result panel matches neither cast
        // and is measured as added.
        if (auto* setup = dynamic_cast<CGameSetupDialog*>(dialog.get())) setup->RunAction();
        if (auto* custom = dynamic_cast<CComputerThink*>(dialog.get())) custom->RunAction();
        Advance(0.5);
        // Returns the first panel met, parents before their children. The custom value dialog
        // contains a second panel for its number pad, so this relies on the main panel coming
        // first in the tree.
        std::function<PanelTitleAndBack*(platform::Node*)> panelOf =
            [&](platform::Node* n) -> PanelTitleAndBack* {
            for (const auto& c : n->getChildren()) {
                if (auto* p = dynamic_cast<PanelTitleAndBack*>(c.get())) return p;
                if (PanelTitleAndBack* p = panelOf(c.get())) return p;
            }
            return nullptr;
        };
        PanelTitleAndBack* panel = panelOf(dialog.get());
        ASSERT_NE(panel, nullptr);
        const platform::Rect r = panel->GetBackground()->getWorldBoundingBox();
        // 320 and 480 are the middle of a 640 by 960 screen. The background picture is measured,
        // not the dialog node, because it is what the player sees as the panel.
        EXPECT_NEAR(r.center().x, 320, 1) << typeid(*dialog).name();
        EXPECT_NEAR(r.center().y, 480, 1) << typeid(*dialog).name();
        dialog->removeFromParent();
    }
}

// Open, the number pad hangs under the panel, as wide as it, and leaves the value in sight.
TEST_F(OfflineScreensTest, NumberPadLinesUpWithThePanelBelowTheValue) {
    platform::Ptr<CComputerThink> dialog = CComputerThink::create(0, [](bool, const char*, int) {});
    ASSERT_NE(dialog, nullptr);
    m_scene->addChild(dialog);
    dialog->RunAction();
    Advance(0.5);
    // Looks for any node with the tag, not only menu items. The casts below therefore depend on
    // the first node found with each of these tags being a menu item.
    std::function<platform::Node*(platform::Node*, int)> byTag = [&](platform::Node* n,
                                                                     int tag) -> platform::Node* {
        for (const auto& c : n->getChildren()) {
            if (c->getTag() == tag) return c.get();
            if (platform::Node* found = byTag(c.get(), tag)) return found;
        }
        return nullptr;
    };
    static_cast<platform::MenuItem*>(byTag(dialog.get(), CComputerThink::kTagValue))->activate();
    // A single digit replaces the earlier value, so afterwards the value's label reads exactly 7
    // and can be found by its text.
    static_cast<platform::MenuItem*>(byTag(dialog.get(), CComputerThink::kTagPadDigit0 + 7))->activate();
    Advance(0.5);
    std::vector<PanelTitleAndBack*> panels;
    // Goes on below a panel it has found, unlike a search that stops at the first. The order of
    // the tree then gives the dialog's panel at index 0 and the number pad's at index 1.
    std::function<void(platform::Node*)> collect = [&](platform::Node* n) {
        for (const auto& c : n->getChildren()) {
            if (auto* p = dynamic_cast<PanelTitleAndBack*>(c.get())) panels.push_back(p);
            collect(c.get());
        }
    };
    collect(dialog.get());
    ASSERT_EQ(panels.size(), 2u);
    const platform::Rect panel = panels[0]->GetBackground()->getWorldBoundingBox();
    const platform::Rect pad = panels[1]->GetBackground()->getWorldBoundingBox();
    EXPECT_NEAR(pad.getMinX(), panel.getMinX(), 0.5f);
    EXPECT_NEAR(pad.getMaxX(), panel.getMaxX(), 0.5f);
    // World y grows upwards, so the pad lies below when its top edge is under the panel's bottom
    // edge.
    EXPECT_LT(pad.getMaxY(), panel.getMinY()) << "the pad below the panel";
    EXPECT_GE(pad.getMinY(), 0);
    EXPECT_LE(panel.getMaxY(), 960);
    // The digit typed shows in the value's own place, which nothing covers.
    std::vector<platform::Label*> sevens;
    std::function<void(platform::Node*)> labels = [&](platform::Node* n) {
        for (const auto& c : n->getChildren()) {
            if (auto* l = dynamic_cast<platform::Label*>(c.get()); l && l->getString() == "7")
                sevens.push_back(l);
            labels(c.get());
        }
    };
    // Only the branch under the dialog's first child is searched, and the first match is used, so
    // the value's label has to come before any other label there that reads 7.
    labels(dialog->getChildren()[0].get());
    ASSERT_FALSE(sevens.empty());
    const platform::Rect value = sevens.front()->getWorldBoundingBox();
    EXPECT_TRUE(panel.containsPoint(value.center()));
    EXPECT_FALSE(pad.intersectsRect(value));
}

TEST_F(OfflineScreensTest, ChallengeHintListStandsForLevelsSixToNine) {
    platform::Ptr<CComTip> list = CComTip::create();
    ASSERT_NE(list, nullptr);
    m_scene->addChild(list);
    list->EnterAction({320, 480});
    Advance(0.5);
    // The entries 0 to 3 stand for the levels 6 to 9, so an entry is its level less 6: level 8
    // marks entry 2, and choosing entry 3 below gives level 9.
    list->RefeshList(8);
    EXPECT_EQ(list->GetChosen(), 2);
    list->GetItem(3)->activate();
    EXPECT_EQ(list->GetLevel(), 9);
    EXPECT_FALSE(list->isVisible());
}

// The head shared by the test records: the normal start position with Red to move. It has no
// result tag, so the finished case puts one in front.
const char* const kStartTags =
    "[Game \"Chinese Chess\"]\r\n[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - "
    "- 0 1\"]\r\n";

// Each kind of temporary record found at start, and what the screen makes of it: the
// game it goes on with, the copy it keeps aside and what it tells the player.
TEST_F(OfflineScreensTest, WhatTheScreenMakesOfTheTemporaryRecord) {
    const std::string path = m_data->GetTempOfflineChessManualPath(), aside = path + ".bad";
    const std::string start = kStartTags;
    // Begins as a playable record of two moves and is filled up with blank comments until it
    // passes the size limit, so its length is what sets it apart from the good record.
    std::string huge = start + "  1. 炮二平五 马8进7\r\n";
    while (huge.size() <= kMaxSavedGameBytes) huge += "{" + std::string(4096, ' ') + "}\r\n";
    struct Case {
        const char* name;
        std::string text;  // empty: no file
        // What InspectSavedGame must answer for the file before any screen has touched it.
        SavedGame kind;
        int moves;       // in the game on the board afterwards
        bool keptAside;  // the file is kept as .bad
        // The message waiting for the player after the screen has opened, or null when nothing may
        // be said. In the cut short case the first pair of moves is kept, and everything from the
        // unplayable 车1进9 on is dropped.
        const char* notice;
    } const cases[] = {
        {"missing", "", SavedGame::kNone, 0, false, nullptr},
        {"finished", "[Result \"1-0\"]\r\n" + start + " 1-0", SavedGame::kFinished, 0, false, nullptr},
        {"two moves", start + "  1. 炮二平五 马8进7\r\n *", SavedGame::kWhole, 2, false, nullptr},
        {"a move that cannot be played", start + "  1. 炮二平五 马8进7\r\n  2. 车1进9 炮八平五\r\n *",
         SavedGame::kCutShort, 2, true, "上局棋谱有误，已恢复出错之前的着法"},
        {"not a record", "garbage \x01\x02 more garbage", SavedGame::kUnusable, 0, true,
         "上局棋谱无法读取，已开始新对局"},
        {"larger than any game", huge, SavedGame::kUnusable, 0, true, "上局棋谱无法读取，已开始新对局"},
        {"a position without Black's king", "[FEN \"9/9/9/9/9/9/9/9/9/4K4 w\"]\r\n 1. K5.4\r\n",
         SavedGame::kUnusable, 0, true, "上局棋谱无法读取，已开始新对局"},
    };
    for (const Case& c : cases) {
        // Both files are cleared for every case, since the screen of the case before has written
        // its own record and may have left a copy aside.
        std::remove(path.c_str());
        std::remove(aside.c_str());
        // Records are kept in GBK.
        if (!c.text.empty()) std::ofstream(path, std::ios::binary) << Tool::UTF8ToString(c.text);
        // The stream that wrote the record was a temporary and is closed by now. The bytes are
        // remembered because the screen replaces the file, and the copy kept aside must match them
        // exactly.
        std::string before;
        Tool::ReadFile(path, before);
        // Has to come before the layer is created: afterwards the path holds the screen's own
        // record, which is always expected to be whole.
        EXPECT_EQ(c.kind, InspectSavedGame(path)) << c.name;

        platform::Ptr<COfflineGameLayer> layer = COfflineGameLayer::Create();
        ASSERT_NE(layer, nullptr);
        m_scene->addChild(layer);
        Advance(0.2);
        EXPECT_EQ(c.moves, layer->GetChessPad()->GetHistoryLen()) << c.name;
        std::string kept;
        EXPECT_EQ(c.keptAside, Tool::ReadFile(aside, kept) && kept == before) << c.name;
        // The record on disk is the game on the board again, whole.
        EXPECT_EQ(SavedGame::kWhole, InspectSavedGame(path)) << c.name;
        std::string notice;
        // Checked in both directions, so a message shown for a missing, finished or good record
        // fails as well as one that does not appear.
        EXPECT_EQ(c.notice != nullptr, m_data->TakeNotice(notice)) << c.name;
        if (c.notice) {
            EXPECT_EQ(c.notice, notice) << c.name;
        }
        layer->removeFromParent();
    }
    const std::string pipe = m_dataDir + "pipe.pgn";
    // Opening a pipe for reading normally waits for a writer, and there is none here. A check that
    // opened the path in that way would hang the test.
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    EXPECT_EQ(SavedGame::kUnusable, InspectSavedGame(pipe));  // and it returns at once
    // A link in the data folder is not the game's record, whatever it points to.
    const std::string elsewhere = m_dataDir + "elsewhere.pgn", link = m_dataDir + "link.pgn";
    // The target is a good record, and the next line confirms it, so the refusal further down can
    // only come from the path being a link.
    std::ofstream(elsewhere, std::ios::binary) << Tool::UTF8ToString(start + "  1. 炮二平五 马8进7\r\n *");
    ASSERT_EQ(SavedGame::kWhole, InspectSavedGame(elsewhere));
    ASSERT_EQ(0, ::symlink(elsewhere.c_str(), link.c_str()));
    EXPECT_EQ(SavedGame::kUnusable, InspectSavedGame(link));
}

// At 640 x 960 the two top buttons, the four below and the board's frame keep clear
// of one another, the status line stands on its plate between the top buttons, and the pieces
// on the edge lines stand inside the frame.
TEST_F(OfflineScreensTest, GameScreenKeepsButtonsFrameAndPiecesApart) {
    platform::Ptr<COfflineGameLayer> layer = COfflineGameLayer::Create();
    ASSERT_NE(layer, nullptr);
    m_scene->addChild(layer);
    Advance(0.2);
    CChessPad* pad = layer->GetChessPad();
    // The board picture's frame: 36 points outside the outer grid lines (x 40..600 and
    // y 70..700 from its top), drawn 1.3 points thick.
    const platform::Rect board = pad->getWorldBoundingBox();
    // The grid is given from the top of the picture while y grows upwards, hence the subtraction
    // from the top edge. The frame starts 40 - 37.3 = 2.7 points from the left, is 634.6 wide and
    // 704.6 high, and ends 32.7 below the board's top.
    const platform::Rect frame(board.getMinX() + 40 - 36 - 1.3f, board.getMaxY() - 700 - 36 - 1.3f,
                               560 + 2 * (36 + 1.3f), 630 + 2 * (36 + 1.3f));
    // Filled in the order of the tags, so index 0 is the back button and index 1 the menu button;
    // the checks of the status line below count on that.
    std::vector<platform::Rect> buttons;
    for (int tag : {COfflineGameLayer::kTagBack, COfflineGameLayer::kTagMenu, COfflineGameLayer::kTagNewGame,
                    COfflineGameLayer::kTagSetup, COfflineGameLayer::kTagUndo, COfflineGameLayer::kTagTips}) {
        const platform::Rect r = layer->GetItem(tag)->getWorldBoundingBox();
        EXPECT_FALSE(r.intersectsRect(frame)) << tag;
        EXPECT_TRUE(platform::Rect(0, 0, 640, 960).containsPoint({r.getMinX(), r.getMinY()}) &&
                    platform::Rect(0, 0, 640, 960).containsPoint({r.getMaxX(), r.getMaxY()}))
            << tag;
        // Each button is compared with those already collected, which covers every pair once.
        for (const platform::Rect& other : buttons) EXPECT_FALSE(r.intersectsRect(other)) << tag;
        buttons.push_back(r);
    }
    // The indicator's position is relative to the board, so it is converted before being compared
    // with the buttons' world rectangles.
    const platform::Vec2 statusAt = pad->convertToWorldSpace(pad->GetTurnIndicator()->getPosition());
    EXPECT_GT(statusAt.x, buttons[0].getMaxX());
    EXPECT_LT(statusAt.x, buttons[1].getMinX());
    EXPECT_GT(statusAt.y, frame.getMaxY());
    // The status line's plate holds its text and keeps between the top buttons,
    // whatever the text: a long one is drawn smaller, a far too long one cut.
    board::CTurnIndicator* status = pad->GetTurnIndicator();
    const struct {
        const char* text;
        bool fits;
    } texts[] = {{"红方走棋", true},
                 {"电脑思考中……", true},
                 {"打谱 188/200 车九进一", true},
                 {"打谱 188/200 车九进一车九进一车九进一车九进一", false}};
    for (const auto& t : texts) {
        // One indicator shows all the texts in turn, so its plate and the size of its text must be
        // worked out again for each, also after a longer or shorter one.
        status->Show(CChessPad::GetPiecesPng(8), t.text);
        ASSERT_NE(status->GetPlate(), nullptr);
        const platform::Rect plate = status->GetPlate()->getWorldBoundingBox();
        const platform::Rect text = status->GetLabel()->getWorldBoundingBox();
        EXPECT_GE(plate.getMinX(), buttons[0].getMaxX() + 8) << t.text;
        EXPECT_LE(plate.getMaxX(), buttons[1].getMinX() - 8) << t.text;
        EXPECT_GE(text.getMinX(), plate.getMinX()) << t.text;
        EXPECT_LE(text.getMaxX(), plate.getMaxX()) << t.text;
        EXPECT_GE(text.getMinY(), plate.getMinY()) << t.text;
        EXPECT_LE(text.getMaxY(), plate.getMaxY()) << t.text;
        EXPECT_EQ(status->GetLabel()->isTruncated(), !t.fits) << t.text;
    }
    // The discs (32 points across the centre) of the pieces on the edge files and ranks.
    for (int x : {3, 11}) {
        // Files run from 3 to 11 and ranks from 3 to 12 in the board's numbering, so these are the
        // four corner squares, where the rooks stand in the start position.
        for (int y : {3, 12}) {
            platform::Node* piece = pad->getChildByTag(CChessPad::PieceTag(x, y));
            ASSERT_NE(piece, nullptr);
            const platform::Vec2 c = pad->convertToWorldSpace(piece->getPosition());
            const platform::Rect disc(c.x - 32, c.y - 32, 64, 64);
            // The limit is two line widths inside the frame's outer edge, one for the drawn line
            // and one to keep clear. On the left that is 2.7 + 2.6 = 5.3, while a disc centred on
            // the grid line at 40 begins at 8.
            EXPECT_GE(disc.getMinX(), frame.getMinX() + 2 * 1.3f) << x << "," << y;
            EXPECT_LE(disc.getMaxX(), frame.getMaxX() - 2 * 1.3f) << x << "," << y;
            EXPECT_GE(disc.getMinY(), frame.getMinY() + 2 * 1.3f) << x << "," << y;
            EXPECT_LE(disc.getMaxY(), frame.getMaxY() - 2 * 1.3f) << x << "," << y;
        }
    }
}

TEST_F(OfflineScreensTest, TakeBackButtonFollowsTheRecord) {
    // Written before the layer is created, because that is when the screen picks up the record it
    // goes on with.
    std::ofstream(m_data->GetTempOfflineChessManualPath(), std::ios::binary) << Tool::UTF8ToString(
        "[Game \"Chinese Chess\"]\r\n[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - "
        "- 0 1\"]\r\n"
        "  1. 炮二平五 马8进7\r\n *");
    platform::Ptr<COfflineGameLayer> layer = COfflineGameLayer::Create();
    ASSERT_NE(layer, nullptr);
    m_scene->addChild(layer);
    Advance(0.2);
    EXPECT_EQ(layer->GetChessPad()->GetHistoryLen(), 2);
    EXPECT_TRUE(layer->GetItem(COfflineGameLayer::kTagUndo)->isEnabled());
    // A new game replaces the record and disables the button.
    layer->OnReInitBoradCall();
    EXPECT_EQ(layer->GetChessPad()->GetHistoryLen(), 0);
    EXPECT_FALSE(layer->GetItem(COfflineGameLayer::kTagUndo)->isEnabled());
    EXPECT_EQ(SavedGame::kNone, InspectSavedGame(m_dataDir + "nothing.pgn"));
    std::string record;
    ASSERT_TRUE(Tool::ReadFile(m_data->GetTempOfflineChessManualPath(), record));
    // A record with moves would contain the first move's number. The dot in the searched text
    // keeps the counters at the end of the position tag from matching.
    EXPECT_EQ(record.find(" 1. "), std::string::npos);
}

TEST_F(OfflineScreensTest, FlipMenuItemTogglesTheStoredSetting) {
    platform::Ptr<COfflineMenu> menu = COfflineMenu::create();
    ASSERT_NE(menu, nullptr);
    m_scene->addChild(menu);
    int flips = 0;
    platform::EventCenter::getInstance()->addObserver(m_scene.get(), "RollChessPad",
                                                      [&flips](platform::Ref*) { ++flips; });
    // Two rounds, so the setting must go on and off again, and the second round starts from a menu
    // that the first one closed.
    for (bool expected : {true, false}) {
        menu->RegisterTouch();
        menu->setVisible(true);
        menu->RunActionOfUp();
        Advance(0.5);
        // The place of the flip item once the menu has come to rest. The tap depends on the menu's
        // layout, so moving its items means changing this point.
        Tap({106, 569});
        EXPECT_EQ(m_data->GetOfflineSetting().flip, expected);
        EXPECT_NE(ConfigText().find(expected ? "flip=\"true\"" : "flip=\"false\""), std::string::npos);
        EXPECT_FALSE(menu->isVisible());
    }
    EXPECT_EQ(flips, 2);
}

TEST_F(OfflineScreensTest, GameInfoOfflineShowsConsecutiveRows) {
    platform::Ptr<COfflineGameLayer> layer = COfflineGameLayer::Create();
    ASSERT_NE(layer, nullptr);
    m_scene->addChild(layer);
    Advance(0.1);
    platform::Ptr<CGameInfo> info = CGameInfo::create(true);
    ASSERT_NE(info, nullptr);
    m_scene->addChild(info);
    info->RefreshInfo();
    for (int row : {CGameInfo::kRowGameClock, CGameInfo::kRowMoveClock, CGameInfo::kRowByoyomi})
        EXPECT_FALSE(info->GetCaption(row)->isVisible()) << row;
    EXPECT_FLOAT_EQ(info->GetCaption(CGameInfo::kRowRed)->getPositionY(), -125);
    EXPECT_EQ(info->GetValue(CGameInfo::kRowRed)->getString(), "棋手");
    // The name in brackets is that of the stored level, here still the default 3, so the panel
    // reads the strength from the settings.
    EXPECT_EQ(info->GetValue(CGameInfo::kRowBlack)->getString(), "电脑(入门)");
    EXPECT_EQ(info->GetValue(CGameInfo::kRowMoves)->getString(), "0");
    EXPECT_EQ(info->GetValue(CGameInfo::kRowResult)->getString(), "未完");
}

TEST_F(OfflineScreensTest, ResultPanelNamesTheWinnerAndTheVerdictOrTheDrawReason) {
    platform::Ptr<COfflineGameLayer> layer = COfflineGameLayer::Create();
    ASSERT_NE(layer, nullptr);
    m_scene->addChild(layer);
    Advance(0.2);
    // 1 is a win for Red, 2 a draw and 3 a win for Black. A draw's text becomes the headline
    // itself, while a verdict goes on the second line under the winner. With no text there is no
    // second line, as Black can still move in this start position.
    const struct {
        int result;
        const char* boardText;
        const char* message;
        const char* reason;  // null: no second line
    } cases[] = {{1, "", "红方胜！", nullptr},
                 {2, "双方不变作和", "双方不变作和", nullptr},
                 {3, "", "黑方胜！", nullptr},
                 {3, "长将判负", "黑方胜！", "长将判负"},
                 {1, "长捉判负", "红方胜！", "长捉判负"}};
    for (const auto& c : cases) {
        // Gathers all result panels, since those of earlier cases stay in the layer; the newest is
        // the last one.
        const auto panels = [&layer] {
            std::vector<CResultLayer*> found;
            for (const auto& child : layer->getChildren())
                if (auto* panel = dynamic_cast<CResultLayer*>(child.get())) found.push_back(panel);
            return found;
        };
        const size_t before = panels().size();
        layer->OnResult(true, c.result, c.boardText);
        // Stops a tenth of a second short of the delay, where no new panel may exist, and the next
        // step goes a tenth past it.
        Advance(COfflineGameLayer::kResultDelay - 0.1);
        EXPECT_EQ(panels().size(), before) << "the panel waits for the last move to show";
        Advance(0.2);
        ASSERT_EQ(panels().size(), before + 1) << c.result;
        CResultLayer* panel = panels().back();
        EXPECT_EQ(panel->GetMessageLabel()->getString(), c.message);
        if (c.reason) {
            ASSERT_NE(panel->GetReasonLabel(), nullptr);
            EXPECT_EQ(panel->GetReasonLabel()->getString(), c.reason);
            // Under the headline, inside the panel, and neither line cut.
            EXPECT_LT(panel->GetReasonLabel()->getWorldBoundingBox().getMaxY(),
                      panel->GetMessageLabel()->getWorldBoundingBox().getMinY());
            EXPECT_FALSE(panel->GetReasonLabel()->isTruncated());
        } else {
            EXPECT_EQ(panel->GetReasonLabel(), nullptr);
        }
        EXPECT_EQ(panel->getLocalZOrder(), INT_MAX - 1);
    }
}

// A win over a king with no move names how: 将死 when it is in check, 困毙 when it
// is not. The panel's buttons go on from there: 再来一局 a new game, 复盘 the
// replay from the start, 保存 the save dialog.
TEST_F(OfflineScreensTest, ResultPanelSaysHowTheGameWasWonAndOffersWhatComesNext) {
    platform::Ptr<COfflineGameLayer> layer = COfflineGameLayer::Create();
    ASSERT_NE(layer, nullptr);
    m_scene->addChild(layer);
    Advance(0.2);
    // Finds a button by its caption, so it holds whatever tags the panel uses. Being a
    // std::function captured by reference, it can call itself for the children.
    const std::function<platform::MenuItem*(platform::Node*, const std::string&)> button =
        [&button](platform::Node* root, const std::string& caption) -> platform::MenuItem* {
        for (const auto& child : root->getChildren()) {
            auto* item = dynamic_cast<platform::MenuItem*>(child.get());
            platform::Label* label = item ? GetMenuItemLabel(item) : nullptr;
            if (label && label->getString() == caption) return item;
            if (platform::MenuItem* found = button(child.get(), caption)) return found;
        }
        return nullptr;
    };
    const auto lastPanel = [&layer] {
        CResultLayer* found = nullptr;
        for (const auto& child : layer->getChildren())
            if (auto* panel = dynamic_cast<CResultLayer*>(child.get())) found = panel;
        return found;
    };
    // In the first position the rook on b9 checks the king on d9 and the rook on a8 guards the
    // rank below, so it is mate. In the second nothing attacks the king, but a8 guards d8 and the
    // rook on e0 guards e9, so Black has no move.
    const struct {
        const char* fen;
        const char* reason;
    } cases[] = {{"1R1k5/R8/9/9/9/9/9/9/9/4K4 b", "将死"}, {"3k5/R8/9/9/9/9/9/9/9/4RK3 b", "困毙"}};
    for (const auto& c : cases) {
        // The position is set without playing a move and the result is passed with an empty text,
        // so the reason shown must come from looking at the board.
        layer->GetChessPad()->InitChessPadByFEN(c.fen);
        layer->OnResult(true, 1, "");
        Advance(COfflineGameLayer::kResultDelay + 0.1);
        CResultLayer* panel = lastPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetReasonLabel(), nullptr) << c.fen;
        EXPECT_EQ(panel->GetReasonLabel()->getString(), c.reason);
        for (const char* caption : {"再来一局", "复盘", "保存"})
            EXPECT_NE(button(panel, caption), nullptr) << caption;
    }
    platform::MenuItem* save = button(lastPanel(), "保存");
    ASSERT_NE(save, nullptr);
    // A real tap instead of a direct call, so the button must also receive touches: the panel of
    // the first case still lies in the layer beneath this one.
    Tap(save->getWorldBoundingBox().center());
    Advance(0.5);
    EXPECT_FALSE(lastPanel()->isVisible());
    ASSERT_NE(layer->GetSavePgn(), nullptr);
    EXPECT_TRUE(layer->GetSavePgn()->isVisible());
}

// Starts a new game while the computer is still searching for its own side, and checks that the
// late answer does not reach the board.
TEST_F(OfflineScreensTest, NewGameDuringSelfPlayPausesItFirst) {
    std::unique_ptr<CWorkQueue> queue = CWorkQueue::create();
    CWorkQueue::SetMainQueue(queue.get());
    // Both sides are given to the computer before the layer is created, so the game begins as self
    // play with a search requested at once.
    m_data->SetRedPlayer(true);
    m_data->SetBlackPlayer(true);
    platform::Ptr<COfflineGameLayer> layer = COfflineGameLayer::Create();
    ASSERT_NE(layer, nullptr);
    CChessPad* pad = layer->GetChessPad();
    const int opening = pgn::FENUtils::CoordToMove("h2e2", 4, false);
    // Answers at once with a legal first move for Red, so a move left unplayed is due to the pause
    // and not to a bad answer. It is set before the layer joins the scene.
    pad->SetSearcher([opening](Chess::PositionStruct&, const board::SearchLevel&) { return opening; });
    m_scene->addChild(layer);
    Advance(0.1);
    ASSERT_TRUE(pad->IsSelfPlay());
    ASSERT_TRUE(pad->IsSearchRequested());

    layer->GetItem(COfflineGameLayer::kTagNewGame)->activate();
    // The order matters: the workers must be done before their result can be waiting in the main
    // queue, and the frames after that pump the queue to deliver it.
    board::CSearchJob::WaitForWorkers();
    for (int frame = 0; frame < 3; ++frame) {
        Advance(1.0 / 60);
        PumpWorkQ();
    }
    // Computer moves are played after a delay, so time has to pass before an unchanged history
    // proves anything.
    Advance(1.5);
    EXPECT_EQ(pad->GetHistoryLen(), 0) << "the move found after the pause is not played";
    EXPECT_FALSE(pad->IsSearchRequested());
    layer->removeFromParent();
    // The layer is let go while the queue still exists, and the global pointer is cleared before
    // the local queue is destroyed at the end of the test.
    layer = nullptr;
    CWorkQueue::SetMainQueue(nullptr);
}

}  // namespace
