// What the program tells the player when the storage fails a load or a save, what the database and
// the settings hold afterwards, and what the next launch continues: a disk that fills up at several
// sizes (a small tmpfs in a mount namespace of its own), a folder or files gone read-only, a kill
// between the database's commit and the settings write, and a journal of another game beside the
// database. Every case starts from the save route's slot 2, continued from the title in front of
// the candle, whose question saves into slot 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RouteHarness.h"
#include "data/DyingVfs.h"
#include "data/Files.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// From the title: continue, the candle's question, "记下来", the third slot.
constexpr const char* kSaveIntoSlotThree = R"(130 press return
400 press space
+150 press return
+40 press down
+20 press down
+20 press return
+90 quit
)";
// From the title: continue, and a look while a line about the launch still shows.
constexpr const char* kContinue = "130 press return\n200 quit\n";
constexpr long kFrames = 4000;

// The line of the dump's node of that name, or "" when it is not shown.
std::string shownText(const Json& node, const std::string& name) {
    if (!node.is_object()) return "";
    if (node.value("name", "") == name && node.value("visible", false)) return node.value("text", "");
    if (node.contains("children"))
        for (const Json& c : node["children"]) {
            std::string t = shownText(c, name);
            if (!t.empty()) return t;
        }
    return "";
}

// What one run showed the player at its end.
struct Told {
    std::string dialog; // the dialog box's text
    std::string menu;   // the menu's line under its slots
    std::string bottom; // the line at the bottom of the screen
};

struct Played {
    int code = -1;
    Json end;
    Json game;
    Told told;
};

class Game {
public:
    Game() : folder_("qm-truth-"), writable_(folder_.path() + "/w") {
        std::error_code ec;
        fs::copy(base().writable(), writable_, fs::copy_options::recursive, ec);
        EXPECT_FALSE(ec) << ec.message();
        ::chmod(folder_.path().c_str(), 0755);
    }

    // Plays the lines on the folder. With `freeKiB` of 0 or more, the folder is a tmpfs holding
    // what it held and that much room more, for the length of the run.
    Played play(const std::string& lines, int freeKiB = -1) {
        return playScript(writeScript(lines), freeKiB);
    }

    // The lines as a script file in the folder, for whoever runs it.
    std::string writeScript(const std::string& lines) {
        const std::string script = folder_.path() + "/script-" + std::to_string(++scripts_) + ".txt";
        std::ofstream(script) << lines;
        ::chmod(script.c_str(), 0644);
        return script;
    }

    Played playScript(const std::string& script, int freeKiB = -1, const std::string& program = QM_EXE,
                      const std::string& assets = QM_TEST_ASSET_ROOT) {
        const std::string dir = freeKiB < 0 ? writable_ : folder_.path() + "/full";
        std::string command = "--headless --no-draw --assets '" + assets + "' --writable '" + dir +
                              "' --frames " + std::to_string(kFrames) + " --script '" + script +
                              "' --dump-scene";
        e2e_test::Ran ran;
        if (freeKiB < 0) {
            ran = e2e_test::runProgram(command, "", program);
        } else {
            fs::create_directories(dir);
            const std::string inner = "mount -t tmpfs -o size=" + std::to_string(usedKiB() + freeKiB) +
                                      "k tmpfs '" + dir + "' && cp -a '" + writable_ + "/.' '" + dir +
                                      "/' && '" + QM_EXE + "' " + command + "; rc=$?; rm -rf '" + writable_ +
                                      "'; cp -a '" + dir + "' '" + writable_ + "'; exit $rc";
            ran = e2e_test::runCommand("unshare --mount sh -c \"" + escaped(inner) + "\"");
        }
        Played r;
        r.code = ran.code;
        size_t at = ran.out.find('{');
        if (at != std::string::npos) r.end = Json::parse(ran.out.substr(at), nullptr, false);
        if (r.end.is_discarded()) r.end = Json();
        r.game = e2e_test::gameOf(r.end);
        if (r.game.is_object() && r.game["dialog"].is_object() && r.game["dialog"].value("visible", true))
            r.told.dialog = r.game["dialog"].value("text", "");
        Json menu = r.end.is_object() ? e2e_test::firstOf(r.end, "MenuLayer") : Json();
        Json line = menu.is_object() ? e2e_test::firstOf(menu, "Label", 101) : Json();
        if (line.is_object() && line.value("visible", false)) r.told.menu = line.value("text", "");
        r.told.bottom = shownText(r.end, "storage_notice");
        return r;
    }

