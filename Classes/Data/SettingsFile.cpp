// SettingsFile: the keys of "ZERoduzConfig.xml" (one table: element, attribute, the
// member of Settings it holds), the start-up read, the completion of a file that lacks
// values, and the writers.
#include "Data/SettingsFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <rapidxml/rapidxml_print.hpp>
#include <variant>

#include "Data/Xml.h"
#include "Platform/SafeFile.h"
#include "Util/Tool.h"

namespace datamanager {

namespace {

// Keeps the settings as an XML tree in memory and moves values between it and a Settings object,
// mostly through one table of keys. Load or Create fills the tree first; Read then copies it into
// Settings and adds what the tree lacks. The Put methods and Update carry later changes from
// Settings into the tree, and nothing reaches the disk until Save prints it. The clock presets and
// the engine list follow rules outside the table. Parsed nodes point into m_text, so tree and text
// are replaced together.
constexpr const char* kXmlHeader = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
// Fill writes it only where Version has no Val, so a file that already carries one keeps its own.
constexpr const char* kFormatVersion = "20261222";
// The settings file holds a few dozen values (about 1.5 KB).
constexpr size_t kMaxConfigBytes = 256 * 1024;
// ReadClock looks up only the first name and takes the next elements by position; Fill uses all
// three to name the presets it adds.
const char* const kTimeNames[3] = {"time1", "time2", "time3"};

using FieldRef = std::variant<bool*, int*, float*, std::string*>;

// How a key takes part: a new file has the required and the created keys, and a file
// lacking a required one is completed; the saved ones appear when their group is saved.
enum class Presence { kRequired, kCreated, kSaved };

// The pointer type held by field picks the conversion. A string goes out unchanged, because
// rapidxml escapes special characters when it prints.
std::string TextOf(const FieldRef& field) {
    struct Text {
        std::string operator()(const bool* value) const { return Tool::bool2str(*value); }
        std::string operator()(const int* value) const { return Tool::int2str(*value); }
        std::string operator()(const float* value) const { return Tool::float2str(*value); }
        std::string operator()(const std::string* value) const { return *value; }
    };
    return std::visit(Text(), field);
}

// The visitor carries the node and the attribute name, and the pointer type picks the reader. Its
// result matters: ReadKeys decides from it whether the file is complete.
bool ReadField(const XmlNode* node, const char* name, const FieldRef& field) {
    struct Read {
        const XmlNode* node;
        const char* name;
        bool operator()(bool* value) const { return ReadBool(node, name, *value); }
        bool operator()(int* value) const { return ReadInt(node, name, *value); }
        bool operator()(float* value) const { return ReadFloat(node, name, *value); }
        bool operator()(std::string* value) const { return ReadAttr(node, name, *value); }
    };
    return std::visit(Read{node, name}, field);
}

// Drops the pointer's type so that KeyOf can compare members of different types by address alone.
const void* AddressOf(const FieldRef& field) {
    return std::visit([](const auto* value) { return static_cast<const void*>(value); }, field);
}

}  // namespace

// One row of the table. The member is reached through a function, since a single pointer to member
// cannot name a nested member or an array element such as progress[1].level; the lambdas capture
// nothing and so convert to this plain pointer.
struct SettingsFile::Key {
    const char* parent;  // the element's parent under the root, or null
    const char* element;
    const char* attribute;
    Presence presence;
    FieldRef (*at)(Settings&);
};

namespace {

using Key = SettingsFile::Key;
constexpr Presence kRequired = Presence::kRequired;
constexpr Presence kCreated = Presence::kCreated;
constexpr Presence kSaved = Presence::kSaved;

// In the order a new file has them; the clock presets (GameTime) follow their own rule.
const Key kKeys[] = {
    {nullptr, "offline", "flip", kRequired, [](Settings& s) -> FieldRef { return &s.offline.flip; }},
    {nullptr, "offline", "red", kRequired, [](Settings& s) -> FieldRef { return &s.offline.redIsComputer; }},
    {nullptr, "offline", "black", kRequired,
     [](Settings& s) -> FieldRef { return &s.offline.blackIsComputer; }},
    {nullptr, "offline", "ailevel", kRequired, [](Settings& s) -> FieldRef { return &s.offline.aiLevel; }},
    {nullptr, "offline", "tipslevel", kRequired,
     [](Settings& s) -> FieldRef { return &s.offline.tipsLevel; }},
    {nullptr, "offline", "comity", kRequired, [](Settings& s) -> FieldRef { return &s.offline.comity; }},
    {nullptr, "online", "OnlineDefault", kRequired, [](Settings& s) -> FieldRef { return &s.onlineDefault; }},
    {nullptr, "online", "AutoSava", kRequired, [](Settings& s) -> FieldRef { return &s.autoSave; }},
    {nullptr, "challenge", "tips", kRequired, [](Settings& s) -> FieldRef { return &s.challengeTips; }},
    {nullptr, "challenge", "black", kRequired, [](Settings& s) -> FieldRef { return &s.challengeBlack; }},
    {"challenge", "class1", "value", kCreated, [](Settings& s) -> FieldRef { return &s.progress[0].level; }},
    {"challenge", "class1", "isend", kCreated,
     [](Settings& s) -> FieldRef { return &s.progress[0].finished; }},
    {"challenge", "class2", "value", kCreated, [](Settings& s) -> FieldRef { return &s.progress[1].level; }},
    {"challenge", "class2", "isend", kCreated,
     [](Settings& s) -> FieldRef { return &s.progress[1].finished; }},
    {"challenge", "class3", "value", kCreated, [](Settings& s) -> FieldRef { return &s.progress[2].level; }},
    {"challenge", "class3", "isend", kCreated,
     [](Settings& s) -> FieldRef { return &s.progress[2].finished; }},
    {nullptr, "ComLevel", "Offline_Level1", kRequired,
     [](Settings& s) -> FieldRef { return &s.customSeconds[0]; }},
    {nullptr, "ComLevel", "Offline_Level2", kRequired,
     [](Settings& s) -> FieldRef { return &s.customSeconds[1]; }},
    {nullptr, "ComLevel", "Challenge_Level", kRequired,
     [](Settings& s) -> FieldRef { return &s.customSeconds[2]; }},
    {nullptr, "gamesetting", "isallow", kRequired,
     [](Settings& s) -> FieldRef { return &s.gameSetting.isAllow; }},
    {nullptr, "gamesetting", "isface", kRequired,
     [](Settings& s) -> FieldRef { return &s.gameSetting.isFace; }},
    {nullptr, "gamesetting", "speedtype", kRequired,
     [](Settings& s) -> FieldRef { return &s.gameSetting.speedType; }},
    {nullptr, "gamesetting", "speednum", kRequired,
     [](Settings& s) -> FieldRef { return &s.gameSetting.speedNum; }},
    {nullptr, "initChess", "sentePlayer", kRequired,
     [](Settings& s) -> FieldRef { return &s.initChess.sentePlayer; }},
    {nullptr, "initChess", "redPlayer", kRequired,
     [](Settings& s) -> FieldRef { return &s.initChess.redPlayer; }},
    {nullptr, "initChess", "blackPlayer", kRequired,
     [](Settings& s) -> FieldRef { return &s.initChess.blackPlayer; }},
    {nullptr, "challengePos", "pos1", kRequired,
     [](Settings& s) -> FieldRef { return &s.challengePos.pos1; }},
    {nullptr, "challengePos", "selectId1", kRequired,
     [](Settings& s) -> FieldRef { return &s.challengePos.selectId1; }},
    {nullptr, "challengePos", "pos2", kRequired,
     [](Settings& s) -> FieldRef { return &s.challengePos.pos2; }},
    {nullptr, "challengePos", "selectId2", kRequired,
     [](Settings& s) -> FieldRef { return &s.challengePos.selectId2; }},
    {nullptr, "challengePos", "pos3", kRequired,
     [](Settings& s) -> FieldRef { return &s.challengePos.pos3; }},
    {nullptr, "challengePos", "selectId3", kRequired,
     [](Settings& s) -> FieldRef { return &s.challengePos.selectId3; }},
    {nullptr, "VoiceSet", "click_btn_sound", kSaved,
     [](Settings& s) -> FieldRef { return &s.sound.clickSound; }},
    {nullptr, "VoiceSet", "click_btn_sound_idx", kSaved,
     [](Settings& s) -> FieldRef { return &s.sound.clickSoundIndex; }},
    {nullptr, "VoiceSet", "Volume", kSaved, [](Settings& s) -> FieldRef { return &s.sound.volume; }},
    {nullptr, "VoiceSet", "VolumeX", kSaved, [](Settings& s) -> FieldRef { return &s.sound.volumeX; }},
    {nullptr, "VoiceSet", "slient", kSaved, [](Settings& s) -> FieldRef { return &s.sound.silent; }},
    {nullptr, "interfacesettitng", "chessesstyle", kSaved,
     [](Settings& s) -> FieldRef { return &s.chessesStyle; }},
    {nullptr, "interfacesettitng", "chessboardstyle", kSaved,
     [](Settings& s) -> FieldRef { return &s.chessboardStyle; }},
};

// The elements of a new file after Version and userdata, in their order.
const char* const kNewFileElements[] = {"offline",  "online",      "challenge", "GameTime",
                                        "ComLevel", "gamesetting", "initChess", "challengePos"};

// The member a key holds, read only. The accessor just locates it.
FieldRef FieldOf(const Key& key, const Settings& settings) {
    // The cast is sound only while the accessors do no more than take an address; callers must not
    // write through the result.
    return key.at(const_cast<Settings&>(settings));
}

// Finds the row whose member lies at this address. The field must therefore belong to the very
// Settings object passed in: the address of a member in a copy matches no row and gives null.
const Key* KeyOf(const Settings& settings, const void* field) {
    for (const Key& key : kKeys) {
        if (AddressOf(FieldOf(key, settings)) == field) return &key;
    }
    return nullptr;
}

// An engine's strength options as one attribute: "Skill Level:-20:20|UCI_Elo:500:2850".
std::string StrengthsText(const std::vector<StrengthRange>& strengths) {
    std::string text;
    for (const StrengthRange& range : strengths) {
        // The bar goes only between ranges, so an empty list gives an empty text, which
        // ParseStrengths turns back into an empty list.
        if (!text.empty()) text += '|';
        text += range.name + ':' + Tool::int2str(range.min) + ':' + Tool::int2str(range.max);
    }
    return text;
}

// Parts that are not "name:min:max" with min below max are left out.
std::vector<StrengthRange> ParseStrengths(const std::string& text) {
    // For "Skill Level:-20:20|UCI_Elo:500:2850" the first pass cuts at the bar and yields the name
    // "Skill Level" with -20 and 20; the second runs to the end of the text and yields "UCI_Elo"
    // with 500 and 2850.
    std::vector<StrengthRange> strengths;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        // Moved on before any check, so that a part left out by continue cannot be visited again.
        start = end + 1;
        const size_t second = part.rfind(':');
        // The colons are sought from the right, so a name may contain one: "A:B:1:5" gives the
        // name "A:B". A last colon at position 0 is caught first, because second - 1 would wrap
        // around.
        const size_t first = second == std::string::npos || second == 0 ? std::string::npos : part.rfind(':', second - 1);
        if (first == std::string::npos || first == 0) continue;
        StrengthRange range;
        range.name = part.substr(0, first);
        char* stop = nullptr;
        const std::string low = part.substr(first + 1, second - first - 1), high = part.substr(second + 1);
        range.min = static_cast<int>(std::strtol(low.c_str(), &stop, 10));
        // An empty text needs its own test: strtol stops at once on its terminator, which looks
        // like a complete number. Trailing characters, as in "12a", leave stop short of the end.
        if (low.empty() || *stop != '\0') continue;
        range.max = static_cast<int>(std::strtol(high.c_str(), &stop, 10));
        if (high.empty() || *stop != '\0' || range.max <= range.min) continue;
        strengths.push_back(range);
    }
    return strengths;
}

}  // namespace

