// DhtmlXQ (also called UBB) records, the text web pages publish games in:
// tags "[DhtmlXQ_name]value[/DhtmlXQ_name]" giving the set-up (binit, two
// digits a piece in the XQF order), the main line (movelist, four digits a move)
// and the texts. Variations (move_a_b_c) are counted and left out. A move list
// cut short or holding something else than digits gives the moves before it.
#pragma once

#include <cstddef>

#include "Pgn/ForeignRecord.h"

namespace pgn {

ImportedGame ReadDhtmlXQ(const char* data, size_t size);

}  // namespace pgn
