// The custom level as the player sets it: 3 typed on the custom dialog's pad
// and confirmed in the new-game dialog reaches the engine as a 3 second think
// time at the engine's full depth, and the computer's move then takes that
// long of its search thread's processor time. Slow (a real 3 s search).
#include <gtest/gtest.h>
#include <time.h>

#include <functional>
#include <memory>

#include "Board/ChessPad.h"
#include "Board/EngineSearch.h"
#include "Data/DataManager.h"
#include "Game/SearchJob.h"
#include "Offline/ComputerThink.h"
#include "Offline/NewGame.h"
#include "Offline/OfflineGameLayer.h"
#include "Platform/EventCenter.h"
#include "Util/WorkQueue.h"
#include "tests/screens/OfflineFixture.h"

namespace {

// A middle game with Black to move that no book knows.
const char* const kMiddleGame = "2baka1r1/3R5/n1cc4b/p1p1C3p/6p2/2P6/4P1P1P/3rC1N2/5R3/3AKAB2 b";

int64_t ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int64_t WallUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The shown menu item with the tag below `node`.
platform::MenuItem* FindItem(platform::Node* node, int tag) {
    for (const platform::Ptr<platform::Node>& child : node->getChildren()) {
        auto* item = dynamic_cast<platform::MenuItem*>(child.get());
        if (item != nullptr && item->getTag() == tag && item->isVisible()) return item;
        if (platform::MenuItem* found = FindItem(child.get(), tag)) return found;
    }
    return nullptr;
}

template <class T>
T* FindNode(platform::Node* node) {
    for (const platform::Ptr<platform::Node>& child : node->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
        if (T* below = FindNode<T>(child.get())) return below;
    }
    return nullptr;
}

class CustomThinkTimeTest : public testenv::OfflineFixture {
protected:
    static void Press(platform::Node* root, int tag) {
        platform::MenuItem* item = FindItem(root, tag);
        ASSERT_NE(item, nullptr) << tag;
        item->activate();
    }
};

TEST_F(CustomThinkTimeTest, ThreeSecondsTypedAreThreeSecondsOfThought) {
    // 电脑水平 → 自定义 → the pad: 3, 完成, 确定; then the new game's 确定.
    platform::Ptr<CNewGame> dialog = CNewGame::create([] {});
    m_scene->addChild(dialog);
    Advance(0.05);
    dialog->GetItem(CGameSetupDialog::kTagLevel)->activate();
    platform::EventCenter::getInstance()->postInt("UpdateLevelLabel", datamanager::AILEVEL_CUSTOM);
    Advance(0.5);
    CComputerThink* custom = FindNode<CComputerThink>(dialog.get());
    ASSERT_NE(custom, nullptr);
    Press(custom, CComputerThink::kTagValue);
    Press(custom, CComputerThink::kTagPadDigit0 + 3);
    Press(custom, CComputerThink::kTagPadDone);
    Press(custom, CComputerThink::kTagOk);
    EXPECT_EQ(dialog->GetValueLabel(CGameSetupDialog::kRowLevel)->getString(), "3 秒");
    dialog->GetItem(CGameSetupDialog::kTagOk)->activate();
    ASSERT_EQ(m_data->GetOfflineSetting().aiLevel, datamanager::AILEVEL_CUSTOM);
    ASSERT_EQ(m_data->GetComlevel(0), 3);

    std::unique_ptr<CWorkQueue> queue = CWorkQueue::create();
    CWorkQueue::SetMainQueue(queue.get());
    platform::Ptr<COfflineGameLayer> layer = COfflineGameLayer::Create();
    ASSERT_NE(layer, nullptr);
    CChessPad* pad = layer->GetChessPad();
    board::SearchLevel handed;
    int64_t cpuUs = 0, wallUs = 0;
    pad->SetSearcher([&](Chess::PositionStruct& pos, const board::SearchLevel& strength) {
        handed = strength;
        const int64_t cpu = ThreadCpuUs(), wall = WallUs();
        const int move = board::EngineSearch(pos, strength);
        cpuUs = ThreadCpuUs() - cpu;
        wallUs = WallUs() - wall;
        return move;
    });
    m_scene->addChild(layer);
    Advance(0.1);
    // Black, the computer, to move in a position the book does not know.
    pad->RestartChess(kMiddleGame);
    ASSERT_TRUE(pad->IsSearchRequested());
    board::CSearchJob::WaitForWorkers();
    PumpWorkQ();

    EXPECT_EQ(handed.thinkMs, 3000);
    EXPECT_EQ(handed.depth, datamanager::kCustomLevelDepth);
    EXPECT_LE(cpuUs, 3450000) << "real time " << wallUs << " us";
    // The search begins iterations until four fifths of the time are spent, so
    // the move uses at least that. The real-time ceiling (twice the think time)
    // ends the search early only on a machine too busy to give the search its
    // processor time.
    if (wallUs < 2 * 3000000) {
        EXPECT_GE(cpuUs, 2400000) << "real time " << wallUs << " us";
    } else {
        std::printf("machine too busy for the lower bound: %lld us of processor time in %lld us\n",
                    static_cast<long long>(cpuUs), static_cast<long long>(wallUs));
    }
    layer->removeFromParent();
    layer = nullptr;
    CWorkQueue::SetMainQueue(nullptr);
}

}  // namespace
