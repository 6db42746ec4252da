// The scene of the offline game's tests: a data manager in the offline game
// type with the common pictures loaded, released after each test.
#pragma once

#include "Data/DataManager.h"
#include "Shell/MainScene.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace testenv {

class OfflineFixture : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        datamanager::CDataManager::ShareDataManager();
        m_data = datamanager::CDataManager::m_pDataManager;
        ASSERT_NE(m_data, nullptr);
        m_data->SetCurrentType(datamanager::GAMETYPE_OFFLINE);
        CMainScene::InitCommonRes();
    }
    void TearDown() override {
        SceneTest::TearDown();
        datamanager::CDataManager::Release();
    }

    datamanager::CDataManager* m_data = nullptr;
};

}  // namespace testenv
