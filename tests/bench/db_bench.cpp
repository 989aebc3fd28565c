// What the database costs the game: the flag test the movement code runs every frame, one whole
// save from the menu, and opening the encrypted file (the key derivation).
//
//   build/release/tests/db_bench
//
// Runs on a database built from the test fixtures and grown to the size of a long game.
#include <benchmark/benchmark.h>

#include <string>

#include "data/DBTransaction.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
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
        ok_ = ok_ && growing.finish(0) == 0;
    }
    ~BenchDatabase() {
        DBUtil::getInstance()->closeDB_finlally();
        qe::setLogToStderr(true);
    }
    bool ok() const { return ok_; }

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

void BM_OpenAndKey(benchmark::State& state) {
    BenchDatabase db;
    if (!db.ok()) return state.SkipWithError("no database");
    for (auto _ : state) {
        DBUtil::getInstance()->closeDB_finlally();
        benchmark::DoNotOptimize(Dao::getItemStatusByMid("map12_flag_11"));
    }
}
BENCHMARK(BM_OpenAndKey)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
