// Text labels: laid out when their text or style changes, drawn from a
// texture rasterised at the window's pixel scale.
#include "Platform/Label.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Platform/Director.h"
#include "Platform/Font.h"
#include "Platform/Renderer.h"
#include "Platform/Texture.h"

namespace platform {

namespace {
// Turns a string and its style into textures once per change, then draws those textures frame
// after frame. The style setters store their value and run layout(), which converts design units
// to pixels, picks a font size, rasterises the text and its optional halo, and converts the
// resulting size back to units. draw() compares the viewport's scale with the one last used and
// lays out again when they differ, so a label made before there is a window, at scale 1, becomes
// sharp once shown. Sizes given to renderText are pixels; the label's public sizes are design
// units, and renderedScale_ links the two.
float currentPixelScale() {
    Director* d = Director::getInstance();
    return d->hasWindow() ? d->getViewport().scale : 1.f;
}
}  // namespace

// Fills the fields directly instead of through the setters, so the text is rasterised once and not
// once per property.
Ptr<Label> Label::create(const std::string& text, const std::string& font, float size, Size dimensions,
                         TextHAlignment align) {
    auto l = make<Label>();
    l->text_ = text;
    l->font_ = font;
    l->size_ = size;
    l->dimensions_ = dimensions;
    l->align_ = align;
    l->layout(currentPixelScale());
    return l;
}

// A label built without create() has no texture and a renderedScale_ of 0, so its first draw finds
// a different scale and lays it out.
Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}
Label::~Label() = default;

void Label::setString(const std::string& text) {
    // dirty_ stays true until the first layout, so even an unchanged empty string gets laid out
    // once.
    if (text == text_ && !dirty_) return;
    text_ = text;
    layout(currentPixelScale());
}

void Label::setFontName(const std::string& font) {
    font_ = font;
    layout(currentPixelScale());
}

void Label::setFontSize(float size) {
    size_ = size;
    layout(currentPixelScale());
}

void Label::setDimensions(Size d) {
    dimensions_ = d;
    layout(currentPixelScale());
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    align_ = a;
    layout(currentPixelScale());
}

void Label::setMaxWidth(float width) {
    // Negative limits become 0, which layout() reads as no limit of its own.
    maxWidth_ = std::max(0.f, width);
    layout(currentPixelScale());
}

void Label::setMaxLines(int lines) {
    maxLines_ = std::max(0, lines);
    layout(currentPixelScale());
}

void Label::setShrinkToFit(float minimumSize) {
    shrinkMin_ = std::max(0.f, minimumSize);
    layout(currentPixelScale());
}

void Label::setBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    layout(currentPixelScale());
}

void Label::setShade(Color4B shade) {
    const bool had = shade_.a > 0;
    shade_ = shade;
    // The halo texture holds no colour; draw() tints it. So alpha going from 0 to 128 needs a
    // layout to build the halo, while 128 to 255 needs just a redraw.
    if (had != (shade.a > 0)) layout(currentPixelScale());
    markNeedsRedraw();
}

