// Per-frame ticking of the running nodes that have actions, timers or update().
#include "Platform/Scheduler.h"

namespace platform {

void Scheduler::add(Node* n) {
    n->inScheduler_ = true;
    nodes_.emplace_back(n);
}

void Scheduler::tick(float dt) {
    std::vector<Ptr<Node>> now = nodes_;
    for (auto& n : now)
        if (n->running_) n->tickActionsAndTimers(dt);
    std::vector<Ptr<Node>> keep;
    keep.reserve(nodes_.size());
    for (auto& n : nodes_) {
        if (n->running_ && n->hasScheduledWork()) {
            keep.push_back(n);
        } else {
            n->inScheduler_ = false;
        }
    }
    nodes_.swap(keep);
}

void Scheduler::clear() {
    for (auto& n : nodes_) n->inScheduler_ = false;
    nodes_.clear();
}

}  // namespace platform
