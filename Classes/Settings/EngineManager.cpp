// The engine list panel; see EngineManager.h.
#include "Settings/EngineManager.h"

#include <cstdlib>

#include "Data/DataManager.h"
#include "Record/EditLayer.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Settings/EngineList.h"
#include "Settings/EngineRoleSet.h"
#include "Settings/ProgramChooser.h"
#include "Util/Tool.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

const char* const CEngineManager::kTryingText = "正在识别引擎……";

namespace {

const char* const kBuiltInName = "内置引擎";
const char* const kBuiltInDetail = "ZERoduz，随时可用";
const char* const kPathTitle = "请输入引擎程序的完整路径：";
const char* const kNotAbsolute = "请输入以 / 开头的完整路径";
const char* const kAlreadyListed = "此引擎已在列表中";
const char* const kChooseFirst = "请先在列表中选中要删除的引擎";
const char* const kBuiltInStays = "内置引擎不能删除";
constexpr int kMaxPathLength = 1024;
// The table shows six rows at a time; longer lists scroll.
constexpr float kTableTop = -110, kTableHeight = 6 * CEngineManager::kRowHeight;
constexpr float kStatusY = -630;
constexpr float kButtonsY = -690, kSecondButtonsY = -772;
constexpr float kNameX = 16;
constexpr float kSlideDistance = 625;
enum CellTag { kCellName = 1, kCellDetail };

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

// "/usr/bin/abc" gives "abc"; a path without a slash comes back whole, and one ending in a slash
// gives an empty name.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The label starts empty because tableCellAtIndex fills it by its tag each time the cell is used
// for a row.
platform::Label* AddRowText(platform::TableViewCell* cell, int tag, float size, float y, float width,
                            platform::Color3B colour) {
    platform::Ptr<platform::Label> label = platform::Label::create("", dialogstyle::kSystemFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(kNameX, y);
    label->setColor(colour);
    label->setMaxWidth(width);
    label->setShrinkToFit(size * 0.8f);
    cell->addChild(label, 2, tag);
    return label;
}

}  // namespace

CEngineManager::CEngineManager() : CRecordTableDialog(util::kModalPriority) {}

CEngineManager::~CEngineManager() {
    // Destroying a std::thread that is still joinable ends the whole program, so the worker is
    // joined first, even if that means waiting for the detection to finish.
    if (m_worker.joinable()) m_worker.join();
}

platform::Ptr<CEngineManager> CEngineManager::create() {
    platform::Ptr<CEngineManager> panel = platform::make<CEngineManager>();
    if (!panel->init()) return nullptr;
    return panel;
}

// A false return makes create give up the panel, so callers get either a complete panel or null.
bool CEngineManager::init() {
    if (!m_panel.Build(this, "引擎管理", "setup_icon.png", 1, 1.06f)) return false;
    AddTable(kTableHeight, kTableTop);
    platform::Ptr<platform::Label> status = platform::Label::create("", dialogstyle::kSystemFont, 28);
    if (!status) return false;
    status->setColor(dialogstyle::kNoteColour);
    status->setPosition(record::kPanelLeft + TableWidth() / 2, kStatusY);
    m_panel.container->addChild(status, 2);
    m_status = status;

    const platform::MenuCallback call = platform::bind(this, &CEngineManager::MenuCall);
    platform::Ptr<platform::Menu> menu = record::MakeButtonRow(
        {{kTagTypePath, "输入路径", 130}, {kTagChoose, "选择程序", 315}, {kTagRemove, "删除", 500}}, kButtonsY,
        "btnBg.png", 32, platform::Color3B::white(), call);
    platform::Ptr<platform::Menu> second = record::MakeButtonRow(
        {{kTagRoles, "引擎角色", 200}, {util::kDismissButtonTag, "返回", 430}}, kSecondButtonsY, "btnBg.png", 32,
        platform::Color3B::white(), call);
    if (!menu || !second) return false;
    m_panel.container->addChild(menu, 2);
    m_panel.container->addChild(second, 2);
    m_menus[0] = menu;
    m_menus[1] = second;
    SetEscapeButton(util::kDismissButtonTag);
    Refresh();
    m_panel.SlideIn(kSlideDistance);
    // The per-frame update is what notices that the worker has finished; without it a trial would
    // never end and the controls would stay off.
    scheduleUpdate();
    return true;
}

void CEngineManager::onCleanup() {
    // Waits for a running trial before the base class cleans up. The joinable test here and in the
    // destructor lets both run, whichever joins first.
    if (m_worker.joinable()) m_worker.join();
    CRecordTableDialog::onCleanup();
}

// Rebuilds the rows from the stored list: the built-in engine, then programs found on the search
// path but not yet listed, then the listed engines. With two found programs, the first listed
// engine is therefore row 3, while its index in the list is 0.
void CEngineManager::Refresh() {
    const datamanager::EngineRoles& roles = Data()->GetEngineRoles();
    m_rows.clear();
    m_rows.push_back({RowKind::kBuiltIn, "", -1});
    // getenv gives null when PATH is not set; the search then gets an empty string.
    const char* searchPath = std::getenv("PATH");
    for (const std::string& path : settings::NotListed(roles, engines::FindInstalledEngines(searchPath ? searchPath : "")))
        m_rows.push_back({RowKind::kFound, path, -1});
    for (size_t i = 0; i < roles.engines.size(); ++i)
        m_rows.push_back({RowKind::kListed, roles.engines[i].path, static_cast<int>(i)});
    // A choice beyond the end of a shortened list is dropped before the table asks for its cells.
    if (m_chosen >= static_cast<int>(m_rows.size())) m_chosen = -1;
    m_table->reloadData();
    m_table->setContentOffset(m_table->getMinContainerOffset());
    RebuildScrollBar(static_cast<int>(m_rows.size()), kRowHeight);
}

std::string CEngineManager::RowName(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return "";
    const Row& r = m_rows[row];
    switch (r.kind) {
        case RowKind::kBuiltIn:
            return kBuiltInName;
        case RowKind::kFound:
            return BaseName(r.path);
        case RowKind::kListed:
            break;
    }
    // Just listed rows get here. The row holds an index into the stored list, not the name itself,
    // so every change of that list must be followed by Refresh, as in FinishTrial and
    // RemoveChosen.
    return Data()->GetEngineRoles().engines[r.index].name;
}

std::string CEngineManager::RowDetail(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return "";
    const Row& r = m_rows[row];
    switch (r.kind) {
        case RowKind::kBuiltIn:
            return kBuiltInDetail;
        case RowKind::kFound:
            return "已找到，点按添加：" + r.path;
        case RowKind::kListed:
            break;
    }
    return std::string(settings::ProtocolName(Data()->GetEngineRoles().engines[r.index].protocol)) + "  " + r.path;
}

void CEngineManager::TouchRow(int row) {
    // Rows do not react while a program is being tried, because the list may change when the trial
    // ends.
    if (IsTrying() || row < 0 || row >= static_cast<int>(m_rows.size())) return;
    // Touching a found program starts its trial and leaves the chosen row as it was; other rows
    // become the choice that RemoveChosen works on.
    if (m_rows[row].kind == RowKind::kFound) {
        AddProgram(m_rows[row].path);
        return;
    }
    m_chosen = row;
    // Every row is visited so that the old mark goes as the new one appears. Rows without a cell
    // are skipped; tableCellAtIndex marks them when they get one.
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
        if (platform::TableViewCell* cell = m_table->cellAtIndex(static_cast<unsigned>(i)))
            record::ShowRowMark(cell, record::kRowSelection, i == m_chosen);
}

// Typed paths, chosen programs and touched found rows all come through here. The detection runs on
// a worker thread so that the screen keeps drawing; update polls for its end and FinishTrial takes
// the result on the panel's own thread.
void CEngineManager::AddProgram(const std::string& path) {
    // One trial at a time: assigning to m_worker while it still holds a joinable thread would end
    // the program.
    if (IsTrying()) return;
    if (settings::FindEngine(Data()->GetEngineRoles(), path) >= 0) {
        Prompt(kAlreadyListed);
        return;
    }
    m_trial = std::make_shared<Trial>();
    m_trial->path = path;
    // The worker gets its own share of the trial and not the panel, so it touches no labels, rows
    // or settings and the trial lives as long as the thread needs it.
    std::shared_ptr<Trial> trial = m_trial;
    m_worker = std::thread([trial] {
        trial->result = engines::Detect(trial->path, trial->description);
        // Set last, after the result and the description are written; a reader that sees it true
        // may read both. Moving it earlier would let FinishTrial start on unfinished data.
        trial->done.store(true);
    });
    m_status->setString(kTryingText);
    // The controls stay off until FinishTrial turns them on again.
    SetControlsEnabled(false);
}

void CEngineManager::update(float) {
    if (m_trial && m_trial->done.load()) FinishTrial();
}

void CEngineManager::FinishTrial() {
    // The worker sets the flag as its last step, so this join hardly waits. It also leaves
    // m_worker free for the next trial.
    m_worker.join();
    // Moving the pointer out empties m_trial, so the next update does not finish the same trial
    // twice; the local copy keeps the result for the rest of the method.
    const std::shared_ptr<Trial> trial = std::move(m_trial);
    m_status->setString("");
    SetControlsEnabled(true);
    const std::string name = Tool::ClipUTF8(BaseName(trial->path), 24);
    // A refused program leaves the stored list untouched.
    if (trial->result != engines::DetectResult::kEngine) {
        Prompt(settings::RefusalText(trial->result, name));
        return;
    }
    // The roles are copied, changed and saved as a whole; the new engine goes to the end, so the
    // numbers held by the roles stay valid.
    datamanager::EngineRoles roles = Data()->GetEngineRoles();
    // Found by another path while it was tried.
    if (settings::FindEngine(roles, trial->path) >= 0) {
        Prompt(kAlreadyListed);
        return;
    }
    const datamanager::ExternalEngine entry = settings::EntryOf(trial->description);
    roles.engines.push_back(entry);
    Data()->SaveEngineRoles(roles);
    Refresh();
    Prompt("已添加：" + entry.name + "（" + settings::ProtocolName(entry.protocol) + "）");
}

void CEngineManager::RemoveChosen() {
    if (m_chosen < 0 || m_chosen >= static_cast<int>(m_rows.size())) {
        Prompt(kChooseFirst);
        return;
    }
    const Row row = m_rows[m_chosen];
    if (row.kind != RowKind::kListed) {
        Prompt(kBuiltInStays);
        return;
    }
    datamanager::EngineRoles roles = Data()->GetEngineRoles();
    // The name is copied before RemoveEngine erases its entry, since the prompt at the end still
    // needs it.
    const std::string name = roles.engines[row.index].name;
    settings::RemoveEngine(roles, row.index);
    Data()->SaveEngineRoles(roles);
    // Cleared before Refresh; otherwise the same row number would mark whichever entry moved up
    // into the gap.
    m_chosen = -1;
    Refresh();
    Prompt("已删除：" + name);
}

void CEngineManager::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagTypePath:
            AskForPath();
            break;
        case kTagChoose:
            ChooseProgram();
            break;
        case kTagRemove:
            RemoveChosen();
            break;
        case kTagRoles:
            OpenRoles();
            break;
        // Any tag without a case closes the panel, including util::kDismissButtonTag of the return
        // button.
        default:
            Close();
            break;
    }
}

