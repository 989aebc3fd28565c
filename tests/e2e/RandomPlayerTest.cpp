// The random-input player, short: a few seconds of random input from every entry point of every
// map and from new games, on fixed seeds, through the real program; then the recovery, after
// which the game must be over, at an ending, or walkable with nothing open (scripts/soak.sh plays
// it for hours on fresh seeds).
#include <gtest/gtest.h>

#include <string>

#include "Support.h"
#include "data/TempFolder.h"
#include "tools/randomplayer/RandomPlayer.h"

namespace {

// Two of the tests run the program and the third checks the judge by itself. The runs go through
// expectNoLock, which turns a seed into a list of inputs, plays it from a start and fails with the
// reason and the whole script if the outcome is locked. The judge's test starts no program: it
// hands written scene dumps to judgeDump and compares each verdict with the expected one.
constexpr int kInputFrames = 300;

randomplayer::Options options(const TempFolder& folder) {
    randomplayer::Options o;
    o.exe = QM_EXE;
    o.assets = QM_TEST_ASSET_ROOT;
    o.workFolder = folder.path();
    o.passPhrase = QM_DB_PASSPHRASE;
    o.inputFrames = kInputFrames;
    o.keepLocked = false;
    return o;
}

// The inputs are made before the run and kept, so a failure prints the very lines that were
// played. ADD_FAILURE does not end the test, so the caller's remaining starts or seeds are still
// played.
void expectNoLock(const randomplayer::Start& start, uint64_t seed, const randomplayer::Options& o) {
    const std::vector<std::string> inputs = randomplayer::randomInputs(seed, o.inputFrames);
    randomplayer::Outcome out = randomplayer::play(o, start, inputs);
    if (!out.locked) return;
    std::string script;
    for (const std::string& l : inputs)
        script += "    " + l + "\n";
    ADD_FAILURE() << start.label() << ", seed " << seed << ": " << out.why << "\n" << script;
}

class RandomInput : public ::testing::TestWithParam<int> {};

TEST_P(RandomInput, FromEveryEntryPointOfTheMapNothingLocks) {
    char map[16];
    // Padded to two digits to match the start's map name: 7 gives "map07.tmx".
    std::snprintf(map, sizeof map, "map%02d.tmx", GetParam());
    TempFolder folder("qm-random-");
    const randomplayer::Options o = options(folder);
    int n = 0;
    for (const randomplayer::Start& start :
         randomplayer::everyEntryPoint(std::string(QM_TEST_ASSET_ROOT) + "/maps")) {
        if (start.map != map) continue;
        SCOPED_TRACE(start.label());
        // n grows only for starts on this map, so map 7 plays its first entry with seed 7000 and
        // its second with 7001.
        expectNoLock(start, 1000u * static_cast<uint64_t>(GetParam()) + static_cast<uint64_t>(n++), o);
    }
    // Without this, a map whose name matches no start would pass with nothing played.
    EXPECT_GT(n, 0) << map << " has no entry point";
}

// Range leaves out its end, so the maps are 1 to 39.
INSTANTIATE_TEST_SUITE_P(Shipped, RandomInput, ::testing::Range(1, 40),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "map" + std::to_string(i.param);
                         });

TEST(RandomInputFromTheTitle, NewGamesNeverLock) {
    TempFolder folder("qm-random-");
    const randomplayer::Options o = options(folder);
    for (uint64_t seed : {7u, 8u, 9u})
        expectNoLock({}, seed, o);
}

TEST(RandomInputJudge, TellsALockFromAGameThatGoesOn) {
    auto scene = [](const std::string& game) {
        return R"({"type":"Scene","children":[{"type":"GameScene","game":)" + game + "}]}";
    };
    // The adjacent raw strings join into one object; scene() then wraps it in the GameScene node.
    const std::string walking =
        R"({"input":"walk","isSwitchingMap":false,"gameOver":null,"finalLayer":false,)"
        R"("dialog":null,"visible":{"uiLayer":true,"inputLayer":true,"menu":false,)"
        R"("inputSprite":false}})";
    struct Case {
        const char* what;
        std::string dump;
        bool goesOn;
    } cases[] = {
        {"walkable with nothing open", scene(walking), true},
        {"the title", R"({"type":"Scene","children":[{"type":"MainMenuLayer"}]})", true},
        {"a game over", scene(R"({"gameOver":3,"input":"gameOver","visible":{}})"), true},
        {"map 39's morning", scene(R"({"gameOver":null,"finalLayer":true,"input":"story","visible":{}})"),
         true},
        {"a line and the menu together",
         scene(R"({"input":"menu","isSwitchingMap":false,"gameOver":null,"finalLayer":false,)"
               R"("dialog":{"mid":"map01_gate"},"visible":{"uiLayer":true,"inputLayer":false,"menu":true}})"),
         false},
        {"a switch that never ends",
         scene(
             R"({"input":"story","isSwitchingMap":true,"gameOver":null,"finalLayer":false,)"
             R"("dialog":{"mid":"map01_gate"},"visible":{"uiLayer":true,"inputLayer":false,"menu":false}})"),
         false},
        {"no dump at all", "", false},
    };
    // judgeDump returns its objection as text, so an empty string means the game goes on. An empty
    // dump must therefore yield a non-empty answer.
    for (const Case& c : cases)
        EXPECT_EQ(randomplayer::judgeDump(c.dump).empty(), c.goesOn)
            << c.what << ": " << randomplayer::judgeDump(c.dump);
}

} // namespace
