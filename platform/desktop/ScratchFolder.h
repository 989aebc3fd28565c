// A fresh folder under the system's temporary directory, made on request and removed with
// everything in it when the object goes.
#pragma once

#include <string>

namespace qe {
namespace desktop {

class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes the folder, named `stem` and six random characters; false when none can be made.
    [[nodiscard]] bool make(const std::string& stem);
    // The folder, without a trailing separator; empty until made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace desktop
} // namespace qe
