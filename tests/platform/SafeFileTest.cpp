// Reading files that may not be what they claim: pipes and devices are never read,
// sizes are capped, and XML reaches rapidxml only when it nests no deeper than a limit
// (checked against rapidxml itself on tricky texts); files built through a temporary one.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/SafeFile.h"
#include "PlatformTestSupport.h"
#include "RapidxmlDepth.h"

namespace platform::test {
namespace {

std::string Repeat(const std::string& piece, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

using testxml::RapidxmlDepth;

TEST(SafeFile, XmlNestingIsCountedAsRapidxmlNestsIt) {
    struct Case {
        const char* name;
        std::string xml;
        int depth;  // as rapidxml nests it; -1 for a text it refuses
    } const cases[] = {
        {"settings", "<?xml version=\"1.0\" ?>\n<xml><a x=\"1\"/><b><c/></b></xml>\n", 3},
        {"byte-order mark", "\xEF\xBB\xBF<a/>", 1},
        {"quoted markup", "<a x=\"<b><b>\" y='/>'><c/></a>", 2},
        {"text that looks like a close", "<a>/><a>/><a>/></a></a></a>", 3},
        {"quotes in names", "<a\"><a\"><a\"></a\"></a\"></a\">", 3},
        {"comment", "<a><!--<b><b><b>--></a>", 1},
        {"cdata", "<a><![CDATA[<b><b>]]></a>", 1},
        {"instruction", "<?><a><a>?><r/>", 1},
        {"doctype", "<!DOCTYPE d [<a><a>[<a>]]><r><s/></r>", 2},
        {"other declaration ends at its first >", "<!x[><a><a></a></a>", 2},
        {"unclosed", "<a><b>", -1},
        {"stray text at the top", "x<a/>", -1},
        {"cut at a zero byte", std::string("<a>\0<b/></a>", 12), -1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.depth, RapidxmlDepth(c.xml)) << c.name;  // the table is right about rapidxml
        const bool accepted = xmlNestingWithin(c.xml.data(), c.xml.size(), 3);
        EXPECT_EQ(c.depth >= 0, accepted) << c.name;
        if (c.depth > 1) {
            EXPECT_TRUE(xmlNestingWithin(c.xml.data(), c.xml.size(), c.depth)) << c.name;
            EXPECT_FALSE(xmlNestingWithin(c.xml.data(), c.xml.size(), c.depth - 1)) << c.name;
        }
    }
    // A text that is not zero-terminated is never read past its end (the fuzzer's find).
    for (const char* cut : {"<a><!-", "<a><![CDA", "<a><!DOCTYP", "\xEF\xBB"}) {
        const std::vector<char> exact(cut, cut + std::strlen(cut));
        EXPECT_FALSE(xmlNestingWithin(exact.data(), exact.size(), kMaxXmlNesting)) << cut;
    }
    // A hundred thousand levels (the file that overflowed the stack) are refused at once.
    const std::string deep = Repeat("<a>", 100000) + Repeat("</a>", 100000);
    EXPECT_FALSE(xmlNestingWithin(deep.data(), deep.size(), kMaxXmlNesting));
    const std::string deepQuoted = Repeat("<a\">", 100000);
    EXPECT_FALSE(xmlNestingWithin(deepQuoted.data(), deepQuoted.size(), kMaxXmlNesting));
}

TEST(SafeFile, OnlyRegularFilesWithinTheSizeAreRead) {
    TempDir dir;
    const std::string file = dir.file("ten.txt"), pipe = dir.file("pipe");
    ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomic(file, "0123456789"));
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    struct Case {
        std::string path;
        size_t max;
        ReadResult result;
    } const cases[] = {
        {file, 10, ReadResult::kRead},
        {file, 9, ReadResult::kTooLarge},
        {dir.file("none"), 10, ReadResult::kMissing},
        {dir.path(), 10, ReadResult::kNotAFile},
        {pipe, 10, ReadResult::kNotAFile},
        {"/dev/zero", SIZE_MAX, ReadResult::kNotAFile},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(c.result, readRegularFile(c.path, out, c.max)) << c.path;
        EXPECT_EQ(c.result == ReadResult::kRead ? "0123456789" : "", out) << c.path;
    }
}

// A file built by its own writer through a temporary one: the builder is handed an empty
// file of the game's temporary name beside the target; what it built replaces the
// target only when it answers true, and no temporary file stays behind either way.
TEST(SafeFile, BuiltFilesReplaceTheOldOneOnlyWhenWhole) {
    TempDir dir;
    const std::string target = dir.file("chess.db");
    struct Case {
        const char* name;
        bool builds;
        const char* expected;
    } const cases[] = {{"built", true, "new"}, {"failed", false, "old"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFileAtomic(target, "old"));
        std::string handed;
        const bool replaced = replaceThroughTemporary(target, [&](const std::string& temp) {
            handed = temp;
            std::string before = "stale";
            EXPECT_EQ(ReadResult::kRead, readRegularFile(temp, before, 16)) << c.name;
            EXPECT_EQ("", before) << c.name;
            EXPECT_TRUE(writeFileAtomic(temp, "new")) << c.name;
            return c.builds;
        });
        EXPECT_EQ(c.builds, replaced) << c.name;
        EXPECT_EQ(dir.path() + "/", folderOf(handed)) << c.name;
        EXPECT_TRUE(isOwnTemporaryName(handed.substr(folderOf(handed).size()))) << c.name;
        std::string now;
        EXPECT_EQ(ReadResult::kRead, readRegularFile(target, now, 16)) << c.name;
        EXPECT_EQ(c.expected, now) << c.name;
        EXPECT_EQ(0, removeOwnTemporaryFiles(dir.path())) << c.name;
    }
    EXPECT_FALSE(
        replaceThroughTemporary(dir.file("missing/chess.db"), [](const std::string&) { return true; }));
}

}  // namespace
}  // namespace platform::test
