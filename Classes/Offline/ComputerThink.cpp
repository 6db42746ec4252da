// Custom-strength dialog with its number pad.
#include "Offline/ComputerThink.h"

#include <algorithm>

#include "Data/DataManager.h"
#include "Offline/OfflineTexts.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"
#include "Widgets/PromptText.h"

namespace {

// Lets the user edit one number of seconds in a modal dialog, by its own number pad or the
// keyboard. ShowOn makes the dialog once and revives it afterwards, and RunAction slides it in.
// The value button opens the pad and disables the dialog's buttons; characters then collect in
// m_typed, apart from m_value, until FinishTyping checks them and OnEditFuncCallBack stores the
// result and enables the buttons again. OK and cancel hide the dialog, give up its touches and
// report through m_callback. The pad's visibility doubles as the state that decides where keys and
// Escape go.
const char* const kSystemFont = "Helvetica";
const char* const kEventSetUpLevel = "UpdateSetUpLevelLabel";

// The panel (dialog units, hung from its top-left corner at (10, 0)) and the
// number pad, as wide and standing just below it once it opens.
constexpr float kPanelWidth = 0.92f, kPanelHeight = 0.42f;
constexpr float kPadHeight = 0.49f;
constexpr float kPadGap = 10;
// The panel starts at x 10 and is 610 * 0.92 = 561.2 wide, so its middle lies at 290.6.
constexpr float kMiddleX = 10 + 610 * kPanelWidth / 2;
constexpr float kValueRowY = -125;
constexpr float kValueButtonX = kMiddleX + 80;
constexpr float kMoveSeconds = 0.2f;
const platform::Color3B kPlaceholderColour(170, 150, 120);
const char* const kNotSecondsPrompt = "请输入1到60之间的秒数";

}  // namespace

CComputerThink::CComputerThink(int index) : util::ModalLayer(util::kModalPriority), m_index(index) {}

platform::Ptr<CComputerThink> CComputerThink::create(int index, Callback callback) {
    platform::Ptr<CComputerThink> dialog = platform::make<CComputerThink>(index);
    if (!dialog->init(std::move(callback))) return nullptr;
    return dialog;
}

CComputerThink* CComputerThink::ShowOn(platform::Node* owner, CComputerThink* kept, int index,
                                       Callback callback, int value) {
    // The index and callback count only on first use; a kept dialog goes on with those it was made
    // with.
    if (!kept) {
        platform::Ptr<CComputerThink> dialog = create(index, std::move(callback));
        if (!dialog) return nullptr;
        // The owner's child list keeps the dialog alive once the local pointer goes, which is why
        // a raw pointer can be returned.
        owner->addChild(dialog, 20);
        kept = dialog;
    } else {
        // Closing with OK or cancel gave the touches up, so a revived dialog has to register
        // again.
        kept->RegisterTouch();
    }
    // Replaces the stored setting that init loaded, or the text left from the last showing, with
    // the caller's value.
    kept->FlushDefTime(value);
    kept->RunAction();
    return kept;
}

