// The per-frame driver of actions, timers and update(): it keeps the nodes of
// the running scene that have such work and ticks each once a frame. Nodes
// that leave the running scene drop out at the next frame, so the scheduler
// never keeps a removed node alive for longer than that.
#pragma once

#include <vector>

#include "Platform/Node.h"

namespace platform {

class Scheduler {
public:
    void add(Node* n);
    // Advances every active node by dt seconds.
    void tick(float dt);
    void clear();
    size_t activeCount() const { return nodes_.size(); }

private:
    std::vector<Ptr<Node>> nodes_;
};

}  // namespace platform
