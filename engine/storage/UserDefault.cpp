/*
 * Keeps settings as text in a map and mirrors them to a file of one header line followed by key,
 * tab, number lines. Getters, hasKey and setters first go through ensureLoaded(), which reads the
 * file once until reload() clears the flag. Setters then change the map and call save(), which
 * rewrites the whole file from it. Nothing here locks, so callers must not overlap across threads.
 */
#include "engine/storage/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace qe {

namespace {
constexpr const char* kHeader = "# quillmoth settings 1";

// Tab ends the key and a line break ends the entry, so a key holding either could not be read back
// as itself.
bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c == '\t' || c == '\n' || c == '\r') return false;
    return true;
}

// A number as the whole text, nothing trailing.
bool parseNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    std::strtod(text.c_str(), &end);
    // "12x" stops at the x and is refused; "1e999" overflows, sets errno and is refused too.
    return errno == 0 && end && *end == '\0';
}
} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

std::string UserDefault::getFilePath() {
    if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + kFileName;
    return path_;
}

void UserDefault::setFilePath(const std::string& path) {
    path_ = path;
    reload();
}

void UserDefault::reload() {
    // A value whose save failed lives only in this map, so it is lost here.
    values_.clear();
    loaded_ = false;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or broken file is not tried and logged again on every
    // access.
    loaded_ = true;
    values_.clear();
    std::string path = getFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return; // first run: nothing stored yet
    // Entries gather here and reach values_ only after the last line, so a broken line never
    // leaves half the settings loaded.
    std::map<std::string, std::string> read;
    std::string line;
    int number = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            headerSeen = line == kHeader;
            if (!headerSeen) break;
            continue;
        }
        if (line.empty()) continue;
        size_t tab = line.find('\t');
        // "score\t42" splits into "score" and "42"; a line without a tab yields an empty key,
        // which validKey() refuses.
        std::string key = tab == std::string::npos ? std::string() : line.substr(0, tab);
        std::string value = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        if (!validKey(key) || !parseNumber(value)) {
            QE_LOG("settings", "%s is broken at line %d; starting with empty settings", path.c_str(), number);
            return;
        }
        read[key] = value;
    }
    if (!headerSeen) {
        QE_LOG("settings", "%s is not a settings file; starting with empty settings", path.c_str());
        return;
    }
    values_.swap(read);
}

bool UserDefault::save() {
    std::string path = getFilePath();
    std::string temp = path + ".tmp";
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& kv : values_)
        text << kv.first << '\t' << kv.second << '\n';
    std::string data = text.str();
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        QE_LOG("settings", "cannot write %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
    // The call stands before ok, so the file is closed even when an earlier step failed.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        QE_LOG("settings", "cannot save %s: %s", path.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

int UserDefault::getIntegerForKey(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // Stops at the first non-digit: a stored "2.75" reads as 2.
    return static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

float UserDefault::getFloatForKey(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    return std::strtof(it->second.c_str(), nullptr);
}

bool UserDefault::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!validKey(key)) return false;
    // Without loading first, save() would write a file holding only this key.
    ensureLoaded();
    values_[key] = std::to_string(value);
    return save();
}

bool UserDefault::setFloatForKey(const std::string& key, float value) {
    if (!validKey(key)) return false;
    ensureLoaded();
    char buf[32];
    // Nine significant digits bring a float back exactly: 0.1f is stored as "0.100000001".
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    values_[key] = buf;
    return save();
}

} // namespace qe
