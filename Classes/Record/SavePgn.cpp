// Save game dialog.
#include "Record/SavePgn.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "Data/ChallengeDb.h"
#include "Data/DataManager.h"
#include "Pgn/PGNFile.h"
#include "Platform/EventCenter.h"
#include "Game/PlayerNames.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/CheckDialog.h"
#include "Record/EditLayer.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

const char* const CSavePgn::EVENT_SCORELAYER_DISPLAY = "ScoreLayer_Display";

namespace {

const char* const kSaved = "保存成功!";
const char* const kSaveFailed = "无法保存，请检查路径是否正确";
const char* const kOverwrite = "文件已存在，是否覆盖？";
const char* const kRenameTitle = "请输入文件名：";
const char* const kExtension = ".pgn";
// A typed name of this many characters still fits a file name in any code page.
constexpr int kMaxNameLength = 60;
constexpr float kRightEdge = 585, kNameRowY = -108, kButtonY = -725;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

bool IsChallengeType(datamanager::emGameType type) {
    return type == datamanager::GAMETYPE_CHALLENGE_LIST || type == datamanager::GAMETYPE_CHALLENGE;
}

// A generated name never holds a folder separator, whatever a puzzle title says.
std::string WithoutSeparators(std::string name) {
    // A separator would turn part of the name into a folder, and a zero byte would end the path
    // early where it is passed on as a C string. "1/2" becomes "1-2".
    for (char& c : name)
        if (c == '/' || c == '\0') c = '-';
    return name;
}

}  // namespace

CSavePgn::CSavePgn(bool fromOfflineGame)
    : CPgnFolderDialog(util::kModalPriority), m_fromOfflineGame(fromOfflineGame) {}

platform::Ptr<CSavePgn> CSavePgn::create(bool fromOfflineGame) {
    platform::Ptr<CSavePgn> dialog = platform::make<CSavePgn>(fromOfflineGame);
    if (!dialog->init()) return nullptr;
    return dialog;
}

// The screen holds the dialog as its child and the caller keeps the pointer for the next call. A
// kept dialog stays with the fromOfflineGame it was created with, and with its last folder unless
// fromDefaultFolder is set. A new one needs no listing here, as init has done it.
CSavePgn* CSavePgn::ShowOn(platform::Node* screen, CSavePgn* kept, bool fromOfflineGame,
                           bool fromDefaultFolder) {
    if (!kept) {
        platform::Ptr<CSavePgn> dialog = create(fromOfflineGame);
        if (!dialog) return nullptr;
        screen->addChild(dialog);
        kept = dialog;
    } else {
        kept->Show();
        if (fromDefaultFolder) kept->initPath();
        kept->RefreshList();
    }
    kept->EnterAction();
    return kept;
}

bool CSavePgn::init() {
    if (!InitDialog({"保存对局", 1.01f, -158, -190, 480})) return false;
    float nameX = 0;
    m_fileNameLabel = record::AddCaptionRow(GetContainer(), "文件名：", 32, 32, kNameRowY, &nameX);
    // The name may run from the end of its caption up to the right edge; updataFileName needs this
    // width, so it is set before the first name is shown.
    m_fileNameWidth = kRightEdge - nameX;
    platform::Ptr<platform::Menu> menu = record::MakeButtonRow(
        {{kTagSave, "保存", 130}, {kTagRename, "改名", 315}, {kTagCancel, "取消", 500}}, kButtonY,
        "btnBg.png", 36, platform::Color3B::white(), platform::bind(this, &CSavePgn::MenuCall));
    if (!menu) return false;
    GetContainer()->addChild(menu, 2);
    m_menu = menu;
    SetEscapeButton(kTagCancel);

    updataFileName(GeneratePGNName());
    initPath();
    // The folder is seen to before it is listed. RefreshList in turn calls OnListed, which writes
    // to the name label, so the label must exist by now.
    record::EnsureFolder(GetCurrentPath());
    RefreshList();
    return true;
}

// ---------------------------------------------------------------- the name

std::string CSavePgn::DefaultBaseName(const tm& now, bool fromOfflineGame, bool redComputer,
                                      bool blackComputer) {
    char stamp[32];
    // Every field is padded with zeros to a fixed width, so the stamps sort by time as plain text:
    // the values 2024, 5, 7, 9, 3 give "202405070903".
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d", now.tm_year, now.tm_mon, now.tm_mday,
                  now.tm_hour, now.tm_min);
    // Without the offline flag the name is just the stamp and a dash; otherwise both sides follow,
    // red first.
    if (!fromOfflineGame) return std::string(stamp) + "-";
    return std::string(stamp) + " " + record::PlayerText(redComputer) + "-" +
           record::PlayerText(blackComputer);
}

