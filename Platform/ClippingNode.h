// A node that clips what it and its children draw to a rectangle (the
// scissor test), in world design coordinates or, optionally, in its own
// space (then the rectangle moves with the node).
#pragma once

#include "Platform/Node.h"

namespace platform {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create(const Rect& clip, bool localSpace = false);
    ClippingNode() = default;
    void setClipRect(const Rect& r) { setDrawn(clip_, r); }
    const Rect& getClipRect() const { return clip_; }
    void setClipInLocalSpace(bool on) { setDrawn(local_, on); }
    bool isClipInLocalSpace() const { return local_; }
    void setClippingEnabled(bool on) { setDrawn(enabled_, on); }

    bool clipsChildren(Rect& worldRect) const override;
    void visit(RenderContext& ctx, const Affine& parentWorld, float parentOpacity) override;

private:
    Rect clip_;
    bool local_ = false, enabled_ = true;
};

}  // namespace platform
