// Scene-graph node: tree management, transforms, drawing order, and the
// node-owned actions, timers and input registrations.
#include "Platform/Node.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Platform/Actions.h"
#include "Platform/Director.h"
#include "Platform/EventCenter.h"
#include "Platform/Layer.h"
#include "Platform/Renderer.h"
#include "Platform/Touch.h"

namespace platform {

namespace {
// Keeps the scene tree and drives what hangs on it: drawing, actions, timers and input. A parent
// owns its children through counted pointers, while a child points back with a plain one that is
// cleared when the two part. onEnter() registers a node's listeners, keypad and pending work,
// onExit() takes the input registrations out again, and cleanup() drops actions, timers and
// observers for good. visit() draws from the root down, combining transform and opacity on the
// way, and tickActionsAndTimers() advances time for one node. Tree hooks and callbacks may change
// the lists being walked, so those loops work on copies or recheck.
constexpr double kTimeEpsilon = 1e-6;
// Nothing has been drawn yet.
bool g_needsRedraw = true;
}  // namespace

void markNeedsRedraw() {
    g_needsRedraw = true;
}

// Reading the flag also clears it, so one change is reported once, and a change made afterwards
// counts towards the next call.
bool takeNeedsRedraw() {
    const bool needed = g_needsRedraw;
    g_needsRedraw = false;
    return needed;
}

Ptr<Node> Node::create() {
    return make<Node>();
}

Node::Node() = default;

Node::~Node() {
    for (auto& l : touchListeners_) {
        Director::getInstance()->getTouchDispatcher().remove(l);
        // Others may still hold the listener, so its pointer back to this node must not outlive
        // the node.
        l->owner_ = nullptr;
    }
    if (keypad_) Director::getInstance()->getKeyDispatcher().remove(this);
    EventCenter::getInstance()->removeObserver(this);
    // A child kept alive elsewhere outlives its parent and can then be added to another one.
    for (auto& c : children_) c->parent_ = nullptr;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// Follows the same rule as visit(): a node's own opacity counts, an ancestor's counts if it
// cascades. 128 under a cascading 128 gives 64.
uint8_t Node::getDisplayedOpacity() const {
    float o = opacity_ / 255.f;
    for (const Node* n = parent_; n; n = n->parent_)
        if (n->cascadeOpacity_) o *= n->opacity_ / 255.f;
    return uint8_t(std::lround(o * 255));
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child || child == this) return;
    if (child->parent_) {
        SDL_Log("addChild: the node already has a parent; remove it first");
        return;
    }
    insertChild(child, zOrder);
    // Under a running parent the child enters at once; otherwise it waits for the parent's own
    // onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Just places the child, without calling onEnter(), so reorderChild() can use it on a running
// node.
void Node::insertChild(Node* child, int zOrder) {
    markNeedsRedraw();
    child->zOrder_ = zOrder;
    child->parent_ = this;
    // Kept sorted by z-order; equal z-orders keep the order of arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Ptr<Node>& c) { return z < c->zOrder_; });
    children_.insert(at, Ptr<Node>(child));
}

void Node::detachChild(size_t index, bool doCleanup) {
    markNeedsRedraw();
    // The list may hold the last reference, so this one keeps the child alive until its parent
    // pointer is cleared.
    Ptr<Node> child = children_[index];
    // Exit comes before cleanup, and both run while the child can still reach its parent.
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + long(index));
}

void Node::removeChild(Node* child, bool doCleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            detachChild(i, doCleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

// Takes children from the back, so erasing one does not shift the rest.
void Node::removeAllChildren(bool doCleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, doCleanup);
}

void Node::removeFromParent(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Climbs to the root; the result is null when that root is not a Scene, as in a tree that is not
// attached to one.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

// Moves the child without onExit() or onEnter(), so its listeners and timers are undisturbed. Even
// with an unchanged z-order it ends up last among its equals, in front of them.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // Erasing drops the list's reference, which may be the last one.
    Ptr<Node> keep(child);
    children_.erase(std::find(children_.begin(), children_.end(), keep));
    insertChild(child, zOrder);
}

void Node::onEnter() {
    // Set first because activateWork() tests it, and because a child added by a hook from here on
    // enters through addChild().
    running_ = true;
    auto& dispatcher = Director::getInstance()->getTouchDispatcher();
    for (auto& l : touchListeners_) dispatcher.add(l);
    if (keypad_) Director::getInstance()->getKeyDispatcher().add(this);
    activateWork();
    // Hooks may add or remove children, so a copy is walked. The test below skips children that
    // have left since, and those already running because addChild() entered them.
    std::vector<Ptr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Ptr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Cleared first, so work started from an exit hook is not put in the scheduler.
    running_ = false;
    auto& dispatcher = Director::getInstance()->getTouchDispatcher();
    for (auto& l : touchListeners_) dispatcher.remove(l);
    if (keypad_) Director::getInstance()->getKeyDispatcher().remove(this);
    std::vector<Ptr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

// Works down the whole subtree and ends pending work for good, where onExit() leaves actions and
// timers in place for a later onEnter(). Touch listeners and the keypad setting are not touched
// here.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    EventCenter::getInstance()->removeObserver(this);
    onCleanup();
    std::vector<Ptr<Node>> kids = children_;
    for (auto& c : kids) c->cleanup();
}

// --- transforms -------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    const float rad = rotation_ * float(M_PI) / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Vec2 ap = getAnchorPointInPoints();
    // Adding the anchor offset makes the position name the lower left corner, while rotation and
    // scale still turn about the anchor. A 640 by 960 node with a centred anchor at (0, 0) uses
    // (320, 480), and unrotated its offset comes out as 0.
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    // translate(pos) * rotate(clockwise) * scale * translate(-anchor)
    Affine m;
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    // Chosen so that the anchor point lands exactly on pos after rotation and scale.
    m.tx = pos.x - (m.a * ap.x + m.c * ap.y);
    m.ty = pos.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor's transform goes on the left, so a point passes through the innermost one
    // first.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* t) const {
    return convertToNodeSpace(t->getLocation());
}

// Covers the node's own content rectangle; children that stick out of it do not count.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

// --- drawing ----------------------------------------------------------------

void Node::visit(RenderContext& ctx, const Affine& parentWorld, float parentOpacity) {
    // Returning here hides the whole subtree.
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    const float opacity = parentOpacity * (opacity_ / 255.f);
    // Without cascading, children get the opacity this node was given, as if the node itself were
    // opaque.
    const float childOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    // Children with a negative z-order are drawn before the node and so lie behind it; the others
    // come after, on top.
    drawChildren(ctx, world, childOpacity, true);
    draw(ctx, world, opacity);
    drawChildren(ctx, world, childOpacity, false);
}

void Node::drawChildren(RenderContext& ctx, const Affine& world, float childOpacity, bool negative) {
    // Walks the list itself, not a copy, so drawing must not add, remove or reorder children.
    for (auto& c : children_) {
        if ((c->zOrder_ < 0) != negative) continue;
        c->visit(ctx, world, childOpacity);
    }
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Listed before it starts, so an action that is stopped during its own start can be found.
    actions_.emplace_back(action);
    action->startWithTarget(this);
    activateWork();
    return action;
}

void Node::stopAction(Action* action) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i] == action) {
            // Keeps the action alive through stop(), which runs after it has left the list.
            Ptr<Action> keep = actions_[i];
            actions_.erase(actions_.begin() + long(i));
            keep->stop();
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActions() {
    std::vector<Ptr<Action>> old;
    // Emptying the list first means that an action started by a stop() lands in the new list and
    // survives.
    old.swap(actions_);
    for (auto& a : old) {
        a->stop();
        a->releaseReferences();
    }
}

Action* Node::getActionByTag(int tag) const {
    for (auto& a : actions_)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actions_.size();
}

void Node::tickActions(float dt) {
    if (actions_.empty()) return;
    // Steps may start or stop actions. New ones are not in the copy and get their first step next
    // tick; the lookup below skips those stopped earlier in this tick.
    std::vector<Ptr<Action>> now = actions_;
    for (auto& a : now) {
        if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) continue;
        a->step(dt);
        if (a->isDone()) {
            // Searched again because the step may have changed the list or already taken this
            // action out.
            auto it = std::find(actions_.begin(), actions_.end(), a);
            if (it != actions_.end()) actions_.erase(it);
            a->stop();
            a->releaseReferences();
        }
    }
}

