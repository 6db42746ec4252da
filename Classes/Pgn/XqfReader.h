// XQF, the binary record format of most Chinese Xiangqi programs: a 1024-byte
// header (piece table, result, texts) and a tree of 4-byte step records, plain
// in version 10 and lower and encrypted from version 11 (the piece table also
// permuted from version 12). The reader keeps the main line and counts the
// variations it leaves out. Nothing is read past the given bytes: a file cut
// short or damaged gives the moves before the damage and says where it is.
#pragma once

#include <cstddef>

#include "Pgn/ForeignRecord.h"

namespace pgn {

constexpr size_t kXqfHeaderSize = 0x400;

ImportedGame ReadXqf(const unsigned char* data, size_t size);

}  // namespace pgn
