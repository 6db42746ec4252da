// Fuzzes the opening-book reader: any bytes as the book file, then look-ups of
// the start position and a few replies (direct and mirrored) must stay legal.
// The book lives in an anonymous in-memory file, so no run leaves a file behind.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "AI/Book.h"

namespace {

// Replaces the in-memory file's contents; -1 when it cannot be made.
int BookFile(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("zeroduz-fuzz-book", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0) return -1;
    size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
        if (n <= 0) return -1;
        written += static_cast<size_t>(n);
    }
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Chess::PositionStruct pos;
    const int fd = BookFile(data, size);
    if (fd < 0) return 0;
    static ai_Chess::COpeningBook book;
    static ai_Chess::CRand48 random(1);
    pos.Startup();
    book.LoadBook("/proc/self/fd/" + std::to_string(fd));
    for (int ply = 0; ply < 4; ++ply) {
        const int mv = book.SearchBook(pos, random);
        if (mv == 0) break;
        if (!pos.LegalMove(mv)) __builtin_trap();
        if (!pos.MakeMove(mv)) break;
    }
    return 0;
}
