// Stored key-value settings: one small XML file ("UserDefault.xml") in the
// writable directory. Every change is written at once, atomically (a
// temporary file renamed over the old one), so a crash never leaves a half
// file; an unreadable file counts as empty.
#pragma once

#include <map>
#include <string>

namespace platform {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool def = false);
    int getIntegerForKey(const std::string& key, int def = 0);
    float getFloatForKey(const std::string& key, float def = 0);
    double getDoubleForKey(const std::string& key, double def = 0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);
    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);
    // Writes pending changes; false when the file cannot be written.
    bool flush();

    std::string filePath() const;
    // Forgets the loaded values (the writable directory changed).
    void reset();

private:
    void load();
    void set(const std::string& key, const std::string& v);
    bool loaded_ = false, dirty_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace platform