    std::string value(const std::string& sql) const { return e2e_test::sqlValue(database(), sql); }
    // The database's pages all check, and it reads.
    bool healthy() const {
        e2e_test::Ran r =
            e2e_test::runCommand("sqlcipher -batch -cmd \"PRAGMA key='" + std::string(QM_DB_PASSPHRASE) +
                                 "';\" '" + database() + "' \"PRAGMA quick_check; select 'readable';\" 2>&1");
        std::string rest;
        for (size_t at = 0; at < r.out.size();) {
            size_t end = r.out.find('\n', at);
            std::string line = r.out.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? r.out.size() : end + 1;
            if (line != "ok") rest += line + "\n";
        }
        EXPECT_EQ(rest, "readable\n") << "PRAGMA quick_check";
        return rest == "readable\n";
    }
    std::string setting(const std::string& key) const { return e2e_test::setting(writable_, key); }
    std::string log() const { return e2e_test::slurp(writable_ + "/quillmoth.log"); }
    std::string database() const { return writable_ + "/quillmoth.sqlite3"; }
    const std::string& writable() const { return writable_; }

    // Everything the slots hold, for "nothing changed".
    std::string slots() const {
        std::string out;
        for (const auto& row : e2e_test::sqlQuery(database(), "select * from savedata order by mid"))
            for (const auto& f : row)
                out += f + "|";
        for (int n = 1; n <= 6; ++n)
            out += value("select count(*) from itemstatus_" + std::to_string(n)) + ",";
        return out + value("select mid from newestsave");
    }

    // Tmpfs needs root and a mount namespace; why not, or empty.
    static std::string cannotFillADisk() {
        static const std::string why = [] {
            if (::geteuid() != 0) return std::string("filling a disk takes a tmpfs, which takes root");
            TempFolder probe("qm-truth-probe-");
            const std::string cmd = "unshare --mount sh -c 'mount -t tmpfs -o size=8k tmpfs \"" +
                                    probe.path() + "\"' >/dev/null 2>&1";
            return std::system(cmd.c_str()) == 0
                       ? std::string()
                       : std::string("no tmpfs can be mounted in a mount namespace here");
        }();
        return why;
    }

private:
    static route_test::Route& base() {
        static route_test::Route route(kFrames);
        static const bool played = route.play(std::string(QM_ROUTES) + "/save-slot2.script").code == 0;
        EXPECT_TRUE(played) << "the save route";
        return route;
    }
    // What the folder's files take on a tmpfs, in whole pages.
    int usedKiB() const {
        long long kib = 0;
        for (const auto& e : fs::directory_iterator(writable_))
            if (e.is_regular_file()) kib += (static_cast<long long>(e.file_size()) + 4095) / 4096 * 4;
        return static_cast<int>(kib);
    }
    static std::string escaped(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
            out += c;
        }
        return out;
    }

    TempFolder folder_;
    std::string writable_;
    int scripts_ = 0;
};

constexpr const char* kSaved = "保存成功！";
const std::string kSaveFailed = "存档失败\n无法保存进度，请检查存储空间。";
constexpr const char* kSettingsNotSaved = "设置无法保存，请检查存储空间。";

// The next launch, with room and rights again: it continues the newest save that committed, and
// the setting names it from then on.
void expectContinued(const Game& game, const Played& next, int slot) {
    ASSERT_TRUE(next.game.is_object()) << next.end.dump().substr(0, 1500);
    EXPECT_EQ(next.game["currentMapName"], "map02.tmx");
    EXPECT_TRUE(next.game["visible"]["uiLayer"].get<bool>()) << "a game goes on";
    EXPECT_EQ(next.told.bottom, "");
    EXPECT_EQ(game.setting("LAST_SAVE_ID"), std::to_string(slot));
    EXPECT_EQ(game.value("select count(*) from itemstatus"),
              game.value("select count(*) from itemstatus_" + std::to_string(slot)))
        << "the story of the slot";
}

