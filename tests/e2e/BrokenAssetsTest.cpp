// The real program over an asset root with one file spoiled: it says what is wrong, once and
// naming the file, and goes on to its title menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "BuildSettings.h"
#include "Support.h"
#include "data/TempFolder.h"
#include "engine/codec/Ccz.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using e2e_test::slurp;

// In the mirrored root a path can be a link into the built assets; writing through it would spoil
// the build's own file, so the link is removed and a plain file takes its place.
void spit(const fs::path& path, const std::string& bytes) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

// The same pixels locked under other key words.
std::string rekeyed(const std::string& packed) {
    qe::codec::CczKey build{{QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3}};
    // One flipped bit is enough: the file stays well formed and the key is its only fault.
    qe::codec::CczKey other{{QM_ATLAS_KEY0 ^ 0x10u, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3}};
    std::vector<uint8_t> raw;
    std::string error;
    // A failed decode gives an empty string, which the caller asserts against, so it cannot pass
    // for a spoiled file.
    if (!qe::codec::cczDecode(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), &build, raw,
                              error))
        return std::string();
    std::vector<uint8_t> locked = qe::codec::cczEncode(raw, &other);
    return std::string(locked.begin(), locked.end());
}

// Depth first, and true as soon as one node has the tag and is visible itself. A hidden parent
// does not hide its children here, and a node without the fields counts as untagged and hidden.
bool hasEntry(const Json& node, int tag) {
    if (node.value("tag", -1) == tag && node.value("visible", false)) return true;
    for (const Json& c : node.value("children", Json::array()))
        if (hasEntry(c, tag)) return true;
    return false;
}

// The lines that report a fault: everything but the loading screen's counter, the start and the
// first run's "no database yet".
std::vector<std::string> faultLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        // The first two are prefixes and the last is the whole line, so a longer message about a
        // file that does not exist still counts as a fault.
        if (line.empty() || line.rfind("loading: ", 0) == 0 || line.rfind("main: ", 0) == 0 ||
            line == "file: file is not exist")
            continue;
        out.push_back(line);
    }
    return out;
}

} // namespace

TEST(BrokenAssets, EachIsToldOnceAndTheTitleMenuStillComes) {
    struct Case {
        const char* name;
        const char* file; // under the asset root
        // Left null when the file is to be missing.
        std::function<std::string(const std::string&)> spoil;
        const char* line; // what the one fault line says
    };
    const Case cases[] = {
        {"a cut-off atlas texture", "images/gamesheet1.pvr.ccz",
         [](const std::string& b) { return b.substr(0, b.size() / 3); },
         "cannot load texture gamesheet1.pvr.ccz"},
        {"an atlas texture under another key", "images/balloon.pvr.ccz", rekeyed,
         "cannot load texture balloon.pvr.ccz"},
        {"a missing atlas texture", "images/player.png", nullptr, "cannot find texture player.png"},
        {"a malformed atlas list", "images/balloon.plist",
         [](const std::string& b) { return b.substr(0, b.size() / 2); }, "balloon.plist"},
        {"a missing atlas list", "images/gamesheet1.plist", nullptr, "gamesheet1.plist"},
        {"a missing sound", "sounds/break.mp3", nullptr, "break.mp3"},
    };
    const fs::path built = QM_TEST_ASSET_ROOT;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("qm-broken-");
        ASSERT_FALSE(folder.path().empty());
        const fs::path root = fs::path(folder.path()) / "assets", writable = fs::path(folder.path()) / "w";
        // Mirrors the built assets with real folders and links for files, so one file can be
        // swapped without copying the rest. A folder is visited before its contents, so the parent
        // of a nested link is there.
        for (const auto& entry : fs::recursive_directory_iterator(built)) {
            fs::path target = root / fs::relative(entry.path(), built);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
        // Takes away the link, not the built file, which is read below for its bytes.
        fs::remove(root / c.file);
        if (c.spoil) {
            std::string bytes = c.spoil(slurp(built / c.file));
            ASSERT_FALSE(bytes.empty());
            spit(root / c.file, bytes);
        }

        // The menu is there from frame 124; a little later it must still stand.
        const fs::path dump = fs::path(folder.path()) / "title.json";
        std::string command = std::string(QM_EXE) + " --headless --no-draw --frames 200 --assets '" +
                              root.string() + "' --writable '" + writable.string() + "' --dump-at 200:'" +
                              dump.string() + "' 2>/dev/null";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);

        std::vector<std::string> faults = faultLines(slurp(writable / "quillmoth.log"));
        // One line exactly: none would mean the fault was passed over, more that it was repeated
        // or led to others.
        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_NE(faults[0].find(c.line), std::string::npos) << faults[0];

        // With false the parser returns a discarded value instead of throwing, so a broken dump
        // fails the case with a message.
        Json tree = Json::parse(slurp(dump), nullptr, false);
        ASSERT_FALSE(tree.is_discarded()) << "no scene dump";
        for (int tag : {301, 302, 303})
            EXPECT_TRUE(hasEntry(tree, tag)) << "title entry " << tag;
    }
}
