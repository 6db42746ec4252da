// Fuzzes the game-file reader with arbitrary bytes, read from a file as records
// are (an input starting with 0xFF stands for a file past the size limit, which
// must be refused unread). Besides memory safety it checks that the record's
// position followed exactly the moves kept, and that the game written again (in
// coordinates, which any position can express) reads back to the same moves.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Pgn/PGNFile.h"
#include "RecordChecks.h"

namespace {

// The input as a file: an anonymous file in memory, reached by its path as a record on
// disk would be, so that the file reader with its size limit is fuzzed too.
std::string InputAsFile(const uint8_t* data, size_t size) {
    static const int fd = ::memfd_create("record", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
    for (size_t done = 0; done < size;) {
        const ssize_t written = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0) std::abort();
        done += static_cast<size_t>(written);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = InputAsFile(data, size);
    pgn::PGNFile record;
    platform::ReadResult outcome = platform::ReadResult::kFailed;
    // An input starting with 0xFF stands for a file grown past the limit (sparse, so
    // nothing is written): it is refused, and the record keeps its empty game.
    if (size > 0 && data[0] == 0xFF) {
        if (::truncate(path.c_str(), static_cast<off_t>(pgn::PGNFile::kMaxRecordBytes + size)) != 0)
            std::abort();
        if (record.Read(path.c_str(), &outcome) != 0 || outcome != platform::ReadResult::kTooLarge ||
            record.manual.moveCount != 0)
            std::abort();
        return 0;
    }
    if (record.Read(path.c_str(), &outcome) != 1 || outcome != platform::ReadResult::kRead) std::abort();
    CheckRecordFollowsItsMoves(record);

    record.ToText(pgn::MoveFormat::kChinese);
    record.ToText(pgn::MoveFormat::kWXF);
    const std::string coords = record.ToText(pgn::MoveFormat::kICCS);
    pgn::PGNFile again;
    again.ReadText(coords.data(), coords.size());
    if (!again.ReadStatus().complete || again.manual.moves != record.manual.moves) std::abort();

    if (!record.manual.moves.empty()) record.SyncUndoMakeMove();
    return 0;
}
