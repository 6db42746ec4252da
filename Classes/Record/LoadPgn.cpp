// Load game browser and the file information dialog.
#include "Record/LoadPgn.h"

#include <cstdio>
#include <string>

#include "Board/ChessPad.h"
#include "Data/DataManager.h"
#include "Editor/EditorTexts.h"
#include "Pgn/PGNFile.h"
#include "Platform/Clipboard.h"
#include "Platform/EventCenter.h"
#include "Platform/FileExchange.h"
#include "Platform/FileUtils.h"
#include "Platform/SafeFile.h"
#include "Record/GameInfo.h"
#include "Game/PlayerNames.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/CheckDialog.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

// Lets the player pick, import or paste a game record, see what it holds, and load, export or
// delete it. CLoadPgn lists a folder; a touched row, or pasted text once written to a file, goes
// through OpenInfo, which hides the browser and shows a CPgnInfo that is kept and refilled later.
// CPgnInfo holds only the path and name, and reads the file afresh to show, load or export it.
// Control comes back through EVENT_DISPLAY_LOADPGN, whose object tells the browser whether to read
// its list again.
const char* const CLoadPgn::EVENT_DISPLAY_LOADPGN = "Display_LoadPGN";
const char* const CLoadPgn::EVENT_RECORD_IMPORTED = "LoadPGN_RecordImported";

namespace {

const char* const kFileOutside = "此文件不在存储卡上，不能打开";
const char* const kNothingPasted = "剪贴板中没有棋谱";
const char* const kPastedName = "剪贴板中的棋谱";
// The pasted text is kept in the data folder, so that the information dialog
// and the board read it as they read any record.
const char* const kPastedFile = "PastedRecord.txt";
const char* const kComputer = "电脑";
const char* const kImpossibleStart = "棋谱的局面不可能出现：";
// Continues a sentence that starts with the quoted file name. The shift by 20 turns bytes into
// whole megabytes.
const std::string kTooLarge = "大于" + std::to_string(pgn::PGNFile::kMaxRecordBytes >> 20) + " MB，不是棋谱";
// Indexed by the rows of CPgnInfo, so the order must match that enum.
const char* const kCaptions[CPgnInfo::kRowCount] = {"文件名：", "时间：", "红方：", "黑方：", "回合：", "结果："};
constexpr float kValueX = 165, kValueWidth = 420;
constexpr float kFirstRowY = -120, kRowStep = 52;
constexpr float kSlideDistance = 625;
constexpr float kFourButtonScale = 0.86f;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

// A new message bubble over `node`, at half the screen's height.
void PromptOver(platform::Node* node, const std::string& text) {
    PromptText(node, util::WindowUtil::height * 0.5f, text.c_str());
}

// A file name inside a message, short enough for the message to stay on two lines.
std::string Quoted(const std::string& name) {
    constexpr size_t kMaxNameInMessage = 12;
    return "“" + Tool::ClipUTF8(record::DisplayText(name), kMaxNameInMessage) + "”";
}

// The names the file chooser offers: the records the browser lists.
const char* const kImportedKinds = ".pgn,.xqf,.ubb,.txt";

// What the player is told of a record picked on the disk.
std::string ImportPrompt(const std::string& folder, const platform::PickedFile& file) {
    if (file.tooLarge) return Quoted(file.name) + kTooLarge;
    // This does the import as well as wording its result: the record is written to `folder` here.
    // On success the message quotes the name in the outcome, not the name of the picked file.
    const record::ImportOutcome outcome = record::ImportRecord(folder, file.name, file.bytes);
    switch (outcome.fault) {
        case record::ImportFault::kNone:
            return "已导入" + Quoted(outcome.name);
        case record::ImportFault::kNotARecord:
            return Quoted(file.name) + "不是棋谱文件";
        case record::ImportFault::kTooLarge:
            return Quoted(file.name) + kTooLarge;
        case record::ImportFault::kWriteFailed:
            break;
    }
    // Reached by kWriteFailed, and by any fault added later without a case of its own.
    return "无法保存" + Quoted(file.name);
}

// A record of another program that gave nothing to play is not loaded.
bool NothingToLoad(const pgn::PGNFile& record) {
    // An unknown binary file is always refused. Other formats that are not PGN are refused only
    // when reading broke off before the first move; a complete record without moves still loads as
    // a bare position. A PGN that stops at its first move is not refused here, and LoadNotice
    // names the line.
    const pgn::PGNReadStatus& status = record.ReadStatus();
    return status.format == pgn::RecordFormat::kUnknownBinary ||
           (status.format != pgn::RecordFormat::kPgn && !status.complete && record.manual.moveCount == 0);
}

// What the player is told after a load: the variations only the main line was
// read past, and where a damaged record stopped.
std::string LoadNotice(const pgn::PGNFile& record) {
    const pgn::PGNReadStatus& status = record.ReadStatus();
    std::string notice;
    if (status.variationsLeftOut > 0)
        notice = "含" + std::to_string(status.variationsLeftOut) + "个变着，已载入主线";
    // A complete record gives the note on variations or an empty string, which LoadPgn takes as
    // nothing to say.
    if (status.complete) return notice;
    if (!notice.empty()) notice += "\n";
    // Either message is under 70 bytes of UTF-8 plus its number, so both fit.
    char text[160];
    if (status.format == pgn::RecordFormat::kPgn) {
        std::snprintf(text, sizeof text, "棋谱第%d行起的着法无法走出，已载入此前的着法", status.line);
    } else {
        // The damage starts at the move after the last one read: with 20 moves read, the message
        // names move 21.
        std::snprintf(text, sizeof text, "棋谱第%d步起已损坏，已载入此前的着法", record.manual.moveCount + 1);
    }
    return notice + text;
}

}  // namespace

