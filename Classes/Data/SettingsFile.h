// datamanager::SettingsFile: the settings file "ZERoduzConfig.xml" as a document held in
// memory - its reader into the typed Settings, its writers from them, and the file read
// and written whole. The document is the master copy: whatever a file holds that the game
// does not know (an element of a later version, a value spelt by hand) is written back
// as it was read, and a value is rewritten only when the game changes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Settings.h"

namespace rapidxml {
template <class Ch>
class xml_document;
template <class Ch>
class xml_node;
}  // namespace rapidxml

namespace datamanager {

class SettingsFile {
public:
    SettingsFile();
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The document of a new file, holding the values of settings.
    void Create(const Settings& settings);
    // Reads the file at path into the document. A file that cannot be read (not a plain
    // file, a link, larger than any settings file grows), cannot be parsed or has no root
    // element is kept aside as path + ".bad", and the answer is false.
    bool Load(const std::string& path);
    // The document's values into settings; a value the document lacks keeps the one in
    // settings, and the document gets every element and attribute of a new file it lacks
    // (so that the writers find them and the next save writes a whole file).
    void Read(Settings& settings);
    // The header line and the document, written atomically; false when the write failed.
    bool Save(const std::string& path) const;

    // Writers change the document only; the caller saves. `field` is the address of a
    // member of settings; its attribute takes the member's text ("true"/"false", decimal,
    // "%f"). Update leaves a missing element or attribute missing; Put appends it.
    // Update answers whether the element was there.
    bool Update(const Settings& settings, const void* field);
    void Put(const Settings& settings, const void* field);
    // The sound group (VoiceSet) and the style group (interfacesettitng), all attributes
    // in their order, appended when missing.
    void PutSound(const Settings& settings);
    void PutStyle(const Settings& settings);
    // The engine list and roles (element "engines", one child "engine" per program),
    // written anew.
    void PutEngines(const Settings& settings);

    // One key of the file: its element, attribute and member (the table is in the source).
    struct Key;

private:
    using XmlDocument = rapidxml::xml_document<char>;
    using XmlNode = rapidxml::xml_node<char>;

    XmlNode* Root() const;
    XmlNode* Element(const char* name) const;
    XmlNode* ElementOf(const Key& key, bool addIfMissing);
    XmlNode* AppendElement(XmlNode* parent, const char* name);
    void SetAttr(XmlNode* node, const char* name, const std::string& value, bool addIfMissing);
    bool Write(const Settings& settings, const Key& key, bool addIfMissing);
    void PutGroup(const Settings& settings, const char* element);
    bool ReadKeys(Settings& settings) const;
    void ReadSound(SoundSettings& sound) const;
    void ReadClock(Settings& settings) const;
    void ReadEngines(EngineRoles& roles) const;
    bool Fill(const Settings& settings);

    std::unique_ptr<XmlDocument> m_document;
    std::vector<char> m_text;  // the parsed text the document points into
};

}  // namespace datamanager
