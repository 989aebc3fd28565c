// Small file functions over the C library and the engine's file lookup. No function throws;
// failures come back as false or an empty string.
#pragma once

#include <string>

class FileOption {
public:
    // True if the path can be opened for reading (a folder can, too).
    static bool isFileExist(const std::string& path);
    // Copies the whole source (also from inside the app package) to the destination. A source
    // that cannot be read leaves the destination untouched; the copy goes through a temporary
    // file synced to disk before it is renamed, so the destination is never seen half written.
    static void copyData(const std::string& source, const std::string& destination);
    // The text of writable path + name up to its first zero byte, or an empty string (also for a
    // folder or a file that cannot be sized).
    static std::string getFileByName(const std::string& name);
    // Writes the text to writable path + name; true only if every byte was written and closed.
    static bool saveFile(const std::string& text, const std::string& name);
    // Creates or empties the file at the path.
    static bool createFile(const std::string& path);
    // True if the folder exists afterwards.
    static bool createDirectory(const std::string& path);
    // Removes writable path + name; true only if something was removed.
    static bool deleteFile(const std::string& name);

    virtual ~FileOption() = default;
};
