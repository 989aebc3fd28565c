/*
 * Resolves asset names to paths by testing candidates on disk, and reads whole files into memory
 * through that lookup. The existence test, the relative-path helper and both readers share
 * fullPathForFilename, so they agree on which file a name means. The asset root and search folders
 * must be set before bare names can find assets. The writable folder is separate: it is worked out
 * from the environment when first asked for, unless a path was set before.
 */
#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "engine/base/Log.h"

namespace qe {
namespace {

// An empty path stays empty, so an unset asset root cannot turn into "/", the root of the file
// system.
std::string withSeparator(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i < path.size(); ++i) {
        partial.push_back(path[i]);
        // For "/a/b" this creates "/a/" and then "/a/b": the leading slash is passed over, and the
        // last character triggers a call even without a trailing separator.
        if ((path[i] == '/' && i > 0) || i + 1 == path.size()) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() = default;

bool FileUtils::isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts while a folder does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileUtils::baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void FileUtils::setAssetRoot(const std::string& root) {
    assetRoot_ = withSeparator(root);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_ = folders;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return name;
    if (name[0] == '/') return name;
    if (!assetRoot_.empty()) {
        for (const auto& folder : searchPaths_) {
            // The first hit wins, so folder order decides between files of the same name. With
            // root "assets/" and folder "fonts", "a.ttf" is tried as "assets/fonts/a.ttf".
            std::string candidate = assetRoot_ + withSeparator(folder) + name;
            if (isRegularFile(candidate)) return candidate;
        }
        std::string atRoot = assetRoot_ + name;
        if (isRegularFile(atRoot)) return atRoot;
    }
    return name;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& name,
                                                const std::string& relativeTo) const {
    if (!name.empty() && name[0] == '/') return name;
    // The reference file goes through the lookup first, so the result lies beside the file really
    // found. The result itself is not checked for existence.
    return folderOf(fullPathForFilename(relativeTo)) + name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return isRegularFile(fullPathForFilename(name));
}

std::string FileUtils::getWritablePath() const {
    if (writablePath_.empty()) {
        const char* env = std::getenv("QM_WRITABLE_PATH");
        if (env && *env) {
            writablePath_ = withSeparator(env);
        } else {
            const char* data = std::getenv("XDG_DATA_HOME");
            const char* home = std::getenv("HOME");
            // A set XDG_DATA_HOME is used as it is; only the fallbacks get the suffix, so
            // HOME=/home/me gives "/home/me/.local/share/quillmoth/".
            std::string base =
                data && *data ? std::string(data)
                              : (home ? std::string(home) : std::filesystem::temp_directory_path().string()) +
                                    "/.local/share";
            writablePath_ = withSeparator(base) + "quillmoth/";
        }
    }
    // Runs on each call, so a folder deleted meanwhile is made again. A failure is only logged and
    // the path is still returned.
    if (!makeFolders(writablePath_))
        QE_LOG("files", "cannot create the writable folder %s", writablePath_.c_str());
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSeparator(path);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    std::vector<uint8_t> data;
    if (!isRegularFile(path)) {
        QE_LOG("files", "cannot find file %s", name.c_str());
        return data;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        QE_LOG("files", "cannot open file %s: %s", path.c_str(), std::strerror(errno));
        return data;
    }
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        size_t got = std::fread(data.data(), 1, data.size(), f);
        if (got != data.size()) {
            QE_LOG("files", "short read of %s", path.c_str());
            // Partial content is dropped, so callers get the whole file or nothing.
            data.clear();
        }
    }
    std::fclose(f);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

} // namespace qe