void expectNextLaunchContinues(Game& game, int slot) {
    SCOPED_TRACE("the next launch");
    Played next = game.play(kContinue);
    expectContinued(game, next, slot);
}

TEST(SaveTruth, ADiskThatFillsUpDuringALoadOrASaveIsToldAndLosesNothing) {
    const std::string why = Game::cannotFillADisk();
    if (!why.empty()) GTEST_SKIP() << why;
    // As the room left grows: too little for the load's copy of the story (played on since the
    // save), then enough; too little for a save (of a story not played on, which loads without a
    // write), for the settings after it, then enough. Where each begins depends on the size of the
    // story; each is checked for what it must tell and keep.
    enum Outcome { LoadFails, Loads, SaveFails, SettingsFail, AllDone, Untold };
    const char* const names[] = {"the load fails",    "it loads", "the save fails",
                                 "the settings fail", "all done", "told nothing that fits"};
    std::set<Outcome> seen;
    for (bool load : {true, false}) {
        Outcome last = load ? LoadFails : SaveFails;
        for (int freeKiB : {0, 4, 8, 16}) {
            SCOPED_TRACE(std::to_string(freeKiB) + " KiB free, " + (load ? "a load" : "a save"));
            Game game;
            // The journal the last run left (cold, all zeros) would lend its pages to the next
            // transaction: without it, every write needs room of its own.
            fs::remove(game.database() + "-journal");
            if (load)
                e2e_test::sqlQuery(game.database(),
                                   "insert into itemstatus (mid) values ('played_after_the_save')");
            const std::string slotsBefore = game.slots();
            const std::string liveBefore = game.value("select count(*) from itemstatus");
            Played run = game.play(load ? kContinue : kSaveIntoSlotThree, freeKiB);
            ASSERT_EQ(run.code, 0);
            const bool saved = run.told.dialog.find(kSaved) != std::string::npos;
            Outcome outcome = Untold;
            if (load && run.told.bottom == "读档失败：存储空间不足") outcome = LoadFails;
            if (load && run.told.bottom.empty() && run.game.is_object() &&
                run.game["visible"]["uiLayer"].get<bool>())
                outcome = Loads;
            if (!load && run.told.menu == kSaveFailed && !saved) outcome = SaveFails;
            if (!load && saved && run.told.bottom == kSettingsNotSaved) outcome = SettingsFail;
            if (!load && saved && run.told.bottom.empty()) outcome = AllDone;
            SCOPED_TRACE(names[outcome]);
            std::printf("%d KiB free, %s: %s\n", freeKiB, load ? "a load" : "a save", names[outcome]);
            seen.insert(outcome);
            EXPECT_GE(outcome, last) << "more room never does less";
            last = outcome;
            EXPECT_TRUE(game.healthy());
            switch (outcome) {
            case LoadFails:
                EXPECT_EQ(game.value("select count(*) from itemstatus"), liveBefore) << "the story as it was";
                EXPECT_EQ(game.slots(), slotsBefore);
                EXPECT_EQ(game.setting("LAST_SAVE_ID"), "2");
                break;
            case Loads:
                EXPECT_EQ(run.game["currentMapName"], "map02.tmx");
                EXPECT_EQ(game.value("select count(*) from itemstatus"),
                          game.value("select count(*) from itemstatus_2"))
                    << "the slot's story, without what was played after it";
                break;
            case SaveFails:
                EXPECT_EQ(game.slots(), slotsBefore) << "slot 3 as it was";
                EXPECT_EQ(game.setting("LAST_SAVE_ID"), "2");
                break;
            case SettingsFail:
                EXPECT_NE(game.value("select time from savedata where mid=3"), "空");
                EXPECT_EQ(game.value("select mid from newestsave"), "3");
                EXPECT_EQ(game.setting("LAST_SAVE_ID"), "2") << "the file could not take it";
                break;
            case AllDone:
                EXPECT_EQ(game.value("select mid from newestsave"), "3");
                EXPECT_EQ(game.setting("LAST_SAVE_ID"), "3");
                break;
            case Untold:
                ADD_FAILURE() << "bottom: " << run.told.bottom << "\nmenu: " << run.told.menu
                              << "\ndialog: " << run.told.dialog;
                break;
            }
            expectNextLaunchContinues(game, outcome == SettingsFail || outcome == AllDone ? 3 : 2);
        }
    }
    for (Outcome o : {LoadFails, Loads, SaveFails, SettingsFail, AllDone})
        EXPECT_TRUE(seen.count(o)) << "no size where " << names[o];
}

