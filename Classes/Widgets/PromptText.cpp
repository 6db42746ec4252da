// Message bubble.
#include "Widgets/PromptText.h"

#include <algorithm>
#include <cstring>

#include "Platform/Actions.h"
#include "Platform/SpriteFrame.h"
#include "Services/ScreenLayout.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"

namespace {

// Shows a short message in a bubble that fades out by itself, optionally with a title before the
// text. PromptText looks the bubble up among the node's children by tag, creates it on first use
// and reuses it afterwards. Each prompt fills the labels, sizes the background from their measured
// sizes, places them and restarts the fades, so a new message replaces one still showing.
const char* const kPromptFont = "fzl2jw_6";
const char* const kCommonSheet = "common/common.plist";
constexpr float kTextFontSize = 32;
constexpr float kTitledTextFontSize = 27;
constexpr float kTitleFontSize = 30;
const platform::Color3B kTitleColour(0, 254, 0);
// The bubble stays within the screen: a longer text ends in "…".
constexpr float kMaxBubbleWidth = 600;
constexpr float kTextMargin = 50;

std::string ToUTF8(const char* text) {
    if (!text) return {};
    return Tool::StringToUTF81(text);
}

// Takes `seconds` plus half a second in all, and ends with the target hidden and its opacity at
// zero.
platform::Ptr<platform::Action> ShowWaitFade(float seconds) {
    return platform::Sequence::create(platform::Show::create(), platform::DelayTime::create(seconds),
                                      platform::FadeOut::create(0.5f), platform::Hide::create());
}

}  // namespace

platform::Ptr<CPromptText> CPromptText::create() {
    platform::Ptr<CPromptText> prompt = platform::make<CPromptText>();
    if (!prompt->init()) return nullptr;
    return prompt;
}

bool CPromptText::init() {
    // The bubble's pictures live in the common sheet; a screen may prompt before
    // anything else has loaded it.
    platform::SpriteFrameCache* frames = platform::SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName("prompt_bg@2x.png")) frames->addSpriteFramesWithFile(kCommonSheet);
    if (!setSpriteFrame("nullbk@2x.png")) return false;
    platform::Ptr<platform::Sprite> probe = platform::Sprite::create("prompt_bg@2x.png");
    if (!probe) return false;
    const platform::Size natural = probe->getContentSize();
    m_naturalWidth = natural.width;
    m_naturalHeight = natural.height;

    // Only the middle column (2 wide) stretches, so the rounded ends keep their shape.
    platform::Ptr<platform::Scale9Sprite> background = platform::Scale9Sprite::create(
        "prompt_bg@2x.png", platform::Rect(natural.width / 2 - 1, 0, 2, natural.height));
    if (!background) return false;
    background->setAnchorPoint({0.5f, 0.5f});
    const platform::Size own = getContentSize();
    background->setPosition(own.width / 2, own.height / 2);
    // The text keeps full strength over the translucent background.
    background->setCascadeOpacityEnabled(false);
    addChild(background);
    // This pointer and those to the labels do not own their nodes; the parent's child list does.
    m_background = background;

    platform::Ptr<platform::Label> text = platform::Label::create("", kPromptFont, kTextFontSize);
    text->setAnchorPoint({0.5f, 0.5f});
    background->addChild(text, 1);
    m_text = text;

    platform::Ptr<platform::Label> title = platform::Label::create("", kPromptFont, kTitleFontSize);
    title->setColor(kTitleColour);
    title->setAnchorPoint({0, 0.5f});
    background->addChild(title, 1);
    m_title = title;
    return true;
}

