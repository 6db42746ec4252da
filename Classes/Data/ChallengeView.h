// TagChallengeView: one row of a challenge collection's level list, as the browser
// and the play screen see it. Kept apart from the data manager so the puzzle
// database code can fill it without depending on the manager.
#pragma once

#include <cstdint>
#include <string>

namespace datamanager {

struct TagChallengeView {
    int32_t id = 0;       // level number, 1..n
    std::string title;    // UTF-8
    bool solved = false;  // flag == 1 in the database
    int mateLength = 0;   // the moves Red has to mate in; 0 when the database does not say
};

}  // namespace datamanager
