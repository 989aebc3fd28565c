// The persistent key-value settings: integers and floats by key.
//
// An absent key reads 0 / 0.0. Every set writes the whole store to its file at once (through a
// temporary file and a rename, so a crash mid-write leaves the old file). A broken file is
// logged once and read as empty; it is replaced on the next set.
#pragma once

#include <map>
#include <string>

namespace qe {

class UserDefault {
public:
    static UserDefault* getInstance();

    int getIntegerForKey(const std::string& key);
    float getFloatForKey(const std::string& key);
    // True when the value is stored and written to the file; false leaves the file as it was
    // (the value is still kept for this run).
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool hasKey(const std::string& key);

    // The file, by default "settings.txt" in the writable folder. Setting it reads that file.
    void setFilePath(const std::string& path);
    std::string getFilePath();
    // Forgets what was read; the next access reads the file again.
    void reload();

    static constexpr const char* kFileName = "settings.txt";

private:
    UserDefault() = default;
    void ensureLoaded();
    bool save();

    std::map<std::string, std::string> values_;
    std::string path_;
    bool loaded_ = false;
};

} // namespace qe