// Starts with an empty document, so Root() is null until Create or Load has run, and the Put
// methods change nothing before that.
SettingsFile::SettingsFile() : m_document(std::make_unique<XmlDocument>()) {}

// Defined here, where Data/Xml.h is included, because deleting the document needs its complete
// type.
SettingsFile::~SettingsFile() = default;

// Builds the tree of a new file in memory, dropping whatever was loaded. The file itself appears
// only after Save.
void SettingsFile::Create(const Settings& settings) {
    m_document->clear();
    m_text.clear();
    Fill(settings);
}

// On false the tree is empty and the file, if there was one, has been moved to the same name with
// ".bad" added; the caller can go on with Create.
bool SettingsFile::Load(const std::string& path) {
    std::string bytes;
    bool ok = platform::readRegularFile(path, bytes, kMaxConfigBytes, platform::FinalLink::kRefuse) ==
              platform::ReadResult::kRead;
    if (ok) {
        // The old nodes point into m_text, so they go before its buffer is overwritten. The text
        // is a member because the nodes parsed from it need it for as long as they live.
        m_document->clear();
        m_text.assign(bytes.begin(), bytes.end());
        // A text that parses but has no "xml" root counts as a failure too, since every lookup
        // starts from that root.
        ok = ParseXml(*m_document, m_text) && Root() != nullptr;
    }
    if (!ok) {
        // A failed parse can leave part of a tree behind; clearing it keeps later Put calls from
        // writing into the remains.
        m_document->clear();
        m_text.clear();
        std::rename(path.c_str(), (path + ".bad").c_str());
    }
    return ok;
}

