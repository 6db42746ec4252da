// Labels stay within their limits whatever the text: the screen for any label,
// the maximum width, lines and box when given; a cut text ends in "…".
#include <string>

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

}  // namespace
}  // namespace platform::test
