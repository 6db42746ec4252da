// The board's status line: a small king and a text, centred together.
#include "Board/TurnIndicator.h"

namespace board {

namespace {
constexpr float kFontSize = 28;
constexpr float kKingHeight = 34;  // the king picture, about the text's height
constexpr float kGap = 10;
const platform::Color3B kTextColour(250, 236, 200);
}  // namespace

platform::Ptr<CTurnIndicator> CTurnIndicator::create() {
    platform::Ptr<CTurnIndicator> node = platform::make<CTurnIndicator>();
    return node->init() ? node : nullptr;
}

bool CTurnIndicator::init() {
    m_text = platform::Label::create("", "Helvetica", kFontSize);
    if (!m_text) return false;
    m_text->setColor(kTextColour);
    m_text->setAnchorPoint({0, 0.5f});
    addChild(m_text, 1);
    return true;
}

void CTurnIndicator::Show(const char* kingFrame, const std::string& text) {
    if (kingFrame == nullptr) {
        if (m_king) m_king->setVisible(false);
    } else if (!m_king) {
        m_king = platform::Sprite::create(kingFrame);
        if (m_king) addChild(m_king);
    } else {
        m_king->setSpriteFrame(kingFrame);
    }
    const bool withKing = kingFrame != nullptr && m_king;
    float kingWidth = 0;
    if (withKing) {
        m_king->setVisible(true);
        const float h = m_king->getContentSize().height;
        m_king->setScale(h > 0 ? kKingHeight / h : 1);
        kingWidth = m_king->getContentSize().width * m_king->getScaleX();
    }
    m_text->setString(text);
    const float textWidth = m_text->getContentSize().width;
    const float total = textWidth + (withKing ? kingWidth + kGap : 0);
    float x = -total / 2;
    if (withKing) {
        m_king->setPosition(x + kingWidth / 2, 0);
        x += kingWidth + kGap;
    }
    m_text->setPosition(x, 0);
}

}  // namespace board
