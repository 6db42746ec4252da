// The engine roles panel; see EngineRoleSet.h.
#include "Settings/EngineRoleSet.h"

#include <algorithm>
#include <cstdlib>

#include "Data/DataManager.h"
#include "Record/EditLayer.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

namespace {

// Edits a private copy of the engine roles. The panel loads the copy when it is built, the row
// buttons change only that copy, and the OK button alone hands it back to the data manager, so
// closing any other way drops the edits. A role is a number: 0 is the built-in engine and n is
// entry n - 1 of the engine list. Strength changes are written into the opponent's own entry, so
// they stay with that engine when the role moves on. After a change all four value labels are
// rewritten from the copy.
const char* const kCaptions[4] = {"对弈引擎：", "提示引擎：", "分析引擎：", "引擎强度："};
const float kRowY[4] = {-128, -222, -316, -410};
const char* const kBuiltIn = "内置引擎";
const char* const kNoLimit = "不限";
const char* const kBuiltInStrength = "见新局设置";
constexpr int kMaxDigits = 6;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

// Needs the four row tags to be consecutive and in the order of kCaptions: tags 2 to 5 give rows 0
// to 3. The OK and cancel tags give -2 and -1, which GetValueLabel turns into null.
int RowOf(int tag) {
    return tag - CEngineRoleSet::kTagOpponent;
}

// The index of the engine's chosen strength option among its options, -1 for none.
int ChosenStrength(const datamanager::ExternalEngine& engine) {
    // Options are matched by name, so a stored name that the engine does not offer gives -1, just
    // like no choice.
    for (size_t i = 0; i < engine.strengths.size(); ++i)
        if (engine.strengths[i].name == engine.strengthOption) return static_cast<int>(i);
    return -1;
}

}  // namespace

platform::Ptr<CEngineRoleSet> CEngineRoleSet::create() {
    platform::Ptr<CEngineRoleSet> panel = platform::make<CEngineRoleSet>();
    if (!panel->init()) return nullptr;
    return panel;
}

bool CEngineRoleSet::init() {
    m_working = Data()->GetEngineRoles();
    if (!InitFrame("引擎角色", "setup_icon.png", 0.75f)) return false;
    for (int row = 0; row < 4; ++row) {
        AddRowLabel(kCaptions[row], kRowY[row]);
        platform::MenuItemSprite* button = AddValueButton(kTagOpponent + row, kRowY[row]);
        if (!button) return false;
        m_values[row] = AddValueLabel("", dialogstyle::kValueX, kRowY[row]);
        // Engine names are longer than the levels.
        dialogstyle::SetWideValue(button, m_values[row], true);
    }
    if (!AddOkAndCancel(kTagOk, kTagCancel, -500)) return false;
    // Needs all four labels, which the loop above has created with empty texts.
    ShowValues();
    using util::WindowUtil;
    SlideIn({WindowUtil::width, WindowUtil::height / 2 + 280 * WindowUtil::button_scale}, -625 * WindowUtil::scale_x);
    return true;
}

platform::Label* CEngineRoleSet::GetValueLabel(int tag) const {
    const int row = RowOf(tag);
    return row >= 0 && row < 4 ? m_values[row] : nullptr;
}

// A role outside the list reads as the built-in engine. With two engines, role 2 names engines[1]
// and role 3 falls back to the built-in name.
std::string CEngineRoleSet::EngineName(const datamanager::EngineRoles& roles, int role) {
    if (role < 1 || role > static_cast<int>(roles.engines.size())) return kBuiltIn;
    return roles.engines[role - 1].name;
}

std::string CEngineRoleSet::StrengthText(const datamanager::ExternalEngine& engine) {
    if (ChosenStrength(engine) < 0) return kNoLimit;
    return engine.strengthOption + " " + std::to_string(engine.strengthValue);
}

void CEngineRoleSet::ShowValues() {
    const int roles[kRoleCount] = {m_working.opponent, m_working.hints, m_working.analysis};
    for (int row = 0; row < kRoleCount; ++row) {
        m_values[row]->setString(EngineName(m_working, roles[row]));
    }
    const datamanager::ExternalEngine* opponent = Opponent();
    m_values[3]->setString(opponent ? StrengthText(*opponent) : kBuiltInStrength);
}