void CEngineManager::AskForPath() {
    platform::Ptr<CEditLayer> edit = CEditLayer::create(kMaxPathLength, kPathTitle, "", this, &CEngineManager::OnPathTyped);
    // Tested before the controls go off: OnPathTyped is what turns them on again, and without a
    // dialog it would not be called.
    if (!edit) return;
    SetControlsEnabled(false);
    addChild(edit, 10);
}

void CEngineManager::OnPathTyped(const char* text, int result) {
    // Comes before every return, so a cancelled, empty or refused entry leaves the panel usable.
    // AddProgram turns the controls off again if a trial starts.
    SetControlsEnabled(true);
    if (result != CEditLayer::kEditConfirmed) return;
    // A null text counts as empty, and blanks around the path are dropped before the test for the
    // leading slash.
    const std::string path = Tool::Trimmed(text ? text : "");
    if (path.empty()) return;
    if (path[0] != '/') {
        Prompt(kNotAbsolute);
        return;
    }
    AddProgram(path);
}

void CEngineManager::ChooseProgram() {
    platform::Ptr<CProgramChooser> chooser =
        CProgramChooser::create([this](const std::string& path) { AddProgram(path); });
    if (!chooser) return;
    addChild(chooser, 10);
}

// The roles panel takes the list's place, as the hub's panels take the hub's.
void CEngineManager::OpenRoles() {
    platform::Node* screen = getParent();
    platform::Ptr<CEngineRoleSet> roles = CEngineRoleSet::create();
    // Both are checked before anything changes, so the list stays open when the roles panel cannot
    // be made.
    if (!screen || !roles) return;
    screen->addChild(roles);
    Close();
}

