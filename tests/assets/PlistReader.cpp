// rapidxml-based reader of sprite-sheet property lists for the asset test.
#include "PlistReader.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <rapidxml/rapidxml.hpp>
#include <sstream>
#include <vector>

namespace {

using Node = rapidxml::xml_node<>;

// The value node that follows <key>name</key> in a <dict>, or null.
Node* DictValue(Node* dict, const char* name) {
    // Keys and values are siblings in one flat list, so the element right after the matching key
    // is its value, whatever its tag. A key that comes last gives null, which callers treat like a
    // missing key.
    for (Node* key = dict->first_node("key"); key; key = key->next_sibling("key")) {
        if (std::strcmp(key->value(), name) == 0) return key->next_sibling();
    }
    return nullptr;
}

bool ParseRect(const char* text, SheetRect& r) {
    // "{{2,3},{70,72}}" gives x=2, y=3, w=70, h=72 and four conversions. A text that stops
    // matching early may leave r partly written, so r counts only when this returns true.
    return std::sscanf(text, "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}

bool ParseSize(const char* text, int& w, int& h) {
    return std::sscanf(text, "{%d,%d}", &w, &h) == 2;
}

}  // namespace

bool ReadPlist(const std::string& path, SheetInfo& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // rapidxml parses in place: it writes into this buffer and its nodes point into it. The buffer
    // must therefore be writable, end in a zero and outlive doc.
    std::vector<char> xml(text.begin(), text.end());
    xml.push_back('\0');

    rapidxml::xml_document<> doc;
    try {
        doc.parse<0>(xml.data());
    } catch (const rapidxml::parse_error& e) {
        error = path + ": " + e.what();
        return false;
    }
    Node* plist = doc.first_node("plist");
    Node* root = plist ? plist->first_node("dict") : nullptr;
    Node* frames = root ? DictValue(root, "frames") : nullptr;
    Node* meta = root ? DictValue(root, "metadata") : nullptr;
    if (!frames || !meta) {
        error = path + ": no frames or metadata dictionary";
        return false;
    }
    Node* format = DictValue(meta, "format");
    Node* texture = DictValue(meta, "textureFileName");
    Node* size = DictValue(meta, "size");
    // The size goes straight into out, so a failure here or further down can leave out partly
    // filled; use it only after true.
    if (!format || !texture || !size || !ParseSize(size->value(), out.width, out.height)) {
        error = path + ": incomplete metadata";
        return false;
    }
    out.format = std::atoi(format->value());
    out.textureFile = texture->value();
    for (Node* key = frames->first_node("key"); key; key = key->next_sibling("key")) {
        Node* dict = key->next_sibling("dict");
        Node* frame = dict ? DictValue(dict, "frame") : nullptr;
        Node* rotated = dict ? DictValue(dict, "rotated") : nullptr;
        SheetRect r;
        // A property list writes a boolean as an empty element, so the tag name is compared, not
        // the text. A frame without the flag is refused just like a rotated one.
        if (!frame || !ParseRect(frame->value(), r) || !rotated ||
            std::strcmp(rotated->name(), "false") != 0) {
            error = path + ": bad frame entry " + key->value();
            return false;
        }
        // emplace keeps the first entry and reports a repeated name, which plain assignment would
        // hide. Since out.frames isn't cleared, it must come in empty.
        if (!out.frames.emplace(key->value(), r).second) {
            error = path + ": frame listed twice: " + key->value();
            return false;
        }
    }
    return true;
}
