// Custom-strength dialog with its number pad.
#include "Offline/ComputerThink.h"

#include "Data/DataManager.h"
#include "Offline/OfflineTexts.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Shell/MusicUtil.h"
#include "Shell/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PanelTitleAndBack.h"

namespace {

const char* const kSystemFont = "Helvetica";
const char* const kEventSetUpLevel = "UpdateSetUpLevelLabel";

}  // namespace

CComputerThink::CComputerThink(int index) : util::ModalLayer(util::kModalPriority), m_index(index) {}

platform::Ptr<CComputerThink> CComputerThink::create(int index, Callback callback) {
    platform::Ptr<CComputerThink> dialog = platform::make<CComputerThink>(index);
    if (!dialog->init(std::move(callback))) return nullptr;
    return dialog;
}

bool CComputerThink::init(Callback callback) {
    m_callback = std::move(callback);
    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(util::WindowUtil::button_scale);

    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create();
    if (!panel) return false;
    panel->changeHeight(0.42f);
    panel->changeWidth(0.92f);
    container->addChild(panel);

    platform::Ptr<platform::Label> caption = platform::Label::create("时间:", kSystemFont, 38);
    caption->setAnchorPoint({1, 0.5f});
    caption->setPosition(200, -125);
    container->addChild(caption, 2);
    platform::Ptr<platform::Label> value = platform::Label::create("", kSystemFont, 38);
    value->setPosition(330, -125);
    container->addChild(value, 2);
    m_valueLabel = value;
    platform::Ptr<platform::Label> unit = platform::Label::create("秒", kSystemFont, 38);
    unit->setAnchorPoint({0, 0.5f});
    unit->setPosition(370, -125);
    container->addChild(unit, 2);

    platform::Ptr<platform::MenuItemSprite> valueButton =
        CreateMenuItemSpriteEx("btnBg.png", "btnBg.png", this, &CComputerThink::MenuCall);
    platform::Ptr<platform::MenuItemSprite> ok = CreateMenuItemWithLabel(
        "btnBg.png", pChrMeTex[0], 37, platform::Color3B::white(), this, &CComputerThink::MenuCall);
    platform::Ptr<platform::MenuItemSprite> cancel = CreateMenuItemWithLabel(
        "btnBg.png", pChrMeTex[1], 37, platform::Color3B::white(), this, &CComputerThink::MenuCall);
    if (!valueButton || !ok || !cancel) return false;
    valueButton->setTag(kTagValue);
    valueButton->setPosition(350, -130);
    ok->setTag(kTagOk);
    ok->setPosition(160, -240);
    cancel->setTag(kTagCancel);
    cancel->setPosition(380, -240);
    platform::Ptr<platform::Menu> menu =
        platform::Menu::createWithItems(valueButton.get(), ok.get(), cancel.get());
    menu->setPosition(0, 0);
    container->addChild(menu, 1);
    m_menu = menu;

    addChild(container);
    m_container = container;
    if (!BuildNumberPad()) return false;
    FlushDefTime(datamanager::CDataManager::ShareDataManager()->GetComlevel(m_index));
    return true;
}

bool CComputerThink::BuildNumberPad() {
    // A pad of digits over the middle of the screen; the dialog's buttons wait for it.
    platform::Ptr<platform::Node> pad = platform::Node::create();
    platform::Ptr<platform::LayerColor> back =
        platform::LayerColor::create(platform::Color4B(60, 45, 30, 245), 440, 470);
    back->setPosition(-220, -250);
    pad->addChild(back);
    platform::Ptr<platform::Label> display = platform::Label::create("", kSystemFont, 44);
    display->setColor(platform::Color3B(255, 236, 150));
    display->setPosition(0, 170);
    pad->addChild(display, 1);
    m_padDisplay = display;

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
            key->setPosition(-140 + 140 * column, 90 - 85 * row);
            keys->addChild(key);
        }
    }
    pad->addChild(keys, 1);
    pad->setScale(util::WindowUtil::button_scale);
    pad->setPosition(util::WindowUtil::width / 2, util::WindowUtil::height * 0.32f);
    pad->setVisible(false);
    addChild(pad, 5);
    m_pad = pad;
    return true;
}

void CComputerThink::onEnter() {
    util::ModalLayer::onEnter();
    platform::EventCenter::getInstance()->addObserver(this, kEventSetUpLevel, &CComputerThink::OnSetUpLevel);
}

void CComputerThink::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, kEventSetUpLevel);
    util::ModalLayer::onExit();
}

void CComputerThink::onCleanup() {
    m_callback = nullptr;
    util::ModalLayer::onCleanup();
}

void CComputerThink::OnSetUpLevel(platform::Ref*) {
    SetButtonsEnabled(true);
}

void CComputerThink::RefreshInfo(const std::string& value) {
    m_value = value;
    m_valueLabel->setString(value);
}

void CComputerThink::FlushDefTime(int value) {
    RefreshInfo(Tool::int2str(value));
}

void CComputerThink::RunAction() {
    const float b = util::WindowUtil::button_scale;
    setVisible(true);
    m_pad->setVisible(false);
    SetButtonsEnabled(true);
    m_container->stopAllActions();
    m_container->setPosition(util::WindowUtil::width, util::WindowUtil::height / 2 + 142.32f * b);
    m_container->runAction(platform::MoveBy::create(0.4f, {-585 * b, 0}));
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
            m_typed.clear();
            m_padDisplay->setString("");
            m_pad->setVisible(true);
            break;
        case kTagOk: {
            setVisible(false);
            UnRegisterTouch();
            const std::string value = m_value;
            if (m_callback) m_callback(true, value.c_str(), m_index);
            break;
        }
        case kTagCancel:
            setVisible(false);
            UnRegisterTouch();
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
        m_pad->setVisible(false);
        // Nothing typed keeps the value shown.
        const std::string text = m_typed.empty() ? m_value : m_typed;
        OnEditFuncCallBack(text.c_str(), static_cast<int>(text.size()));
        return;
    }
    if (tag == kTagPadDelete) {
        if (!m_typed.empty()) m_typed.pop_back();
    } else if (static_cast<int>(m_typed.size()) < kMaxDigits) {
        m_typed += static_cast<char>('0' + (tag - kTagPadDigit0));
    }
    m_padDisplay->setString(m_typed);
}

void CComputerThink::OnEditFuncCallBack(const char* text, int length) {
    RefreshInfo(std::string(text ? text : "", text ? static_cast<size_t>(length) : 0));
    SetButtonsEnabled(true);
}
