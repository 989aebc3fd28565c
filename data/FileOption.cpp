#include "data/FileOption.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr const char* kTag = "file";
}

bool FileOption::isFileExist(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        QE_LOG(kTag, "file is not exist");
        return false;
    }
    std::fclose(f);
    return true;
}

void FileOption::copyData(const std::string& source, const std::string& destination) {
    std::vector<uint8_t> data = qe::FileUtils::getInstance()->getDataFromFile(source);
    if (data.empty()) {
        // An empty copy would pass for an installed database on every later launch.
        QE_LOG(kTag, "copyData: cannot read %s; %s not written", source.c_str(), destination.c_str());
        return;
    }
    std::string temp = destination + ".part";
    FILE* f = std::fopen(temp.c_str(), "w+b");
    if (!f) {
        QE_LOG(kTag, "copyData: cannot open %s: %s", temp.c_str(), std::strerror(errno));
        return;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
    // On the disk before it takes the real name: a power cut must not leave a named, empty file.
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        QE_LOG(kTag, "copyData: cannot write %s: %s", temp.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return;
    }
    if (std::rename(temp.c_str(), destination.c_str()) != 0) {
        QE_LOG(kTag, "copyData: cannot move %s into place: %s", destination.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return;
    }
    // The new name itself lives in the folder.
    std::string folder = destination.substr(0, destination.find_last_of('/') + 1);
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string FileOption::getFileByName(const std::string& name) {
    std::string path = qe::FileUtils::getInstance()->getWritablePath() + name;
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        QE_LOG(kTag, "open file error.");
        return std::string();
    }
    // A folder opens for reading too, and "sizes" as 2^63 - 1: only a plain file is read.
    struct stat info;
    if (::fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<unsigned long long>(info.st_size) > LONG_MAX) {
        QE_LOG(kTag, "open file error.");
        std::fclose(f);
        return std::string();
    }
    long length = static_cast<long>(info.st_size);
    QE_LOG(kTag, "count the file content len = %d", static_cast<int>(length));
    char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!buffer) {
        QE_LOG(kTag, "malloc space is not enough.");
        std::fclose(f);
        return std::string();
    }
    size_t got = std::fread(buffer, 1, static_cast<size_t>(length), f);
    buffer[got] = '\0';
    QE_LOG(kTag, "has read Length = %d", static_cast<int>(got));
    QE_LOG(kTag, "has read content = %s", buffer);
    std::string text(buffer);
    std::fclose(f);
    std::free(buffer);
    return text;
}

bool FileOption::saveFile(const std::string& text, const std::string& name) {
    std::string path = qe::FileUtils::getInstance()->getWritablePath() + name;
    QE_LOG(kTag, "wanna save file path = %s", path.c_str());
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        QE_LOG(kTag, "save file error.");
        return false;
    }
    // Up to the terminating zero, as a C string would be written.
    const char* c = text.c_str();
    size_t length = std::strlen(c);
    // A full device fails the write or only the close, when the buffer is flushed.
    bool ok = std::fwrite(c, 1, length, f) == length;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) QE_LOG(kTag, "save file error.");
    return ok;
}

bool FileOption::createFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool FileOption::createDirectory(const std::string& path) {
    mode_t old = ::umask(0);
    int rc = ::mkdir(path.c_str(), 0777);
    int err = errno;
    ::umask(old);
    return rc == 0 || err == EEXIST;
}

bool FileOption::deleteFile(const std::string& name) {
    std::string path = qe::FileUtils::getInstance()->getWritablePath() + name;
    // remove() takes plain files and empty folders alike; only a real removal counts.
    return std::remove(path.c_str()) == 0;
}
