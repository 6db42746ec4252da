// File output of the asset maker.
#include "AssetWriter.h"

#include <filesystem>
#include <fstream>

namespace assets {

// Both write methods call this before opening their file. A folder that already exists counts as
// success, and failures arrive through `ec` instead of an exception.
bool AssetWriter::MakeParent(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) error_ = "cannot create the folder of " + path + ": " + ec.message();
    return !ec;
}

bool AssetWriter::WriteSheet(const std::string& sheetPath, const std::vector<Frame>& frames, int maxWidth) {
    for (const Frame& f : frames) {
        // Names must be unique across all sheets of this writer, not just within one, because
        // FrameImage looks them up by name alone.
        if (frames_.count(f.name)) {
            error_ = "frame " + f.name + " is made twice";
            return false;
        }
        frames_[f.name] = f.image;
    }
    PackedSheet sheet = Pack(frames, maxWidth);
    // The plist names its picture without folders, since both lie side by side:
    // "gamescene/chesspad/chesspad" gives "chesspad.png".
    std::string base = std::filesystem::path(sheetPath).filename().string();
    return WriteImage(sheetPath + ".png", sheet.image) &&
           WriteFile(sheetPath + ".plist", PlistText(sheet, base + ".png"));
}

bool AssetWriter::WriteImage(const std::string& relativePath, const Canvas& image) {
    std::string path = root_ + "/" + relativePath;
    if (!MakeParent(path)) return false;
    if (!image.SavePng(path)) {
        error_ = "cannot write " + path;
        return false;
    }
    return true;
}

bool AssetWriter::WriteFile(const std::string& relativePath, const std::string& bytes) {
    std::string path = root_ + "/" + relativePath;
    if (!MakeParent(path)) return false;
    // Binary mode keeps the bytes unchanged. A failed open is caught by the stream check after the
    // write.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        error_ = "cannot write " + path;
        return false;
    }
    return true;
}

const Canvas& AssetWriter::FrameImage(const std::string& name) const {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const Canvas empty;
    auto it = frames_.find(name);
    return it == frames_.end() ? empty : it->second;
}

}  // namespace assets
