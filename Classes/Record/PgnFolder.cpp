// Folder listing, the card-root boundary and file-name rules of the record screens.
#include "Record/PgnFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Pgn/ForeignRecord.h"
#include "Pgn/TextCodec.h"
#include "Platform/SafeFile.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"

namespace record {
namespace {

const char* const kRecordFolder = "棋谱/";

// Folders the game makes are open to the user's other programs (the umask applies).
constexpr mode_t kFolderMode = 0777;

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The path with every link resolved, or empty when it does not exist.
std::string Resolved(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string out(real);
    std::free(real);
    return out;
}

enum class EntryKind { kOther, kFolder, kFile };

// What an entry is once a symbolic link is followed; a dangling link is taken
// for a file so that it shows up (and its load reports it cannot be read).
EntryKind KindOf(int dirFd, const dirent& entry) {
    if (entry.d_type == DT_DIR) return EntryKind::kFolder;
    if (entry.d_type == DT_REG) return EntryKind::kFile;
    struct stat info;
    if (::fstatat(dirFd, entry.d_name, &info, 0) == 0) {
        if (S_ISDIR(info.st_mode)) return EntryKind::kFolder;
        // Pipes and devices are left out: opening one to read could wait forever.
        return S_ISREG(info.st_mode) ? EntryKind::kFile : EntryKind::kOther;
    }
    return entry.d_type == DT_LNK ? EntryKind::kFile : EntryKind::kOther;
}

std::string LowerExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool IsDhtmlXQText(const std::string& text) {
    return pgn::DetectRecordFormat(text.data(), text.size()) == pgn::RecordFormat::kDhtmlXQ;
}

// Whether a ".txt" file holds a DhtmlXQ record, read as a record is read (a
// regular file only, never waited on, within the records' size limit).
bool HoldsDhtmlXQ(const std::string& path) {
    std::string text;
    if (platform::readRegularFile(path, text, pgn::PGNFile::kMaxRecordBytes) != platform::ReadResult::kRead)
        return false;
    return IsDhtmlXQText(text);
}

// Other programs' records known by their extension alone.
bool IsForeignRecordExtension(const std::string& extension) {
    return extension == ".xqf" || extension == ".ubb";
}

bool IsListed(const std::string& dir, const std::string& name, ListedFiles files) {
    if (files == ListedFiles::kPrograms) {
        struct stat info;
        const std::string path = dir + name;
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    }
    if (IsPgnName(name)) return true;
    if (files == ListedFiles::kPgn) return false;
    const std::string extension = LowerExtension(name);
    if (IsForeignRecordExtension(extension)) return true;
    return extension == ".txt" && HoldsDhtmlXQ(dir + name);
}

bool Exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// `name` or, when a file of that name is in `dir`, the first of "stem (2).ext",
// "stem (3).ext"... that is free.
std::string FreeName(const std::string& dir, const std::string& name) {
    if (!Exists(dir + name)) return name;
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = stem.size() == name.size() ? std::string() : name.substr(stem.size());
    for (int n = 2;; ++n) {
        const std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!Exists(dir + candidate)) return candidate;
    }
}

}  // namespace

FolderListing ListFolder(const std::string& dir, ListedFiles files) {
    FolderListing listing;
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) {
        WriteLog("cannot open directory: %s\n", dir.c_str());
        return listing;
    }
    listing.opened = true;
    const int fd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        switch (KindOf(fd, *entry)) {
            case EntryKind::kFolder:
                listing.folders.push_back(name);
                break;
            case EntryKind::kFile:
                if (IsListed(dir, name, files)) listing.files.push_back(name);
                break;
            case EntryKind::kOther:
                break;
        }
    }
    ::closedir(folder);
    // The file system's own order means nothing to a player looking for a game.
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.files.begin(), listing.files.end());
    return listing;
}

bool IsPgnName(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = name.substr(dot);
    return extension == ".pgn" || extension == ".PGN";
}

std::string CardRoot() {
    std::string root = util::GetCardRoot();
    if (!root.empty() && root[0] != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd)) root = WithSlash(cwd) + root;
    }
    return WithSlash(root);
}

std::string DefaultFolder() {
    return CardRoot() + kRecordFolder;
}

bool EnsureFolder(const std::string& dir) {
    struct stat info;
    if (::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        WriteLog("DIR already exists");
        return true;
    }
    if (!util::MakeDirs(dir, kFolderMode)) return false;
    WriteLog("DIR createed:%s", dir.c_str());
    return true;
}

std::string ParentFolder(const std::string& dir, const std::string& root) {
    const std::string folder = WithSlash(dir);
    if (folder == "/" || folder.size() <= root.size() || folder.compare(0, root.size(), root) != 0)
        return folder;
    const size_t cut = folder.rfind('/', folder.size() - 2);
    return cut == std::string::npos ? folder : folder.substr(0, cut + 1);
}

bool IsInsideRoot(const std::string& path, const std::string& within) {
    const std::string root = Resolved(within);
    if (root.empty()) return false;
    std::string resolved = Resolved(path);
    if (resolved.empty()) {
        // Not there (yet): judge the folder it would be in.
        std::string trimmed = path;
        while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
        const size_t slash = trimmed.rfind('/');
        if (slash == std::string::npos) return false;
        resolved = Resolved(trimmed.substr(0, slash + 1));
        if (resolved.empty()) return false;
    }
    if (root == "/") return true;
    return resolved == root || resolved.compare(0, root.size() + 1, root + "/") == 0;
}

std::string CleanFileName(const std::string& name) {
    std::string clean = Tool::Trimmed(name);
    if (IsPgnName(clean) && clean.size() >= 4) clean = Tool::Trimmed(clean.substr(0, clean.size() - 4));
    return clean;
}

const char* CheckFileName(const std::string& name) {
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return "文件名不能含有“/”";
    const std::string clean = CleanFileName(name);
    if (clean.empty()) return "文件名不能为空";
    if (clean == "." || clean == "..") return "文件名不能是“.”或“..”";
    return nullptr;
}

ImportOutcome ImportRecord(const std::string& dir, const std::string& name, const std::string& bytes) {
    ImportOutcome outcome;
    const size_t slash = name.find_last_of("/\\");
    const std::string base = Tool::Trimmed(slash == std::string::npos ? name : name.substr(slash + 1));
    const std::string extension = LowerExtension(base);
    const bool record = IsPgnName(base) || IsForeignRecordExtension(extension) ||
                        (extension == ".txt" && IsDhtmlXQText(bytes));
    if (!record) {
        outcome.fault = ImportFault::kNotARecord;
    } else if (bytes.size() > pgn::PGNFile::kMaxRecordBytes) {
        outcome.fault = ImportFault::kTooLarge;
    } else {
        const std::string free = FreeName(WithSlash(dir), base);
        if (platform::writeFileAtomic(WithSlash(dir) + free, bytes)) {
            outcome.name = free;
        } else {
            outcome.fault = ImportFault::kWriteFailed;
        }
    }
    return outcome;
}

std::string DisplayText(const std::string& name) {
    return pgn::LooksLikeUtf8(name) ? name : pgn::GbkToUtf8(name);
}

}  // namespace record
