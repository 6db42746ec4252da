// Targeted touch dispatch. A TouchListener belongs to a node and takes part
// while that node is in the running scene. A new touch is offered to the
// listeners in order of priority (lower numbers first; among equal priorities
// the most recently registered first). A listener claims the touch by
// returning true from onTouchBegan and then receives its moves and its end;
// a swallowing listener that claims a touch hides it from all later ones.
#pragma once

#include <functional>
#include <vector>

#include "Platform/Geometry.h"
#include "Platform/Ref.h"

namespace platform {

class Node;

class Touch : public Ref {
public:
    Touch(int id, Vec2 at) : id_(id), start_(at), previous_(at), location_(at) {}
    int getId() const { return id_; }
    // Design coordinates (world space).
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 at) { previous_ = location_, location_ = at; }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

// Default priorities of the widgets that take touches.
constexpr int kMenuHandlerPriority = -128;
constexpr int kScrollViewPriority = 0;

class TouchListener : public Ref {
public:
    static Ptr<TouchListener> create() { return make<TouchListener>(); }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    void setPriority(int p);
    int getPriority() const { return priority_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getOwner() const { return owner_; }
    bool isRegistered() const { return registered_; }

private:
    friend class Node;
    friend class TouchDispatcher;
    bool swallow_ = false, enabled_ = true, registered_ = false;
    int priority_ = 0;
    unsigned sequence_ = 0;
    Node* owner_ = nullptr;
};

class TouchDispatcher {
public:
    void add(TouchListener* l);
    void remove(TouchListener* l);
    void removeAll();
    // While off (during scene transitions) new touches are ignored.
    void setDispatchEvents(bool on) { dispatching_ = on; }
    bool isDispatchingEvents() const { return dispatching_; }

    void touchBegan(int id, Vec2 at);
    void touchMoved(int id, Vec2 at);
    void touchEnded(int id, Vec2 at);
    void touchCancelled(int id, Vec2 at);
    // Offers a mouse wheel turn to the listeners' nodes in touch order (Node::onWheel).
    void wheel(Vec2 at, Vec2 steps);
    size_t listenerCount() const { return listeners_.size(); }
    void resort() { dirty_ = true; }

private:
    struct Active {
        Ptr<Touch> touch;
        std::vector<Ptr<TouchListener>> claimedBy;
    };
    void sortIfNeeded();
    Active* find(int id);
    void finish(int id, Vec2 at, bool cancelled);

    std::vector<Ptr<TouchListener>> listeners_;
    std::vector<Active> active_;
    unsigned sequence_ = 0;
    bool dirty_ = false, dispatching_ = true;
};

// Back and Menu are the phone's hardware keys; the others come from a desktop
// keyboard. Character carries an ASCII letter or digit ('R' with Shift, 'r' without).
enum class Key {
    Back,
    Menu,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Space,
    Return,
    Delete,
    Tab,
    // A desktop's Backspace: the Back key for the screens (keyBackClicked), unless
    // a key filter hands it on as a key of its own (a number pad deletes with it).
    Backspace,
    Character
};

class KeyDispatcher {
public:
    void add(Node* n);
    void remove(Node* n);
    void removeAll() { nodes_.clear(); }
    void dispatch(Key k, char character = 0);

private:
    std::vector<Node*> nodes_;
};

}  // namespace platform
