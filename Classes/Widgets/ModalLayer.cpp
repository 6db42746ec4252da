// Modal dialog base: swallowing touch handler, top drawing order, the dimmed screen
// behind it, and the one-frame delayed priority change of the controls inside.
#include "Widgets/ModalLayer.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Platform/Director.h"
#include "Platform/Menu.h"
#include "Platform/Renderer.h"
#include "Platform/Touch.h"
#include "Services/ScreenLayout.h"

namespace util {

ModalLayer::ModalLayer(int touchPriority, platform::Color4B color)
    : platform::LayerColor(color), m_nTouchPriority(touchPriority) {
    setTouchPriority(m_nTouchPriority);
    setSwallowsTouches(true);
}

void ModalLayer::onEnter() {
    platform::LayerColor::onEnter();
    const ScreenLayout layout = ScreenLayout::Current();
    if (layout.landscape && m_inColumn && getParent() != nullptr)
        setPositionX(layout.column.origin.x - getParent()->convertToWorldSpace({0, 0}).x);
    RegisterTouch();
    // Controls already inside are raised now; those often added right after the
    // dialog itself are raised on the next frame.
    ChangeMenuPriority(this);
    scheduleOnce([this](float) { ChangeMenuPriority(this); }, 0, "ModalLayer::ChangeMenuPriority");
}

void ModalLayer::onExit() {
    UnRegisterTouch();
    platform::LayerColor::onExit();
}

bool ModalLayer::onTouchBegan(platform::Touch*) {
    return isVisibleInTree();
}

bool ModalLayer::onWheel(platform::Vec2, platform::Vec2) {
    return isVisibleInTree();
}

void ModalLayer::visit(platform::RenderContext& ctx, const platform::Affine& parentWorld,
                       float parentOpacity) {
    if (!isVisible()) return;
    // Before anything of the dialog (its own backdrop too), in screen space: a
    // dialog slid aside or scaled still dims all of what is behind it.
    const platform::Color4B corner(getColor(), 255);
    const platform::Color4B corners[4] = {corner, corner, corner, corner};
    const platform::Size screen = platform::Director::getInstance()->getWinSize();
    ctx.fillRect(platform::Rect(0, 0, screen.width, screen.height), platform::Affine(), corners,
                 parentOpacity * getOpacity() / 255.f);
    platform::LayerColor::visit(ctx, parentWorld, parentOpacity);
}

void ModalLayer::draw(platform::RenderContext&, const platform::Affine&, float) {}

namespace {

bool IsOpen(const ModalLayer* dialog) {
    return dialog->isTouchEnabled();
}

// The open dialogs under `node`, in drawing order (hidden branches skipped).
void CollectOpenDialogs(platform::Node* node, std::vector<ModalLayer*>& out) {
    for (const platform::Ptr<platform::Node>& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        auto* dialog = dynamic_cast<ModalLayer*>(child.get());
        if (dialog != nullptr && IsOpen(dialog)) out.push_back(dialog);
        CollectOpenDialogs(child.get(), out);
    }
}

}  // namespace

bool ModalLayer::IsDialogOpenBelow(const platform::Node* root, const ModalLayer* except) {
    if (root == nullptr) return false;
    std::vector<ModalLayer*> open;
    CollectOpenDialogs(const_cast<platform::Node*>(root), open);
    return std::any_of(open.begin(), open.end(), [except](const ModalLayer* d) { return d != except; });
}

bool ModalLayer::IsAnotherDialogOpen() const {
    return IsDialogOpenBelow(getScene(), this);
}

std::vector<ModalLayer*> ModalLayer::OpenDialogs() {
    std::vector<ModalLayer*> open;
    if (platform::Scene* scene = platform::Director::getInstance()->getRunningScene())
        CollectOpenDialogs(scene, open);
    // The one drawn last is on top of those it covers; before them all come the
    // dialogs whose touches are served first.
    std::reverse(open.begin(), open.end());
    std::stable_sort(open.begin(), open.end(), [](const ModalLayer* a, const ModalLayer* b) {
        return a->GetTouchPriority() < b->GetTouchPriority();
    });
    return open;
}

ModalLayer* ModalLayer::TopmostDialog() {
    const std::vector<ModalLayer*> open = OpenDialogs();
    return open.empty() ? nullptr : open.front();
}

bool ModalLayer::NoDialogBefore(int priority) {
    const ModalLayer* top = TopmostDialog();
    return top == nullptr || top->GetTouchPriority() >= priority;
}

bool ModalLayer::AllowsKey(platform::Key key) {
    return key != platform::Key::Menu || OpenDialogs().empty();
}

namespace {

// The shown menu item with the tag inside `node`.
platform::MenuItem* FindShownItem(platform::Node* node, int tag) {
    for (const platform::Ptr<platform::Node>& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        auto* item = dynamic_cast<platform::MenuItem*>(child.get());
        if (item != nullptr && item->getTag() == tag) return item;
        if (platform::MenuItem* found = FindShownItem(child.get(), tag)) return found;
    }
    return nullptr;
}

}  // namespace

void ModalLayer::OnEscape() {
    platform::MenuItem* button = m_escapeTag >= 0 ? FindShownItem(this, m_escapeTag) : nullptr;
    platform::Ptr<platform::Node> keep(this);
    if (button != nullptr && button->isEnabled()) {
        button->activate();
    } else if (button != nullptr) {
        // Far beside every list the dialog may have open.
        const platform::Ptr<platform::Touch> beside =
            platform::make<platform::Touch>(-1, platform::Vec2(-1e6f, -1e6f));
        onTouchBegan(beside.get());
    } else if (isKeypadEnabled()) {
        keyBackClicked();
    }
}

bool ModalLayer::FilterKey(platform::Key key) {
    using platform::Key;
    if (key != Key::Back && key != Key::Backspace) return AllowsKey(key);
    ModalLayer* top = TopmostDialog();
    if (top == nullptr) return true;
    if (key == Key::Backspace && top->TakesBackspace())
        top->keyPressed(key, 0);
    else
        top->OnEscape();
    return false;
}

void ModalLayer::RegisterTouch() {
    setTouchPriority(m_nTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // A dialog shown again is drawn above those opened since it was made, as it
    // takes their touches first.
    platform::Node* parent = getParent();
    if (parent != nullptr && (getLocalZOrder() != INT_MAX || parent->getChildren().back().get() != this))
        parent->reorderChild(this, INT_MAX);
}

void ModalLayer::UnRegisterTouch() {
    setTouchEnabled(false);
}

void ModalLayer::ChangeMenuPriority(platform::Node* node) {
    if (!node) return;
    for (const platform::Ptr<platform::Node>& child : node->getChildren()) {
        if (auto* menu = dynamic_cast<platform::Menu*>(child.get())) {
            menu->setHandlerPriority(m_nTouchPriority - 1);
        } else if (dynamic_cast<ModalLayer*>(child.get())) {
            // A dialog inside a dialog keeps its own priority.
        } else if (auto* layer = dynamic_cast<platform::Layer*>(child.get());
                   layer && layer->isTouchEnabled()) {
            // Tables, scroll views and text boxes are touch-enabled layers.
            layer->setTouchPriority(m_nTouchPriority - 1);
        } else {
            ChangeMenuPriority(child.get());
        }
    }
}

}  // namespace util
