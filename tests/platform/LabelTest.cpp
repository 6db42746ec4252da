// Labels stay within their limits whatever the text: the screen for any label,
// the maximum width, lines and box when given; a cut text ends in "…"; a label
// set to shrink to fit is drawn smaller first; the Chinese ellipsis stands in
// the middle of the line in every font the game uses; a shaded label's outline
// surrounds its glyphs, and bold strokes carry more ink.
#include <SDL.h>

#include <string>

#include "Platform/Font.h"
#include "Platform/Texture.h"
#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

class LabelTest : public PlatformTest {
protected:
    LabelTest() : PlatformTest(true) {}
};

std::string Repeat(const std::string& piece, size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

TEST_F(LabelTest, NoTextMakesALabelLargerThanItsLimits) {
    struct Case {
        const char* name;
        std::string text;
        Size box;
        float maxWidth;
        int maxLines;
        Size limit;  // design units the label must stay within
    } const cases[] = {
        {"a million Latin letters", Repeat("a", 1000000), {}, 0, 0, {Label::kMaxExtent, 40}},
        {"a million Chinese characters", Repeat("题", 1000000), {}, 0, 0, {Label::kMaxExtent, 40}},
        {"a hundred thousand lines", Repeat("行\n", 100000), {}, 0, 0, {60, Label::kMaxExtent}},
        {"wrapped in a box", Repeat("很长的标题 ", 100000), {300, 200}, 0, 0, {300, 200}},
        {"wrapped without a box", Repeat("long title ", 100000), {300, 0}, 0, 0, {300, Label::kMaxExtent}},
        {"a box wider than the screen",
         Repeat("w", 100000),
         {5000, 5000},
         0,
         0,
         {Label::kMaxExtent, Label::kMaxExtent}},
        {"maximum width", Repeat("标题", 1000), {}, 200, 0, {200, 40}},
        {"maximum lines", Repeat("long title ", 1000), {300, 0}, 0, 2, {300, 2 * 40}},
        {"invalid UTF-8", Repeat("\xff\xfe\xe4", 100000), {}, 150, 0, {150, 40}},
    };
    for (const Case& c : cases) {
        auto label = Label::create(c.text, "fzl2jw_6", 30, c.box, TextHAlignment::Left);
        if (c.maxWidth > 0) label->setMaxWidth(c.maxWidth);
        if (c.maxLines > 0) label->setMaxLines(c.maxLines);
        const Size size = label->getContentSize();
        EXPECT_TRUE(label->isTruncated()) << c.name;
        EXPECT_LE(size.width, c.limit.width) << c.name;
        EXPECT_LE(size.height, c.limit.height) << c.name;
        EXPECT_GT(size.width, c.limit.width / 2) << c.name;  // the space is used, not given up
        ASSERT_NE(nullptr, label->getTexture()) << c.name;
        EXPECT_LE(label->getTexture()->getPixelsWide(), c.limit.width + 1) << c.name;
        EXPECT_LE(label->getTexture()->getPixelsHigh(), c.limit.height + 1) << c.name;
    }
}

TEST_F(LabelTest, ACutLineEndsInAnEllipsis) {
    auto cut = Label::create(Repeat("a", 100), "fzl2jw_6", 30);
    cut->setMaxWidth(200);
    ASSERT_TRUE(cut->isTruncated());
    // The cut text is as wide as some run of the same letters followed by "…".
    bool matched = false;
    for (size_t kept = 1; kept < 100 && !matched; ++kept) {
        matched = Label::create(Repeat("a", kept) + "…", "fzl2jw_6", 30)->getContentSize().width ==
                  cut->getContentSize().width;
    }
    EXPECT_TRUE(matched);

    // A text that fits is left whole, and a wider limit brings the whole text back.
    auto whole = Label::create("帅被将军", "fzl2jw_6", 30);
    const float natural = whole->getContentSize().width;
    whole->setMaxWidth(natural + 1);
    EXPECT_FALSE(whole->isTruncated());
    EXPECT_EQ(natural, whole->getContentSize().width);
    whole->setMaxWidth(natural / 2);
    EXPECT_TRUE(whole->isTruncated());
    whole->setMaxWidth(0);
    EXPECT_FALSE(whole->isTruncated());
    EXPECT_EQ(natural, whole->getContentSize().width);

    // Lines after the last one shown: that line ends in "…" though it fits.
    auto lines = Label::create("一\n二\n三", "fzl2jw_6", 30);
    const float oneLine = Label::create("一", "fzl2jw_6", 30)->getContentSize().height;
    lines->setMaxLines(2);
    EXPECT_TRUE(lines->isTruncated());
    EXPECT_EQ(2 * oneLine, lines->getContentSize().height);
    EXPECT_EQ(Label::create("二…", "fzl2jw_6", 30)->getContentSize().width, lines->getContentSize().width);
    lines->setMaxLines(3);
    EXPECT_FALSE(lines->isTruncated());
}

TEST_F(LabelTest, AShrinkingLabelIsDrawnSmallerBeforeItIsCut) {
    struct Case {
        const char* text;
        bool shrinks, cut;
    } const cases[] = {
        {"大师", false, false},                    // fits as it is
        {"特级大师", true, false},                 // a little too wide: smaller, whole
        {"特级大师特级大师特级大师", true, true},  // too wide even at the smallest size: cut
    };
    for (const Case& c : cases) {
        auto label = Label::create(c.text, "Helvetica", 38);
        label->setMaxWidth(128);
        label->setShrinkToFit(22);
        EXPECT_LE(label->getContentSize().width, 128) << c.text;
        EXPECT_EQ(label->isTruncated(), c.cut) << c.text;
        EXPECT_EQ(label->getShownFontSize() < 38, c.shrinks) << c.text;
        EXPECT_GE(label->getShownFontSize(), 22) << c.text;
        if (c.shrinks && !c.cut) {
            // As large as fits: one pixel more would not.
            auto larger = Label::create(c.text, "Helvetica", label->getShownFontSize() + 1);
            EXPECT_GT(larger->getContentSize().width, 128) << c.text;
        }
        if (c.cut) {
            EXPECT_EQ(label->getShownFontSize(), 22) << c.text;
        }
    }
    // Without shrinking the same text is cut at its own size.
    auto plain = Label::create("特级大师", "Helvetica", 38);
    plain->setMaxWidth(128);
    EXPECT_TRUE(plain->isTruncated());
    EXPECT_EQ(plain->getShownFontSize(), 38);
}

// Where the ink of a rendered text lies: its rows' middle, in the columns [x0, x1).
struct Ink {
    float middle = -1;
    int left = -1, right = -1;
};
Ink InkBetween(SDL_Surface* s, int x0, int x1) {
    Ink ink;
    int top = -1, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
            if ((row[x] >> 24) < 128) continue;
            if (top < 0) top = y;
            bottom = y;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
    }
    if (top >= 0) ink.middle = (top + bottom) / 2.0f;
    return ink;
}