bool CComputerThink::init(Callback callback) {
    m_callback = std::move(callback);
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(util::WindowUtil::button_scale);

    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create();
    if (!panel) return false;
    panel->changeHeight(kPanelHeight);
    panel->changeWidth(kPanelWidth);
    container->addChild(panel);
    m_panel = panel;

    // 时间: [ 60 秒 ] - the value and its unit inside the button that edits them.
    container->addChild(dialogstyle::CreateCaption(dialogstyle::Caption("时间"), kValueButtonX - 100, kValueRowY), 2);
    platform::Ptr<platform::Label> value = platform::Label::create("", kSystemFont, 38);
    StyleAsButtonText(value);
    // The value is anchored at its right edge and the unit at its left, so the gap of 10 between
    // them stays the same for one digit or two.
    value->setAnchorPoint({1, 0.5f});
    value->setPosition(kValueButtonX + 2, kValueRowY);
    container->addChild(value, 2);
    m_valueLabel = value;
    platform::Ptr<platform::Label> unit = platform::Label::create("秒", kSystemFont, 38);
    StyleAsButtonText(unit);
    unit->setAnchorPoint({0, 0.5f});
    unit->setPosition(kValueButtonX + 12, kValueRowY);
    container->addChild(unit, 2);

    platform::Ptr<platform::MenuItemSprite> valueButton =
        CreateMenuItemSpriteEx("btnBg.png", "btnBg.png", this, &CComputerThink::MenuCall);
    // Greyed while the pad is open: they wait for it.
    platform::Ptr<platform::MenuItemSprite> ok =
        dialogstyle::CreateOkButton(platform::bind(this, &CComputerThink::MenuCall));
    platform::Ptr<platform::MenuItemSprite> cancel =
        dialogstyle::CreateCancelButton(platform::bind(this, &CComputerThink::MenuCall));
    if (!valueButton || !ok || !cancel) return false;
    valueButton->setTag(kTagValue);
    valueButton->setPosition(kValueButtonX, kValueRowY - 5);
    ok->setTag(kTagOk);
    ok->setPosition(kMiddleX - 115, -240);
    cancel->setTag(kTagCancel);
    // With the pad closed, Escape is left to the base class, which learns here which button it
    // stands for.
    SetEscapeButton(kTagCancel);
    cancel->setPosition(kMiddleX + 115, -240);
    platform::Ptr<platform::Menu> menu =
        platform::Menu::createWithItems(valueButton.get(), ok.get(), cancel.get());
    menu->setPosition(0, 0);
    container->addChild(menu, 1);
    m_menu = menu;

    addChild(container);
    m_container = container;
    // Has to come after m_panel and m_container are set: the pad is placed by the panel's height
    // and added to the container.
    if (!BuildNumberPad()) return false;
    FlushDefTime(datamanager::CDataManager::ShareDataManager()->GetComlevel(m_index));
    return true;
}

bool CComputerThink::BuildNumberPad() {
    // A pad of digits hung under the panel, as wide as it; the dialog's buttons wait for it.
    platform::Ptr<platform::Node> pad = platform::Node::create();
    platform::Ptr<PanelTitleAndBack> back = PanelTitleAndBack::create();
    if (!back) return false;
    back->changeHeight(kPadHeight);
    back->changeWidth(kPanelWidth);
    pad->addChild(back);

    platform::Ptr<platform::Menu> keys = platform::Menu::create();
    keys->setPosition(0, 0);
    // 1 2 3 / 4 5 6 / 7 8 9 / 删除 0 完成
    const int layout[4][3] = {
        {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {kTagPadDelete - kTagPadDigit0, 0, kTagPadDone - kTagPadDigit0}};
    constexpr float kKeyScaleX = 0.7f;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int code = layout[row][column];
            const int tag = kTagPadDigit0 + code;
            const std::string text = tag == kTagPadDelete ? "删除"
                                     : tag == kTagPadDone ? "完成"
                                                          : std::to_string(code);
            platform::Ptr<platform::MenuItemSprite> key = CreateMenuItemWithLabel(
                "btnBg.png", text, 34, platform::Color3B::white(), this, &CComputerThink::PadCall);
            if (!key) return false;
            key->setTag(tag);
            key->setScale(kKeyScaleX, 1);
            // The text keeps its proportions on the narrowed key.
            if (platform::Label* label = GetMenuItemLabel(key)) label->setScaleX(1 / kKeyScaleX);
            // Columns lie 150 apart around the panel's middle and rows 85 apart downwards: key 5
            // (row 1, column 1) sits at kMiddleX, -147.
            key->setPosition(kMiddleX - 150 + 150 * column, -62 - 85 * row);
            keys->addChild(key);
        }
    }
    pad->addChild(keys, 1);
    // The y axis points up, so the negative height hangs the pad below the panel, with the gap
    // between them.
    pad->setPosition(0, -m_panel->GetPanelSize().height - kPadGap);
    pad->setVisible(false);
    m_container->addChild(pad, 5);
    m_pad = pad;
    return true;
}