void Label::layout(float pixelScale) {
    // Also bounded in pixels, for renderers whose textures cannot be larger.
    constexpr int kMaxTexturePixels = 4096;
    const auto pixels = [pixelScale](float units) { return int(std::lround(units * pixelScale)); };
    // At scale 2 the cap is 960 * 2 = 1920 pixels; at scale 5 it would be 4800, so 4096 applies.
    const int cap = std::min(kMaxTexturePixels, pixels(kMaxExtent));
    // A limit of 0 means none was set and becomes the cap. The wrap width and box height below
    // stay 0 instead, because there 0 turns wrapping or the fixed box off.
    const auto capped = [cap](int px) { return px > 0 ? std::min(px, cap) : cap; };
    TextStyle style;
    style.font = font_;
    style.pixelSize = std::clamp(pixels(size_), 1, cap);
    style.wrapWidth = std::min(pixels(dimensions_.width), cap);
    style.boxHeight = std::min(pixels(dimensions_.height), cap);
    style.maxWidth = capped(pixels(maxWidth_));
    style.maxHeight = cap;
    style.maxLines = maxLines_;
    style.bold = bold_;
    style.align = align_ == TextHAlignment::Left ? 0 : align_ == TextHAlignment::Center ? 1 : 2;
    TextLayoutInfo info;
    // Shrinking to fit: the largest pixel size down to the minimum at which nothing is cut.
    const int smallest = std::clamp(pixels(shrinkMin_), 1, style.pixelSize);
    // The search costs several measurements, so it is skipped when no minimum is set or the
    // minimum is not below the wanted size.
    if (shrinkMin_ > 0 && smallest < style.pixelSize) {
        const auto fits = [&](int px) {
            TextStyle trial = style;
            trial.pixelSize = px;
            trial.measureOnly = true;
            // Measuring overwrites info with the trial's result; the final renderText below fills
            // it again for the size chosen.
            renderText(text_, trial, &info);
            return !info.truncated;
        };
        if (!fits(style.pixelSize)) {
            // Binary search over whole pixel sizes, assuming a text that fits at one size fits at
            // smaller ones. With size 24 and minimum 12 at scale 2, 48 fails first, then the range
            // is 24 to 47 and 36 is tried next.
            int low = smallest, high = style.pixelSize - 1;
            // Not even the minimum fits: the range closes on it and the text is cut at that size.
            if (!fits(low)) high = low;
            while (low < high) {
                // Rounding up keeps the loop moving: with low 24 and high 25 it tries 25, whereas
                // rounding down would try 24 again and again.
                const int mid = (low + high + 1) / 2;
                if (fits(mid))
                    low = mid;
                else
                    high = mid - 1;
            }
            style.pixelSize = low;
        }
    }
    // Rounding to whole pixels shows here: size 24 at scale 1.3 is 31.2, drawn at 31, and reported
    // as about 23.85.
    shownSize_ = style.pixelSize / pixelScale;
    markNeedsRedraw();
    SDL_Surface* s = renderText(text_, style, &info);
    // The outline is about a fifteenth of the text's height, as on the plaques' own labels.
    shadeRadius_ = std::max(1, int(std::lround(style.pixelSize / 15.f)));
    // Made from the text's own surface, so it has to come before that surface is handed to
    // createFromSurface. A 48 pixel text gets a radius of 3.
    SDL_Surface* halo = shade_.a > 0 ? renderHalo(s, shadeRadius_) : nullptr;
    shadeTexture_ = halo ? Texture::createFromSurface(halo) : nullptr;
    texture_ = s ? Texture::createFromSurface(s) : nullptr;
    renderedScale_ = pixelScale;
    truncated_ = info.truncated;
    dirty_ = false;
    setContentSize(Size(info.size.width / pixelScale, info.size.height / pixelScale));
}

void Label::draw(RenderContext& ctx, const Affine& world, float opacity) {
    // The tolerance keeps float noise from rasterising the text again every frame.
    if (std::fabs(ctx.viewport().scale - renderedScale_) > 1e-3f) layout(ctx.viewport().scale);
    if (!texture_) return;
    const Size cs = getContentSize();
    if (shadeTexture_) {
        // The halo is drawn first so that the glyphs cover it, and reaches r beyond the text on
        // each side. Radius 3 at scale 2 gives r = 1.5 and a drop of 0.75, so its corner lies at
        // (-1.5, -2.25).
        const float r = shadeRadius_ / renderedScale_;
        const float down = std::max(1.f, shadeRadius_ / 2.f) / renderedScale_;
        ctx.drawTexture(
            shadeTexture_.get(),
            Rect(0, 0, float(shadeTexture_->getPixelsWide()), float(shadeTexture_->getPixelsHigh())),
            Rect(-r, -r - down, cs.width + 2 * r, cs.height + 2 * r), world,
            Color3B(shade_.r, shade_.g, shade_.b), opacity * shade_.a / 255.f);
    }
    ctx.drawTexture(texture_.get(),
                    Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())),
                    Rect(0, 0, cs.width, cs.height), world, getColor(), opacity);
}

}  // namespace platform
