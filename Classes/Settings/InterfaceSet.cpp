// Style panel and its two pickers.
#include "Settings/InterfaceSet.h"

#include <algorithm>

#include "Board/ChessPad.h"
#include "Data/DataManager.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Settings/SettingsTexts.h"
#include "Widgets/ChoiceList.h"
#include "Widgets/MenuItemFactory.h"

namespace {

// Lets the player try a piece style and a board style on the running board, then keep or undo
// them. A value button opens a picker as a child of the panel; the picker stores the choice in the
// data manager, has its parent refresh the value label and posts the event of its kind, in that
// order. The data manager is thus the state that panel and pickers share, and the panel itself
// remembers just the two styles found on opening. Confirming saves what is already applied, while
// cancelling stores the remembered styles again and posts both events.
const float kRowY[2] = {-120, -220};
constexpr float kValueX = dialogstyle::kValueX;

datamanager::CDataManager* Data() {
    return datamanager::CDataManager::ShareDataManager();
}

// The index is clamped so that a stored style outside the table still gives a caption: with five
// captions, 7 shows the last and -1 the first. The count must be at least 1, or the upper bound
// falls below the lower one.
const char* Caption(const char* const* captions, int count, int index) {
    return captions[std::clamp(index, 0, count - 1)];
}

}  // namespace

// ---------------------------------------------------------------- CInterfaceSet

platform::Ptr<CInterfaceSet> CInterfaceSet::create() {
    platform::Ptr<CInterfaceSet> panel = platform::make<CInterfaceSet>();
    if (!panel->init()) return nullptr;
    return panel;
}

bool CInterfaceSet::init() {
    datamanager::CDataManager* data = Data();
    // Read before a picker can change them and kept unclamped, so cancelling puts back exactly
    // what was stored.
    m_openedChessStyle = data->GetChessesStyle();
    m_openedBoardStyle = data->GetChessboardStyle();

    if (!InitFrame("界面设置", "setup_icon.png", 0.5f)) return false;
    AddRowLabel(pChrInterfaceLabel[0], kRowY[0]);
    AddRowLabel(pChrInterfaceLabel[1], kRowY[1]);
    if (!AddValueButton(kTagChessStyle, kRowY[0]) || !AddValueButton(kTagBoardStyle, kRowY[1]) ||
        !AddOkAndCancel(kTagOk, kTagCancel, -320))
        return false;
    // Created empty and filled by the same methods the pickers call later, which keeps the caption
    // lookup in one place. Those methods use the label pointers unchecked, so the labels have to
    // exist first.
    m_chessLabel = AddValueLabel("", kValueX, kRowY[0]);
    m_boardLabel = AddValueLabel("", kValueX, kRowY[1]);
    updataChessesStyleLabel();
    updataChessBoardStyleLabel();
    RunAction();
    return true;
}

// The numbers are multiplied by the button scale because the container is drawn at that scale: at
// 0.8 the shift is -625 * 0.8 = -500. SlideIn needs the shift only for a panel without a frame;
// this one rests at the frame's centred x, so here the start point and its height are what count.
void CInterfaceSet::RunAction() {
    using util::WindowUtil;
    const float b = WindowUtil::button_scale;
    SlideIn({WindowUtil::width, WindowUtil::height / 2 + 193 * b}, -625 * b);
}

void CInterfaceSet::updataChessesStyleLabel() {
    m_chessLabel->setString(Caption(pChessStyle, settings::kChessStyleCount, Data()->GetChessesStyle()));
}

void CInterfaceSet::updataChessBoardStyleLabel() {
    m_boardLabel->setString(Caption(pBoardStyle, settings::kBoardStyleCount, Data()->GetChessboardStyle()));
}

void CInterfaceSet::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    const int tag = SenderTag(sender);
    switch (tag) {
        case kTagChessStyle:
        case kTagBoardStyle:
            OpenPicker(tag);
            break;
        case kTagOk:
            // The picks are in the data manager already, so confirming has nothing left to copy.
            Data()->saveInterfaceSetting();
            Close();
            break;
        case kTagCancel: {
            datamanager::CDataManager* data = Data();
            // Both styles go back before either event is posted, so a listener that reads the data
            // manager finds the old pair and not a mix of old and new.
            data->SetChessesStyle(m_openedChessStyle);
            data->SetChessboardStyle(m_openedBoardStyle);
            platform::EventCenter* events = platform::EventCenter::getInstance();
            events->post(CChessPad::EVENT_INTERFACESET_BOARD_STYLE);
            events->post(CChessPad::EVENT_INTERFACESET_CHESSES_STYLE);
            Close();
            break;
        }
        default:
            break;
    }
}

void CInterfaceSet::OpenPicker(int tag) {
    platform::Ptr<CStylePicker> picker;
    if (tag == kTagChessStyle)
        picker = CChessStyleSelect::create();
    else
        picker = CBoardStyleSelect::create();
    if (!picker) return;
    // Added before it is placed, because DropDownFrom converts world coordinates through the
    // picker's place in the node tree. Being a child of this panel is also what lets the picker
    // find the label to refresh.
    addChild(picker);
    if (platform::MenuItem* row = GetItem(tag)) picker->DropDownFrom(row->getWorldBoundingBox().center());
}

