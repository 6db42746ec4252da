// Text labels: laid out when their text or style changes, drawn from a
// texture rasterised at the window's pixel scale.
#include "Platform/Label.h"

#include <SDL.h>

#include <cmath>

#include "Platform/Director.h"
#include "Platform/Font.h"
#include "Platform/Renderer.h"
#include "Platform/Texture.h"

namespace platform {

namespace {
float currentPixelScale() {
    Director* d = Director::getInstance();
    return d->hasWindow() ? d->getViewport().scale : 1.f;
}
}  // namespace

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

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}
Label::~Label() = default;

void Label::setString(const std::string& text) {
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

void Label::layout(float pixelScale) {
    TextStyle style;
    style.font = font_;
    style.pixelSize = std::max(1, int(std::lround(size_ * pixelScale)));
    style.wrapWidth = int(std::lround(dimensions_.width * pixelScale));
    style.boxHeight = int(std::lround(dimensions_.height * pixelScale));
    style.align = align_ == TextHAlignment::Left ? 0 : align_ == TextHAlignment::Center ? 1 : 2;
    Size px;
    SDL_Surface* s = renderText(text_, style, &px);
    texture_ = s ? Texture::createFromSurface(s) : nullptr;
    renderedScale_ = pixelScale;
    dirty_ = false;
    setContentSize(Size(px.width / pixelScale, px.height / pixelScale));
}

void Label::draw(RenderContext& ctx, const Affine& world, float opacity) {
    if (std::fabs(ctx.viewport().scale - renderedScale_) > 1e-3f) layout(ctx.viewport().scale);
    if (!texture_) return;
    const Size cs = getContentSize();
    ctx.drawTexture(texture_.get(),
                    Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())),
                    Rect(0, 0, cs.width, cs.height), world, getColor(), opacity);
}

}  // namespace platform
