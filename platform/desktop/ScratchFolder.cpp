/*
 * Creates a uniquely named folder under the temporary directory and keeps its path, which the
 * destructor uses to delete the whole tree.
 */
#include "platform/desktop/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace qe {
namespace desktop {

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool ScratchFolder::make(const std::string& stem) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (stem + "XXXXXX")).string();
    if (ec) return false;
    // mkdtemp overwrites the X's in place, so it gets a writable, zero-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return false;
    path_ = name.data();
    return true;
}

} // namespace desktop
} // namespace qe
