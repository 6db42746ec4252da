// Text labels. Any font name maps to DejaVu Sans for Latin text (a ".ttf"
// name that exists under Resources/ is used instead); every glyph the font
// lacks is drawn with the CJK font fontconfig finds for zh-cn, so Chinese
// always shows. The text is laid out in design units; it is rasterised at
// the window's pixel scale for sharp glyphs.
//
// No label draws more than fits its space: a text wider than the label's limit
// (its wrap width, its maximum width, else the screen) or longer than its lines
// allow (its box height, its maximum lines, else the screen) is cut and ends in
// "…", so its texture never outgrows the screen whatever the text holds.
// isTruncated() tells whether the shown text was cut. A label set to shrink to
// fit first draws a text that does not fit in smaller sizes, down to a
// minimum, and cuts it only when even that is too large.
#pragma once

#include <string>

#include "Platform/Node.h"

namespace platform {

class Texture;

enum class TextHAlignment { Left, Center, Right };

class Label : public Node {
public:
    // text is UTF-8; font is a name or a file under Resources/; size in design units.
    static Ptr<Label> create(const std::string& text, const std::string& font = "Helvetica", float size = 24,
                             Size dimensions = Size(), TextHAlignment align = TextHAlignment::Center);
    static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size) {
        return create(text, font, size);
    }
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size) {
        return create(text, fontFile, size);
    }
    Label();
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }
    // Width > 0 wraps lines at that width; height > 0 fixes the box height.
    void setDimensions(Size d);
    Size getDimensions() const { return dimensions_; }
    // The label's colour (setColor) is the text colour.
    void setHorizontalAlignment(TextHAlignment a);
    // Widest line in design units (0: the wrap width, else the screen); a
    // wider line is cut and ends in "…".
    void setMaxWidth(float width);
    float getMaxWidth() const { return maxWidth_; }
    // Most lines shown (0: as many as the box height, else the screen, allows).
    void setMaxLines(int lines);
    int getMaxLines() const { return maxLines_; }
    // A text that does not fit is drawn smaller, down to `minimumSize`, before
    // it is cut (0: never smaller).
    void setShrinkToFit(float minimumSize);
    float getShrinkToFit() const { return shrinkMin_; }
    // The font size the text is drawn in (below getFontSize() when shrunk).
    float getShownFontSize() const { return shownSize_; }
    // Whether the text was cut to fit at the last layout.
    bool isTruncated() const { return truncated_; }
    // Synthetic bold strokes.
    void setBold(bool bold);
    bool isBold() const { return bold_; }
    // A soft outline of this colour around the glyphs, a little below them (the
    // look of the game's plaque labels); alpha 0, the default, draws none. It
    // lies outside the content size.
    void setShade(Color4B shade);
    Color4B getShade() const { return shade_; }
    // No label is larger than this in either direction (design units): the
    // design screen's longer side, so a label fits the screen however it lies.
    static constexpr float kMaxExtent = 960;

    // The drawn text (null for an empty one) and its outline (null without a
    // shade), for tests and diagnostics.
    const Texture* getTexture() const { return texture_.get(); }
    const Texture* getShadeTexture() const { return shadeTexture_.get(); }

    std::string getText() const override { return text_; }
    void draw(RenderContext& ctx, const Affine& world, float opacity) override;

private:
    void layout(float pixelScale);
    std::string text_, font_;
    float size_ = 24;
    Size dimensions_;
    TextHAlignment align_ = TextHAlignment::Center;
    float maxWidth_ = 0;
    int maxLines_ = 0;
    float shrinkMin_ = 0, shownSize_ = 24;
    bool truncated_ = false;
    bool bold_ = false;
    Color4B shade_{0, 0, 0, 0};
    Ptr<Texture> texture_, shadeTexture_;
    int shadeRadius_ = 0;  // pixels
    float renderedScale_ = 0;
    bool dirty_ = true;
};

// Where a font name resolves to (for tests and diagnostics).
std::string resolveFontFile(const std::string& fontName);
std::string cjkFallbackFontFile();

}  // namespace platform