TEST_F(LabelTest, TheChineseEllipsisStandsInTheMiddleOfTheLineInEveryFont) {
    const std::string fonts[] = {"Helvetica", std::string(ZERODUZ_RESOURCES_DIR) + "/fonts/Marker Felt.ttf",
                                 cjkFallbackFontFile()};
    for (const std::string& font : fonts) {
        TextStyle style;
        style.font = font;
        style.pixelSize = 40;
        TextLayoutInfo one, line;
        SDL_Surface* single = renderText("中", style, &one);
        SDL_Surface* text = renderText("中……中", style, &line);
        ASSERT_NE(single, nullptr) << font;
        ASSERT_NE(text, nullptr) << font;
        const int em = int(one.size.width);
        const Ink ideograph = InkBetween(text, 0, em), dots = InkBetween(text, em, text->w - em);
        ASSERT_GE(dots.left, 0) << font;
        // The dots' middle is the ideographs' middle, and "……" spans about two characters.
        EXPECT_NEAR(dots.middle, ideograph.middle, 0.12f * em) << font;
        EXPECT_GE(dots.right - dots.left, 1.4f * em) << font;
        SDL_FreeSurface(single);
        SDL_FreeSurface(text);
    }
    // Among Latin letters an ellipsis keeps to the baseline.
    TextStyle latin;
    latin.font = "Helvetica";
    latin.pixelSize = 40;
    TextLayoutInfo info, letterInfo;
    SDL_Surface* word = renderText("xx…", latin, &info);
    SDL_Surface* letters = renderText("xx", latin, &letterInfo);
    ASSERT_NE(word, nullptr);
    ASSERT_NE(letters, nullptr);
    const int lettersWidth = int(letterInfo.size.width);
    EXPECT_GT(InkBetween(word, lettersWidth, word->w).middle, InkBetween(word, 0, lettersWidth).middle + 5);
    SDL_FreeSurface(word);
    SDL_FreeSurface(letters);
}

