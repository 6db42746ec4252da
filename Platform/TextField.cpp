// Text entry with SDL text input and input-method composition.
#include "Platform/TextField.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Clipboard.h"
#include "Platform/ClippingNode.h"
#include "Platform/Director.h"

namespace platform {

// Single-line text editing around one string, text_, and a byte offset into it, caret_, with
// unfinished input-method text held apart in composition_ until it arrives as inserted text. Edits
// by key, paste or typing change that state and then call refresh(), which rebuilds the labels,
// caret, underline and scroll position from it; changed() also reports to onChanged. The static
// focused_ names the one field that has the focus: attachWithIME() takes it from the previous
// holder and starts SDL text input, and detachWithIME() gives it up. caret_ must stay on a UTF-8
// character boundary and no greater than text_.size().
TextField* TextField::focused_ = nullptr;

namespace {

constexpr float kPadding = 8;
constexpr float kCaretWidth = 2;
constexpr float kBlinkSeconds = 0.5f;
const Color4B kSelectionColour(70, 130, 230, 150);
const Color3B kPlaceholderColour(150, 150, 150);

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so masking with 0xC0 leaves
// 0x80 for them alone.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

// Length in bytes announced by a lead byte, e.g. 0xE2 gives 3. A stray continuation byte counts as
// 1, so a loop over malformed text still advances.
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Start of the character before `at` / after the one at `at`.
size_t previousBoundary(const std::string& s, size_t at) {
    // Steps back over continuation bytes to a lead byte. In "aé" (3 bytes) from 3: byte 2 is a
    // continuation, so the result is 1.
    if (at == 0) return 0;
    size_t i = at - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

size_t nextBoundary(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    size_t i = at + 1;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

}  // namespace

// Builds the node tree clip > line > labels and bars. The line's origin is the text's left end at
// mid-height, and scrolling moves the line alone while the clip stays put. The Label members are
// plain pointers, so the labels live as long as the line holds them as children.
Ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size,
                                 Size box) {
    auto f = make<TextField>();
    f->setContentSize(box);
    auto clip = ClippingNode::create(Rect(0, 0, box.width, box.height), true);
    f->clip_ = clip;
    f->addChild(clip);
    auto line = Node::create();
    line->setPosition(kPadding, box.height / 2);
    f->line_ = line;
    clip->addChild(line);

    auto selection = LayerColor::create(kSelectionColour, 0, size * 1.2f);
    // Lowered by half its height to centre it on the line: size 20 gives a bar 24 high from -12 to
    // 12. It is added without a z-order, the labels with 1 and the caret and underline with 2, so
    // the highlight lies behind the text.
    selection->setPosition(0, -size * 0.6f);
    f->selection_ = selection;
    line->addChild(selection);
    Label** labels[] = {&f->before_, &f->composing_, &f->after_, &f->placeholderLabel_};
    for (Label** slot : labels) {
        auto label = Label::create("", font, size);
        label->setAnchorPoint({0, 0.5f});
        *slot = label;
        line->addChild(label, 1);
    }
    auto underline = LayerColor::create(Color4B(255, 255, 255, 255), 0, 2);
    f->underline_ = underline;
    line->addChild(underline, 2);
    auto caret = LayerColor::create(Color4B(255, 255, 255, 255), kCaretWidth, size * 1.1f);
    f->caretBar_ = caret;
    line->addChild(caret, 2);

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
    // The static pointer would otherwise dangle after the focused field is destroyed.
    if (focused_ == this) focused_ = nullptr;
}

// Ends in refresh() and not changed(), so text set from code does not call onChanged; neither the
// filter nor the maximum length is applied to it.
void TextField::setString(const std::string& text) {
    text_ = text;
    caret_ = text_.size();
    selectedAll_ = false;
    composition_.clear();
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
    // Until create() has built the children there is nothing to lay out.
    if (!line_) return;
    const bool empty = text_.empty() && composition_.empty();
    placeholderLabel_->setString(empty ? placeholder_ : "");
    placeholderLabel_->setColor(kPlaceholderColour);
    showBeforeCaret();
    composing_->setString(composition_);
    // substr() throws when caret_ is past the end, so whatever shortens text_ must move caret_
    // before calling refresh().
    after_->setString(text_.substr(caret_));
    for (Label* l : {before_, composing_, after_}) l->setColor(textColor_);

    const float beforeWidth = before_->getContentSize().width;
    const float composingWidth = composing_->getContentSize().width;
    const float afterWidth = after_->getContentSize().width;
    composing_->setPosition(beforeWidth, 0);
    after_->setPosition(beforeWidth + composingWidth, 0);

    const float height = caretBar_->getContentSize().height;
    underline_->setVisible(!composition_.empty());
    underline_->setContentSize({composingWidth, 2});
    underline_->setPosition(beforeWidth, -height / 2);
    underline_->setColor(textColor_);
    selection_->setVisible(hasSelection());
    // A selection is the whole text, hence the full width on both sides of the caret.
    selection_->setContentSize({beforeWidth + afterWidth, selection_->getContentSize().height});

    // Scroll so that the caret stays inside the field.
    const float caretX = beforeWidth + composingWidth;
    const float room = std::max(1.f, getContentSize().width - 2 * kPadding);
    const float total = beforeWidth + composingWidth + afterWidth;
    // Scrolls by the least amount that shows the caret. With a field 200 wide, room is 184; a
    // caret at 300 gives scroll_ 116, which puts it at 8 - 116 + 300 = 192, just inside the right
    // padding.
    if (caretX - scroll_ > room) scroll_ = caretX - room;
    if (caretX < scroll_) scroll_ = caretX;
    // After a deletion this pulls the text back so that no needless gap stays at the right; text
    // shorter than the room gives an upper limit of 0. The caret's width is added so that it fits
    // behind the last character.
    scroll_ = std::clamp(scroll_, 0.f, std::max(0.f, total + kCaretWidth - room));
    line_->setPosition(kPadding - scroll_, getContentSize().height / 2);

    caretBar_->setPosition(caretX, -height / 2);
    caretBar_->setColor(textColor_);
    caretBar_->setVisible(isAttached() && caretShown_ && !hasSelection());
    if (isAttached()) placeInputMethodWindow();
}

// A label is cut (with "…") past the screen's size; far from the caret the
// text is out of view anyway, so leading characters are left out until what
// stands before the caret fits whole.
void TextField::showBeforeCaret() {
    size_t start = 0;
    before_->setString(text_.substr(0, caret_));
    while (before_->isTruncated() && start < caret_) {
        // Drops a quarter of the remaining characters per round, at least one: 100 left drops 25,
        // then 75 drops 18. This keeps the number of label rebuilds small for long text, and the
        // minimum of one guarantees that the loop ends.
        const size_t skip = std::max<size_t>(1, codePoints(text_.substr(start, caret_ - start)) / 4);
        for (size_t i = 0; i < skip && start < caret_; ++i) start = nextBoundary(text_, start);
        before_->setString(text_.substr(start, caret_ - start));
    }
}

// Makes the caret visible at once after an edit, whatever the blink phase, and runs the callback
// last so that it sees the finished text and layout.
void TextField::changed() {
    caretShown_ = true;
    refresh();
    if (onChanged) onChanged(this);
}

// Where the input method puts its candidate window: just under the field.
void TextField::placeInputMethodWindow() {
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
    if (!window || !isRunning()) return;
    const Viewport& vp = Director::getInstance()->getViewport();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // Converts drawable pixels to SDL window units, which differ on high-density screens: a window
    // 800 wide with 1600 pixels gives 0.5.
    const float toWindow = float(ww) / float(std::max(1, vp.pixelWidth));
    const Rect box = getWorldBoundingBox();
    SDL_Rect r;
    r.x = int((vp.originX + box.getMinX() * vp.scale) * toWindow);
    // Node coordinates grow upwards and window coordinates downwards, so the box's top edge is its
    // distance from the top of the scene.
    r.y = int((vp.originY + (Director::getInstance()->getWinSize().height - box.getMaxY()) * vp.scale) * toWindow);
    r.w = int(box.size.width * vp.scale * toWindow);
    r.h = int(box.size.height * vp.scale * toWindow);
    SDL_SetTextInputRect(&r);
}

void TextField::attachWithIME() {
    // The old field must let go first: its detachWithIME() acts only while it is still focused_,
    // and it stops SDL text input, which would undo a start made before it.
    if (focused_ && focused_ != this) focused_->detachWithIME();
    focused_ = this;
    caretShown_ = true;
    schedule(&TextField::blink, kBlinkSeconds);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    refresh();
}

bool TextField::hasScreenKeyboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasScreenKeyboardSupport();
}

void TextField::detachWithIME() {
    if (focused_ != this) return;
    // Cleared before refresh(), so that the caret is hidden by the redraw. Text still being
    // composed is discarded, not inserted.
    focused_ = nullptr;
    unschedule(&TextField::blink);
    composition_.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    refresh();
}

void TextField::blink(float) {
    caretShown_ = !caretShown_;
    if (caretBar_) caretBar_->setVisible(isAttached() && caretShown_ && !hasSelection());
}

// Changes the state only; the caller must follow with refresh() or changed().
void TextField::removeSelection() {
    if (!selectedAll_) return;
    selectedAll_ = false;
    text_.clear();
    caret_ = 0;
}

// Inserts typed or pasted text at the caret, replacing a selection and ending the composition.
// Line breaks and characters the filter refuses are skipped; the length limit counts characters,
// not bytes, and 0 means none. With a limit of 3 and "ab" present, inserting "xyz" adds only "x".
// onChanged is called at most once for the whole string.
void TextField::insertText(const std::string& utf8) {
    // Read before removeSelection() clears the flag, so that the end of the method still knows the
    // text may have shrunk.
    const bool hadSelection = hasSelection();
    removeSelection();
    composition_.clear();
    // One character at a time, so that the filter sees the text as it grows.
    bool added = false;
    size_t count = codePoints(text_);
    for (size_t i = 0; i < utf8.size();) {
        // Capped at the bytes left, so a sequence cut off at the end of the input does not move
        // the caret past the inserted bytes.
        const size_t len = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string character = utf8.substr(i, len);
        i += len;
        if (character == "\n" || character == "\r") continue;
        if (filter_ && !filter_(character)) continue;
        if (maxLength_ && count >= maxLength_) break;
        text_.insert(caret_, character);
        caret_ += len;
        ++count;
        added = true;
    }
    // Without a character added only the selection may have gone.
    added || hadSelection ? changed() : refresh();
}

// Removes a whole character, which may be several bytes; at the start of the text nothing happens
// and onChanged is not called.
void TextField::deleteBackward() {
    if (hasSelection()) {
        removeSelection();
        changed();
        return;
    }
    if (caret_ == 0) return;
    const size_t from = previousBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    changed();
}

void TextField::deleteForward() {
    if (hasSelection()) {
        removeSelection();
        changed();
        return;
    }
    if (caret_ >= text_.size()) return;
    text_.erase(caret_, nextBoundary(text_, caret_) - caret_);
    changed();
}

// With a selection the caret goes to that side's end of the text instead of moving by one: in a
// selected "abc", left gives 0 and right gives 3.
void TextField::moveCaretLeft() {
    if (hasSelection()) {
        selectedAll_ = false;
        caret_ = 0;
    } else {
        caret_ = previousBoundary(text_, caret_);
    }
    caretShown_ = true;
    refresh();
}

void TextField::moveCaretRight() {
    if (hasSelection()) {
        selectedAll_ = false;
        caret_ = text_.size();
    } else {
        caret_ = nextBoundary(text_, caret_);
    }
    caretShown_ = true;
    refresh();
}

void TextField::moveCaretHome() {
    selectedAll_ = false;
    caret_ = 0;
    caretShown_ = true;
    refresh();
}

void TextField::moveCaretEnd() {
    selectedAll_ = false;
    caret_ = text_.size();
    caretShown_ = true;
    refresh();
}

void TextField::selectAll() {
    selectedAll_ = true;
    // With the caret at the end, before_ carries the whole text and after_ is empty.
    caret_ = text_.size();
    refresh();
}

// Each call replaces the previous composition; an empty string ends it and leaves text_ and the
// selection alone.
void TextField::setComposition(const std::string& utf8, int) {
    // The composed text takes the selection's place, as typed text would.
    if (!utf8.empty()) removeSelection();
    composition_ = utf8;
    caretShown_ = true;
    refresh();
}

void TextField::submit() {
    // The handler may release the last other reference to this field, so one is held until the
    // call returns. The callback is copied as well, since the handler may assign a new onReturn
    // while the old one is running.
    Ptr<TextField> keep(this);
    if (onReturn) {
        auto fn = onReturn;
        fn(this);
    }
}

void TextField::cancel() {
    Ptr<TextField> keep(this);
    if (onCancel) {
        auto fn = onCancel;
        fn(this);
        // With a handler set, the field keeps its focus unless the handler takes it away; only
        // without one does cancelling detach.
        return;
    }
    detachWithIME();
}

// Returns true when the key is used up here. Plain letters return false, as their text comes in
// through insertText().
bool TextField::handleKey(int key, unsigned modifiers) {
    const bool editingKey = key == SDLK_BACKSPACE || key == SDLK_DELETE || key == SDLK_RETURN ||
                            key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_LEFT ||
                            key == SDLK_RIGHT || key == SDLK_HOME || key == SDLK_END;
    // During a composition these keys belong to the input method: they are reported as used but do
    // nothing, so Backspace does not delete committed text and Return does not submit.
    if (!composition_.empty()) return editingKey;
    const bool control = (modifiers & KMOD_CTRL) != 0;
    switch (key) {
        case SDLK_BACKSPACE:
            deleteBackward();
            return true;
        case SDLK_DELETE:
            deleteForward();
            return true;
        case SDLK_LEFT:
            moveCaretLeft();
            return true;
        case SDLK_RIGHT:
            moveCaretRight();
            return true;
        case SDLK_HOME:
            moveCaretHome();
            return true;
        case SDLK_END:
            moveCaretEnd();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            submit();
            return true;
        case SDLK_ESCAPE:
            cancel();
            return true;
        case SDLK_a:
            if (!control) return false;
            selectAll();
            return true;
        case SDLK_v:
            if (!control) return false;
            {
                const std::string pasted = getClipboardText();
                if (!pasted.empty()) insertText(pasted);
            }
            return true;
        default:
            return false;
    }
}

// A touch inside takes the focus and one outside drops it; detachWithIME() does nothing for a
// field that is not focused.
bool TextField::onTouchBegan(Touch* t) {
    if (!isRunning() || !isVisibleInTree()) return false;
    const Vec2 local = convertTouchToNodeSpace(t);
    if (Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local)) {
        // A tap into a field that already has the focus ends the selection.
        if (isAttached()) moveCaretEnd();
        attachWithIME();
    } else {
        detachWithIME();
    }
    return false;  // the touch goes on to whatever else is there
}

void TextField::onExit() {
    // Done on leaving the scene, since focused_ would otherwise keep naming a field that is no
    // longer shown, with SDL text input still on.
    detachWithIME();
    Layer::onExit();
}

}  // namespace platform
