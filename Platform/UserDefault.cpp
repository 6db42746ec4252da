// Key-value settings in "UserDefault.xml": <userDefault><entry key=".." value=".."/>...
// Read with rapidxml, written by hand with XML escaping, replaced atomically.
#include "Platform/UserDefault.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "Platform/FileUtils.h"
#include "Platform/SafeFile.h"

namespace platform {

namespace {

// Keeps settings as strings in a map that mirrors one XML file. The first read or change loads the
// file; the typed getters convert the stored string, and the typed setters format their value and
// pass it to set(), which updates the map and writes the whole file when the value differs. dirty_
// marks changes not yet on disk and is cleared by a successful write or by reset(). Text is
// escaped on the way out and decoded on the way in.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // Line breaks and tabs go out as references, since XML parsers may turn raw ones in
            // attribute values into spaces.
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// rapidxml leaves numeric character references alone; decode the few we write.
std::string unescapeNumeric(std::string s) {
    const char* refs[][2] = {{"&#10;", "\n"}, {"&#13;", "\r"}, {"&#9;", "\t"}};
    for (auto& r : refs) {
        size_t pos;
        while ((pos = s.find(r[0])) != std::string::npos) s.replace(pos, std::strlen(r[0]), r[1]);
    }
    return s;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault ud;
    return &ud;
}

std::string UserDefault::filePath() const {
    // No separator is added, so the writable path has to end with one.
    return FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
}

void UserDefault::reset() {
    values_.clear();
    loaded_ = false;
    // Changes not yet written are forgotten too, and the next access reads the file anew.
    dirty_ = false;
}

void UserDefault::load() {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is tried once and then counts as empty
    // until reset().
    loaded_ = true;
    // A few keys: anything larger or nested deeper is not this file.
    constexpr size_t kMaxBytes = 256 * 1024;
    std::string xml;
    if (readRegularFile(filePath(), xml, kMaxBytes, FinalLink::kRefuse) != ReadResult::kRead) return;
    std::vector<char> buffer(xml.begin(), xml.end());
    // rapidxml needs a zero-terminated buffer it may write into; its nodes point into it, so it
    // has to outlive their use.
    buffer.push_back('\0');
    // Checked before parsing, because rapidxml recurses for nested elements and deep nesting could
    // exhaust the stack.
    if (!xmlNestingWithin(buffer.data(), buffer.size(), kMaxXmlNesting)) {
        SDL_Log("settings file %s is damaged; starting empty", filePath().c_str());
        return;
    }
    rapidxml::xml_document<char> doc;
    try {
        doc.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error& e) {
        SDL_Log("settings file %s is damaged (%s); starting empty", filePath().c_str(), e.what());
        return;
    }
    auto* root = doc.first_node("userDefault");
    if (!root) return;
    for (auto* e = root->first_node("entry"); e; e = e->next_sibling("entry")) {
        auto* k = e->first_attribute("key");
        auto* v = e->first_attribute("value");
        // Entries lacking either attribute are skipped; for a repeated key the last one wins.
        if (k && v) values_[unescapeNumeric(k->value())] = unescapeNumeric(v->value());
    }
}

bool UserDefault::hasKey(const std::string& key) {
    load();
    return values_.count(key) != 0;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) {
    if (!hasKey(key)) return def;
    // Only the exact text "true" counts: a stored "1" gives false, not def.
    return getStringForKey(key) == "true";
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    if (!hasKey(key)) return def;
    // Text without a leading number gives 0, not def; "12px" gives 12.
    return std::atoi(getStringForKey(key).c_str());
}

float UserDefault::getFloatForKey(const std::string& key, float def) {
    return float(getDoubleForKey(key, def));
}

double UserDefault::getDoubleForKey(const std::string& key, double def) {
    if (!hasKey(key)) return def;
    return std::strtod(getStringForKey(key).c_str(), nullptr);
}

void UserDefault::set(const std::string& key, const std::string& v) {
    load();
    auto it = values_.find(key);
    // An unchanged value costs no file write.
    if (it != values_.end() && it->second == v) return;
    values_[key] = v;
    dirty_ = true;
    flush();
}

void UserDefault::setBoolForKey(const std::string& key, bool v) {
    set(key, v ? "true" : "false");
}
void UserDefault::setIntegerForKey(const std::string& key, int v) {
    set(key, std::to_string(v));
}
void UserDefault::setFloatForKey(const std::string& key, float v) {
    setDoubleForKey(key, v);
}
void UserDefault::setDoubleForKey(const std::string& key, double v) {
    char buf[64];
    // 17 significant digits bring a finite double back exactly: 0.1 is stored as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    set(key, buf);
}
void UserDefault::setStringForKey(const std::string& key, const std::string& v) {
    set(key, v);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    load();
    if (values_.erase(key)) {
        dirty_ = true;
        flush();
    }
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefault>\n";
    for (auto& kv : values_)
        xml += "  <entry key=\"" + escape(kv.first) + "\" value=\"" + escape(kv.second) + "\"/>\n";
    xml += "</userDefault>\n";
    if (!FileUtils::getInstance()->writeFileAtomic(filePath(), xml)) {
        SDL_Log("cannot write settings file %s", filePath().c_str());
        return false;
    }
    // Reached only after a successful write. After a failure dirty_ stays set, and the next
    // flush() or real change writes the whole map again.
    dirty_ = false;
    return true;
}

}  // namespace platform
