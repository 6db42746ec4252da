// Broadcast events, stored settings and file utilities.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

class EventsTest : public PlatformTest {};

// Both nodes append to got, so the list shows the call order as well as the values: for 3, a adds
// 3 first and b then adds 103.
TEST_F(EventsTest, ObserversGetThePostedObjectUntilRemoved) {
    auto* ec = EventCenter::getInstance();
    auto a = Node::create(), b = Node::create();
    std::vector<int> got;
    ec->addObserver(a, "UpdateLevelLabel",
                    [&](Ref* o) { got.push_back(static_cast<Integer*>(o)->getValue()); });
    ec->addObserver(b, "UpdateLevelLabel",
                    [&](Ref* o) { got.push_back(100 + static_cast<Integer*>(o)->getValue()); });
    // A post without an argument hands the callback a null object, which is recorded as -1; a
    // non-null one would give -2.
    ec->addObserver(b, "RollChessPad", [&](Ref* o) { got.push_back(o ? -2 : -1); });
    ec->postInt("UpdateLevelLabel", 3);
    ec->post("RollChessPad");
    // An event nobody observes adds nothing to got.
    ec->post("NoSuchEvent");
    EXPECT_EQ(got, (std::vector<int>{3, 103, -1}));
    got.clear();
    // Removal here is by node and event name, so b keeps its RollChessPad observer, counted at the
    // end.
    ec->removeObserver(b, "UpdateLevelLabel");
    ec->postInt("UpdateLevelLabel", -1);
    EXPECT_EQ(got, (std::vector<int>{-1}));
    EXPECT_EQ(ec->observerCount("RollChessPad"), 1u);
}

// The order of registration matters: a is called first and drops all of b's observers while the
// post is still going through them. The count stays 1 only if the post notices the removal before
// it reaches b.
TEST_F(EventsTest, ObserverRemovedDuringAPostIsNotCalled) {
    auto* ec = EventCenter::getInstance();
    auto a = Node::create(), b = Node::create();
    int calls = 0;
    ec->addObserver(a, "ResetChallenge", [&](Ref*) {
        ++calls;
        ec->removeObserver(b);
    });
    ec->addObserver(b, "ResetChallenge", [&](Ref*) { ++calls; });
    ec->post("ResetChallenge");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsTest, CleanupAndDestructionDropANodesObservers) {
    auto* ec = EventCenter::getInstance();
    auto a = Node::create();
    ec->addObserver(a, "Display_LoadPGN", [](Ref*) {});
    // The variable a still holds the node, so the zero count below comes from cleanup and not from
    // destruction.
    a->cleanup();
    EXPECT_EQ(ec->observerCount("Display_LoadPGN"), 0u);
    {
        // This node is never cleaned up by hand; leaving the block destroys it, and that alone has
        // to drop its observer.
        auto b = Node::create();
        ec->addObserver(b, "Display_LoadPGN", [](Ref*) {});
    }
    EXPECT_EQ(ec->observerCount("Display_LoadPGN"), 0u);
    // An entry left behind would be called here on behalf of a node that is gone.
    ec->post("Display_LoadPGN");
}

class SettingsTest : public PlatformTest {};

TEST_F(SettingsTest, ValuesSurviveARestart) {
    auto* ud = UserDefault::getInstance();
    // Nothing is stored yet, so the caller's default comes back.
    EXPECT_EQ(ud->getIntegerForKey("gameEndNum", 7), 7);
    ud->setIntegerForKey("gameEndNum", 12);
    ud->setBoolForKey("sound", true);
    ud->setFloatForKey("volume", 0.25f);
    // Quotes, angle brackets, the ampersand and the line break are all special in XML, so the text
    // comes back equal only if writing and reading agree on their escapes.
    ud->setStringForKey("name", "棋手 <\"&'>\n第二行");
    ud->reset();  // as after a restart: read back from the file
    EXPECT_EQ(ud->getIntegerForKey("gameEndNum"), 12);
    EXPECT_TRUE(ud->getBoolForKey("sound"));
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(ud->getStringForKey("name"), "棋手 <\"&'>\n第二行");
    // The test calls no flush, so the deletion has to reach the file without its help.
    ud->deleteValueForKey("sound");
    ud->reset();
    EXPECT_FALSE(ud->hasKey("sound"));
    // Only the settings file itself: no temporary file of its writes is left.
    EXPECT_EQ(FileUtils::getInstance()->listDirectory(FileUtils::getInstance()->getWritablePath()),
              std::vector<std::string>{"UserDefault.xml"});
}