// The optional groups first, then the keys and elements a whole file has.
void SettingsFile::Read(Settings& settings) {
    ReadSound(settings.sound);
    int brightness = settings.brightness;
    // Read through an int because the member is a single byte; only the low eight bits are kept,
    // so 300 becomes 44.
    if (ReadInt(Element("PicSet"), "BrightNess", brightness)) settings.brightness = brightness & 0xFF;
    if (const XmlNode* style = Element("interfacesettitng")) {
        ReadInt(style, "chessesstyle", settings.chessesStyle);
        ReadInt(style, "chessboardstyle", settings.chessboardStyle);
    }
    ReadEngines(settings.engineRoles);
    // Must run before Fill, which writes the values settings holds at that moment: those found in
    // the file and the defaults for the rest.
    bool complete = ReadKeys(settings);
    complete = Element("GameTime") != nullptr && complete;
    ReadClock(settings);
    if (!complete) {
        WriteLog("ZERoduzConfig.xml lacks values: their defaults are used and the file is completed");
        // Completes only the tree in memory; the file on disk gains the values at the next Save.
        Fill(settings);
    }
}

// Every key but the saved groups' (read by their own rules); true when each required
// one and each collection's entry was there.
bool SettingsFile::ReadKeys(Settings& settings) const {
    bool complete = true;
    for (const Key& key : kKeys) {
        if (key.presence == Presence::kSaved) continue;
        const XmlNode* parent = key.parent ? Element(key.parent) : Root();
        const XmlNode* node = parent ? parent->first_node(key.element) : nullptr;
        // Read before the flag is updated, so one missing key does not stop the later ones from
        // being read. A key not found is meant to leave its default in settings.
        const bool found = ReadField(node, key.attribute, key.at(settings));
        if (key.presence == Presence::kRequired) complete = complete && found;
        // For class1 to class3 only the element counts: a class2 without "isend" still passes,
        // while a missing class3 makes the file incomplete.
        if (key.parent) complete = complete && node != nullptr;
    }
    return complete;
}