// ================================================================ CLoadPgn

CLoadPgn::CLoadPgn() : CPgnFolderDialog(util::kModalPriority - 1, record::ListedFiles::kRecords) {}

platform::Ptr<CLoadPgn> CLoadPgn::create(CChessPad* board, PgnLoadedCallback loaded) {
    platform::Ptr<CLoadPgn> browser = platform::make<CLoadPgn>();
    if (!browser->init(board, std::move(loaded))) return nullptr;
    return browser;
}

bool CLoadPgn::init(CChessPad* board, PgnLoadedCallback loaded) {
    if (!InitDialog({"载入对局", 0.97f, -108, -140, 500})) return false;
    m_board = board;
    m_loaded = std::move(loaded);
    const platform::MenuCallback call = platform::bind(this, &CLoadPgn::MenuCall);
    // The import button appears only where the platform can exchange files; otherwise two buttons
    // are spread over the same row.
    platform::Ptr<platform::Menu> menu =
        platform::canExchangeFiles()
            ? record::MakeButtonRow({{kTagImport, "导入", 130},
                                     {kTagPaste, "粘贴棋谱", 315},
                                     {util::kDismissButtonTag, "取消", 500}},
                                    -700, "btnBg.png", 32, platform::Color3B::white(), call)
            : record::MakeButtonRow({{kTagPaste, "粘贴棋谱", 200}, {util::kDismissButtonTag, "取消", 430}},
                                    -700, "btnBg.png", 32, platform::Color3B::white(), call);
    if (!menu) return false;
    GetContainer()->addChild(menu, 2);
    m_menu = menu;
    SetEscapeButton(util::kDismissButtonTag);

    // The path has to be set before the folder is made and the list is read, as both work on the
    // current path.
    initPath();
    record::EnsureFolder(GetCurrentPath());
    RefreshList();
    return true;
}

void CLoadPgn::onCleanup() {
    // Releases whatever the callback holds once the browser is taken down.
    m_loaded = nullptr;
    CPgnFolderDialog::onCleanup();
}

