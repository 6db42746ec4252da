// Sprite frames (a named part of a texture) and the cache of frames loaded
// from sprite-sheet property lists: the XML plist "format 2" with, per frame,
// "frame" {{x,y},{w,h}}, "offset" {x,y}, "rotated" and "sourceSize" {w,h},
// and the sheet picture named by metadata/textureFileName (looked up next to
// the plist).
#pragma once

#include <map>
#include <string>

#include "Platform/Geometry.h"
#include "Platform/Ref.h"
#include "Platform/Texture.h"

namespace platform {

class SpriteFrame : public Ref {
public:
    SpriteFrame(Ptr<Texture> tex, Rect rect, bool rotated, Vec2 offset, Size original)
        : texture_(std::move(tex)), rect_(rect), rotated_(rotated), offset_(offset), original_(original) {}
    static Ptr<SpriteFrame> create(Texture* tex, Rect rect) {
        return make<SpriteFrame>(Ptr<Texture>(tex), rect, false, Vec2(), rect.size);
    }
    Texture* getTexture() const { return texture_.get(); }
    // Part of the texture, unrotated size (pixels).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Offset of the trimmed part's centre from the original's centre.
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return original_; }

private:
    Ptr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size original_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Loads every frame of a plist (path under Resources/ or absolute).
    // False, with nothing added, for a missing or malformed plist or sheet.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Parses plist text; `sheetDir` is where the sheet picture is looked up.
    bool addSpriteFramesWithData(const std::string& xml, const std::string& sheetDir,
                                 std::string* error = nullptr);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has this name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // A frame by name, or else the picture file of that name under
    // Resources/ as a whole-texture frame; null when neither exists.
    SpriteFrame* findFrameOrFile(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    std::map<std::string, Ptr<SpriteFrame>> frames_;
};

}  // namespace platform