// The index names the sound; a file name is taken only when it is one of ours.
void SettingsFile::ReadSound(SoundSettings& sound) const {
    const XmlNode* voice = Element("VoiceSet");
    if (!voice) return;
    // The raw number lands in the member first and is then brought into range by SetVolume.
    if (ReadFloat(voice, "Volume", sound.volume)) sound.SetVolume(sound.volume);
    ReadFloat(voice, "VolumeX", sound.volumeX);
    int index = -1;
    std::string file;
    // ClickSoundFile gives null outside 0-4, so a stored 7 turns into -1 and the file name decides
    // instead.
    if (!ReadInt(voice, "click_btn_sound_idx", index) || !ClickSoundFile(index)) index = -1;
    if (index >= 0)
        sound.SetClickSoundIndex(index);
    else if (ReadAttr(voice, "click_btn_sound", file))
        sound.SetClickSound(file);
    ReadBool(voice, "slient", sound.silent);
}

// Up to three presets from time1 on, whatever the following elements are called.
void SettingsFile::ReadClock(Settings& settings) const {
    const XmlNode* gameTime = Element("GameTime");
    const XmlNode* preset = gameTime ? gameTime->first_node(kTimeNames[0]) : nullptr;
    // A file with two presets sets the first two and leaves the third at its default; a fourth
    // element is ignored.
    for (int i = 0; i < 3 && preset; ++i, preset = NextElement(preset)) {
        int minute, second;
        // Both numbers go into locals first, so a preset lacking one of them changes nothing. It
        // also ends the reading, and the later presets keep their defaults.
        if (!ReadInt(preset, "minute", minute) || !ReadInt(preset, "second", second)) break;
        settings.gameTime[i][0] = minute;
        settings.gameTime[i][1] = second;
    }
}

