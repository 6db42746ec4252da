// Folders and file names of the game-record screens: where saved games go by
// default (the card root's "棋谱/"), listing a folder's sub-folders and game
// records, walking up and down without ever leaving the card root (also not
// through a symbolic link), and the rules a typed file name must meet.
//
// Paths are kept as the file system's own bytes (UTF-8 on our systems), so a
// name that no code page could spell is still reachable; DisplayText turns a
// name into text for a label. Nothing here changes the working directory, so
// a folder can be listed while the engine searches on its worker thread.
#pragma once

#include <string>
#include <vector>

namespace record {

struct FolderListing {
    bool opened = false;               // false: the folder could not be read (nothing listed)
    std::vector<std::string> folders;  // sub-folders except "." and "..", by name
    std::vector<std::string> files;    // the files asked for (ListedFiles), by name
};

enum class ListedFiles {
    kPgn,      // names ending exactly in ".pgn" or ".PGN" (what the game saves)
    kRecords,  // those, XQF files (".xqf" in any case), and DhtmlXQ text: ".ubb"
               // in any case, or ".txt" in any case holding a DhtmlXQ record
    kPrograms,  // regular files the user may run (an engine program to add)
};

// Lists `dir` (ending in "/"). A symbolic link is listed as what it points to
// (a dangling one named ".pgn" as a file); whether it may be followed is
// IsInsideRoot's decision.
FolderListing ListFolder(const std::string& dir, ListedFiles files = ListedFiles::kPgn);

// True for a name whose part from the last "." is exactly ".pgn" or ".PGN".
bool IsPgnName(const std::string& name);

// The card root (ending in "/") and the default record folder below it.
std::string CardRoot();
std::string DefaultFolder();
// Creates the folder (and missing parents) when it does not exist; true when it exists.
bool EnsureFolder(const std::string& dir);

// `dir` without its last component, keeping the trailing "/". At `root` (the
// card root unless given; or above it, or at "/") the folder stays as it is.
std::string ParentFolder(const std::string& dir, const std::string& root = CardRoot());
// Whether `path`, once every symbolic link in it is resolved, lies inside
// `root` (the card root unless given; the root itself included). A path that
// does not resolve (missing) is judged by its folder.
bool IsInsideRoot(const std::string& path, const std::string& root = CardRoot());

// Null when `name` may be a saved game's name, else the prompt that says why
// not: empty (or only spaces), containing "/" or a zero byte, "." or "..".
const char* CheckFileName(const std::string& name);
// The name without surrounding spaces and without a typed ".pgn"/".PGN", which
// the save dialog adds itself.
std::string CleanFileName(const std::string& name);

// A record brought in from outside the card root (a file the player picked in the browser).
enum class ImportFault { kNone, kNotARecord, kTooLarge, kWriteFailed };
struct ImportOutcome {
    std::string name;  // the name it was written under (empty: not written)
    ImportFault fault = ImportFault::kNone;
};
// Writes `bytes` into `dir` under `name` (without any folder part), or, when a
// file of that name is there already, under the name with " (2)", " (3)"...
// before its extension: nothing there is replaced. Only what the load browser
// lists comes in: PGN, XQF and DhtmlXQ records within the records' size limit.
ImportOutcome ImportRecord(const std::string& dir, const std::string& name, const std::string& bytes);

// A file or folder name as label text: UTF-8 kept, GBK names converted,
// anything else shown with "?" for the bytes that do not convert.
std::string DisplayText(const std::string& name);

}  // namespace record