platform::Vec2 CComputerThink::RestingPosition(bool withPad) const {
    platform::Vec2 at = m_panel->CentredContainerPosition();
    // With the pad open the pair is centred: the panel moves up by half the pad.
    if (withPad)
        at.y += (kPadHeight * 1.2f * m_panel->GetBackground()->getContentSize().height + kPadGap) / 2 *
                util::WindowUtil::button_scale;
    return at;
}

void CComputerThink::MoveTo(bool withPad) {
    // A slide still under way would go on setting the position against the new one.
    m_container->stopAllActions();
    m_container->runAction(platform::MoveTo::create(kMoveSeconds, RestingPosition(withPad)));
}

void CComputerThink::onEnter() {
    util::ModalLayer::onEnter();
    platform::EventCenter::getInstance()->addObserver(this, kEventSetUpLevel, &CComputerThink::OnSetUpLevel);
}

void CComputerThink::onExit() {
    // Undoes the registration of onEnter, so the event no longer reaches a dialog that has left
    // the screen.
    platform::EventCenter::getInstance()->removeObserver(this, kEventSetUpLevel);
    util::ModalLayer::onExit();
}

void CComputerThink::onCleanup() {
    // Lets go of whatever the callback holds; MenuCall tests for null before calling it.
    m_callback = nullptr;
    util::ModalLayer::onCleanup();
}

void CComputerThink::OnSetUpLevel(platform::Ref*) {
    SetButtonsEnabled(true);
}

void CComputerThink::RefreshInfo(const std::string& value) {
    // m_value is the accepted value, the one OK reports; text still being typed goes through
    // ShowValue alone and leaves it untouched.
    m_value = value;
    ShowValue(value, false);
}

void CComputerThink::ShowValue(const std::string& text, bool placeholder) {
    m_valueLabel->setString(text);
    m_valueLabel->setColor(placeholder ? kPlaceholderColour : platform::Color3B::white());
}

void CComputerThink::FlushDefTime(int value) {
    // Shows the number as given: the range is applied only to typed text, in ParseSeconds.
    RefreshInfo(Tool::int2str(value));
}

void CComputerThink::RunAction() {
    setVisible(true);
    setKeypadEnabled(true);
    // Puts a revived dialog back into its first state, pad closed and buttons live, whatever it
    // was left in.
    m_pad->setVisible(false);
    SetButtonsEnabled(true);
    const platform::Vec2 rest = RestingPosition(false);
    m_container->stopAllActions();
    // Starts one window width to the right of its resting place and slides left from there.
    m_container->setPosition(rest.x + util::WindowUtil::width, rest.y);
    m_container->runAction(platform::MoveTo::create(0.4f, rest));
}

void CComputerThink::SetButtonsEnabled(bool on) {
    SetMenuItemsEnabled(m_menu, on);
}

void CComputerThink::MenuCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    util::MusicUtil::PlayEffectMusic();
    switch (item->getTag()) {
        case kTagValue:
            // The pad answers through OnEditFuncCallBack, which enables the buttons again.
            SetButtonsEnabled(false);
            // Drops what was typed the last time the pad was open, so that the first key starts a
            // new number.
            m_typed.clear();
            // The value being typed shows in its own place, above the pad; until
            // the first digit the old one stands there greyed.
            ShowValue(m_value, true);
            m_pad->setVisible(true);
            MoveTo(true);
            break;
        case kTagOk: {
            // Hidden and without touches before the callback runs, so an owner that shows the
            // dialog again from inside it is not undone afterwards.
            setVisible(false);
            setKeypadEnabled(false);
            UnRegisterTouch();
            // The callback gets a pointer into this copy, which stays valid even if it changes
            // m_value through RefreshInfo.
            const std::string value = m_value;
            if (m_callback) m_callback(true, value.c_str(), m_index);
            break;
        }
        case kTagCancel:
            setVisible(false);
            setKeypadEnabled(false);
            UnRegisterTouch();
            // The edited value is dropped; ShowOn supplies a new one before the dialog is seen
            // again.
            m_value.clear();
            if (m_callback) m_callback(false, "", m_index);
            break;
        default:
            break;
    }
}

