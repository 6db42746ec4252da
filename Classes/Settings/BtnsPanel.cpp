// Replay-speed list.
#include "Settings/BtnsPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Data/DataManager.h"
#include "Settings/SettingsTexts.h"
#include "Record/EditLayer.h"
#include "Widgets/PromptText.h"

const char* const BtnsPanel::EVENT_CHOSED = "BTN_PANEL_CHOSED";

namespace {

const char* const kNotANumber = "请输入数字，如 2.5";
const char* const kEditTitle = "请输入每步间隔时间（秒）：";
constexpr int kEditMaxLength = 8;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

}  // namespace

bool ParseSpeedSeconds(const char* text, float& seconds) {
    if (!text) return false;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    // Digits, a sign or a point first: strtod would also take words such as "nan".
    if (*text == '\0' || (!std::isdigit(static_cast<unsigned char>(*text)) && !std::strchr("+-.", *text)))
        return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text) return false;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end != '\0') return false;
    // Too large a number comes back infinite; it is brought inside before it becomes a float.
    seconds = static_cast<float>(std::clamp(value, -1e6, 1e6));
    return true;
}

BtnsPanel::BtnsPanel() : CChoiceList(EVENT_CHOSED, {630, 250}) {}

platform::Ptr<BtnsPanel> BtnsPanel::create() {
    platform::Ptr<BtnsPanel> list = platform::make<BtnsPanel>();
    if (!list->init(std::vector<const char*>(pChrSpeed, pChrSpeed + settings::kSpeedCount)))
        return nullptr;
    list->RefeshList();
    return list;
}

void BtnsPanel::RefeshList() {
    MarkChosen(Data()->GetGameSettingVO().speedType);
}

void BtnsPanel::Choose(int index) {
    if (index != kCustomRow) {
        CChoiceList::Choose(index);
        return;
    }
    Dismiss();
    MarkChosen(index);
    platform::Node* screen = getParent();
    if (!screen) return;
    char current[32];
    std::snprintf(current, sizeof current, "%.1f", Data()->GetGameSettingVO().speedNum);
    platform::Ptr<CEditLayer> edit =
        CEditLayer::create(kEditMaxLength, kEditTitle, current, this, &BtnsPanel::OnEditFuncCallBack);
    if (edit)
        screen->addChild(edit);
    else
        OnEditFuncCallBack(current, CEditLayer::kEditCancelled);
}

void BtnsPanel::OnEditFuncCallBack(const char* text, int result) {
    if (result == CEditLayer::kEditCancelled) {
        RefeshList();
        PostChoice(-1);
        return;
    }
    float seconds = 0;
    if (!ParseSpeedSeconds(text, seconds)) {
        // The stored value stays; the list shows the stored type again.
        // Below the panel, where it hides none of its values.
        if (getParent()) PromptText(getParent(), 190, kNotANumber);
        RefeshList();
        PostChoice(-1);
        return;
    }
    Data()->SetChessSpeedNum(std::clamp(seconds, settings::kMinCustomSpeed, settings::kMaxCustomSpeed));
    PostChoice(kCustomRow);
}