// --- timers -----------------------------------------------------------------

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    activateWork();
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key, unsigned repeat,
                    float delay) {
    for (auto& t : timers_) {
        // Scheduling a live key again changes its interval alone: the new function, repeat count
        // and delay are dropped. A timer marked removed does not count, so its key is free at
        // once.
        if (t.key == key && !t.removed) {
            t.interval = interval;
            return;
        }
    }
    Timer t;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = interval;
    t.delay = delay;
    t.repeat = repeat;
    timers_.push_back(std::move(t));
    activateWork();
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // Interval 0 and repeat 0 mean one run: after it timesRun is 1, which exceeds 0. A delay of 0
    // runs on the next tick.
    schedule(std::move(fn), 0, key, 0, delay);
}

void Node::unschedule(const std::string& key) {
    // Marked and not erased, because a callback may call this while tickTimers() walks the list by
    // index.
    for (auto& t : timers_)
        if (t.key == key) t.removed = true;
}

bool Node::isScheduled(const std::string& key) const {
    for (auto& t : timers_)
        if (t.key == key && !t.removed) return true;
    return false;
}

void Node::unscheduleAllCallbacks() {
    for (auto& t : timers_) t.removed = true;
    std::vector<Timer> old;
    old.swap(timers_);
}

void Node::tickTimers(float dt) {
    const size_t count = timers_.size();  // timers added while ticking start next frame
    // The second test ends the loop when a callback has emptied the list through
    // unscheduleAllCallbacks().
    for (size_t i = 0; i < count && i < timers_.size(); ++i) {
        if (timers_[i].removed) continue;
        Timer& t = timers_[i];
        t.elapsed += dt;
        t.sinceLast += dt;
        // The delay, if there is one, replaces the interval before the first run; later runs use
        // the interval.
        const double due = t.timesRun == 0 ? (t.delay > 0 ? t.delay : t.interval) : t.interval;
        // The small allowance keeps a timer from slipping a frame when summed frame times fall
        // just short of the due time.
        if (t.sinceLast + kTimeEpsilon < due) continue;
        const float passed = float(t.sinceLast);
        // Carries the surplus over so the rhythm does not drift: interval 0.5 reached at 0.6
        // leaves 0.1. A long frame still gives one run; at 1.6 the remaining 1.1 makes the timer
        // due again next tick.
        t.sinceLast = std::max(0.0, t.sinceLast - due);
        ++t.timesRun;
        // repeat counts the runs after the first, so repeat 2 runs three times.
        const bool last = t.repeat != kRepeatForever && t.timesRun > t.repeat;
        // Marked before the call, so the callback can schedule the same key again. t must not be
        // used after the call, as adding timers may move the list.
        if (last) t.removed = true;
        auto fn = t.fn;  // the callback may unschedule or add timers
        fn(passed);
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
}

void Node::tickActionsAndTimers(float dt) {
    if (paused_) return;
    // A callback may release the node, so it is held until the tick ends. Callbacks may also take
    // it off the scene, hence the running_ checks between the stages.
    Ptr<Node> keep(this);
    tickActions(dt);
    if (!running_) return;
    if (updateScheduled_) update(dt);
    if (!running_) return;
    tickTimers(dt);
}

bool Node::hasScheduledWork() const {
    return updateScheduled_ || !actions_.empty() || !timers_.empty();
}

void Node::activateWork() {
    // inScheduler_ prevents a second entry. A node that is not running is passed over here and
    // gets its turn in onEnter().
    if (running_ && !inScheduler_ && hasScheduledWork()) Director::getInstance()->getScheduler().add(this);
}

void Node::pause() {
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

// --- input ------------------------------------------------------------------

void Node::addTouchListener(TouchListener* listener) {
    // A listener has one owner at a time; one that already belongs to a node has to be removed
    // there first.
    if (!listener || listener->owner_) return;
    listener->owner_ = this;
    touchListeners_.emplace_back(listener);
    if (running_) Director::getInstance()->getTouchDispatcher().add(listener);
}

void Node::removeTouchListener(TouchListener* listener) {
    auto it = std::find(touchListeners_.begin(), touchListeners_.end(), listener);
    if (it == touchListeners_.end()) return;
    Director::getInstance()->getTouchDispatcher().remove(listener);
    // Done before the erase below, which may free the listener.
    listener->owner_ = nullptr;
    touchListeners_.erase(it);
}

void Node::removeAllTouchListeners() {
    while (!touchListeners_.empty()) removeTouchListener(touchListeners_.back());
}

void Node::setKeypadEnabled(bool on) {
    if (on == keypad_) return;
    keypad_ = on;
    // When the node is not running, storing the setting is enough: onEnter() registers it from
    // keypad_.
    if (!running_) return;
    auto& keys = Director::getInstance()->getKeyDispatcher();
    if (on) {
        keys.add(this);
    } else {
        keys.remove(this);
    }
}

}  // namespace platform