TEST(SaveTruth, AFolderOrFilesGoneReadOnlyAreToldAndLoseNothing) {
    route_test::Route probe(kFrames);
    const std::string why = probe.readerCannotRun();
    if (!why.empty()) GTEST_SKIP() << "a read-only folder means nothing to root, and " << why;
    struct Case {
        const char* name;
        bool folder, files;
        bool playedOn; // the story changed after the save: the load must write it back
        const char* bottom;
        const char* menu;
        bool saved; // slot 3 is saved
    } cases[] = {
        {"folder and files, played on", true, true, true, "读档失败：存档无法写入", "", false},
        {"files only, played on", false, true, true, "读档失败：存档无法写入", "", false},
        {"folder and files, a save", true, true, false, "", "存档失败\n无法保存进度，请检查存储空间。",
         false},
        {"files only, a save", false, true, false, "", "存档失败\n无法保存进度，请检查存储空间。", false},
        // The database's journal is there already, so the save can go in; the settings cannot.
        {"folder only, a save", true, false, false, kSettingsNotSaved, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        if (c.playedOn)
            e2e_test::sqlQuery(game.database(),
                               "insert into itemstatus (mid) values ('played_after_the_save')");
        const std::string slotsBefore = game.slots();
        const std::string bytes = readFile(game.database());
        const std::string settings = readFile(game.writable() + "/settings.txt");
        // Played as the reader (root may write anywhere), to whom what is not read-only here is open.
        auto readOnly = [&](bool on) {
            for (const auto& e : fs::directory_iterator(game.writable()))
                ::chmod(e.path().c_str(), on && c.files ? 0444 : 0666);
            ::chmod(game.writable().c_str(), on && c.folder ? 0555 : 0777);
        };
        const std::string script = game.writeScript(c.playedOn ? kContinue : kSaveIntoSlotThree);
        readOnly(true);
        Played run;
        {
            ChildReport child = runAsUser([&] {
                Played r = game.playScript(script, -1, probe.readerProgram(), probe.readerAssets());
                return r.told.bottom + "\x1f" + r.told.menu + "\x1f" + r.told.dialog;
            });
            const std::string& t = child.text;
            size_t a = t.find('\x1f'), b = t.find('\x1f', a + 1);
            ASSERT_NE(b, std::string::npos) << t;
            run.told = {t.substr(b + 1), t.substr(a + 1, b - a - 1), t.substr(0, a)};
        }
        readOnly(false);
        EXPECT_EQ(run.told.bottom, c.bottom);
        EXPECT_EQ(run.told.menu, c.menu);
        EXPECT_EQ(run.told.dialog.find(kSaved) != std::string::npos, c.saved);
        EXPECT_EQ(readFile(game.writable() + "/settings.txt"), settings);
        EXPECT_TRUE(game.healthy());
        if (c.saved) {
            EXPECT_EQ(game.value("select mid from newestsave"), "3");
        } else {
            EXPECT_TRUE(readFile(game.database()) == bytes) << "the database as it was, byte for byte";
            EXPECT_EQ(game.slots(), slotsBefore);
        }
        expectNextLaunchContinues(game, c.saved ? 3 : 2);
    }
}

TEST(SaveTruth, AKillBetweenTheCommitAndTheSettingsStillContinuesTheNewSave) {
    Game game;
    const std::string settingsBefore = readFile(game.writable() + "/settings.txt");
    Played run = game.play(kSaveIntoSlotThree);
    ASSERT_NE(run.told.dialog.find(kSaved), std::string::npos);
    ASSERT_EQ(game.value("select mid from newestsave"), "3");
    // What a kill right after the commit leaves: the settings file of before the save.
    writeFile(game.writable() + "/settings.txt", settingsBefore);
    ASSERT_EQ(game.setting("LAST_SAVE_ID"), "2");
    expectNextLaunchContinues(game, 3);
    EXPECT_NE(game.log().find("LAST_SAVE_ID names slot 2, but the newest save is slot 3"), std::string::npos)
        << game.log();
}

TEST(SaveTruth, AJournalOfAnotherGameBesideTheDatabaseIsKeptAsideAndPlaysNoPartInIt) {
    Game game, other;
    // The other game saves elsewhere, and is killed in the middle of its commit.
    const std::string otherDb = other.database();
    pid_t pid = ::fork();
    if (pid == 0) {
        dying_vfs::install();
        sqlite3* db = nullptr;
        sqlite3_open_v2(otherDb.c_str(), &db, SQLITE_OPEN_READWRITE, dying_vfs::kName);
        sqlite3_key(db, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
        sqlite3_exec(db,
                     "begin; update savedata set mapid='map30.tmx', time='the other game' where mid=1;"
                     "delete from itemstatus; create table the_other_half (x);",
                     nullptr, nullptr, nullptr);
        dying_vfs::writesLeft() = 1;
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other game died in its commit";
    const std::string journal = readFile(otherDb + "-journal");
    ASSERT_GT(journal.size(), 4096u);
    const std::string slotsBefore = game.slots();
    // Copied beside this game's database, as a backup put back would.
    writeFile(game.database() + "-journal", journal);

    Played run = game.play(kContinue);
    ASSERT_FALSE(run.game.is_null());
    EXPECT_EQ(run.game["currentMapName"], "map02.tmx") << "the game continues its own slot";
    EXPECT_EQ(run.told.bottom, "");
    EXPECT_EQ(game.slots(), slotsBefore) << "nothing of the other game";
    EXPECT_EQ(game.value("select count(*) from sqlite_master where name='the_other_half'"), "0");
    EXPECT_TRUE(game.healthy());
    EXPECT_NE(game.log().find("is not one"), std::string::npos) << game.log();
    bool kept = false;
    for (const auto& e : fs::directory_iterator(game.writable()))
        kept = kept || (e.path().filename().string().rfind("quillmoth.sqlite3-journal.unusable-", 0) == 0 &&
                        readFile(e.path().string()) == journal);
    EXPECT_TRUE(kept) << "the journal kept aside whole";
}

// Kills the program at moments of a menu save into slot 3; after each, the database is whole, slot 3
// is either saved whole (and recorded as the newest) or as it was, and the next launch continues the
// newest save that committed. The kills are aimed by watching the journal beside the database,
// whose header is written when a transaction begins and zeroed when it has committed: a third at a
// random moment of the run, a third in the middle of the last transaction (the save), a third right
// after it committed, before the settings are written. QM_SAVE_KILLS sets how many (a few by
// default; scripts/save-torture.sh runs hundreds); QM_SAVE_SEED repeats a run's random moments (the
// seed is printed).
TEST(SaveTruth, KilledAnywhereInAMenuSaveTheNextLaunchContinuesTheNewestCommittedSave) {
    const char* env = std::getenv("QM_SAVE_KILLS");
    const int kills = env ? std::atoi(env) : 6;
    auto start = [](Game& game, const std::string& script) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(QM_EXE, QM_EXE, "--headless", "--no-draw", "--assets", QM_TEST_ASSET_ROOT, "--writable",
                    game.writable().c_str(), "--frames", "4000", "--script", script.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    };
    // Whether the journal's header is written, read through a descriptor kept open (the game keeps
    // its journal file between transactions and only writes or zeroes its header); reopened when
    // the file was replaced.
    struct Journal {
        std::string path;
        int fd = -1;
        ino_t inode = 0;
        ~Journal() {
            if (fd >= 0) ::close(fd);
        }
        bool hot() {
            struct stat info {};
            if (::stat(path.c_str(), &info) != 0) return false;
            if (fd < 0 || info.st_ino != inode) {
                if (fd >= 0) ::close(fd);
                fd = ::open(path.c_str(), O_RDONLY);
                inode = info.st_ino;
            }
            static const char kMagic[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
            char head[8] = {};
            return fd >= 0 && ::pread(fd, head, 8, 0) == 8 && std::memcmp(head, kMagic, 8) == 0;
        }
    };
    // How many transactions a whole run makes (the save is the last), and how long it takes.
    int transactions = 0;
    double whole = 0;
    {
        Game timing;
        const std::string script = timing.writeScript(kSaveIntoSlotThree);
        Journal journal{timing.database() + "-journal"};
        const auto began = std::chrono::steady_clock::now();
        pid_t pid = start(timing, script);
        int status = 0;
        bool was = false;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            const bool now = journal.hot();
            if (now && !was) ++transactions;
            was = now;
        }
        whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ASSERT_EQ(timing.setting("LAST_SAVE_ID"), "3") << "the timing run saved";
        // A loaded machine may hide the short transactions from the watch: the kills then go anywhere.
        if (transactions == 0) std::printf("no transaction was seen: every kill at a random moment\n");
    }
    const char* seedSet = std::getenv("QM_SAVE_SEED");
    const unsigned seed =
        seedSet ? static_cast<unsigned>(std::strtoul(seedSet, nullptr, 10)) : std::random_device{}();
    std::printf("kill moments from seed %u (QM_SAVE_SEED=%u repeats them)\n", seed, seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> anywhere(0.2 * whole, 1.1 * whole), inside(0.0, 0.002);
    int before = 0, committedAndNamed = 0, committedNotNamed = 0, insideATransaction = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        Game game;
        const std::string script = game.writeScript(kSaveIntoSlotThree);
        Journal journal{game.database() + "-journal"};
        const int aim =
            transactions > 0 ? k % 3 : 0; // 0 anywhere, 1 inside the save, 2 right after its commit
        pid_t pid = start(game, script);
        if (aim == 0) {
            ::usleep(static_cast<useconds_t>(anywhere(random) * 1e6));
        } else {
            int seen = 0;
            bool was = false;
            int status = 0;
            while (::waitpid(pid, &status, WNOHANG) == 0) {
                const bool now = journal.hot();
                if (now && !was) ++seen;
                if (aim == 1 && now && seen == transactions) {
                    ::usleep(static_cast<useconds_t>(inside(random) * 1e6));
                    break;
                }
                if (aim == 2 && !now && was && seen == transactions) break;
                was = now;
            }
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (journal.hot()) ++insideATransaction;
        const std::string named = game.setting("LAST_SAVE_ID");
        // The next launch first: a journal left hot is the game's to judge and roll back.
        Played next = game.play(kContinue);

        EXPECT_TRUE(game.healthy());
        const std::string newest = game.value("select mid from newestsave");
        const bool saved = game.value("select time from savedata where mid=3") != "空";
        if (saved) {
            EXPECT_EQ(newest, "3");
            EXPECT_NE(game.value("select count(*) from itemstatus_3"), "(none)");
            EXPECT_NE(game.value("select count(*) from daoju_3"), "(none)");
            (named == "3" ? committedAndNamed : committedNotNamed)++;
        } else {
            EXPECT_EQ(newest, "2");
            EXPECT_EQ(game.value("select count(*) from sqlite_master where name='itemstatus_3'"), "0");
            ++before;
        }
        expectContinued(game, next, saved ? 3 : 2);
        if (::testing::Test::HasFailure()) break;
    }
    std::printf("kills: %d before the commit (%d of them inside a transaction), %d after it with the setting "
                "written, %d between the commit and the setting\n",
                before, insideATransaction, committedAndNamed, committedNotNamed);
}

} // namespace
