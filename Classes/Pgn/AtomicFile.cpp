// Temporary file + fsync + rename, with every step checked.
#include "Pgn/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace pgn {

namespace {

// A single write may take only part of the bytes: if 4 of 10 are taken, the loop goes on with the
// other 6. A call interrupted by a signal is repeated. Empty input succeeds without a write.
bool WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Opens a new file beside the target; the name is unique to this process and call.
int CreateTemporary(const std::string& path, std::string* tempPath) {
    // Atomic, so threads get different numbers. A name already taken just leads to the next
    // number.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 16; ++attempt) {
        *tempPath = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    std::string tempPath;
    const int fd = CreateTemporary(path, &tempPath);
    if (fd < 0) return false;
    // The flush must come before the rename, or a crash could leave the target's name on
    // incomplete data.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

}  // namespace pgn
