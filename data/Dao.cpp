/*
 * Builds SQL text for each game request, runs it through the DBUtil singleton and turns the text
 * rows into heap beans or hands them on as they are. Lone writes rely on the transaction DBUtil
 * puts around each statement. Saving and loading a slot instead hold a DBTransaction open around
 * several table copies, and those inner writes become savepoints. Results differ in sense: the two
 * snapshot functions return true on failure, while saveGame returns true on success.
 */
#include "data/Dao.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "data/DBTransaction.h"
#include "data/Schema.h"
#include "data/SqlText.h"
#include "engine/base/Log.h"
#include "util/Utils.h"

namespace {

constexpr const char* kTag = "Dao";
constexpr int kFailed = 1; // SQLite's generic error, for failures found before any statement ran

// Asked for afresh on each use, because destoryInstance() deletes the singleton and a kept pointer
// would dangle.
DBUtil* db() {
    return DBUtil::getInstance();
}

// The result refers either into `row`, so it is valid only while that row lives, or to the static
// empty string, which outlives the call. A missing column therefore reads the same as a NULL one.
const std::string& column(const DBUtil::Row& row, const char* name) {
    static const std::string empty;
    auto it = row.find(name);
    return it == row.end() ? empty : it->second;
}

// Leading decimal digits as an integer; text without them gives 0.
int integer(const DBUtil::Row& row, const char* name) {
    const std::string& text = column(row, name);
    long v = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, a plain cast would turn 3000000000 into an unrelated number;
    // here it becomes INT_MAX.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Table names go into the SQL bare, so only plain identifiers are let through.
bool isPlainName(const std::string& name) {
    // The loop finds nothing to reject in an empty name and would accept it, leaving a DROP TABLE
    // without a table.
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::FILE* echoStream = stdout;

void echo(const std::string& sql) {
    if (!echoStream) return;
    std::fprintf(echoStream, "%s\n", sql.c_str());
    // Flushed at once, so the SQL is already out when the statement runs, even if the process dies
    // in it.
    std::fflush(echoStream);
}

} // namespace

// The stream is borrowed: it is never closed here and must stay open until another one, or null,
// is set.
void Dao::setSqlEcho(std::FILE* stream) {
    echoStream = stream;
}

DialogsBean* Dao::getTTBByMid(const std::string& mid) {
    auto rows = db()->searchData(sqltext::format(
        "select mid,content,nemid,thingid,talker,condition,sound,state from dialogs where mid='%q'",
        mid.c_str()));
    if (rows.empty()) return nullptr;
    const DBUtil::Row& r = rows.front();
    return new DialogsBean(column(r, "mid"), column(r, "content"), column(r, "nemid"), column(r, "thingid"),
                           column(r, "talker"), column(r, "condition"), column(r, "sound"),
                           column(r, "state"));
}

DBUtil::Rows Dao::getOptionsByMid(const std::string& mid) {
    return db()->searchData(sqltext::format(
        "select mid,optionid,text from options where mid='%q' order by optionid ", mid.c_str()));
}

NPCInfo* Dao::getNPCInfoByID(const std::string& npcId) {
    auto rows = db()->searchData(sqltext::format(
        "select npc_id,resource_name,resource_row,resource_column,playanim_flag,animcount,istop,isshow,"
        "isremove_on_get,isonce_action,pos_y from t_npcinfo where npc_id='%q' ",
        npcId.c_str()));
    if (rows.empty()) return nullptr;
    const DBUtil::Row& r = rows.front();
    return new NPCInfo(column(r, "npc_id"), column(r, "resource_name"), integer(r, "resource_row"),
                       integer(r, "resource_column"), integer(r, "playanim_flag"), integer(r, "animcount"),
                       integer(r, "istop"), integer(r, "isshow"), integer(r, "isremove_on_get"),
                       integer(r, "isonce_action"), integer(r, "pos_y"));
}

ThingUseBean* Dao::getTUBBy2ID(const std::string& thingid, const std::string& daojuid) {
    auto rows =
        db()->searchData(sqltext::format("select nextmid from thinguse where thingid='%q' and daojuid='%q'",
                                         thingid.c_str(), daojuid.c_str()));
    if (rows.empty()) return nullptr;
    return new ThingUseBean("", "", column(rows.front(), "nextmid"));
}

ThingsBean* Dao::getTBByMid(const std::string& mid) {
    auto rows =
        db()->searchData(sqltext::format("select mid,name,num  from daoju where mid='%q'", mid.c_str()));
    if (rows.empty()) return nullptr;
    const DBUtil::Row& r = rows.front();
    return new ThingsBean(column(r, "mid"), column(r, "name"), integer(r, "num"));
}

DBUtil::Rows Dao::getTBList() {
    return db()->searchData("select mid,name,num from daoju where num > 0");
}

DBUtil::Rows Dao::getTBListByLike(const std::string& prefix) {
    // The doubled percent sign is the format's escape for one, so the prefix "note" gives like
    // 'note%'. SQLite's LIKE ignores ASCII letter case by default.
    return db()->searchData(
        sqltext::format("select mid,name,num from daoju where num > 0 and mid like '%q%%'", prefix.c_str()));
}

// The count and the flag are two separate transactions unless the caller already holds one open.
// The flag is added whatever `num` is, and each call with a "note" key adds another row.
void Dao::saveThingByMid(const std::string& mid, const std::string& storyKey, int num) {
    db()->updateData(sqltext::format("update daoju set num=%d  where mid='%q'", num, mid.c_str()));
    if (Utils::isContainStr(storyKey, "note")) saveItemStatus(storyKey);
}

void Dao::saveItemStatus(const std::string& mid) {
    std::string sql = sqltext::format("insert into itemstatus (mid) values('%q')", mid.c_str());
    echo(sql);
    db()->insertData(sql);
}

int Dao::getItemStatusByMid(const std::string& mid) {
    // count(1) yields one row even for an unknown key, so an unset flag reads 0 and one set twice
    // reads 2.
    return db()->searchDataCount(
        sqltext::format("select count(1)  from itemstatus where mid='%q'", mid.c_str()));
}

void Dao::deleteItemStatusByMid(const std::string& mid) {
    std::string sql = sqltext::format("delete from itemstatus where mid='%q'", mid.c_str());
    echo(sql);
    db()->deleteData(sql);
}

int Dao::saveSaveData(const SaveData* data) {
    if (!data) return kFailed;
    int countCode = 0;
    int count = db()->searchDataCount("select count(1) from savedata", &countCode);
    // A count that failed is no empty table: inserting would put the save in a new slot.
    if (countCode != 0) return countCode;
    // The insert leaves out `mid`, so the new row's id comes from the table and may differ from
    // data->mid; saveGame checks for that afterwards.
    if (count <= 0) {
        std::string sql = sqltext::format(
            "insert into savedata (mapid,px,py,direction,time,bgm) values('%q',%d,%d,%d,'%q','%q')",
            data->mapid.c_str(), data->px, data->py, data->direction, data->time.c_str(), data->bgm.c_str());
        echo(sql);
        return db()->insertData(sql);
    }
    return db()->updateData(sqltext::format(
        "update savedata set mapid='%q',px=%d,py=%d,direction=%d,time='%q',bgm='%q' where mid=%d",
        data->mapid.c_str(), data->px, data->py, data->direction, data->time.c_str(), data->bgm.c_str(),
        data->mid));
}

DBUtil::Rows Dao::getSaveDataByMid(int mid) {
    if (mid == -1) return db()->searchData("select mapid,px,py,direction,time,mid,bgm from savedata");
    return db()->searchData(
        sqltext::format("select mapid,px,py,direction,time,mid,bgm from savedata where mid=%d ", mid));
}

// The drop runs before the copy, so the two names must differ. Callers hold a DBTransaction around
// it, so that rolling back after a failed create brings the old table back.
int Dao::copyTable(const std::string& destination, const std::string& source) {
    if (!isPlainName(destination) || !isPlainName(source)) {
        QE_LOG(kTag, "复制表失败，表名无效:%s <- %s\n", destination.c_str(), source.c_str());
        return -1;
    }
    // Taken as a copy and before the drop, since lastFailure() refers to the very record a failing
    // drop overwrites.
    DBUtil::Failure before = db()->lastFailure();
    int dropped = db()->updateData(sqltext::format("DROP TABLE %s  ", destination.c_str()));
    // 1 is also what a table that is not there yet gives, as on a slot's first save; that
    // failure is expected and is not the game's to report.
    if (dropped == 1) db()->excuseLastFailure(before);
    // Other codes stop here, before the create. If a 1 had some other cause and the old table
    // still exists, the create below fails on it and returns its own code.
    if (dropped != 0 && dropped != 1) return -1;
    return db()->insertData(
        sqltext::format("CREATE TABLE  %s AS SELECT * FROM %s ", destination.c_str(), source.c_str()));
}

bool Dao::saveOrUpdateFilesByID(int mid) {
    DBTransaction scope;
    if (!scope.began()) return true;
    // Both copies always run, so one failure logs and the other still shows its own outcome.
    int flags = copyTable(schema::flagSnapshotName(mid), schema::kItemStatus);
    int items = copyTable(schema::itemSnapshotName(mid), schema::kDaoju);
    bool failed = flags != 0 || items != 0;
    // The answer comes from finish() rather than from `failed`, so a commit that fails also counts
    // as a failed save.
    return scope.finish(failed ? kFailed : 0) != 0;
}

bool Dao::resumeFilesByID(int mid) {
    std::string flagSnapshot = schema::flagSnapshotName(mid);
    std::string itemSnapshot = schema::itemSnapshotName(mid);
    // isExistTableByName() answers false without opening a connection, so on a closed database
    // every slot would seem to lack its snapshots. With a connection already open this does
    // nothing.
    db()->openDBWithName(schema::kDatabaseName);
    // Copying back drops the live tables first; without both snapshots that would lose the game.
    for (const std::string& name : {flagSnapshot, itemSnapshot}) {
        if (!db()->isExistTableByName(name)) {
            QE_LOG(kTag, "读取存档失败，存档%d没有快照表:%s\n", mid, name.c_str());
            return true;
        }
    }
    DBTransaction scope;
    if (!scope.began()) return true;
    int flags = copyTable(schema::kItemStatus, flagSnapshot);
    int items = copyTable(schema::kDaoju, itemSnapshot);
    bool failed = flags != 0 || items != 0;
    // The copies come back without indexes; the movement code tests flags every frame, so give
    // the live tables their lookups back.
    for (const char* table : {schema::kItemStatus, schema::kDaoju}) {
        // Dropping a table also drops its indexes, hence the rebuild. findTable's result is
        // dereferenced unchecked, so both live tables must stay listed in the schema.
        for (const std::string& sql : schema::lookupIndexStatements(*schema::findTable(table))) {
            // After the first failure the remaining indexes are skipped, and the whole load is
            // rolled back, restoring the previous flags and inventory.
            if (!failed) failed = db()->insertData(sql) != 0;
        }
    }
    return scope.finish(failed ? kFailed : 0) != 0;
}

bool Dao::saveGame(const SaveData* data) {
    if (!data) return false;
    DBTransaction scope;
    if (!scope.began()) return false;
    bool failed = saveSaveData(data) != 0;
    // A slot without its row (slot 7 of 6) would update nothing and still get snapshots.
    if (!failed) {
        // Say the table is empty and data->mid is 3: saveSaveData inserts a first row, and if that
        // row gets id 1, the count for 3 is 0. The save then fails and the inserted row is rolled
        // back too.
        int code = 0;
        int rows = db()->searchDataCount(
            sqltext::format("select count(1) from savedata where mid=%d", data->mid), &code);
        if (code == 0 && rows <= 0) QE_LOG(kTag, "保存失败，没有存档%d\n", data->mid);
        failed = code != 0 || rows <= 0;
    }
    // Runs inside this transaction as a savepoint, so its own commit becomes lasting only when the
    // outer finish() commits. Its true means failure and is stored without negation.
    if (!failed) failed = saveOrUpdateFilesByID(data->mid);
    return scope.finish(failed ? kFailed : 0) == 0;
}
