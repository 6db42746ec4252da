// Whole-file replacement that never leaves a half-written file in place of a
// good one: the bytes go to a temporary file in the same folder, are flushed to
// the disk, and the temporary file is then renamed over the target.
#pragma once

#include <string>

namespace pgn {

// Returns false (the target untouched, no temporary file left) on any failure:
// the folder cannot be written, the disk is full, the rename is refused.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

}  // namespace pgn