void CLoadPgn::onEnter() {
    CPgnFolderDialog::onEnter();
    platform::EventCenter::getInstance()->addObserver(this, EVENT_DISPLAY_LOADPGN, &CLoadPgn::DisPlay);
    platform::EventCenter::getInstance()->addObserver(this, EVENT_RECORD_IMPORTED,
                                                      &CLoadPgn::OnRecordImported);
}

void CLoadPgn::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, EVENT_DISPLAY_LOADPGN);
    platform::EventCenter::getInstance()->removeObserver(this, EVENT_RECORD_IMPORTED);
    CPgnFolderDialog::onExit();
}

void CLoadPgn::SetControlsEnabled(bool on) {
    CPgnFolderDialog::SetControlsEnabled(on);
    if (m_menu) m_menu->setEnabled(on);
}

void CLoadPgn::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagPaste:
            PasteRecord();
            break;
        case kTagImport:
            ImportRecords();
            break;
        // The dismiss button has no case of its own and ends here.
        default:
            OnCancel();
            break;
    }
}

void CLoadPgn::ImportRecords() {
    // The files come after the player has chosen, perhaps when this dialog is
    // gone: they go to the folder shown now, and the dialog hears of them if it is there.
    const std::string folder = GetCurrentPath();
    // The callback holds a copy of the folder and no pointer to the dialog. ImportPrompt runs
    // while the event's argument is built, so the file is stored even when nobody observes the
    // event. A false result means the chooser did not open, not that nothing was picked.
    const bool shown = platform::pickFiles(
        kImportedKinds, pgn::PGNFile::kMaxRecordBytes, [folder](const platform::PickedFile& file) {
            platform::EventCenter::getInstance()->post(EVENT_RECORD_IMPORTED,
                                                       platform::String::create(ImportPrompt(folder, file)));
        });
    if (!shown) Prompt("无法打开文件选择");
}

void CLoadPgn::OnRecordImported(platform::Ref* prompt) {
    // The list is read again after a failed import too. An object that is not a String, or none,
    // refreshes the list without a prompt.
    RefreshList();
    if (auto* text = dynamic_cast<platform::String*>(prompt)) Prompt(text->getValue());
}

void CLoadPgn::PasteRecord() {
    const std::string text = platform::getClipboardText();
    pgn::PGNFile record(false);
    record.ReadText(text.data(), text.size());
    // Text recognised as kDhtmlXQ passes even without moves. Anything else must yield at least one
    // move, or any words on the clipboard would count as a record.
    if (record.ReadStatus().format != pgn::RecordFormat::kDhtmlXQ && record.manual.moveCount == 0) {
        Prompt(kNothingPasted);
        return;
    }
    // Each paste uses the same file, so a new one replaces the last.
    const std::string path = platform::FileUtils::getInstance()->getWritablePath() + kPastedFile;
    if (!platform::writeFileAtomic(path, text)) {
        Prompt("无法保存粘贴的棋谱");
        return;
    }
    // Not deletable: the file is a working copy and not a row of the player's folder.
    OpenInfo(path, kPastedName, false);
}

void CLoadPgn::OnCancel() {
    Hide();
}

// The object is a signal only. DeletePgn sends one because a file is gone, so the selection, which
// may point at the missing row, is dropped before the list is read again. OnBack sends none, and
// the list and its selection stay as they were.
void CLoadPgn::DisPlay(platform::Ref* object) {
    Show();
    if (!object) return;
    ClearSelection();
    RefreshList();
}

void CLoadPgn::OnFileRow(const std::string& name) {
    const std::string path = GetCurrentPath() + name;
    // Checked on the joined path before the browser hides, so that a refusal leaves the list in
    // view under its prompt.
    if (!record::IsInsideRoot(path)) {
        Prompt(kFileOutside);
        return;
    }
    OpenInfo(path, name, true);
}