// Roles pointing past the list (a file edited by hand) fall back to the built-in engine.
void SettingsFile::ReadEngines(EngineRoles& roles) const {
    const XmlNode* group = Element("engines");
    if (!group) return;
    // Without an "engines" element the roles stay as they were; with one, the list is rebuilt from
    // nothing, so reading twice does not double it.
    roles = EngineRoles{};
    for (const XmlNode* node = group->first_node("engine"); node; node = node->next_sibling("engine")) {
        ExternalEngine engine;
        // The path is the one attribute an entry cannot do without; an absent name, option or
        // value leaves the member's default.
        if (!ReadAttr(node, "path", engine.path) || engine.path.empty()) continue;
        ReadInt(node, "protocol", engine.protocol);
        ReadAttr(node, "name", engine.name);
        ReadAttr(node, "option", engine.strengthOption);
        ReadInt(node, "value", engine.strengthValue);
        std::string strengths;
        if (ReadAttr(node, "strengths", strengths)) engine.strengths = ParseStrengths(strengths);
        if (engine.protocol < 0 || engine.protocol > 2) continue;
        roles.engines.push_back(engine);
    }
    const int count = static_cast<int>(roles.engines.size());
    const std::pair<const char*, int*> named[] = {
        {"opponent", &roles.opponent}, {"hints", &roles.hints}, {"analysis", &roles.analysis}};
    for (const auto& role : named) {
        ReadInt(group, role.first, *role.second);
        // Checked after the list is built, because the limit is its size: with two engines 0, 1
        // and 2 are kept, while 3 or -1 becomes 0.
        if (*role.second < 0 || *role.second > count) *role.second = 0;
    }
}

// Adds to the document every element and attribute of a new settings file that it
// lacks, with the values of settings, in the order a new file has them (an empty
// document becomes a new file). Present values are left as they are. True when
// something was added.
bool SettingsFile::Fill(const Settings& settings) {
    bool added = false;
    // Finds or adds a child, so the same call serves an empty document and a partly filled one.
    // The tree keeps the name pointer and not a copy, so names must outlive it; those used here
    // are literals.
    auto element = [&](XmlNode* parent, const char* name) {
        if (XmlNode* found = parent->first_node(name)) return found;
        added = true;
        return AppendElement(parent, name);
    };
    auto attr = [&](XmlNode* node, const char* name, const std::string& value) {
        if (node->first_attribute(name)) return;
        added = true;
        SetAttr(node, name, value, true);
    };
    XmlNode* root = element(m_document.get(), "xml");
    attr(element(root, "Version"), "Val", kFormatVersion);
    XmlNode* user = element(root, "userdata");
    attr(user, "user", "");
    attr(user, "chesspwd", "");
    attr(user, "guest", "true");
    for (const char* name : kNewFileElements) {
        // The presets are read from whatever children GameTime has: a present element is kept.
        if (std::strcmp(name, "GameTime") == 0) {
            // A GameTime that is present is skipped whole, even with fewer than three presets,
            // which matches Read: it asks only whether the element exists.
            if (root->first_node(name)) continue;
            XmlNode* gameTime = element(root, name);
            for (int i = 0; i < 3; ++i) {
                XmlNode* preset = element(gameTime, kTimeNames[i]);
                attr(preset, "minute", Tool::int2str(settings.gameTime[i][0]));
                attr(preset, "second", Tool::int2str(settings.gameTime[i][1]));
            }
            continue;
        }
        XmlNode* node = element(root, name);
        for (const Key& key : kKeys) {
            // The sound and style groups stay out of a new file; PutSound and PutStyle add them
            // later.
            if (key.presence == Presence::kSaved) continue;
            if (!key.parent && std::strcmp(key.element, name) == 0)
                attr(node, key.attribute, TextOf(FieldOf(key, settings)));
            // For "challenge" this follows its own "tips" and "black": the "value" key of class1
            // creates the child, and the "isend" key then finds it and adds a second attribute.
            if (key.parent && std::strcmp(key.parent, name) == 0)
                attr(element(node, key.element), key.attribute, TextOf(FieldOf(key, settings)));
        }
    }
    return added;
}

bool SettingsFile::Save(const std::string& path) const {
    // The declaration is put in front as plain text, because Fill creates elements only and no
    // declaration node.
    std::string text = kXmlHeader;
    rapidxml::print(std::back_inserter(text), *m_document, 0);
    // On failure the tree still holds the changes, so a later Save can write them.
    return Tool::WriteFileAtomic(path, text);
}

// Changes a value whose element and attribute are already in the tree and adds neither. False when
// the address belongs to no key or the key's element is absent.
bool SettingsFile::Update(const Settings& settings, const void* field) {
    const Key* key = KeyOf(settings, field);
    return key && Write(settings, *key, false);
}