std::string CSavePgn::ChallengeBaseName(int collection, const std::string& levelTitle) {
    // Collection 2 contributes no title, so its names consist of the level title alone. A null
    // title counts as empty, because a std::string must not be built from null.
    const char* title = collection == 2 ? "" : challenge::CollectionTitle(collection);
    return WithoutSeparators(std::string(title ? title : "") + levelTitle);
}

std::string CSavePgn::CurrentChallengeBaseName() const {
    datamanager::CDataManager* data = Data();
    int collection = 0, level = 1;
    data->GetCurrentChallenge(collection, level);
    // The level list's rows while they are cached, else the collection read anew.
    std::vector<datamanager::TagChallengeView> rows = data->GetCurrentChallegeView();
    // The cached rows are used only if the level's own row is where it belongs: level 3 needs at
    // least three rows and the id 3 in rows[2].
    if (level < 1 || level > static_cast<int>(rows.size()) || rows[level - 1].id != level) {
        rows.clear();
        data->GetChallengeInfo(collection, rows);
    }
    const bool known = level >= 1 && level <= static_cast<int>(rows.size());
    // If the level is still not found after reading anew, its number stands in for the title.
    return ChallengeBaseName(collection, known ? rows[level - 1].title : Tool::int2str(level));
}

// A name typed by the player wins over a challenge title, and that over the time stamp. The name
// without its extension stays in m_baseName, which OnRename offers for editing.
std::string CSavePgn::GeneratePGNName() {
    datamanager::CDataManager* data = Data();
    if (!m_customName.empty()) {
        m_baseName = m_customName;
    } else if (data && IsChallengeType(data->GetCurrentGameType())) {
        m_baseName = CurrentChallengeBaseName();
    } else {
        tm now{};
        // The time is taken at each call, so a stamped name moves on with every new listing.
        GetTime(now);
        const datamanager::OfflineSetting setting =
            data ? data->GetOfflineSetting() : datamanager::OfflineSetting();
        m_baseName = DefaultBaseName(now, m_fromOfflineGame, setting.redIsComputer, setting.blackIsComputer);
    }
    return m_baseName + kExtension;
}

// m_fileName keeps the name exactly as given, since OnSave builds the path from it; only the label
// gets the display form.
void CSavePgn::updataFileName(const std::string& name) {
    m_fileName = name;
    SetTextShrinking(m_fileNameLabel, record::DisplayText(name), m_fileNameWidth);
}

// Changes the label alone; the folder saved to is still GetCurrentPath.
void CSavePgn::updataPathName(const std::string& path) {
    SetTextKeepingEnd(GetPathLabel(), record::DisplayText(path), GetPathLabel()->getMaxWidth());
}

void CSavePgn::OnListed() {
    // A file picked in the folder before is dropped here, so walking on never carries its name
    // along. A typed name survives, because GeneratePGNName prefers it.
    updataFileName(GeneratePGNName());
}

void CSavePgn::OnFileRow(const std::string& name) {
    // Saving now targets that file (after asking).
    updataFileName(name);
}

// ---------------------------------------------------------------- touches

void CSavePgn::SetControlsEnabled(bool on) {
    CPgnFolderDialog::SetControlsEnabled(on);
    // The menu is null until init has made the buttons.
    if (m_menu) m_menu->setEnabled(on);
}

void CSavePgn::setSavePgnTouchEnable(bool on) {
    SetControlsEnabled(on);
}

void CSavePgn::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagSave:
            OnSave();
            break;
        case kTagRename:
            OnRename();
            break;
        case kTagCancel:
            OnCancel();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- saving

bool CSavePgn::CheckFile(const char* path) {
    // lstat looks at a link itself and not at its target, so a link that leads nowhere still
    // counts as an existing file and brings up the question.
    struct stat info;
    return path && ::lstat(path, &info) == 0;
}

// A record set on the dialog goes before the game held by the data manager; the result may be
// null, and callers check for that.
pgn::PGNFile* CSavePgn::Record() const {
    if (m_record != nullptr) return m_record;
    datamanager::CDataManager* data = Data();
    return data ? data->GetChessPgn() : nullptr;
}