void CComputerThink::PadCall(platform::Ref* sender) {
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item) return;
    util::MusicUtil::PlayEffectMusic();
    const int tag = item->getTag();
    if (tag == kTagPadDone) {
        FinishTyping();
    } else if (tag == kTagPadDelete) {
        Erase();
    } else {
        // The tags of the digit keys run on from kTagPadDigit0, so tag 107 types '7'.
        Type(static_cast<char>('0' + (tag - kTagPadDigit0)));
    }
}

void CComputerThink::keyPressed(platform::Key key, char character) {
    // Keys count only while the pad is open and no other dialog lies on top, so typing cannot
    // change a covered or closed dialog.
    if (!TakesBackspace() || TopmostDialog() != this) return;
    if (key == platform::Key::Character) Type(character);
    if (key == platform::Key::Delete || key == platform::Key::Backspace) Erase();
    if (key == platform::Key::Return) FinishTyping();
}

bool CComputerThink::TakesBackspace() const {
    return isVisible() && m_pad->isVisible();
}

void CComputerThink::OnEscape() {
    if (!TakesBackspace()) {
        util::ModalLayer::OnEscape();
        return;
    }
    // With nothing typed FinishTyping falls back on m_value, so Escape closes the pad and keeps
    // the old number.
    m_typed.clear();
    FinishTyping();
}

void CComputerThink::Type(char character) {
    // Characters beyond the second are ignored: 1, 2, 3 leaves "12". Letters are taken here too
    // and refused later by ParseSeconds.
    if (static_cast<int>(m_typed.size()) < kMaxDigits) m_typed += character;
    ShowValue(m_typed, false);
}

void CComputerThink::Erase() {
    if (!m_typed.empty()) m_typed.pop_back();
    // Once the last character is gone the old value returns in grey, as when the pad was opened,
    // because that is what finishing would now keep.
    if (m_typed.empty()) {
        ShowValue(m_value, true);
    } else {
        ShowValue(m_typed, false);
    }
}

void CComputerThink::FinishTyping() {
    m_pad->setVisible(false);
    MoveTo(false);
    // Nothing typed keeps the value shown.
    int seconds = 0;
    // The old value passes the same check as a typed one, so it too is brought into range when
    // nothing was typed.
    if (!ParseSeconds(m_typed.empty() ? m_value : m_typed, seconds)) {
        PromptText(this, util::WindowUtil::height * 0.5f, kNotSecondsPrompt);
        // Puts the old value back in place of the refused text and enables the buttons, which
        // would otherwise stay disabled with the pad closed.
        OnEditFuncCallBack(m_value.c_str(), static_cast<int>(m_value.size()));
        return;
    }
    // Written anew from the number rather than from the typed text, so "07" becomes "7" and "75"
    // becomes "60".
    const std::string text = std::to_string(seconds);
    OnEditFuncCallBack(text.c_str(), static_cast<int>(text.size()));
}

bool CComputerThink::ParseSeconds(const std::string& text, int& seconds) {
    // Length and digits are checked first, so std::stoi below cannot throw. On false, as for "4a"
    // or an empty text, seconds is left unchanged.
    if (text.empty() || text.size() > static_cast<size_t>(kMaxDigits) ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // A number outside the range is moved to its nearer end: "0" gives 1 and "99" gives 60.
    seconds = std::clamp(std::stoi(text), datamanager::kMinCustomSeconds, datamanager::kMaxCustomSeconds);
    return true;
}

void CComputerThink::OnEditFuncCallBack(const char* text, int length) {
    // A null text counts as empty, whatever the length; otherwise exactly length bytes are taken.
    RefreshInfo(std::string(text ? text : "", text ? static_cast<size_t>(length) : 0));
    // Answers the disabling in MenuCall, so each way of closing the pad has to pass through here.
    SetButtonsEnabled(true);
}
