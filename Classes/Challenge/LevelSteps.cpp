// Previous and next level.
#include "Challenge/LevelSteps.h"

#include "Data/DataManager.h"
#include "Platform/EventCenter.h"
#include "Services/WindowUtil.h"
#include "Widgets/PromptText.h"

namespace challenge {

namespace {

void ShowPrompt(platform::Node* screen, const char* text) {
    PromptText(screen, util::WindowUtil::height / 2, text);
}

}  // namespace

// Levels count from 1. With 10 levels, level 9 makes 10 current and posts the event; level 10
// fails the test, so SetNextLevel gets 11 with count 10 and no event is posted. An empty list
// gives count 0 and takes the same last-level path.
void GoToNextLevel(platform::Node* screen) {
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    int collection = 0, level = 1;
    data->GetCurrentChallenge(collection, level);
    const int count = static_cast<int>(data->GetCurrentChallegeView().size());
    if (level < count) {
        // Stored before the event is posted, because the observer loads whatever level is current
        // at that moment.
        data->SetCurrentChallenge(collection, level + 1, count);
        platform::EventCenter::getInstance()->post(kEventResetChallenge);
        return;
    }
    // Past the last level: the record says the collection is finished.
    data->SetNextLevel(collection, level + 1, count);
    ShowPrompt(screen, kLastLevelPrompt);
}

void GoToPreviousLevel(platform::Node* screen) {
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    int collection = 0, level = 1;
    data->GetCurrentChallenge(collection, level);
    // Level 1 has nothing before it: the prompt shows, and neither the record nor the screen
    // changes.
    if (level < 2) {
        ShowPrompt(screen, kFirstLevelPrompt);
        return;
    }
    data->SetCurrentChallenge(collection, level - 1, static_cast<int>(data->GetCurrentChallegeView().size()));
    platform::EventCenter::getInstance()->post(kEventResetChallenge);
}

}  // namespace challenge
