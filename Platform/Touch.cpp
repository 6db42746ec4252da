// Targeted touch dispatch and the hardware-key fan-out.
#include "Platform/Touch.h"

#include <algorithm>

#include "Platform/Director.h"
#include "Platform/Node.h"

namespace platform {

// Routes touches, wheel turns and keys to registered listeners and nodes. touchBegan offers a new
// touch to the sorted listeners and stores those that claim it with the touch; its moves and its
// end then go to that stored list alone. Handlers may add or remove listeners while they run, so
// the loops walk copies and check registration again before each call. Adding a listener or
// changing a priority just marks the list, and the next touch or wheel turn sorts it.
void TouchListener::setPriority(int p) {
    if (p == priority_) return;
    priority_ = p;
    if (registered_) Director::getInstance()->getTouchDispatcher().resort();
}

void TouchDispatcher::add(TouchListener* l) {
    if (l->registered_) return;
    l->registered_ = true;
    l->sequence_ = ++sequence_;
    listeners_.emplace_back(l);
    dirty_ = true;
}

void TouchDispatcher::remove(TouchListener* l) {
    if (!l->registered_) return;
    l->registered_ = false;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
    // Also dropped from touches in progress, so it gets no further moves or end.
    for (auto& a : active_)
        a.claimedBy.erase(std::remove(a.claimedBy.begin(), a.claimedBy.end(), l), a.claimedBy.end());
}

void TouchDispatcher::removeAll() {
    for (auto& l : listeners_) l->registered_ = false;
    listeners_.clear();
    active_.clear();
}

void TouchDispatcher::sortIfNeeded() {
    if (!dirty_) return;
    std::stable_sort(listeners_.begin(), listeners_.end(),
                     [](const Ptr<TouchListener>& a, const Ptr<TouchListener>& b) {
                         if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
                         // Newest first: at equal priority, sequence 5 is asked before 3.
                         return a->sequence_ > b->sequence_;
                     });
    dirty_ = false;
}

TouchDispatcher::Active* TouchDispatcher::find(int id) {
    for (auto& a : active_)
        if (a.touch->getId() == id) return &a;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 at) {
    if (!dispatching_) return;
    // The id is still in use, so its old touch is cancelled before the new one starts.
    if (find(id)) finish(id, at, true);
    sortIfNeeded();
    Active entry{make<Touch>(id, at), {}};
    std::vector<Ptr<TouchListener>> now = listeners_;
    for (auto& l : now) {
        if (!l->registered_ || !l->enabled_ || !l->onTouchBegan) continue;
        Ptr<Node> owner(l->owner_);
        // Called through a copy, as the handler may replace or clear onTouchBegan while it runs.
        auto began = l->onTouchBegan;
        if (!began(entry.touch)) continue;
        // A listener removed during its own handler gets no claim, though it returned true.
        if (!l->registered_) continue;
        entry.claimedBy.push_back(l);
        if (l->swallow_) break;
    }
    // An unclaimed touch is not stored, so its moves and end find nothing and are ignored.
    if (!entry.claimedBy.empty()) active_.push_back(std::move(entry));
}

void TouchDispatcher::touchMoved(int id, Vec2 at) {
    Active* a = find(id);
    if (!a) return;
    a->touch->moveTo(at);
    Ptr<Touch> touch = a->touch;
    std::vector<Ptr<TouchListener>> claimed = a->claimedBy;
    for (auto& l : claimed) {
        // enabled_ is not asked here: a listener disabled after claiming still gets the moves.
        if (!l->registered_ || !l->onTouchMoved) continue;
        Ptr<Node> owner(l->owner_);
        auto moved = l->onTouchMoved;
        moved(touch);
    }
}

void TouchDispatcher::finish(int id, Vec2 at, bool cancelled) {
    Active* a = find(id);
    if (!a) return;
    a->touch->moveTo(at);
    Ptr<Touch> touch = a->touch;
    std::vector<Ptr<TouchListener>> claimed = a->claimedBy;
    // Erased before the handlers run, so they find the id free. The pointer difference is the
    // index: 2 for the third entry.
    active_.erase(active_.begin() + (a - active_.data()));
    for (auto& l : claimed) {
        if (!l->registered_) continue;
        Ptr<Node> owner(l->owner_);
        auto fn = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        // Without a cancel handler the listener learns of the end through onTouchEnded.
        if (!fn && cancelled) fn = l->onTouchEnded;
        if (fn) fn(touch);
    }
}

void TouchDispatcher::wheel(Vec2 at, Vec2 steps) {
    if (!dispatching_) return;
    sortIfNeeded();
    std::vector<Ptr<TouchListener>> now = listeners_;
    for (auto& l : now) {
        if (!l->registered_ || !l->enabled_ || l->owner_ == nullptr) continue;
        Ptr<Node> owner(l->owner_);
        if (owner->onWheel(at, steps)) return;
    }
}

void TouchDispatcher::touchEnded(int id, Vec2 at) {
    finish(id, at, false);
}
void TouchDispatcher::touchCancelled(int id, Vec2 at) {
    finish(id, at, true);
}

void KeyDispatcher::add(Node* n) {
    if (std::find(nodes_.begin(), nodes_.end(), n) == nodes_.end()) nodes_.push_back(n);
}

void KeyDispatcher::remove(Node* n) {
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), n), nodes_.end());
}

void KeyDispatcher::dispatch(Key k, char character) {
    // nodes_ holds plain pointers; these references keep each node alive until the loop ends.
    std::vector<Ptr<Node>> now(nodes_.begin(), nodes_.end());
    for (auto& n : now) {
        if (std::find(nodes_.begin(), nodes_.end(), n.get()) == nodes_.end()) continue;
        if (k == Key::Back || k == Key::Backspace) {
            n->keyBackClicked();
        } else if (k == Key::Menu) {
            n->keyMenuClicked();
        } else {
            n->keyPressed(k, character);
        }
    }
}

}  // namespace platform
