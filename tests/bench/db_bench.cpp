// What the database costs the game: the flag test the movement code runs every frame (beside a
// raw prepared SQLite step of the same query, the floor it is held to), one whole save and one
// whole load from the menu, and opening the encrypted file (the key derivation).
//
//   build/release/tests/db_bench
//
// Runs on a database built from the test fixtures and grown to the size of a long game.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <string>

#include "BuildSettings.h"

#include "data/DBTransaction.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/DatabaseInstall.h"
#include "data/Schema.h"
#include "data/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tools/dbbuild/DatabaseBuilder.h"

namespace {

constexpr int kFlags = 400; // about what a finished story leaves set
constexpr int kItems = 150;

// A fresh database in its own writable folder, opened and warm.
class BenchDatabase {
public:
    BenchDatabase() {
        qe::setLogToStderr(false);
        story::StorySource source;
        source.addFolder(std::string(QM_ROOM_FIXTURES) + "/story");
        dbbuild::Summary summary;
        std::string error;
        ok_ = dbbuild::buildDatabase(source, folder_.file(schema::kDatabaseName), summary, error);
        qe::FileUtils::getInstance()->setWritablePath(folder_.path());
        DBUtil* db = DBUtil::getInstance();
        db->closeDB_finlally();
        DBTransaction growing;
        for (int i = 0; i < kItems; ++i) {
            db->insertData("insert into daoju (mid,name,num) values ('bench_item_" + std::to_string(i) +
                           "','物品'," + std::to_string(i % 3) + ")");
        }
        for (int i = 0; i < kFlags; ++i) {
            db->insertData("insert into itemstatus (mid) values ('map" + std::to_string(i % 39 + 1) +
                           "_flag_" + std::to_string(i) + "')");
        }
        ok_ = growing.end(ok_) && ok_;
    }
    ~BenchDatabase() {
        DBUtil::getInstance()->closeDB_finlally();
        qe::setLogToStderr(true);
    }
    bool ok() const { return ok_; }
    std::string path() const { return folder_.file(schema::kDatabaseName); }

private:
    TempFolder folder_;
    bool ok_ = false;
};

// The per-frame test of the movement code: one flag that is set, one that is not.
void testFlags(benchmark::State& state) {
    int found = 0;
    for (auto _ : state) {
        found += Dao::getItemStatusByMid("map12_flag_11");
        found += Dao::getItemStatusByMid("never_set_flag");
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_FlagQueryWarm(benchmark::State& state) {
    BenchDatabase db;
    if (!db.ok()) return state.SkipWithError("no database");
    testFlags(state);
}
BENCHMARK(BM_FlagQueryWarm);

// After a load the live tables are the snapshot copies, which carry no index.
void BM_FlagQueryAfterRestore(benchmark::State& state) {
    BenchDatabase db;
    if (!db.ok()) return state.SkipWithError("no database");
    SaveData data(1, "t", "map01.tmx", 0, 0, 1, "");
    if (!Dao::saveGame(&data) || Dao::resumeFilesByID(1)) return state.SkipWithError("save or load failed");
    testFlags(state);
}
BENCHMARK(BM_FlagQueryAfterRestore);

// The floor: the same two lookups as one prepared statement, bound, stepped and reset, on a
// connection of its own, with nothing of ours in between.
void BM_FlagQueryRawPreparedStep(benchmark::State& state) {
    BenchDatabase db;
    if (!db.ok()) return state.SkipWithError("no database");
    DBUtil::getInstance()->closeDB_finlally(); // the raw connection takes the file alone
    sqlite3* raw = nullptr;
    sqlite3_open(db.path().c_str(), &raw);
    sqlite3_key(raw, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
    sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, "select count(1)  from itemstatus where mid=?", -1, &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(raw);
        return state.SkipWithError("cannot prepare");
    }
    auto count = [statement](const char* key) {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
        sqlite3_reset(statement);
        return n;
    };
    int found = 0;
    for (auto _ : state) {
        found += count("map12_flag_11");
        found += count("never_set_flag");
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 2);
    sqlite3_finalize(statement);
    sqlite3_close(raw);
}
BENCHMARK(BM_FlagQueryRawPreparedStep);

void BM_WholeSave(benchmark::State& state) {
    BenchDatabase db;
    if (!db.ok()) return state.SkipWithError("no database");
    int n = 0;
    for (auto _ : state) {
        SaveData data(2, "2024-05-01 22:" + std::to_string(n++ % 60), "map07.tmx", 100, 200, 3, "bgm1.mp3");
        if (!Dao::saveGame(&data)) return state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_WholeSave)->Unit(benchmark::kMillisecond);

// A load from the menu: the snapshots copied back over the live tables, then the slot read.
void BM_WholeLoad(benchmark::State& state) {
    BenchDatabase db;
    if (!db.ok()) return state.SkipWithError("no database");
    SaveData data(2, "2024-05-01 22:00", "map07.tmx", 100, 200, 3, "bgm1.mp3");
    if (!Dao::saveGame(&data)) return state.SkipWithError("save failed");
    for (auto _ : state) {
        if (Dao::resumeFilesByID(2)) return state.SkipWithError("load failed");
        benchmark::DoNotOptimize(Dao::getSaveDataByMid(2));
    }
}
BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMillisecond);

void BM_OpenAndKey(benchmark::State& state) {
    BenchDatabase db;
    if (!db.ok()) return state.SkipWithError("no database");
    for (auto _ : state) {
        DBUtil::getInstance()->closeDB_finlally();
        benchmark::DoNotOptimize(Dao::getItemStatusByMid("map12_flag_11"));
    }
}
BENCHMARK(BM_OpenAndKey)->Unit(benchmark::kMillisecond);

// What every launch adds: the installed database opened with the key, its pages checked and a
// write probed, before the game opens it.
void BM_LaunchCheck(benchmark::State& state) {
    BenchDatabase db;
    if (!db.ok()) return state.SkipWithError("no database");
    DBUtil::getInstance()->closeDB_finlally();
    for (auto _ : state) {
        install::Result r = install::ensureDatabase(db.path() + ".asset", db.path());
        if (!r.usable || !r.writable || r.installed) return state.SkipWithError("not usable as it is");
    }
}
BENCHMARK(BM_LaunchCheck)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