void CEngineManager::Close() {
    // removeFromParent may release the last other reference; this one keeps the panel alive until
    // the method returns.
    platform::Ptr<CEngineManager> keep(this);
    setVisible(false);
    UnRegisterTouch();
    removeFromParent();
}

void CEngineManager::OnEscape() {
    // The program being tried answers within seconds; the panel waits for it.
    if (IsTrying()) return;
    CRecordTableDialog::OnEscape();
}

void CEngineManager::SetControlsEnabled(bool on) {
    for (platform::Menu* menu : m_menus)
        if (menu) menu->setEnabled(on);
    m_table->setTouchEnabled(on);
    m_scrollBar.SetEnabled(on);
}

void CEngineManager::Prompt(const std::string& text) {
    // Half the window height puts the message in the middle of the screen.
    PromptText(this, util::WindowUtil::height * 0.5f, text.c_str());
}

// ---------------------------------------------------------------- rows

platform::Size CEngineManager::tableCellSizeForIndex(platform::TableView*, unsigned) {
    return {TableWidth(), kRowHeight};
}

unsigned CEngineManager::numberOfCellsInTableView(platform::TableView*) {
    return static_cast<unsigned>(m_rows.size());
}

platform::Ptr<platform::TableViewCell> CEngineManager::tableCellAtIndex(platform::TableView* table, unsigned idx) {
    // A reused cell still has the texts and marks of its former row, so everything after the
    // creation branch runs for new and reused cells alike.
    platform::Ptr<platform::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = record::MakeRowCell({TableWidth(), kRowHeight});
        const float width = TableWidth() - 2 * kNameX;
        AddRowText(cell, kCellName, 32, kRowHeight * 0.64f, width, dialogstyle::kValueColour);
        AddRowText(cell, kCellDetail, 22, kRowHeight * 0.24f, width, dialogstyle::kNoteColour);
    }
    const int row = static_cast<int>(idx);
    if (auto* name = dynamic_cast<platform::Label*>(cell->getChildByTag(kCellName))) name->setString(RowName(row));
    // A label is missing when AddRowText could not make it; the row is then shown without that
    // text.
    if (auto* detail = dynamic_cast<platform::Label*>(cell->getChildByTag(kCellDetail)))
        detail->setString(RowDetail(row));
    record::ShowRowMark(cell, record::kRowTouch, false);
    record::ShowRowMark(cell, record::kRowSelection, row == m_chosen);
    return cell;
}

void CEngineManager::tableCellTouched(platform::TableView*, platform::TableViewCell* cell) {
    // Close hides the panel before removing it, so a touch that still arrives is ignored.
    if (!isVisible()) return;
    util::MusicUtil::PlayEffectMusic();
    TouchRow(static_cast<int>(cell->getIdx()));
}
