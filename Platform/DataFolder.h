// Where the player's own folders are, and the data folder made safe to use. The home
// folder is $HOME, else the user database's entry for the user running the game; there
// is no fallback to a shared folder such as /tmp, where another local user could have
// prepared the files. XDG_DATA_HOME counts only as an absolute path (the XDG rules say a
// relative one is ignored). A data folder another user owns or may write in is refused,
// and one running game at a time holds a data folder: a lock the system releases when the
// game ends, however it ends.
// Header-only: both the platform's files and the game's paths use it.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

// The lock file in the data folder; it stays there (removing it would race a next start).
constexpr const char* kDataFolderLockName = "zeroduz.lock";
constexpr const char* kAlreadyRunning = "ZERoduz 已在运行";

inline std::string folderWithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// An environment variable's value, empty when unset.
inline std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The home folder without a trailing "/", or empty when neither $HOME (absolute) nor the
// user database names one.
inline std::string homeFolder() {
    const std::string home = environmentValue("HOME");
    if (!home.empty() && home[0] == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return "";
    return found->pw_dir;
}

// $ZERODUZ_DATA_DIR, else $XDG_DATA_HOME/zeroduz/ (absolute only), else
// ~/.local/share/zeroduz/; empty when there is no home folder to put it in.
inline std::string defaultDataFolder() {
    const std::string chosen = environmentValue("ZERODUZ_DATA_DIR");
    if (!chosen.empty()) return folderWithSlash(chosen);
    const std::string xdg = environmentValue("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return folderWithSlash(xdg) + "zeroduz/";
    const std::string home = homeFolder();
    return home.empty() ? "" : home + "/.local/share/zeroduz/";
}

// $ZERODUZ_CARD_DIR, else the home folder; empty when there is none.
inline std::string defaultCardRoot() {
    const std::string chosen = environmentValue("ZERODUZ_CARD_DIR");
    return folderWithSlash(chosen.empty() ? homeFolder() : chosen);
}

// Why the game must not keep its files in `dir` (an existing folder), in words for the
// player; empty when it may.
inline std::string dataFolderProblem(const std::string& dir) {
    if (dir.empty()) return "找不到用户主目录（HOME 未设置，用户数据库中也没有），无法保存设置和进度";
    struct stat info;
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "无法使用数据文件夹 " + dir;
    if (info.st_uid != ::geteuid()) return "数据文件夹 " + dir + " 属于其他用户，不能使用";
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "其他用户可以写入数据文件夹 " + dir + "，不能使用（可用 chmod go-w 改正）";
    return "";
}

// Takes the data folder's lock for as long as the returned descriptor stays open (the
// process's life: it is never closed). -1 when another running game holds it; -2 when
// no lock can be made (a folder the game cannot write in), which leaves nothing to
// protect.
inline int lockDataFolder(const std::string& dir) {
    const std::string path = folderWithSlash(dir) + kDataFolderLockName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return -2;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? -1 : -2;
}

// The data folder checked and locked for this run: empty when the game may go on, else
// what to tell the player.
inline std::string claimDataFolder(const std::string& dir) {
    std::string problem = dataFolderProblem(dir);
    if (problem.empty() && lockDataFolder(dir) == -1) problem = kAlreadyRunning;
    return problem;
}

}  // namespace platform
