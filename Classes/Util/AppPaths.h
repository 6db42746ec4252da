// Where the game keeps its files: the writable directory (settings, puzzle progress,
// the temporary game record), the card root (saved games live below it) and the
// packaged resources. Each is chosen, in order, by a value that main sets from
// --data-dir / --card-dir / --resources, an environment variable, then a default.
// Every answer but an empty one ends with '/', so file names are appended directly.
#pragma once

#include <sys/types.h>

#include <string>

namespace util {

// Empty text clears an override.
void SetDataDirOverride(const std::string& dir);
void SetCardDirOverride(const std::string& dir);
void SetResourcesDirOverride(const std::string& dir);

// Override, else $ZERODUZ_DATA_DIR, else $XDG_DATA_HOME/zeroduz/ (absolute only), else
// ~/.local/share/zeroduz/. The home folder is $HOME, else the user database's; with
// neither the answer is empty (never a shared folder such as /tmp).
std::string GetWritableDir();
// Override, else $ZERODUZ_CARD_DIR, else the home folder (empty without one).
std::string GetCardRoot();
// Override, else $ZERODUZ_RESOURCES_DIR or $ZERODUZ_RESOURCES, else the installed
// share/zeroduz/ beside the program, else the source tree's Resources/.
std::string GetResourcesDir();

// Creates dir and its missing parents with the given mode; true if it exists afterwards.
bool MakeDirs(const std::string& dir, mode_t mode = 0700);

}  // namespace util