// ---------------------------------------------------------------- CStylePicker

CStylePicker::CStylePicker(int touchPriority, Kind kind) : CSettingsPanel(touchPriority), m_kind(kind) {}

// Runs after construction, from the create methods, because StoredStyle is virtual and the base
// constructor could not reach the picker's own version. The list uses the bare container without
// frame or title. A stored style outside the table leaves every row unmarked.
bool CStylePicker::init() {
    using droplist::kPanelMargin;
    using droplist::kRowHeight;
    using droplist::kRowWidth;
    m_current = StoredStyle();
    InitContainer();
    platform::Node* container = GetContainer();
    const float height = kRowHeight * static_cast<float>(m_kind.count);
    container->setContentSize({kRowWidth, height});
    platform::Ptr<platform::Node> panel = CreateListPanel({kRowWidth + 2 * kPanelMargin, height + 2 * kPanelMargin});
    // The list panel is larger than the rows by two margins each way, and moving it back by one
    // margin spreads the extra evenly around them.
    panel->setPosition(-kPanelMargin, -kPanelMargin);
    container->addChild(panel, 1);
    for (int style = 0; style < m_kind.count; ++style) {
        platform::Ptr<platform::MenuItem> item =
            platform::MenuItem::create(platform::bind(this, &CStylePicker::MenuCall));
        // The tag is the style's index, which MenuCall reads back to learn what was picked.
        item->setTag(style);
        item->setContentSize({kRowWidth, kRowHeight});
        // Rows are laid out from the top, with y growing upwards: of five rows, style 0 is centred
        // at 4.5 row heights and style 4 at 0.5.
        item->setPosition(kRowWidth / 2, height - (static_cast<float>(style) + 0.5f) * kRowHeight);
        platform::Ptr<platform::Node> row = droplist::CreateRow(m_kind.captions[style]);
        row->setPosition(kRowWidth / 2, kRowHeight / 2);
        item->addChild(row);
        GetMenu()->addChild(item);
        // A plain pointer, as the row lives as a child of its item. Rows are pushed in style
        // order, so the position in the vector is the style.
        m_rows.push_back(row);
    }
    Recolour();
    return true;
}

void CStylePicker::DropDownFrom(platform::Vec2 rowCentre) {
    platform::Node* container = GetContainer();
    const float b = util::WindowUtil::button_scale;
    const platform::Vec2 at = container->getParent()->convertToNodeSpace(rowCentre);
    droplist::SlideInto(container, droplist::DropDownCorner(at, container->getContentSize(), b), b);
}

// A style without a row makes at() throw std::out_of_range.
platform::Label* CStylePicker::GetCaption(int style) const {
    return droplist::RowLabel(m_rows.at(style));
}

void CStylePicker::Recolour() {
    for (int style = 0; style < m_kind.count; ++style) droplist::MarkRow(m_rows[style], style == m_current);
}

void CStylePicker::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    const int style = SenderTag(sender);
    if (style < 0 || style >= m_kind.count || style == m_current) return;
    m_current = style;
    Recolour();
    // Stored before the label and the event, since the label reads its caption from the data
    // manager. Under a parent of another type the label step is skipped, but the style is still
    // applied and announced.
    StoreStyle(style);
    if (auto* panel = dynamic_cast<CInterfaceSet*>(getParent())) RefreshParentLabel(panel);
    platform::EventCenter::getInstance()->post(m_kind.event);
    // Comes last because closing takes the picker off its parent, after which it may no longer
    // exist.
    Close();
}

// The buttons' menu is served first, so a touch that reaches the picker is outside them.
void CStylePicker::onTouchEnded(platform::Touch*) {
    Close();
}

// ---------------------------------------------------------------- the two pickers

CChessStyleSelect::CChessStyleSelect()
    : CStylePicker(util::kChessStylePickerPriority, {pChessStyle, settings::kChessStyleCount,
                                                     CChessPad::EVENT_INTERFACESET_CHESSES_STYLE}) {}

platform::Ptr<CChessStyleSelect> CChessStyleSelect::create() {
    platform::Ptr<CChessStyleSelect> picker = platform::make<CChessStyleSelect>();
    if (!picker->init()) return nullptr;
    return picker;
}

// Asked once, when the list is built; from then on the marked row follows m_current.
int CChessStyleSelect::StoredStyle() const {
    return Data()->GetChessesStyle();
}

void CChessStyleSelect::StoreStyle(int style) {
    Data()->SetChessesStyle(style);
}

CBoardStyleSelect::CBoardStyleSelect()
    : CStylePicker(util::kBoardStylePickerPriority, {pBoardStyle, settings::kBoardStyleCount,
                                                     CChessPad::EVENT_INTERFACESET_BOARD_STYLE}) {}

platform::Ptr<CBoardStyleSelect> CBoardStyleSelect::create() {
    platform::Ptr<CBoardStyleSelect> picker = platform::make<CBoardStyleSelect>();
    if (!picker->init()) return nullptr;
    return picker;
}

int CBoardStyleSelect::StoredStyle() const {
    return Data()->GetChessboardStyle();
}

void CBoardStyleSelect::StoreStyle(int style) {
    Data()->SetChessboardStyle(style);
}
