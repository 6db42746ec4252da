// The engine list as data: the entry made for a recognised engine, taking an
// entry out with the roles that named it, the found engines already listed.
#include <gtest/gtest.h>

#include "Settings/EngineList.h"

namespace {

// Checks the engine list as plain data, with no engine started. ThreeEngines builds the list /a,
// /b, /c with the given roles. A role counts from 1, with 0 for the built-in engine, while
// RemoveEngine and FindEngine use 0-based positions, so role 2 means engines[1].
datamanager::EngineRoles ThreeEngines(int opponent, int hints, int analysis) {
    datamanager::EngineRoles roles;
    for (const char* path : {"/a", "/b", "/c"}) {
        datamanager::ExternalEngine engine;
        engine.path = path;
        roles.engines.push_back(engine);
    }
    roles.opponent = opponent;
    roles.hints = hints;
    roles.analysis = analysis;
    return roles;
}

TEST(EngineListTest, RemovingAnEntryMovesTheRolesWithTheirEngines) {
    struct Case {
        int removed;  // 0-based
        // Both in the order opponent, hints, analysis.
        int before[3], after[3];
    };
    // Removing position 1 takes out role 2: of the roles 3, 2, 0 the 3 drops to 2 to stay with /c,
    // the 2 becomes 0, and the 0 stays.
    const Case cases[] = {
        {0, {1, 2, 3}, {0, 1, 2}},   // its role to the built-in engine, the later ones follow
        {1, {3, 2, 0}, {2, 0, 0}},
        {2, {3, 3, 1}, {0, 0, 1}},
        {3, {1, 2, 3}, {1, 2, 3}},   // past the list: nothing changes
        {-1, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        datamanager::EngineRoles roles = ThreeEngines(c.before[0], c.before[1], c.before[2]);
        settings::RemoveEngine(roles, c.removed);
        const bool removed = c.removed >= 0 && c.removed < 3;
        EXPECT_EQ(removed ? 2u : 3u, roles.engines.size()) << c.removed;
        EXPECT_EQ(c.after[0], roles.opponent) << c.removed;
        EXPECT_EQ(c.after[1], roles.hints) << c.removed;
        EXPECT_EQ(c.after[2], roles.analysis) << c.removed;
        if (removed) {
            // The path is rebuilt from the position, 1 giving "/b"; -1 means not found.
            EXPECT_EQ(-1, settings::FindEngine(roles, std::string("/") + char('a' + c.removed)));
        }
    }
}

TEST(EngineListTest, EntryKeepsTheEnginesStrengthOptionsWithNoneSet) {
    engines::EngineDescription description;
    description.path = "/usr/games/fairy-stockfish";
    description.protocol = engines::Protocol::kUci;
    description.name = "Fairy-Stockfish 11.1";
    // Two of the four are expected in the entry. Hash is a spin option as well but does not set
    // strength, and UCI_LimitStrength is a check option without a range.
    description.options = {{"Hash", "spin", 1, 33554432, "16", {}},
                           {"Skill Level", "spin", -20, 20, "20", {}},
                           {"UCI_LimitStrength", "check", 0, 0, "false", {}},
                           {"UCI_Elo", "spin", 500, 2850, "1350", {}}};
    const datamanager::ExternalEngine entry = settings::EntryOf(description);
    EXPECT_EQ(description.path, entry.path);
    EXPECT_EQ(0, entry.protocol);
    EXPECT_EQ("Fairy-Stockfish 11.1", entry.name);
    // Strength options are on offer, but none is chosen for a new entry.
    EXPECT_EQ("", entry.strengthOption);
    ASSERT_EQ(2u, entry.strengths.size());
    EXPECT_EQ("Skill Level", entry.strengths[0].name);
    EXPECT_EQ(-20, entry.strengths[0].min);
    EXPECT_EQ("UCI_Elo", entry.strengths[1].name);
    EXPECT_EQ(2850, entry.strengths[1].max);
}

// Paths are compared as given: the test engines are links to one script that
// acts by the name it is started by.
TEST(EngineListTest, FoundEnginesAlreadyListedAreLeftOutByTheirPath) {
    datamanager::EngineRoles roles = ThreeEngines(0, 0, 0);
    // Replaces /b, so the search at the end must give position 1.
    roles.engines[1].path = "/usr/games/maxqi";
    const std::vector<std::string> left =
        settings::NotListed(roles, {"/usr/games/fairy-stockfish", "/usr/games/maxqi", "/usr/games/sjaakii"});
    // The paths left keep the order in which they were found.
    EXPECT_EQ((std::vector<std::string>{"/usr/games/fairy-stockfish", "/usr/games/sjaakii"}), left);
    EXPECT_EQ(1, settings::FindEngine(roles, "/usr/games/maxqi"));
}

TEST(EngineListTest, EachRefusalNamesTheProgramAndTheReason) {
    using engines::DetectResult;
    // A recognised engine is no refusal and has no text.
    EXPECT_EQ("", settings::RefusalText(DetectResult::kEngine, "x"));
    for (DetectResult result : {DetectResult::kCannotStart, DetectResult::kNoAnswer, DetectResult::kNotXiangqi}) {
        const std::string text = settings::RefusalText(result, "ls");
        EXPECT_NE(std::string::npos, text.find("“ls”")) << text;
    }
    // Both texts name the same program, so a difference can only come from the reason.
    EXPECT_NE(settings::RefusalText(DetectResult::kNoAnswer, "ls"), settings::RefusalText(DetectResult::kNotXiangqi, "ls"));
}

}  // namespace
