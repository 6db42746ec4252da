// Menus and menu items.
#include "Platform/Menu.h"

#include <algorithm>

namespace platform {

// Turns touches on a menu into presses of its items and runs their callbacks. The menu finds the
// item under the finger, marks it selected, moves the mark as the finger moves, and on release
// unselects the item before activating it. The item classes override selected(), unselected() and
// setEnabled() to change their looks, calling the base version first because it holds the flags. A
// callback receives the item itself as its sender.
Ptr<MenuItem> MenuItem::create(MenuCallback cb) {
    auto m = make<MenuItem>();
    m->setCallback(std::move(cb));
    return m;
}

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item from its menu, which could otherwise free it in the middle
    // of the call.
    Ptr<MenuItem> keep(this);
    // Cleaning the item up sets callback_ to null, so a copy is run to keep the function and what
    // it captured alive until it returns.
    MenuCallback cb = callback_;
    cb(this);
}

// --- MenuItemSprite -------------------------------------------------------------

Ptr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback cb) {
    if (!normal) return nullptr;
    auto m = make<MenuItemSprite>();
    m->setNormalImage(normal);
    m->setSelectedImage(selected);
    m->setDisabledImage(disabled);
    m->setCallback(std::move(cb));
    return m;
}

namespace {
// The slot is a plain pointer; the child list is what keeps the image alive. The image must arrive
// without a parent, since addChild refuses one that has it.
void placeImage(Node* owner, Node*& slot, Node* image) {
    // Setting the same image again must not remove it, as removal also cleans it up and may free
    // it.
    if (slot == image) return;
    if (slot) owner->removeChild(slot, true);
    slot = image;
    if (!image) return;
    image->setAnchorPoint({0, 0});
    image->setIgnoreAnchorPointForPosition(false);
    image->setPosition(0, 0);
    owner->addChild(image);
}
}  // namespace

void MenuItemSprite::setNormalImage(Node* n) {
    placeImage(this, normal_, n);
    // The normal image alone decides the item's size, and with it the touch area. Passing null
    // keeps the former size.
    if (n) setContentSize(n->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* n) {
    placeImage(this, selected_, n);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* n) {
    placeImage(this, disabled_, n);
    updateImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    updateImages();
}

// Shows one image and hides the others. Disabled comes before pressed, and a state without its own
// image falls back to the normal one.
void MenuItemSprite::updateImages() {
    Node* show = normal_;
    if (!isEnabled() && disabled_) {
        show = disabled_;
    } else if (isEnabled() && isSelected() && selected_) {
        show = selected_;
    }
    for (Node* n : {normal_, selected_, disabled_})
        if (n) n->setVisible(n == show);
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, MenuCallback cb) {
    // Tells two kinds of null apart: an empty name is a legal "none", while a name that fails to
    // load clears ok and makes create() return null.
    auto load = [](const std::string& name, bool& ok) -> Ptr<Sprite> {
        if (name.empty()) return nullptr;
        Ptr<Sprite> s = Sprite::create(name);
        if (!s) ok = false;
        return s;
    };
    bool ok = true;
    Ptr<Sprite> n = load(normal, ok), s = load(selected, ok), d = load(disabled, ok);
    if (!ok || !n) return nullptr;
    auto m = make<MenuItemImage>();
    m->setNormalImage(n);
    m->setSelectedImage(s);
    m->setDisabledImage(d);
    m->setCallback(std::move(cb));
    return m;
}

// --- MenuItemLabel --------------------------------------------------------------

Ptr<MenuItemLabel> MenuItemLabel::create(Node* label, MenuCallback cb) {
    if (!label) return nullptr;
    auto m = make<MenuItemLabel>();
    m->label_ = label;
    // The colour is taken once, here; releasing or enabling the item puts it back over a colour
    // set on the label later.
    m->color_ = label->getColor();
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    m->addChild(label);
    m->setContentSize(label->getContentSize());
    m->setCallback(std::move(cb));
    return m;
}

void MenuItemLabel::setString(const std::string& s) {
    // Labels that are not a Label node keep their text. For the others the size has to follow the
    // new text, or the touch area would stay that of the old one.
    if (auto* l = dynamic_cast<Label*>(label_)) {
        l->setString(s);
        setContentSize(l->getContentSize());
    }
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    // Computed from the stored colour, so repeated presses do not darken it further. A channel of
    // 255 becomes 178.
    label_->setColor(Color3B(uint8_t(color_.r * 0.7f), uint8_t(color_.g * 0.7f), uint8_t(color_.b * 0.7f)));
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    label_->setColor(color_);
}

void MenuItemLabel::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    label_->setColor(e ? color_ : Color3B(126, 126, 126));
}

