// Clipping node: the scissor test is on only while this node and its child draw.
#include "Widgets/MaskUtil.h"

#include "Platform/Renderer.h"
#include "Services/WindowUtil.h"

// Draws a child subtree clipped to a rectangle that is converted to scissor coordinates on each
// use, so moving this node does not move the clip.
platform::Ptr<MaskUtil> MaskUtil::create(platform::Node* node, const platform::Rect& rect) {
    platform::Ptr<MaskUtil> mask = platform::make<MaskUtil>();
    mask->m_rect = rect;
    if (node) mask->addChild(node);
    return mask;
}

// The origin is shifted before scaling: with gl_x 10 and gl_scale 2, x 5 becomes 30.
platform::Rect MaskUtil::ScissorRect() const {
    const float s = util::WindowUtil::gl_scale;
    return platform::Rect((m_rect.origin.x + util::WindowUtil::gl_x) * s,
                          (m_rect.origin.y + util::WindowUtil::gl_y) * s, m_rect.size.width * s,
                          m_rect.size.height * s);
}

void MaskUtil::visit(platform::RenderContext& ctx, const platform::Affine& parentWorld, float parentOpacity) {
    // Leaves before pushClip, so pushes and pops stay paired.
    if (!isVisible()) return;
    ctx.pushClip(ScissorRect());
    platform::Node::visit(ctx, parentWorld, parentOpacity);
    ctx.popClip();
}

bool MaskUtil::clipsChildren(platform::Rect& worldRect) const {
    worldRect = ScissorRect();
    return true;
}
