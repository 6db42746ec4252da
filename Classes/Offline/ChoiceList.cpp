// Handicap and challenge-hint choice lists.
#include "Offline/ChoiceList.h"

#include "Data/DataManager.h"
#include "Offline/OfflineTexts.h"

// ---------------------------------------------------------------- CRedLet

CRedLet::CRedLet() : CChoiceList("UpdateRedLetLabel", {600, 250}) {}

platform::Ptr<CRedLet> CRedLet::create() {
    platform::Ptr<CRedLet> list = platform::make<CRedLet>();
    // Entries keep the order of pChrRedLet, so an entry's index is the handicap number that
    // RefeshList marks.
    if (!list->init(std::vector<const char*>(pChrRedLet, pChrRedLet + offline::kComityCount)))
        return nullptr;
    list->RefeshList();
    return list;
}

void CRedLet::RefeshList() {
    MarkChosen(datamanager::CDataManager::ShareDataManager()->GetOfflineSetting().comity);
}

// ---------------------------------------------------------------- CComTip

CComTip::CComTip() : CChoiceList("UpdateComTipLabel", {600, 310}) {}

platform::Ptr<CComTip> CComTip::create() {
    platform::Ptr<CComTip> list = platform::make<CComTip>();
    // The four entries stand for the hint levels 6 to 9 in that order.
    if (!list->init(std::vector<const char*>(pComLevel, pComLevel + 4)))
        return nullptr;
    list->RefeshList(datamanager::CDataManager::ShareDataManager()->GetChallengeAITips());
    return list;
}

void CComTip::RefeshList(int level) {
    // Stored as well as marked, so GetLevel answers correctly before the user has chosen anything.
    m_level = level;
    // Level 6 marks entry 0 and level 9 entry 3; OnChosen adds the 6 back, so the two must change
    // together.
    MarkChosen(level - 6);
}
