// How many moves a take-back removes, for every way the sides can be played.
#include <gtest/gtest.h>

#include "Game/TakeBack.h"

namespace {

// Each row of a table goes through board::MovesToTakeBack in one loop, giving the history length,
// the side to move (0 Red, 1 Black) and which sides a person plays. No game is set up, so a row's
// text is what names it when an expectation fails.
struct TakeBackCase {
    const char* what;
    int historyLen, sideToMove;
    bool redPerson, blackPerson;
    int expected;
};

TEST(TakeBack, ThePersonsLastMoveAndTheComputersRepliesAfterIt) {
    // The side not to move made the last move: at length 3 with Black to move, a Red person takes
    // back 1 and a Black person 2.
    const TakeBackCase cases[] = {
        {"nothing played", 0, 0, true, false, 0},
        {"Red person, the computer thinks on its reply", 1, 1, true, false, 1},
        {"Red person after the computer's reply", 2, 0, true, false, 2},
        {"Red person mated the computer", 3, 1, true, false, 1},
        {"Black person, only the computer's opening move", 1, 1, false, true, 0},
        {"Black person after the computer's reply", 3, 1, false, true, 2},
        {"Black person, the computer thinks on its reply", 2, 0, false, true, 1},
        {"two people, Black to move", 3, 1, true, true, 1},
        {"two people, Red to move", 2, 0, true, true, 1},
        {"the computer against itself", 5, 1, false, false, 1},
        {"Black starts a set-up position, the computer has moved", 1, 0, true, false, 0},
    };
    for (const TakeBackCase& c : cases) {
        const bool personPlays[2] = {c.redPerson, c.blackPerson};
        EXPECT_EQ(board::MovesToTakeBack(c.historyLen, c.sideToMove, personPlays), c.expected) << c.what;
    }
}

}  // namespace