void CLoadPgn::OpenInfo(const std::string& path, const std::string& name, bool deletable) {
    Hide();
    if (m_info) {
        // Undoes what PutAside did to the kept dialog: touches and visibility come back first,
        // then the new file's values are filled in.
        m_info->RegisterTouch();
        m_info->setVisible(true);
        m_info->RefreshInfo(path, name, deletable);
    } else {
        platform::Ptr<CPgnInfo> info = CPgnInfo::create(path, name, m_board, m_loaded, deletable);
        platform::Node* parent = getParent();
        if (!info || !parent) return;
        // The dialog is added beside the browser, not inside it, since a child would vanish with
        // the hidden browser.
        parent->addChild(info);
        m_info = info;
    }
    m_info->EnterAction();
}

// ================================================================ CPgnInfo

CPgnInfo::CPgnInfo() : util::ModalLayer(util::kModalPriority) {}

platform::Ptr<CPgnInfo> CPgnInfo::create(const std::string& path, const std::string& fileName,
                                         CChessPad* board, PgnLoadedCallback loaded, bool deletable) {
    platform::Ptr<CPgnInfo> info = platform::make<CPgnInfo>();
    if (!info->init(board, std::move(loaded))) return nullptr;
    // Only after init: RefreshInfo writes to the labels and looks for the delete button in the
    // menu that init builds.
    info->RefreshInfo(path, fileName, deletable);
    return info;
}

bool CPgnInfo::init(CChessPad* board, PgnLoadedCallback loaded) {
    m_board = board;
    m_loaded = std::move(loaded);
    if (!m_panel.Build(this, "载入对局", "doc_icon.png", 1, 0.66f)) return false;
    // The values stand in one column.
    for (int row = 0; row < kRowCount; ++row) {
        m_values[row] =
            record::AddCaptionRow(m_panel.container, kCaptions[row], 32, 32, kFirstRowY - kRowStep * row);
        // AddCaptionRow has already placed the value; its x is overridden so that captions of
        // different widths still give one straight column.
        m_values[row]->setPositionX(kValueX);
        m_values[row]->setMaxWidth(kValueWidth);
    }
    // With six rows this is -120 - 52 * 6 - 30 = -462, below the last row at -380. A row added to
    // the enum moves the buttons down by itself, but the panel's height is set separately above.
    const float buttonsY = kFirstRowY - kRowStep * kRowCount - 30;
    const platform::MenuCallback call = platform::bind(this, &CPgnInfo::MenuCall);
    platform::Ptr<platform::Menu> menu =
        platform::canExchangeFiles()
            ? record::MakeButtonRow({{kTagLoad, "载入", 110},
                                     {kTagDelete, "删除", 250},
                                     {kTagExport, "导出", 390},
                                     {kTagBack, "返回", 530}},
                                    buttonsY, "btnBg.png", 36, platform::Color3B::white(), call)
            : record::MakeButtonRow(
                  {{kTagLoad, "载入", 130}, {kTagDelete, "删除", 315}, {kTagBack, "返回", 500}}, buttonsY,
                  "btnBg.png", 36, platform::Color3B::white(), call);
    if (!menu) return false;
    // Four buttons of the usual size would fill the panel's width to its frame.
    if (platform::canExchangeFiles())
        for (const platform::Ptr<platform::Node>& button : menu->getChildren())
            button->setScale(kFourButtonScale);
    m_panel.container->addChild(menu, 2);
    m_menu = menu;
    SetEscapeButton(kTagBack);
    return true;
}