void CSavePgn::SetChessTag() {
    datamanager::CDataManager* data = Data();
    pgn::PGNFile* record = Record();
    if (!record || !data) return;
    // Who plays each side in the game on the board (a challenge has its own set-up).
    bool redComputer = false, blackComputer = false;
    data->GetCurrentChessUser(redComputer, blackComputer);
    const int level = data->GetOfflineSetting().aiLevel;
    // The names are converted from UTF-8 before they go into the tags. Both sides share the one
    // level from the offline settings.
    record->tag.red = Tool::UTF8ToString(record::PlayerName(redComputer, level));
    record->tag.black = Tool::UTF8ToString(record::PlayerName(blackComputer, level));
}

// Writes to m_lastSavePath, so OnSave must have set it. The root is tested before Write is
// reached, and the player is told the outcome either way.
bool CSavePgn::ToSavePgn() {
    pgn::PGNFile* record = Record();
    const bool saved =
        record && record::IsInsideRoot(m_lastSavePath) && record->Write(m_lastSavePath.c_str());
    PromptOnParent(saved ? kSaved : kSaveFailed);
    return saved;
}

void CSavePgn::OnSave() {
    // Kept in a member because the answer to the overwrite question arrives later, in
    // OnOverwriteAnswer, and must apply to this very path.
    m_lastSavePath = GetCurrentPath() + m_fileName;
    if (!CheckFile(m_lastSavePath.c_str())) {
        WriteAndClose();
        return;
    }
    WriteLog("pgn Exist!");
    // The dialog stays visible beneath the question, so its list and buttons are switched off
    // until the answer comes.
    setSavePgnTouchEnable(false);
    if (platform::Node* parent = getParent())
        parent->addChild(CCheckDialog::create(kOverwrite, this, &CSavePgn::OnOverwriteAnswer));
}

void CSavePgn::OnOverwriteAnswer(bool overwrite) {
    if (overwrite) {
        WriteAndClose();
        return;
    }
    // The file stays as it is and the player picks another name or folder.
    setSavePgnTouchEnable(true);
}

// Closes the dialog whether or not the write succeeds. The tags are filled in before ToSavePgn, or
// the file would be written with the old ones.
void CSavePgn::WriteAndClose() {
    Hide();
    if (pgn::PGNFile* record = Record())
        record->tag.round = Tool::int2str((record->manual.moveCount + 1) / 2);
    SetChessTag();
    ToSavePgn();
    platform::EventCenter::getInstance()->post(EVENT_SCORELAYER_DISPLAY);
}

void CSavePgn::PromptOnParent(const char* text) {
    // WriteAndClose has hidden this dialog by now and a child of it would be hidden as well, so
    // the message goes on the parent; the dialog itself is the fallback.
    platform::Node* host = getParent() ? getParent() : this;
    PromptText(host, util::WindowUtil::height * 0.5f, text);
    // Above whatever dialog the save was made from (the position editor stays
    // open beneath the save dialog).
    if (platform::Node* bubble = host->getChildByTag(kPromptTextTag)) host->reorderChild(bubble, INT_MAX);
}

void CSavePgn::OnRename() {
    platform::Ptr<CEditLayer> edit = CEditLayer::create(kMaxNameLength, kRenameTitle, m_baseName, this,
                                                        &CSavePgn::OnEditFuncCallBack, EDIT_TYPE_FILENAME);
    platform::Node* parent = getParent();
    // Leaves before the controls are switched off, so the dialog stays usable if the edit layer
    // can't be shown.
    if (!edit || !parent) return;
    setSavePgnTouchEnable(false);
    parent->addChild(edit);
}

void CSavePgn::OnEditFuncCallBack(const char* text, int result) {
    // Comes before the checks, so that cancelled and refused names give the controls back too.
    setSavePgnTouchEnable(true);
    if (result != CEditLayer::kEditConfirmed || !text) return;
    // The dialog already refused such names; a name must never reach a path otherwise.
    if (const char* problem = record::CheckFileName(text)) {
        Prompt(problem);
        return;
    }
    // Stored without the extension, which GeneratePGNName adds. From now on each listing proposes
    // this name again.
    m_customName = record::CleanFileName(text);
    updataFileName(GeneratePGNName());
}

void CSavePgn::OnCancel() {
    Hide();
    // The same event follows a save, so listeners hear of the dialog closing in both cases.
    platform::EventCenter::getInstance()->post(EVENT_SCORELAYER_DISPLAY);
}
