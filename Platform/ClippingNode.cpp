// Rectangle clipping through the renderer's clip rectangle.
#include "Platform/ClippingNode.h"

#include "Platform/Renderer.h"

namespace platform {

Ptr<ClippingNode> ClippingNode::create(const Rect& clip, bool localSpace) {
    auto n = make<ClippingNode>();
    n->clip_ = clip;
    n->local_ = localSpace;
    return n;
}

// Writes worldRect only when it returns true.
bool ClippingNode::clipsChildren(Rect& worldRect) const {
    if (!enabled_) return false;
    worldRect = local_ ? nodeToWorldTransform().applyRect(clip_) : clip_;
    return true;
}

void ClippingNode::visit(RenderContext& ctx, const Affine& parentWorld, float parentOpacity) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(ctx, parentWorld, parentOpacity);
        return;
    }
    // Uses the parent transform handed down by this traversal. The clip is pushed before
    // Node::visit so that it covers the node's own drawing as well as its children, and the pop
    // must match it on this path only.
    const Rect world = local_ ? (parentWorld * nodeToParentTransform()).applyRect(clip_) : clip_;
    ctx.pushClip(world);
    Node::visit(ctx, parentWorld, parentOpacity);
    ctx.popClip();
}

}  // namespace platform