// --- MenuItemToggle -------------------------------------------------------------

Ptr<MenuItemToggle> MenuItemToggle::create(std::vector<Ptr<MenuItem>> items, MenuCallback cb) {
    auto m = make<MenuItemToggle>();
    for (auto& i : items) m->addSubItem(i);
    m->setCallback(std::move(cb));
    m->setSelectedIndex(0);
    return m;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    items_.emplace_back(item);
    item->setAnchorPoint({0.5f, 0.5f});
    addChild(item);
    // Applying the current index again hides the new item unless it is the current one, and
    // centres it.
    setSelectedIndex(index_);
}

void MenuItemToggle::setSelectedIndex(unsigned i) {
    if (items_.empty()) return;
    // An index past the end picks the last item: 7 with three items becomes 2.
    index_ = std::min<unsigned>(i, unsigned(items_.size() - 1));
    Size s = items_[index_]->getContentSize();
    // The toggle takes the size of the item shown, so its touch area may change with the index.
    setContentSize(s);
    for (unsigned k = 0; k < items_.size(); ++k) {
        items_[k]->setVisible(k == index_);
        items_[k]->setPosition(s.width / 2, s.height / 2);
    }
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return items_.empty() ? nullptr : items_[index_].get();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Advances before the callback runs, so the callback reads the new index. With three items, 2
    // is followed by (2 + 1) % 3 = 0.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % unsigned(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = getSelectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = getSelectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    for (auto& i : items_) i->setEnabled(e);
}

// --- Menu -----------------------------------------------------------------------

Ptr<Menu> Menu::create() {
    return make<Menu>();
}

Ptr<Menu> Menu::create(std::vector<Ptr<MenuItem>> items) {
    auto m = make<Menu>();
    for (auto& i : items) m->addChild(i);
    return m;
}

Menu::Menu() {
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = getChildren();
    // Later children are drawn on top, so searching backwards finds the topmost item where two
    // overlap.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* t) {
    // One finger at a time: while tracking_ is set, a second touch is turned down.
    if (!enabled_ || tracking_ || !isRunning() || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(t->getLocation());
    if (!item) return false;
    active_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* t) {
    if (!tracking_) return;
    MenuItem* item = itemAt(t->getLocation());
    // item is null when the finger slides off; the press is still tracked, so sliding back, or
    // onto another item, selects again.
    if (item == active_.get()) return;
    if (active_) active_->unselected();
    active_ = item;
    if (active_) active_->selected();
}

void Menu::onTouchEnded(Touch* t) {
    (void)t;
    if (!tracking_) return;
    // The state is cleared before any item code runs, because a callback may take the menu off the
    // scene, which enters onTouchCancelled() through onExit().
    tracking_ = false;
    Ptr<MenuItem> item = active_;
    active_.reset();
    if (item) {
        // Unselecting comes first: activating a toggle changes its current item, and the one that
        // was pressed would then keep its pressed look.
        item->unselected();
        if (enabled_) item->activate();
    }
}

void Menu::onTouchCancelled(Touch* t) {
    (void)t;
    tracking_ = false;
    if (active_) active_->unselected();
    active_.reset();
}

void Menu::onExit() {
    // A menu that leaves during a press gets its state reset; a leftover tracking_ would make it
    // turn down touches when shown again.
    onTouchCancelled(nullptr);
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps just between the items. Three items 40 high with
    // padding 5 give 130, so y starts at 65 and the centres fall at 45, 0 and -45. This relies on
    // centred anchors, which MenuItem sets.
    float height = -padding;
    for (auto& c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (auto& c : getChildren()) {
        const float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

// Widths 100 and 60 with padding 10 give 170 in total: x starts at -85 and the centres are -35 and
// 55.
void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (auto& c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (auto& c : getChildren()) {
        const float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace platform