void CPgnInfo::RefreshInfo(const std::string& path, const std::string& fileName, bool deletable) {
    m_path = path;
    m_fileName = fileName;
    // The dialog is reused, so visibility is set both ways on each refresh; a pasted record hides
    // the button and the next listed file shows it again.
    if (platform::Node* deleteButton = m_menu->getChildByTag(kTagDelete)) deleteButton->setVisible(deletable);
    pgn::PGNFile record(false);
    // An unreadable file does not stop the dialog: its name is shown, the tags stay blank and the
    // result reads as unfinished. The player hears of the failure on loading or exporting.
    const bool readable = record.Read(path.c_str()) != 0;
    CPgnFolderDialog::SetTextShrinking(m_values[kRowFile], record::DisplayText(fileName), kValueWidth);
    m_values[kRowDate]->setString(readable ? record.ToUTF8(record.tag.date) : "");
    m_values[kRowRed]->setString(readable ? record.ToUTF8(record.tag.red) : "");
    m_values[kRowBlack]->setString(readable ? record.ToUTF8(record.tag.black) : "");
    m_values[kRowRound]->setString(readable ? record.ToUTF8(record.tag.round) : "");
    m_values[kRowResult]->setString(CGameInfo::ResultWord(readable ? record.tag.result : 0));
}

void CPgnInfo::onCleanup() {
    m_loaded = nullptr;
    util::ModalLayer::onCleanup();
}

void CPgnInfo::EnterAction() {
    m_panel.SlideIn(kSlideDistance);
}

void CPgnInfo::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagLoad:
            LoadPgn();
            break;
        case kTagDelete:
            AskToDelete();
            break;
        case kTagBack:
            OnBack();
            break;
        case kTagExport:
            ExportPgn();
            break;
        default:
            break;
    }
}

// Finds from the Black tag whether the computer plays and at which level. The tag must begin with
// the word for computer; finding it further on does not count. `level` is -1 when no level name is
// found, and an empty tag gives false and -1.
void CPgnInfo::ParseBlackTag(const std::string& utf8, bool* computer, int* level) {
    *computer = utf8.compare(0, std::char_traits<char>::length(kComputer), kComputer) == 0;
    *level = -1;
    // The longest name found wins, because a short level name may also be part of a longer one. If
    // names of 6 and 12 bytes both occur, the 12-byte one is taken; between equal lengths the
    // first stays.
    size_t longest = 0;
    for (int i = 0; i < record::kLevelCount; ++i) {
        const std::string name = pComputerLevel[i];
        // The search starts at byte 1, so a level name at the very start of the tag is not counted
        // there.
        if (utf8.find(name, 1) != std::string::npos && name.size() > longest) {
            longest = name.size();
            *level = i;
        }
    }
}

// Everything that can refuse the record is checked before PutAside. A refusal therefore leaves the
// board, the stored players and this dialog as they were, and returns false after a prompt.
bool CPgnInfo::LoadPgn() {
    pgn::PGNFile record(false);
    platform::ReadResult outcome = platform::ReadResult::kFailed;
    // `outcome` starts as kFailed, so without a board, when Read is not called at all, the general
    // message is shown.
    if (!m_board || record.Read(m_path.c_str(), &outcome) == 0) {
        PromptOver(this, outcome == platform::ReadResult::kTooLarge ? Quoted(m_fileName) + kTooLarge
                                                                    : "无法读取棋谱" + Quoted(m_fileName));
        return false;
    }
    // The game on the board is kept rather than go on from a position no game reaches.
    const Chess::SetupFault& start = record.ReadStatus().start;
    if (!start.IsLegal()) {
        PromptOver(this, kImpossibleStart + editor::SetupFaultText(start, record.FirstMover()));
        return false;
    }
    if (NothingToLoad(record)) {
        PromptOver(this, "棋谱" + Quoted(m_fileName) + "已损坏，无法载入");
        return false;
    }
    PutAside();
    // Black's player and strength first, so that the board continues the game with them.
    datamanager::CDataManager* data = Data();
    if (data) {
        bool computer = false;
        int level = -1;
        ParseBlackTag(record.ToUTF8(record.tag.black), &computer, &level);
        data->SetBlackPlayer(computer);
        // Without a recognised level the stored strength is kept. The cast needs pComputerLevel
        // and EmAILevel to be in the same order.
        if (level >= 0) data->SetAILevel(static_cast<datamanager::EmAILevel>(level));
        data->UpdateToFile();
    }
    // The board reads the file itself from the path; the record above served for the checks, the
    // players and the notice.
    m_board->ReadChessManual(m_path);
    m_board->InitPieceSel();
    // Called once the board holds the new game, so the owner can refresh from it.
    if (m_loaded) m_loaded();
    const std::string notice = LoadNotice(record);
    // Shown over the parent because this dialog is already hidden and would hide the message with
    // it.
    if (!notice.empty()) PromptOver(getParent(), notice);
    return true;
}

