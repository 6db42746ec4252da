// A running scene with the data manager started on the test's fresh data folder and
// the common pictures loaded; the manager is released after each test. The screens'
// fixtures build on it.
#pragma once

#include "Data/DataManager.h"
#include "Shell/MainScene.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace testenv {

class DataSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        datamanager::CDataManager::ShareDataManager();
        m_data = datamanager::CDataManager::m_pDataManager;
        ASSERT_NE(m_data, nullptr);
        CMainScene::InitCommonRes();
    }
    void TearDown() override {
        SceneTest::TearDown();
        datamanager::CDataManager::Release();
    }

    datamanager::CDataManager* m_data = nullptr;
};

}  // namespace testenv
