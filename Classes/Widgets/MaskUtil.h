// MaskUtil: a node that draws its one child clipped to a rectangle of the screen
// (for sliding menus and panels that must not spill over the rest of the screen).
#pragma once

#include "Platform/Node.h"

class MaskUtil : public platform::Node {
public:
    // `rect` is in screen points; `node` becomes the only child.
    static platform::Ptr<MaskUtil> create(platform::Node* node, const platform::Rect& rect);

    void visit(platform::RenderContext& ctx, const platform::Affine& parentWorld,
               float parentOpacity) override;
    bool clipsChildren(platform::Rect& worldRect) const override;

    const platform::Rect& GetClipRect() const { return m_rect; }
    // The scissor rectangle: the clip moved by the viewport origin and scaled by the view.
    platform::Rect ScissorRect() const;

private:
    platform::Rect m_rect;
};