TEST_F(SettingsTest, DamagedFileCountsAsEmptyAndIsReplaced) {
    auto* ud = UserDefault::getInstance();
    // Each damaged text starts with this readable entry. A reader that kept what it had parsed
    // before the damage would return 3, not the default -1.
    const std::string entry = "<userDefault><entry key=\"gameEndNum\" value=\"3\"/>";
    std::string deep = entry;
    for (int i = 0; i < 80000; ++i) deep += "<a>";
    const std::string damaged[] = {
        entry.substr(0, entry.size() - 1),                   // cut off
        deep,                                                // would overflow the parser's stack
        entry + "<!--" + std::string(1 << 20, ' ') + "-->",  // larger than the file ever is
    };
    for (const std::string& text : damaged) {
        { std::ofstream(ud->filePath()) << text; }
        // The stream above is a temporary, closed at the end of its statement, so the whole text
        // is on disk before it is read back.
        ud->reset();
        EXPECT_EQ(ud->getIntegerForKey("gameEndNum", -1), -1);
        // The value 4 differs from both the damaged file's 3 and the default, so only a fresh,
        // readable file passes.
        ud->setIntegerForKey("gameEndNum", 4);
        ud->reset();
        EXPECT_EQ(ud->getIntegerForKey("gameEndNum"), 4);
    }
}

// A link in the data folder is not the settings file, whatever it points to (another
// user's prepared file, a pipe): it reads as empty, and a save replaces the link itself.
TEST_F(SettingsTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    auto* ud = UserDefault::getInstance();
    const std::string elsewhere = dir_.file("elsewhere.xml");
    const std::string prepared = "<userDefault><entry key=\"gameEndNum\" value=\"99\"/></userDefault>";
    { std::ofstream(elsewhere) << prepared; }
    // symlink fails if the name already exists, so no settings may be saved before this line.
    ASSERT_EQ(0, ::symlink(elsewhere.c_str(), ud->filePath().c_str()));
    ud->reset();
    EXPECT_EQ(ud->getIntegerForKey("gameEndNum", -1), -1);
    ud->setIntegerForKey("gameEndNum", 4);
    std::string kept;
    ASSERT_TRUE(FileUtils::getInstance()->readWholeFile(elsewhere, kept));
    EXPECT_EQ(prepared, kept);
    struct stat info;
    // lstat describes the name itself, where stat would follow a link and report a regular file
    // either way.
    ASSERT_EQ(0, ::lstat(ud->filePath().c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(SettingsTest, UnwritableDirectoryFailsTheFlushWithoutLosingMemory) {
    auto* ud = UserDefault::getInstance();
    // The next statement makes "missing" a plain file, so no folder can exist below it. Unlike a
    // permission bit, this stops the superuser too.
    FileUtils::getInstance()->setWritablePath(dir_.file("missing/parent-is-a-file"));
    { std::ofstream(dir_.file("missing")) << "x"; }
    ud->reset();
    ud->setIntegerForKey("gameEndNum", 5);
    EXPECT_FALSE(ud->flush());
    EXPECT_EQ(ud->getIntegerForKey("gameEndNum"), 5);
}

TEST_F(SettingsTest, FileUtilsReadsWritesAndLists) {
    auto* fu = FileUtils::getInstance();
    const std::string path = dir_.file("data/sub/a.txt");
    ASSERT_TRUE(fu->createDirectory(dir_.file("data/sub")));
    // The length is given because a string built from the literal alone would end at the zero
    // byte, after "one".
    ASSERT_TRUE(fu->writeFileAtomic(path, std::string("one\0two", 7)));
    std::string back;
    ASSERT_TRUE(fu->readWholeFile(path, back));
    EXPECT_EQ(back, std::string("one\0two", 7));
    EXPECT_FALSE(fu->readWholeFile(dir_.file("nothing"), back));
    // Missing parent folders are not created by the write; that is why createDirectory comes first
    // above.
    EXPECT_FALSE(fu->writeFileAtomic(dir_.file("no/such/dir/x"), "x"));
    EXPECT_EQ(fu->listDirectory(dir_.file("data/sub")), std::vector<std::string>{"a.txt"});
    // A relative name is joined to the resource root, an absolute one is returned as it is.
    EXPECT_EQ(fu->resourcePath("common/common.plist"), dir_.file("res") + "/common/common.plist");
    EXPECT_EQ(fu->resourcePath("/abs/x.png"), "/abs/x.png");
    EXPECT_EQ(fu->getWritablePath(), dir_.file("data") + "/");
}

}  // namespace
}  // namespace platform::test
