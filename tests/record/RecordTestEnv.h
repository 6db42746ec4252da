// Scaffolding of the record-screen tests: the scene fixture with the game's own
// sprite sheets, a finder for buttons and labels by text, a tap on a node, and
// the offline game screen opened on a game of given moves.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "Chess/Position.h"
#include "Data/DataManager.h"
#include "Offline/OfflineGameLayer.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"
#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Shell/MainScene.h"
#include "Widgets/MenuItemFactory.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace recordtest {

// The first node under `root` (depth first) that passes `match`.
inline platform::Node* FindNode(platform::Node* root, const std::function<bool(platform::Node*)>& match) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (match(child.get())) return child.get();
        if (platform::Node* found = FindNode(child.get(), match)) return found;
    }
    return nullptr;
}

// The menu item captioned `text`, or the label showing it.
inline platform::MenuItem* FindButton(platform::Node* root, const std::string& text) {
    return dynamic_cast<platform::MenuItem*>(FindNode(root, [&](platform::Node* n) {
        auto* item = dynamic_cast<platform::MenuItem*>(n);
        platform::Label* label = item ? GetMenuItemLabel(item) : nullptr;
        return label && label->getString() == text;
    }));
}

inline platform::Label* FindLabel(platform::Node* root, const std::string& text) {
    return dynamic_cast<platform::Label*>(FindNode(root, [&](platform::Node* n) {
        auto* label = dynamic_cast<platform::Label*>(n);
        return label && label->getString() == text && label->isVisibleInTree();
    }));
}

class RecordTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        CMainScene::InitCommonRes();
    }
    // A touch on the middle of a node, through the dispatcher as a finger gives it.
    static void TapNode(platform::Node* node) {
        ASSERT_NE(node, nullptr);
        Tap(node->getWorldBoundingBox().center());
        Advance(0.05);
    }
};

// The offline game screen between two people (no search starts unless a test
// asks for one), continuing a game written to the temporary record.
class OfflineGameTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        m_data = datamanager::CDataManager::ShareDataManager();
        ASSERT_NE(m_data, nullptr);
        m_data->SetCurrentType(datamanager::GAMETYPE_OFFLINE);
        m_data->SetBlackPlayer(false);
    }
    void TearDown() override {
        if (m_layer) m_layer->removeFromParent();
        m_layer = nullptr;
        RecordTest::TearDown();
        datamanager::CDataManager::Release();
    }
    // A new screen (in place of one already open) continuing these coordinate
    // moves from this position.
    void OpenGame(const char* fen, std::initializer_list<const char*> moves) {
        if (m_layer) m_layer->removeFromParent();
        pgn::PGNFile record(false);
        Chess::PositionStruct start;
        pgn::FENUtils::FromFEN(&start, fen);
        record.FromPosition(&start);
        for (const char* move : moves)
            ASSERT_TRUE(record.SyncMakeMove(pgn::FENUtils::CoordToMove(move, 4, false))) << move;
        ASSERT_TRUE(record.Write(m_data->GetTempOfflineChessManualPath().c_str()));
        m_layer = COfflineGameLayer::Create();
        ASSERT_NE(m_layer, nullptr);
        m_scene->addChild(m_layer);
        Advance(0.5);
    }
    void OpenGame(std::initializer_list<const char*> moves) { OpenGame(pgn::FENUtils::kStartFen, moves); }

    datamanager::CDataManager* m_data = nullptr;
    platform::Ptr<COfflineGameLayer> m_layer;
};

}  // namespace recordtest
