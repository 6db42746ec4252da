// The XML side of the stored files: parsing a text into a rapidxml document safely
// (nesting bounded, zero bytes cut) and reading typed attribute values the way every
// file of the game encodes them (bool "true"/"TRUE", decimal numbers, "%f" floats).
#pragma once

#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

namespace datamanager {

using XmlDocument = rapidxml::xml_document<char>;
using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

// Parses text (kept alive by the caller: the document points into it) into document;
// parse errors are a false answer, and so is a text nested deeper than any of the
// game's files.
bool ParseXml(XmlDocument& document, std::vector<char>& text);

// The next sibling that is an element; text between elements is skipped.
const XmlNode* NextElement(const XmlNode* node);

// An attribute of node (null reads as missing) into out; false when it is missing.
bool ReadAttr(const XmlNode* node, const char* name, std::string& out);
bool ReadInt(const XmlNode* node, const char* name, int& out);
bool ReadBool(const XmlNode* node, const char* name, bool& out);
bool ReadFloat(const XmlNode* node, const char* name, float& out);

}  // namespace datamanager
