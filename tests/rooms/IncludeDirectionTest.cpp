// The rooms include one another one way only: the engine nothing of the game, the story's
// rules nothing at all, the actors and the widgets nothing of the game scene or the screens.
// The two ways up that the game needs are named here and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// What each room may include besides itself.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"engine", {}},
    {"rules", {}},
    {"util", {"engine"}},
    {"data", {"util", "engine"}},
    {"ads", {"engine"}},
    {"actors", {"util", "rules", "engine"}},
    {"ui", {"actors", "util", "rules", "engine"}},
    {"game", {"ui", "actors", "data", "ads", "util", "rules", "engine"}},
    {"app", {"game", "ui", "actors", "data", "ads", "util", "rules", "engine"}},
};

// The dialog box reads its options and the body-part flags from the database; the in-game menu
// lists the items and the save slots and calls the game scene back.
const std::map<std::string, std::set<std::string>> kExceptions = {
    {"ui/DialogSprite.h", {"data"}},
    {"ui/DialogSprite.cpp", {"data"}},
    {"ui/MenuLayer.h", {"game", "data"}},
    {"ui/MenuLayer.cpp", {"game", "data"}},
};

// "file: includes other/File.h" for every include that goes the wrong way under `root`.
std::vector<std::string> wrongWays(const std::string& root) {
    std::vector<std::string> out;
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+)/[^"]*")re");
    for (const auto& [room, allowed] : kAllowed) {
        fs::path dir = fs::path(root) / room;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::string file = fs::relative(entry.path(), root).generic_string();
            auto exception = kExceptions.find(file);
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string target = m[1];
                if (target == room || !kAllowed.count(target) || allowed.count(target)) continue;
                if (exception != kExceptions.end() && exception->second.count(target)) continue;
                out.push_back(file + ": " + line);
            }
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

TEST(Rooms, IncludesGoOneWay) {
    std::vector<std::string> wrong = wrongWays(QM_SOURCE_ROOT);
    EXPECT_TRUE(wrong.empty()) << joined(wrong);
}

TEST(Rooms, AWayUpIsFound) {
    TempFolder tree("qm_rooms_");
    struct File {
        const char* path;
        const char* text;
        bool wrong;
    } files[] = {
        {"engine/scene/Node.h", "#include \"engine/base/Ref.h\"\n", false},
        {"engine/scene/Bad.h", "#include \"game/GameScene.h\"\n", true},
        {"rules/Rule.cpp", "#include \"engine/base/Value.h\"\n", true},
        {"ui/Widget.cpp", "  #  include \"app/SettingScene.h\"\n", true},
        {"ui/DialogSprite.cpp", "#include \"data/Dao.h\"\n", false},
        {"ui/InputLayer.cpp", "#include \"data/Dao.h\"\n", true},
        {"actors/Player.cpp", "#include \"game/GameScene.h\"\n", true},
        {"game/GameScene.cpp", "#include \"ui/MenuLayer.h\"\n#include <string>\n", false},
        {"game/Shell.cpp", "#include \"app/MainMenuLayer.h\"\n", true},
        {"util/Utils.cpp", "#include \"BuildSettings.h\"\n", false},
    };
    size_t expected = 0;
    for (const File& f : files) {
        fs::path p = fs::path(tree.path()) / f.path;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << f.text;
        expected += f.wrong ? 1 : 0;
    }
    std::vector<std::string> wrong = wrongWays(tree.path());
    EXPECT_EQ(wrong.size(), expected) << joined(wrong);
    for (const File& f : files) {
        bool found = joined(wrong).find(std::string(f.path) + ":") != std::string::npos;
        EXPECT_EQ(found, f.wrong) << f.path;
    }
}

} // namespace