void CPromptText::Prompt(const char* text, bool titled, const char* title, float seconds,
                         platform::Color3B colour) {
    if (titled) {
        m_text->setFontSize(kTitledTextFontSize);
        m_title->setString(ToUTF8(title) + "：");
        m_title->setVisible(true);
    } else {
        m_text->setFontSize(kTextFontSize);
        m_title->setVisible(false);
    }
    const float titleWidth = titled ? m_title->getContentSize().width : 0;
    // The title uses up part of the limit: one 100 wide leaves 600 - 50 - 100 = 450 for the text.
    // The floor of 1 keeps the limit positive under a very long title.
    m_text->setMaxWidth(std::max(1.f, kMaxBubbleWidth - kTextMargin - titleWidth));
    m_text->setString(ToUTF8(text));
    m_text->setColor(colour);

    const platform::Size textSize = m_text->getContentSize();
    // The picture's natural width is the minimum; a text 400 wide with a title of 100 asks for
    // 550.
    const float width = std::max(m_naturalWidth, textSize.width + kTextMargin + titleWidth);
    const float height = textSize.height + 20;
    m_background->setPreferredSize({width, height});

    if (titled) {
        m_text->setAnchorPoint({0, 0.5f});
        // The title starts 25 in and the text 4 after its end; unless the minimum width applies,
        // 21 remain on the right.
        m_text->setPosition(titleWidth + 29, height / 2);
        m_title->setPosition(25, height / 2);
    } else {
        m_text->setAnchorPoint({0.5f, 0.5f});
        m_text->setPosition(width / 2, height / 2);
    }

    // An earlier fade may have left these at zero, and Show only makes a node visible.
    m_background->setOpacity(200);
    m_text->setOpacity(255);
    m_title->setOpacity(255);
    // Without these stops, the previous message's fade and final Hide would still run and cut the
    // new one short.
    stopAllActions();
    m_background->stopAllActions();
    m_text->stopAllActions();
    m_title->stopAllActions();
    // Undoes an earlier Hide(), which hides the bubble itself; a finished fade hides only its
    // parts.
    setVisible(true);
    // The background does not pass its opacity on, so the labels need fades of their own. The
    // title gets one only when used, because the Show step would reveal it in an untitled prompt.
    m_background->runAction(ShowWaitFade(seconds));
    m_text->runAction(ShowWaitFade(seconds));
    if (titled) m_title->runAction(ShowWaitFade(seconds));
}

void CPromptText::Hide() {
    stopAllActions();
    m_background->stopAllActions();
    m_text->stopAllActions();
    m_title->stopAllActions();
    setVisible(false);
}

namespace {

// Over the middle of the portrait column; in a landscape game screen, which lies
// outside the column, over the middle of the board.
float PromptX(platform::Node* node) {
    const util::ScreenLayout layout = util::ScreenLayout::Current();
    const float nodeX = node->convertToWorldSpace({0, 0}).x;
    // A node up to 1 left of the column still counts as inside it. Otherwise the board's middle is
    // converted into the node's own coordinates, since the bubble becomes its child.
    if (!layout.landscape || nodeX >= layout.column.origin.x - 1) return util::WindowUtil::width / 2;
    return node->convertToNodeSpace({layout.board.getMidX(), 0}).x;
}

}  // namespace

void PromptText(platform::Node* node, float y, const char* text, bool titled, const char* title,
                float seconds, platform::Color3B colour) {
    if (!node) return;
    auto* bubble = dynamic_cast<CPromptText*>(node->getChildByTag(kPromptTextTag));
    if (!bubble) {
        platform::Ptr<CPromptText> created = CPromptText::create();
        if (!created) return;
        created->setAnchorPoint({0.5f, 0.5f});
        // The x is chosen only here; later prompts on the same node move the bubble in y alone.
        created->setPosition(PromptX(node), y);
        // The two axes scale separately: 1 and 1 on a 640 x 960 area, 2 and 1 on 1280 x 960.
        created->setScale(util::WindowUtil::width / 640, util::WindowUtil::height / 960);
        node->addChild(created, 300, kPromptTextTag);
        bubble = created;
    }
    // Null dismisses the current message at once, without a fade; an empty string still shows a
    // bubble.
    if (!text) {
        bubble->Hide();
        return;
    }
    bubble->setPositionY(y);
    bubble->Prompt(text, titled, title ? title : "", seconds, colour);
}
