// Records between the game and the player's own disk where the game's folders
// are not on it: in the browser they live in the page's storage, so a record
// leaves as a download and comes in as a file the player picks from the disk,
// handed to the game as bytes. On the desktop the record folders are on the
// disk already and nothing is offered.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// Whether records can go to and come from the player's disk this way.
bool canExchangeFiles();

// Hands `bytes` to the browser as a download named `name`; false when nothing could be offered.
bool offerDownload(const std::string& name, const std::string& bytes);

struct PickedFile {
    std::string name;       // as on the player's disk, without its folder
    std::string bytes;      // empty when tooLarge
    bool tooLarge = false;  // larger than the request's maxBytes: not read
};
using FilePicked = std::function<void(const PickedFile&)>;

// Asks the player for files (the browser's file chooser, offering names that end
// in one of `accept`'s comma-separated extensions, such as ".pgn,.xqf"). Each
// file picked comes to `picked` on the main thread, between frames. A new
// request replaces the one before; false when no chooser can be shown.
bool pickFiles(const std::string& accept, size_t maxBytes, FilePicked picked);

}  // namespace platform
