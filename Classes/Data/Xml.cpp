// Parsing and typed attribute reads shared by the settings file, the strength table and
// the level import.
#include "Data/Xml.h"

#include <cstring>

#include "Platform/SafeFile.h"
#include "Util/Tool.h"

namespace datamanager {

namespace {

// A character reference to zero ("&#0;", "&#;") puts a zero byte inside a name or value;
// printed back it would end the file early and lose every setting after it. The texts
// end there, as the C strings they are read as.
void EndTextsAtZero(XmlNode& root) {
    auto cut = [](auto* item) {
        item->name(item->name(), ::strnlen(item->name(), item->name_size()));
        item->value(item->value(), ::strnlen(item->value(), item->value_size()));
    };
    std::vector<XmlNode*> pending{&root};
    while (!pending.empty()) {
        XmlNode* node = pending.back();
        pending.pop_back();
        cut(node);
        for (XmlAttribute* attribute = node->first_attribute(); attribute;
             attribute = attribute->next_attribute())
            cut(attribute);
        for (XmlNode* child = node->first_node(); child; child = child->next_sibling())
            pending.push_back(child);
    }
}

}  // namespace

// rapidxml recurses once per level of nesting: a text nested deeper than the limit
// would recurse until the stack overflows, so it is refused before parsing.
bool ParseXml(XmlDocument& document, std::vector<char>& text) {
    text.push_back('\0');
    if (!platform::xmlNestingWithin(text.data(), text.size(), platform::kMaxXmlNesting)) {
        WriteLog("XML parse error: malformed or nested too deep");
        return false;
    }
    try {
        document.parse<0>(text.data());
    } catch (const rapidxml::parse_error& error) {
        WriteLog("XML parse error: %s", error.what());
        document.clear();
        return false;
    }
    EndTextsAtZero(document);
    return true;
}

const XmlNode* NextElement(const XmlNode* node) {
    do {
        node = node->next_sibling();
    } while (node && node->type() != rapidxml::node_element);
    return node;
}

bool ReadAttr(const XmlNode* node, const char* name, std::string& out) {
    const XmlAttribute* attribute = node ? node->first_attribute(name) : nullptr;
    if (!attribute) return false;
    out.assign(attribute->value(), attribute->value_size());
    return true;
}

namespace {

template <class T>
bool ReadConverted(const XmlNode* node, const char* name, T& out, T (*convert)(const std::string&)) {
    std::string text;
    if (!ReadAttr(node, name, text)) return false;
    out = convert(text);
    return true;
}

}  // namespace

bool ReadInt(const XmlNode* node, const char* name, int& out) {
    return ReadConverted(node, name, out, Tool::str2int);
}

bool ReadBool(const XmlNode* node, const char* name, bool& out) {
    return ReadConverted(node, name, out, Tool::str2bool);
}

bool ReadFloat(const XmlNode* node, const char* name, float& out) {
    return ReadConverted(node, name, out, Tool::str2float);
}

}  // namespace datamanager
