// Writes the packaged assets below one output folder: sprite sheets (PNG +
// plist), single images and sound files, creating folders as needed. It also
// keeps every frame it wrote, by name, for the preview pictures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "SpriteSheet.h"

namespace assets {

class AssetWriter {
public:
    explicit AssetWriter(std::string root) : root_(std::move(root)) {}

    // `sheetPath` without extension, relative to the root, e.g.
    // "gamescene/chesspad/chesspad" gives chesspad.png and chesspad.plist.
    bool WriteSheet(const std::string& sheetPath, const std::vector<Frame>& frames, int maxWidth = 2048);
    bool WriteImage(const std::string& relativePath, const Canvas& image);
    bool WriteFile(const std::string& relativePath, const std::string& bytes);

    const Canvas& FrameImage(const std::string& name) const;  // empty canvas when unknown
    const std::string& Root() const { return root_; }
    const std::string& Error() const { return error_; }

private:
    bool MakeParent(const std::string& path);

    std::string root_;
    std::string error_;
    std::map<std::string, Canvas> frames_;
};

}  // namespace assets
