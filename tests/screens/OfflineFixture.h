// The scene of the offline game's tests: a data manager in the offline game
// type with the common pictures loaded, released after each test.
#pragma once

#include "tests/shell/DataSceneTest.h"

namespace testenv {

class OfflineFixture : public DataSceneTest {
protected:
    void SetUp() override {
        DataSceneTest::SetUp();
        if (m_data) m_data->SetCurrentType(datamanager::GAMETYPE_OFFLINE);
    }
};

}  // namespace testenv
