// Menus: a Menu takes touches (priority kMenuHandlerPriority by default,
// swallowing) and forwards them to its items; an item is selected while the
// finger is on it and activated when the finger is lifted on it. Callbacks
// take the sender; made with bind(this, &T::f) they keep their target alive
// until the item is cleaned up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Sprite.h"

namespace platform {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static Ptr<MenuItem> create(MenuCallback cb = nullptr);
    MenuItem();
    void setCallback(MenuCallback cb) { callback_ = std::move(cb); }
    template <class T>
    void setCallback(T* target, void (T::*method)(Ref*)) {
        callback_ = platform::bind(target, method);
    }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // Touch area in world space.
    Rect rect() const { return getWorldBoundingBox(); }

protected:
    void onCleanup() override { callback_ = nullptr; }

private:
    MenuCallback callback_;
    bool selected_ = false, enabled_ = true;
};

// Three images: normal, pressed, disabled (the last two optional).
class MenuItemSprite : public MenuItem {
public:
    static Ptr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled, MenuCallback cb);
    static Ptr<MenuItemSprite> create(Node* normal, Node* selected, MenuCallback cb) {
        return create(normal, selected, nullptr, std::move(cb));
    }
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;

private:
    void updateImages();
    Node *normal_ = nullptr, *selected_ = nullptr, *disabled_ = nullptr;
};

// The same with frame names (cache first, then files); null if a given name
// is unknown (an empty name means "none").
class MenuItemImage : public MenuItemSprite {
public:
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback cb);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     MenuCallback cb) {
        return create(normal, selected, "", std::move(cb));
    }
};

// A label as a button; it darkens while pressed.
class MenuItemLabel : public MenuItem {
public:
    static Ptr<MenuItemLabel> create(Node* label, MenuCallback cb = nullptr);
    Node* getLabel() const { return label_; }
    void setString(const std::string& s);
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;

private:
    Node* label_ = nullptr;
    Color3B color_;
};

// Cycles through its items on every activation; the callback sees the new
// selected index.
class MenuItemToggle : public MenuItem {
public:
    static Ptr<MenuItemToggle> create(std::vector<Ptr<MenuItem>> items, MenuCallback cb = nullptr);
    void addSubItem(MenuItem* item);
    void setSelectedIndex(unsigned i);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;
    const std::vector<Ptr<MenuItem>>& getSubItems() const { return items_; }
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;

private:
    std::vector<Ptr<MenuItem>> items_;
    unsigned index_ = 0;
};

class Menu : public Layer {
public:
    static Ptr<Menu> create();
    static Ptr<Menu> create(std::vector<Ptr<MenuItem>> items);
    template <class... I>
    static Ptr<Menu> createWithItems(I... items) {
        return create(std::vector<Ptr<MenuItem>>{Ptr<MenuItem>(items)...});
    }
    Menu();
    void setHandlerPriority(int p) { setTouchPriority(p); }
    int getHandlerPriority() const { return getTouchPriority(); }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // Lines the items up through the menu's origin.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;
    void onExit() override;

private:
    MenuItem* itemAt(Vec2 world) const;
    Ptr<MenuItem> active_;
    bool enabled_ = true, tracking_ = false;
};

}  // namespace platform
