// One copy of the game per writable folder. A second copy on the same folder would find the
// database locked by the first, fail every write and read every flag as unset, so it is not
// let in at all.
#pragma once

#include <string>

namespace qe {
namespace desktop {

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder for this process; false, with the reason in `error`, when another process
    // holds it or the folder cannot be opened. The lock goes with the process, however it ends.
    [[nodiscard]] bool take(const std::string& folder, std::string& error);

private:
    int fd_ = -1;
};

} // namespace desktop
} // namespace qe