int InkPixels(SDL_Surface* s) {
    int count = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) count += (row[x] >> 24) >= 128;
    }
    return count;
}

uint8_t AlphaAt(SDL_Surface* s, int x, int y) {
    return uint8_t(
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] >> 24);
}

TEST_F(LabelTest, AShadeOutlinesTheGlyphsAndBoldAddsInk) {
    TextStyle style;
    style.font = std::string(ZERODUZ_RESOURCES_DIR) + "/fonts/Marker Felt.ttf";
    style.pixelSize = 40;
    TextLayoutInfo info;
    SDL_Surface* text = renderText("确定", style, &info);
    ASSERT_NE(text, nullptr);
    constexpr int kRadius = 3;
    SDL_Surface* halo = renderHalo(text, kRadius);
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->w, text->w + 2 * kRadius);
    EXPECT_EQ(halo->h, text->h + 2 * kRadius);
    // Solid under every stroke, and reaching past the strokes' ends.
    for (int y = 0; y < text->h; ++y) {
        for (int x = 0; x < text->w; ++x) {
            if (AlphaAt(text, x, y) == 255) {
                ASSERT_GE(AlphaAt(halo, x + kRadius, y + kRadius), 200) << x << "," << y;
            }
        }
    }
    const Ink strokes = InkBetween(text, 0, text->w), outline = InkBetween(halo, 0, halo->w);
    EXPECT_LE(outline.left, strokes.left + kRadius - 2);
    EXPECT_GE(outline.right, strokes.right + kRadius + 2);
    EXPECT_EQ(renderHalo(nullptr, kRadius), nullptr);

    style.bold = true;
    SDL_Surface* bold = renderText("确定", style, &info);
    ASSERT_NE(bold, nullptr);
    EXPECT_GT(InkPixels(bold), InkPixels(text) * 11 / 10);
    SDL_FreeSurface(text);
    SDL_FreeSurface(halo);
    SDL_FreeSurface(bold);

    // On a label the outline comes and goes with the shade's alpha; the label's size stays the text's.
    auto label = Label::create("确定", style.font, 30);
    const Size plain = label->getContentSize();
    EXPECT_EQ(label->getShadeTexture(), nullptr);
    label->setShade(Color4B(30, 16, 6, 217));
    ASSERT_NE(label->getShadeTexture(), nullptr);
    EXPECT_GT(label->getShadeTexture()->getPixelsWide(), label->getTexture()->getPixelsWide());
    EXPECT_EQ(label->getContentSize().width, plain.width);
    label->setShade(Color4B(0, 0, 0, 0));
    EXPECT_EQ(label->getShadeTexture(), nullptr);
}

}  // namespace
}  // namespace platform::test
