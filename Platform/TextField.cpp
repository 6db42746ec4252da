// Text entry with SDL text input.
#include "Platform/TextField.h"

#include <SDL.h>

namespace platform {

TextField* TextField::focused_ = nullptr;

namespace {
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

Ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size,
                                 Size box) {
    auto f = make<TextField>();
    f->setContentSize(box);
    auto label = Label::create("", font, size);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(8, box.height / 2);
    f->label_ = label;
    f->addChild(label);
    f->placeholder_ = placeholder;
    f->refresh();
    return f;
}

TextField::TextField() {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

TextField::~TextField() {
    if (focused_ == this) focused_ = nullptr;
}

void TextField::setString(const std::string& text) {
    text_ = text;
    refresh();
}

void TextField::setPlaceholder(const std::string& p) {
    placeholder_ = p;
    refresh();
}

void TextField::setTextColor(Color3B c) {
    textColor_ = c;
    refresh();
}

void TextField::refresh() {
    if (!label_) return;
    label_->setString(text_.empty() ? placeholder_ : text_);
    label_->setColor(text_.empty() ? Color3B(150, 150, 150) : textColor_);
}

void TextField::attachWithIME() {
    focused_ = this;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void TextField::detachWithIME() {
    if (focused_ != this) return;
    focused_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void TextField::insertText(const std::string& utf8) {
    std::string add;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        const unsigned char c = utf8[i];
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        if (maxLength_ && codePoints(text_ + add) >= maxLength_) break;
        add += utf8.substr(i, len);
        i += len;
    }
    if (add.empty()) return;
    text_ += add;
    refresh();
    if (onChanged) onChanged(this);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    refresh();
    if (onChanged) onChanged(this);
}

void TextField::submit() {
    Ptr<TextField> keep(this);
    if (onReturn) {
        auto fn = onReturn;
        fn(this);
    }
}

bool TextField::onTouchBegan(Touch* t) {
    if (!isRunning() || !isVisibleInTree()) return false;
    const Vec2 local = convertTouchToNodeSpace(t);
    if (Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local)) {
        attachWithIME();
    } else {
        detachWithIME();
    }
    return false;  // the touch goes on to whatever else is there
}

void TextField::onExit() {
    detachWithIME();
    Layer::onExit();
}

}  // namespace platform