// Like Update, but a missing attribute is added, and so is a missing element directly under the
// root. An address that belongs to no key is ignored.
void SettingsFile::Put(const Settings& settings, const void* field) {
    if (const Key* key = KeyOf(settings, field)) Write(settings, *key, true);
}

// Writes all the sound keys together, so the click sound's name and its index cannot drift apart
// in the file.
void SettingsFile::PutSound(const Settings& settings) {
    PutGroup(settings, "VoiceSet");
}

void SettingsFile::PutStyle(const Settings& settings) {
    PutGroup(settings, "interfacesettitng");
}

void SettingsFile::PutEngines(const Settings& settings) {
    XmlNode* root = Root();
    if (!root) return;
    // The group is replaced and not merged, so an engine removed from the list leaves no entry
    // behind. The new group goes to the end of the root.
    if (XmlNode* old = root->first_node("engines")) root->remove_node(old);
    XmlNode* group = AppendElement(root, "engines");
    const EngineRoles& roles = settings.engineRoles;
    SetAttr(group, "opponent", Tool::int2str(roles.opponent), true);
    SetAttr(group, "hints", Tool::int2str(roles.hints), true);
    SetAttr(group, "analysis", Tool::int2str(roles.analysis), true);
    // Written in list order, because the role numbers above count positions in this list, starting
    // at 1.
    for (const ExternalEngine& engine : roles.engines) {
        XmlNode* node = AppendElement(group, "engine");
        SetAttr(node, "path", engine.path, true);
        SetAttr(node, "protocol", Tool::int2str(engine.protocol), true);
        SetAttr(node, "name", engine.name, true);
        SetAttr(node, "option", engine.strengthOption, true);
        SetAttr(node, "value", Tool::int2str(engine.strengthValue), true);
        SetAttr(node, "strengths", StrengthsText(engine.strengths), true);
    }
}

// Matches the key's own element and not its parent, so it suits groups that sit directly under the
// root. The first key creates a missing element and the following ones find it.
void SettingsFile::PutGroup(const Settings& settings, const char* element) {
    for (const Key& key : kKeys) {
        if (std::strcmp(key.element, element) == 0) Write(settings, key, true);
    }
}

// A null node passes through SetAttr without effect and is reported as false.
bool SettingsFile::Write(const Settings& settings, const Key& key, bool addIfMissing) {
    XmlNode* node = ElementOf(key, addIfMissing);
    SetAttr(node, key.attribute, TextOf(FieldOf(key, settings)), addIfMissing);
    return node != nullptr;
}

// ---- document helpers

XmlNode* SettingsFile::Root() const {
    return m_document->first_node("xml");
}

// Looks only at direct children of the root; deeper elements such as class1 are reached through
// their key's parent. Null for an empty tree too.
XmlNode* SettingsFile::Element(const char* name) const {
    XmlNode* root = Root();
    return root ? root->first_node(name) : nullptr;
}

// A key's element; one missing under the root is appended when asked to.
XmlNode* SettingsFile::ElementOf(const Key& key, bool addIfMissing) {
    XmlNode* parent = key.parent ? Element(key.parent) : Root();
    XmlNode* node = parent ? parent->first_node(key.element) : nullptr;
    // Only elements directly under the root are appended; a missing class1 stays missing here and
    // is added by Fill.
    if (!node && addIfMissing && !key.parent) node = AppendElement(parent, key.element);
    return node;
}

XmlNode* SettingsFile::AppendElement(XmlNode* parent, const char* name) {
    // Lets a null root pass through, so ElementOf needs no check of its own before appending.
    if (!parent) return nullptr;
    // The node comes from the document's own pool: it is never deleted singly and is gone once the
    // document is cleared, so no node pointer may be kept across Load or Create.
    XmlNode* node = m_document->allocate_node(rapidxml::node_element, name);
    parent->append_node(node);
    return node;
}

void SettingsFile::SetAttr(XmlNode* node, const char* name, const std::string& value, bool addIfMissing) {
    if (!node) return;
    // rapidxml stores pointers and not copies, so the text is copied into the document's pool; the
    // caller's string may be a temporary. The extra byte is the terminator.
    char* text = m_document->allocate_string(value.c_str(), value.size() + 1);
    if (XmlAttribute* attribute = node->first_attribute(name)) {
        attribute->value(text, value.size());
    } else if (addIfMissing) {
        // The name size 0 tells rapidxml to measure the name itself. It does the same for a value
        // of size 0, which is why the copied terminator is needed for an empty value.
        node->append_attribute(m_document->allocate_attribute(name, text, 0, value.size()));
    }
}

}  // namespace datamanager
