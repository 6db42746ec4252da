// Sprite-frame cache and the sprite-sheet plist reader (rapidxml). A plist is
// checked completely before any of its frames is added, so a broken file
// leaves the cache as it was.
#include "Platform/SpriteFrame.h"

#include <SDL.h>

#include <cstdio>
#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "Platform/FileUtils.h"
#include "Platform/SafeFile.h"

namespace platform {

namespace {

using XmlNode = rapidxml::xml_node<char>;

// Null gives an empty string, so callers can pass a failed lookup straight in and handle it like
// an empty value.
std::string text(const XmlNode* n) {
    return n ? std::string(n->value(), n->value_size()) : std::string();
}
bool named(const XmlNode* n, const char* name) {
    return n && std::string(n->name(), n->name_size()) == name;
}

// The value node of `key` inside a <dict>, or null.
const XmlNode* dictValue(const XmlNode* dict, const std::string& key) {
    // Only direct children are searched, as key and value pairs; the first matching key wins.
    // Setting k to the value makes the loop's own step land on the next key, so a value is not
    // taken for a key.
    for (const XmlNode* k = dict->first_node(); k; k = k->next_sibling()) {
        if (!named(k, "key")) continue;
        const XmlNode* v = k->next_sibling();
        if (text(k) == key) return v;
        k = v;
        if (!k) break;
    }
    return nullptr;
}

// Numbers out of "{{x,y},{w,h}}" or "{x,y}".
bool parseNumbers(const std::string& s, std::vector<float>& out, size_t count) {
    out.clear();
    std::string cleaned;
    // strtof skips leading blanks, so with the punctuation blanked "{{2,4},{30,40}}" reads as 2,
    // 4, 30, 40.
    for (char c : s) cleaned += (c == '{' || c == '}' || c == ',') ? ' ' : c;
    const char* p = cleaned.c_str();
    char* end = nullptr;
    while (true) {
        float v = std::strtof(p, &end);
        if (end == p) break;
        out.push_back(v);
        p = end;
    }
    while (*p == ' ') ++p;
    // Both tests are needed: "{1,2x}" yields two numbers but stops at the x, and "{1}" is read to
    // its end but is one short.
    return *p == '\0' && out.size() == count;
}

// Holds one frame's data until the whole sheet has passed its checks. The rectangle's size is that
// of the upright picture, even when the frame is stored turned.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size source;
};

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Each property is looked up under two key names, the first taking precedence. Only the rectangle
// is required. On failure f may be partly filled, so the caller must discard it.
bool parseFrame(const std::string& name, const XmlNode* d, ParsedFrame& f, std::string* error) {
    if (!named(d, "dict")) return fail(error, "frame " + name + " is not a dict");
    const XmlNode* rect = dictValue(d, "frame");
    if (!rect) rect = dictValue(d, "textureRect");
    const XmlNode* offset = dictValue(d, "offset");
    if (!offset) offset = dictValue(d, "spriteOffset");
    const XmlNode* rotated = dictValue(d, "rotated");
    if (!rotated) rotated = dictValue(d, "textureRotated");
    const XmlNode* source = dictValue(d, "sourceSize");
    if (!source) source = dictValue(d, "spriteSourceSize");
    std::vector<float> n;
    // The order matters: the sizes are read only once parseNumbers() has confirmed that four
    // numbers are there.
    if (!rect || !parseNumbers(text(rect), n, 4) || n[2] < 0 || n[3] < 0)
        return fail(error, "frame " + name + ": bad frame rectangle");
    f.name = name;
    f.rect = Rect(n[0], n[1], n[2], n[3]);
    f.offset = Vec2();
    if (offset) {
        if (!parseNumbers(text(offset), n, 2)) return fail(error, "frame " + name + ": bad offset");
        f.offset = Vec2(n[0], n[1]);
    }
    // A plist boolean is the element itself, <true/> or <false/>, so its name is tested and not
    // its text.
    f.rotated = rotated && named(rotated, "true");
    // Without a source size the frame counts as untrimmed, and with a zero offset its quad then
    // starts at the node's origin.
    f.source = f.rect.size;
    if (source) {
        if (!parseNumbers(text(source), n, 2)) return fail(error, "frame " + name + ": bad sourceSize");
        f.source = Size(n[0], n[1]);
    }
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    auto* fu = FileUtils::getInstance();
    const std::string path = fu->resourcePath(plist);
    std::string xml;
    if (!fu->readWholeFile(path, xml)) {
        SDL_Log("sprite sheet %s: cannot read", path.c_str());
        return false;
    }
    const size_t slash = path.rfind('/');
    std::string error;
    // The directory keeps its slash, so "sheets/a.plist" gives "sheets/" and a relative picture
    // name is found beside the plist.
    if (!addSpriteFramesWithData(xml, slash == std::string::npos ? "" : path.substr(0, slash + 1), &error)) {
        SDL_Log("sprite sheet %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& xml, const std::string& sheetDir,
                                               std::string* error) {
    // rapidxml parses in place: it needs a writable text ending in a zero, and its nodes point
    // into that text. The buffer must therefore outlive every use of doc.
    std::vector<char> buffer(xml.begin(), xml.end());
    buffer.push_back('\0');
    // Must come before the parse, because a stack overflow is not an exception that the catch
    // below could turn into an error.
    if (!xmlNestingWithin(buffer.data(), buffer.size(), kMaxXmlNesting))
        return fail(error, "malformed XML (or nested too deep)");
    rapidxml::xml_document<char> doc;
    try {
        doc.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error& e) {
        return fail(error, std::string("malformed XML: ") + e.what());
    }
    const XmlNode* plist = doc.first_node("plist");
    const XmlNode* root = plist ? plist->first_node("dict") : nullptr;
    if (!root) return fail(error, "no <plist><dict>");
    const XmlNode* frames = dictValue(root, "frames");
    const XmlNode* meta = dictValue(root, "metadata");
    if (!named(frames, "dict")) return fail(error, "no frames dict");
    if (!named(meta, "dict")) return fail(error, "no metadata dict");
    const std::string sheet = text(dictValue(meta, "textureFileName"));
    if (sheet.empty()) return fail(error, "no textureFileName");

    std::vector<ParsedFrame> parsed;
    for (const XmlNode* k = frames->first_node(); k; k = k->next_sibling()) {
        // Stricter than dictValue(): a stray element here would pair names with the wrong values,
        // so the whole sheet is refused.
        if (!named(k, "key")) return fail(error, "frames dict: expected <key>");
        const XmlNode* v = k->next_sibling();
        ParsedFrame f;
        if (!parseFrame(text(k), v, f, error)) return false;
        parsed.push_back(f);
        // v is not null here, since parseFrame() refuses a key without a value; the loop's
        // next_sibling() relies on that.
        k = v;
    }
    // Loaded only after every frame has parsed, so a malformed plist brings in no picture.
    Texture* tex = TextureCache::getInstance()->addImage(sheet.front() == '/' ? sheet : sheetDir + sheet);
    if (!tex) return fail(error, "sheet picture " + sheet + " missing or unreadable");
    for (const ParsedFrame& f : parsed) {
        // A turned frame covers its sides swapped: 60 x 20 stored at (100, 0) reaches x 120 and y
        // 60 in the sheet.
        const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.getMinX() + w > tex->getPixelsWide() || f.rect.getMinY() + h > tex->getPixelsHigh())
            return fail(error, "frame " + f.name + " lies outside the sheet picture");
    }
    // A name already present gets the new frame; sprites showing the old one keep it through their
    // own Ptr.
    for (const ParsedFrame& f : parsed)
        frames_[f.name] = make<SpriteFrame>(Ptr<Texture>(tex), f.rect, f.rotated, f.offset, f.source);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = Ptr<SpriteFrame>(frame);
}

// The pointer is borrowed: replacing the name or clearing the cache drops the cache's reference,
// so a caller that keeps the frame must hold a Ptr.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// A cached frame wins over a picture file of the same name. A failed lookup is not remembered, so
// the next call asks the texture cache again.
SpriteFrame* SpriteFrameCache::findFrameOrFile(const std::string& name) {
    if (SpriteFrame* f = getSpriteFrameByName(name)) return f;
    Texture* tex = TextureCache::getInstance()->addImage(name);
    if (!tex) return nullptr;
    // Remembered under the file name so the texture is wrapped only once.
    auto frame =
        SpriteFrame::create(tex, Rect(0, 0, float(tex->getPixelsWide()), float(tex->getPixelsHigh())));
    frames_[name] = frame;
    return frame.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    // Sprites keep drawing the frames they hold. Names from sheets stay unknown until the sheets
    // are added again, while picture files are wrapped anew on request.
    frames_.clear();
}

}  // namespace platform