int* CEngineRoleSet::RoleOf(int tag) {
    switch (tag) {
        case kTagOpponent:
            return &m_working.opponent;
        case kTagHints:
            return &m_working.hints;
        case kTagAnalysis:
            return &m_working.analysis;
        default:
            return nullptr;
    }
}

// The pointer leads into m_working, so writing through it edits the copy that OK saves. It stays
// good only while the engine list is not resized.
datamanager::ExternalEngine* CEngineRoleSet::Opponent() {
    const int index = m_working.opponent - 1;
    if (index < 0 || index >= static_cast<int>(m_working.engines.size())) return nullptr;
    return &m_working.engines[index];
}

// Counts modulo the list size plus one, the extra place being the built-in engine. With two
// engines the role runs 0, 1, 2, 0; with an empty list it stays 0.
void CEngineRoleSet::NextEngine(int tag) {
    int* role = RoleOf(tag);
    if (!role) return;
    *role = (*role + 1) % (static_cast<int>(m_working.engines.size()) + 1);
    ShowValues();
}

void CEngineRoleSet::NextStrength() {
    datamanager::ExternalEngine* engine = Opponent();
    if (!engine) {
        PromptText(this, util::WindowUtil::height * 0.5f, "内置引擎的级别在新局设置中选择");
        return;
    }
    if (engine->strengths.empty()) {
        PromptText(this, util::WindowUtil::height * 0.5f, "此引擎没有强度选项，强度由思考时间决定");
        return;
    }
    // No choice is -1, so the first touch lands on option 0. With two options the touches give 0,
    // then 1, then 2, which is past the end and clears the choice.
    const int next = ChosenStrength(*engine) + 1;
    if (next >= static_cast<int>(engine->strengths.size())) {
        engine->strengthOption.clear();
        engine->strengthValue = 0;
        ShowValues();
        return;
    }
    const datamanager::StrengthRange& range = engine->strengths[next];
    engine->strengthOption = range.name;
    // The value left from the previous option is pulled into the new range: 1500 becomes 20 when
    // the range is 0 to 20. It is set before the edit layer opens, so leaving that layer
    // unconfirmed keeps the new option with this value.
    engine->strengthValue = std::clamp(engine->strengthValue, range.min, range.max);
    ShowValues();
    const std::string title =
        "请输入" + range.name + "（" + std::to_string(range.min) + "～" + std::to_string(range.max) + "）：";
    platform::Ptr<CEditLayer> edit = CEditLayer::create(kMaxDigits, title, std::to_string(engine->strengthValue),
                                                        this, &CEngineRoleSet::OnStrengthTyped);
    if (edit) addChild(edit, 10);
}

// Looks up the engine and its option again instead of relying on what NextStrength saw, and
// ignores the text unless it was confirmed and an option is still chosen.
void CEngineRoleSet::OnStrengthTyped(const char* text, int result) {
    datamanager::ExternalEngine* engine = Opponent();
    const int chosen = engine ? ChosenStrength(*engine) : -1;
    if (result != CEditLayer::kEditConfirmed || chosen < 0 || !text) return;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // strtol stops at the first character it cannot use. Empty text leaves end at the start and
    // "12a" leaves it at the "a"; both are refused and the old value stays.
    if (end == text || *end != '\0') {
        PromptText(this, util::WindowUtil::height * 0.5f, "请输入整数");
        return;
    }
    const datamanager::StrengthRange& range = engine->strengths[chosen];
    // Clamped as a long before narrowing, so a number too big for int cannot wrap. In a range of 0
    // to 20, 999 becomes 20 and -5 becomes 0.
    engine->strengthValue = static_cast<int>(std::clamp<long>(value, range.min, range.max));
    ShowValues();
}

void CEngineRoleSet::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    const int tag = SenderTag(sender);
    switch (tag) {
        case kTagOpponent:
        case kTagHints:
        case kTagAnalysis:
            NextEngine(tag);
            break;
        case kTagStrength:
            NextStrength();
            break;
        case kTagOk:
            Data()->SaveEngineRoles(m_working);
            Close();
            break;
        default:
            Close();
            break;
    }
}