bool CPgnInfo::ExportPgn() {
    pgn::PGNFile record(false);
    platform::ReadResult outcome = platform::ReadResult::kFailed;
    // NothingToLoad is asked only after a successful read. Its refusal gives the general message,
    // as the read itself was not too large.
    if (record.Read(m_path.c_str(), &outcome) == 0 || NothingToLoad(record)) {
        PromptOver(this, outcome == platform::ReadResult::kTooLarge ? Quoted(m_fileName) + kTooLarge
                                                                    : "无法读取棋谱" + Quoted(m_fileName));
        return false;
    }
    std::string name = m_fileName, bytes;
    if (record.ReadStatus().format == pgn::RecordFormat::kPgn) {
        // The player's own file as it is: its comments and variations too.
        if (platform::readRegularFile(m_path, bytes, pgn::PGNFile::kMaxRecordBytes) !=
            platform::ReadResult::kRead) {
            PromptOver(this, "无法读取棋谱" + Quoted(m_fileName));
            return false;
        }
    } else {
        const size_t dot = name.rfind('.');
        // Only the last extension is replaced: "a.b.xqf" becomes "a.b.pgn", and a name without a
        // dot just gains ".pgn".
        name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".pgn";
        // Other formats are written anew from the moves and tags that were read.
        bytes = record.ToText();
    }
    if (!platform::offerDownload(name, bytes)) {
        PromptOver(this, "无法导出" + Quoted(m_fileName));
        return false;
    }
    PromptOver(this, "已导出" + Quoted(name));
    return true;
}

void CPgnInfo::AskToDelete() {
    platform::Node* parent = getParent();
    if (!parent) return;
    // The buttons stay off while the question is open, so the file cannot be loaded or the
    // question asked twice. DeletePgn must turn them on again.
    m_menu->setEnabled(false);
    parent->addChild(
        CCheckDialog::create("删除棋谱" + Quoted(m_fileName) + "？", this, &CPgnInfo::DeletePgn));
}

void CPgnInfo::DeletePgn(bool confirmed) {
    // Comes before the test of the answer, since a refusal also has to give the buttons back.
    m_menu->setEnabled(true);
    if (!confirmed) return;
    // When the file cannot be removed, the dialog stays open on it and the browser is not called
    // back.
    if (std::remove(m_path.c_str()) != 0) {
        PromptOver(this, "无法删除" + Quoted(m_fileName));
        return;
    }
    PutAside();
    // Passing `this` makes the object non-null, which tells CLoadPgn::DisPlay to read its list
    // again.
    platform::EventCenter::getInstance()->post(CLoadPgn::EVENT_DISPLAY_LOADPGN, this);
}

void CPgnInfo::OnBack() {
    PutAside();
    platform::EventCenter::getInstance()->post(CLoadPgn::EVENT_DISPLAY_LOADPGN);
}

void CPgnInfo::PutAside() {
    // Ends a slide still under way, which could otherwise run into the one EnterAction starts when
    // the dialog is shown again.
    m_panel.container->stopAllActions();
    setVisible(false);
    // The dialog stays with its parent, hidden and without touches, ready for OpenInfo to use
    // again.
    UnRegisterTouch();
}
