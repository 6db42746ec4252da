// Reads a sprite-sheet property list ("format 2") into frame rectangles,
// independently of the platform's loader, so the asset test can check the
// files on their own.
#pragma once

#include <map>
#include <string>

struct SheetRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SheetInfo {
    std::string textureFile;  // relative to the plist's folder
    int width = 0, height = 0;
    int format = 0;
    std::map<std::string, SheetRect> frames;
};

// False with a reason in `error` when the file is missing or malformed.
bool ReadPlist(const std::string& path, SheetInfo& out, std::string& error);
