// The scene-graph node: geometry (position, anchor, size, scale, rotation),
// appearance (visibility, opacity, colour), the child list ordered by z-order,
// and the per-node services: actions, timers, the per-frame update, touch
// listeners and the hardware keys. A parent keeps its children alive; a node's
// actions and timers live inside it and run only while it is in the running
// scene, so nothing outside the tree keeps it alive by accident.
#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Geometry.h"
#include "Platform/Ref.h"

namespace platform {

class Action;
class RenderContext;
class Scene;
class Touch;
class TouchListener;
enum class Key;

// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Something drawn changed: the next frame is drawn (frames with nothing new are
// skipped). Every setter that changes what a node shows calls it; so does
// anything else that changes the picture.
void markNeedsRedraw();
// Whether a change is waiting to be drawn; clears the mark.
bool takeNeedsRedraw();

// Sets `field` to `value`, marking a redraw when that changes it.
template <class T>
inline void setDrawn(T& field, const T& value) {
    if (field == value) return;
    field = value;
    markNeedsRedraw();
}

class Node : public Ref {
public:
    static Ptr<Node> create();
    Node();
    ~Node() override;

    // --- geometry -------------------------------------------------------
    void setPosition(Vec2 p) { setDrawn(position_, p); }
    void setPosition(float x, float y) { setDrawn(position_, Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setDrawn(position_.x, x); }
    void setPositionY(float y) { setDrawn(position_.y, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Anchor 0..1 of the content size; the point that sits at `position`.
    virtual void setAnchorPoint(Vec2 a) { setDrawn(anchor_, a); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the node behaves as if its anchor were (0, 0) for placement
    // (layers and scenes); scaling and rotation still turn about the anchor.
    void setIgnoreAnchorPointForPosition(bool v) { setDrawn(ignoreAnchor_, v); }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& s) { setDrawn(size_, s); }
    const Size& getContentSize() const { return size_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) { setDrawn(scaleX_, sx), setDrawn(scaleY_, sy); }
    void setScaleX(float s) { setDrawn(scaleX_, s); }
    void setScaleY(float s) { setDrawn(scaleY_, s); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float deg) { setDrawn(rotation_, deg); }
    float getRotation() const { return rotation_; }

    // --- appearance -----------------------------------------------------
    virtual void setVisible(bool v) { setDrawn(visible_, v); }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t o) { setDrawn(opacity_, o); }
    uint8_t getOpacity() const { return opacity_; }
    // Children multiply their opacity by this node's (on by default; off for
    // colour layers, whose opacity is their fill's alpha).
    void setCascadeOpacityEnabled(bool v) { setDrawn(cascadeOpacity_, v); }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Opacity after the ancestors' cascade, 0..255.
    uint8_t getDisplayedOpacity() const;

    virtual void setColor(Color3B c) { setDrawn(color_, c); }
    Color3B getColor() const { return color_; }

    // --- identity -------------------------------------------------------
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    void setUserObject(Ptr<Ref> o) { userObject_ = std::move(o); }
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserData(void* d) { userData_ = d; }
    void* getUserData() const { return userData_; }

    // --- tree -----------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // `cleanup` stops the removed node's actions, timers and observers and
    // clears the callbacks it holds (which breaks cycles through them).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    Scene* getScene() const;

    void setZOrder(int z);
    void setLocalZOrder(int z) { setZOrder(z); }
    int getZOrder() const { return zOrder_; }
    int getLocalZOrder() const { return zOrder_; }
    void reorderChild(Node* child, int zOrder);

    // In the running scene.
    bool isRunning() const { return running_; }
    // Called when the node enters / leaves the running scene (override and
    // call the base).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions, timers, observers and clears held callbacks, recursively.
    virtual void cleanup();

    // --- transforms -----------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    Vec2 convertTouchToNodeSpace(const Touch* t) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle in world (design) space.
    Rect getWorldBoundingBox() const;

    // --- actions --------------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ---------------------------------------------------------
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // Fires 1 + repeat times: first after `delay` (or `interval` when delay is
    // 0), then every `interval` seconds (0 = every frame). A key that is
    // already scheduled gets its new interval and keeps running.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Member-function timers, keyed by the member function itself:
    //   scheduleOnce(&CFoo::ShowResult, 0.4f);  unschedule(&CFoo::ShowResult);
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, interval, memberKey(fn), repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(memberKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(memberKey(fn));
    }

    // Pauses this node's actions and timers (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- input ----------------------------------------------------------
    // The listener takes touches while this node is in the running scene.
    void addTouchListener(TouchListener* listener);
    void removeTouchListener(TouchListener* listener);
    void removeAllTouchListeners();
    const std::vector<Ptr<TouchListener>>& getTouchListeners() const { return touchListeners_; }

    // Hardware Back / Menu keys (Escape/Backspace, F1/Menu on desktop) go to
    // every running node that enabled them, and so do the desktop's other keys
    // (arrows, Home, End, Page Up/Down, Space, Return, Delete, Tab, letters and
    // digits) while no text field has the keyboard.
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypad_; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // `character` is set for Key::Character only.
    virtual void keyPressed(Key key, char character) {
        (void)key;
        (void)character;
    }

    // The mouse wheel over `at` (world design coordinates), turned by `steps`
    // notches (y > 0: away from the user, x > 0: to the right). It is offered
    // like a new touch, to the nodes with touch listeners in the touch order;
    // true takes it (a list scrolled, or a dialog kept it from what is behind).
    virtual bool onWheel(Vec2 at, Vec2 steps) {
        (void)at;
        (void)steps;
        return false;
    }

    // --- text and drawing -------------------------------------------------
    // The text this node shows, if any (labels); used by the headless driver.
    virtual std::string getText() const { return {}; }
    // True (with the rectangle in world coordinates) when this node clips
    // its children.
    virtual bool clipsChildren(Rect& worldRect) const {
        (void)worldRect;
        return false;
    }
    virtual void visit(RenderContext& ctx, const Affine& parentWorld, float parentOpacity);
    virtual void draw(RenderContext& ctx, const Affine& world, float opacity) {
        (void)ctx, (void)world, (void)opacity;
    }

    // Called by the scheduler once per frame for running nodes with work.
    void tickActionsAndTimers(float dt);
    bool hasScheduledWork() const;

protected:
    // Releases callbacks that could hold other nodes (or this one) alive.
    virtual void onCleanup() {}
    void drawChildren(RenderContext& ctx, const Affine& world, float childOpacity, bool negative);

private:
    struct Timer {
        std::string key;
        std::function<void(float)> fn;
        float interval = 0, delay = 0;
        unsigned repeat = 0, timesRun = 0;
        double elapsed = 0, sinceLast = 0;
        bool removed = false;
    };
    template <class M>
    static std::string memberKey(M fn) {
        std::string key(sizeof(fn), '\0');
        std::memcpy(&key[0], &fn, sizeof(fn));
        return "@member:" + key;
    }
    void insertChild(Node* child, int zOrder);
    void detachChild(size_t index, bool cleanup);
    void activateWork();
    void tickTimers(float dt);
    void tickActions(float dt);

    Vec2 position_, anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false, visible_ = true, cascadeOpacity_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1, zOrder_ = 0;
    std::string name_;
    Ptr<Ref> userObject_;
    void* userData_ = nullptr;

    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;  // sorted by z-order, then arrival

    bool running_ = false, paused_ = false, updateScheduled_ = false, keypad_ = false;
    bool inScheduler_ = false;
    std::vector<Ptr<Action>> actions_;
    std::vector<Timer> timers_;
    std::vector<Ptr<TouchListener>> touchListeners_;

    friend class Scheduler;
};

}  // namespace platform
