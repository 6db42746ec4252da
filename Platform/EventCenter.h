// Named broadcast events: observers register under an owner and a name and
// are called with the object posted (often an Integer). A node's observers
// are removed when it is cleaned up or destroyed, so a callback never reaches
// a dead owner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Ref.h"

namespace platform {

using EventCallback = std::function<void(Ref* object)>;

class EventCenter {
public:
    static EventCenter* getInstance();
    // The owner is not retained; remove it (or let the node cleanup do it).
    void addObserver(Ref* owner, const std::string& name, EventCallback fn);
    template <class T>
    void addObserver(T* owner, const std::string& name, void (T::*method)(Ref*)) {
        addObserver(owner, name, [owner, method](Ref* o) { (owner->*method)(o); });
    }
    void removeObserver(Ref* owner, const std::string& name);
    void removeObserver(Ref* owner);
    void removeAll() { observers_.clear(); }
    // Calls every observer of `name` registered before the post began.
    void post(const std::string& name, Ref* object = nullptr);
    void postInt(const std::string& name, int value);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        Ref* owner;
        std::string name;
        std::shared_ptr<EventCallback> fn;
        std::shared_ptr<bool> alive;
    };
    std::vector<Observer> observers_;
};

}  // namespace platform
