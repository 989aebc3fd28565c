// Finding and reading asset files, and the app's writable folder.
//
// Game code names assets by bare file name ("map01.tmx", "bgm2.mp3"). A bare name is tried in
// each search folder under the asset root, in order, then at the asset root itself, then as
// given (so absolute and working-directory paths work too).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qe {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder that holds the built assets; ends with a separator once set.
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // Sub-folders of the asset root tried in order for bare names ("fonts", "images", ...).
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file, or the name unchanged when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;
    // The full path of the file `name` relative to the folder of the file `relativeTo`.
    std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeTo) const;
    bool isFileExist(const std::string& name) const;

    // ---- plain path helpers (no lookup) ----
    // True when a regular file exists at exactly this path.
    static bool isRegularFile(const std::string& path);
    // The folder part with its trailing separator; empty for a bare name.
    static std::string folderOf(const std::string& path);
    // The part after the last separator.
    static std::string baseName(const std::string& path);

    // The app's own writable folder, always ending with a separator; created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // The whole file, found through the lookup. Empty when it cannot be read (and logged).
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

private:
    FileUtils();
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

} // namespace qe
