// Named broadcast events.
#include "Platform/EventCenter.h"

#include <algorithm>

namespace platform {

EventCenter* EventCenter::getInstance() {
    // Never destroyed: nodes that outlive main() may still remove their observers.
    static EventCenter* center = new EventCenter;
    return center;
}

// An owner holds at most one callback per name: registering the same pair again swaps the function
// in place and keeps its position in the calling order. Because the function sits behind a
// shared_ptr, a post already under way sees the new one too.
void EventCenter::addObserver(Ref* owner, const std::string& name, EventCallback fn) {
    for (auto& o : observers_)
        if (o.owner == owner && o.name == name) {
            *o.fn = std::move(fn);
            return;
        }
    observers_.push_back(
        {owner, name, std::make_shared<EventCallback>(std::move(fn)), std::make_shared<bool>(true)});
}

void EventCenter::removeObserver(Ref* owner, const std::string& name) {
    auto gone = [&](const Observer& o) { return o.owner == owner && o.name == name; };
    // The flags are cleared before the erase because a running post works on copies that share
    // them; erasing alone would not stop those copies from being called.
    for (auto& o : observers_)
        if (gone(o)) *o.alive = false;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), gone), observers_.end());
}

void EventCenter::removeObserver(Ref* owner) {
    if (observers_.empty()) return;
    auto gone = [&](const Observer& o) { return o.owner == owner; };
    for (auto& o : observers_)
        if (gone(o)) *o.alive = false;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), gone), observers_.end());
}

void EventCenter::post(const std::string& name, Ref* object) {
    // Held until the last callback returns, since callbacks get only the raw pointer.
    Ptr<Ref> keep(object);
    std::vector<Observer> now;
    // Callbacks may add or remove observers, which would invalidate iterators into observers_, so
    // the loop below walks a copy.
    for (auto& o : observers_)
        if (o.name == name) now.push_back(o);
    for (auto& o : now) {
        if (!*o.alive) continue;  // removed by an earlier observer of this post
        // Copied so that a callback which registers itself again doesn't overwrite the function
        // being executed.
        EventCallback fn = *o.fn;
        if (fn) fn(object);
    }
}

void EventCenter::postInt(const std::string& name, int value) {
    post(name, Integer::create(value));
}

size_t EventCenter::observerCount(const std::string& name) const {
    return size_t(std::count_if(observers_.begin(), observers_.end(),
                                [&](const Observer& o) { return o.name == name; }));
}

}  // namespace platform
