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

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        int more;
        unsigned min;
        unsigned code;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += more + 1;
    }
    return true;
}

// A key as the log can show it: printable ASCII as it is, every other byte as \xNN.
std::string shown(const std::string& key) {
    std::string out;
    char hex[8];
    for (unsigned char c : key) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// A key with a NUL would be cut short somewhere on its way (and name another key); one that is
// no UTF-8 is no key of the story. Both are refused, and said.
bool usableKey(const std::string& key, const char* what) {
    if (key.find('\0') == std::string::npos && isUtf8(key)) return true;
    QE_LOG(kTag, "拒绝了无效的%s（含有空字符或不是 UTF-8）:%s\n", what, shown(key).c_str());
    return false;
}

std::FILE* echoStream = stdout;

// The statement as it runs, its values in place, for whoever follows the story's writes.
void echo(const std::string& shownSql) {
    if (!echoStream) return;
    std::fprintf(echoStream, "%s\n", shownSql.c_str());
    std::fflush(echoStream);
}

} // namespace

// The stream is borrowed: it is never closed here and must stay open until another one, or null,
// is set.
void Dao::setSqlEcho(std::FILE* stream) {
    echoStream = stream;
}

DialogsBean* Dao::getTTBByMid(const std::string& mid) {
    if (!usableKey(mid, "台词键")) return nullptr;
    auto rows = db()->searchData(
        "select mid,content,nemid,thingid,talker,condition,sound,state from dialogs where mid=?", {mid});
    if (rows.empty()) return nullptr;
    const DBUtil::Row& r = rows.front();
    return new DialogsBean(column(r, "mid"), column(r, "content"), column(r, "nemid"), column(r, "thingid"),
                           column(r, "talker"), column(r, "condition"), column(r, "sound"),
                           column(r, "state"));
}

DBUtil::Rows Dao::getOptionsByMid(const std::string& mid) {
    if (!usableKey(mid, "台词键")) return {};
    return db()->searchData("select mid,optionid,text from options where mid=? order by optionid ", {mid});
}

NPCInfo* Dao::getNPCInfoByID(const std::string& npcId) {
    if (!usableKey(npcId, "物体名")) return nullptr;
    auto rows = db()->searchData(
        "select npc_id,resource_name,resource_row,resource_column,playanim_flag,animcount,istop,isshow,"
        "isremove_on_get,isonce_action,pos_y from t_npcinfo where npc_id=? ",
        {npcId});
    if (rows.empty()) return nullptr;
    const DBUtil::Row& r = rows.front();
    return new NPCInfo(column(r, "npc_id"), column(r, "resource_name"), integer(r, "resource_row"),
                       integer(r, "resource_column"), integer(r, "playanim_flag"), integer(r, "animcount"),
                       integer(r, "istop"), integer(r, "isshow"), integer(r, "isremove_on_get"),
                       integer(r, "isonce_action"), integer(r, "pos_y"));
}

ThingUseBean* Dao::getTUBBy2ID(const std::string& thingid, const std::string& daojuid) {
    if (!usableKey(thingid, "物体名") || !usableKey(daojuid, "道具键")) return nullptr;
    auto rows =
        db()->searchData("select nextmid from thinguse where thingid=? and daojuid=?", {thingid, daojuid});
    if (rows.empty()) return nullptr;
    return new ThingUseBean("", "", column(rows.front(), "nextmid"));
}

ThingsBean* Dao::getTBByMid(const std::string& mid) {
    if (!usableKey(mid, "道具键")) return nullptr;
    auto rows = db()->searchData("select mid,name,num  from daoju where mid=?", {mid});
    if (rows.empty()) return nullptr;
    const DBUtil::Row& r = rows.front();
    return new ThingsBean(column(r, "mid"), column(r, "name"), integer(r, "num"));
}

DBUtil::Rows Dao::getTBList() {
    return db()->searchData("select mid,name,num from daoju where num > 0");
}

DBUtil::Rows Dao::getTBListByLike(const std::string& prefix) {
    if (!usableKey(prefix, "道具键前缀")) return {};
    return db()->searchData("select mid,name,num from daoju where num > 0 and mid like ? || '%'", {prefix});
}

void Dao::saveThingByMid(const std::string& mid, const std::string& storyKey, int num) {
    if (!usableKey(mid, "道具键") || !usableKey(storyKey, "剧情键")) return;
    db()->updateData("update daoju set num=?  where mid=?", {num, mid});
    if (Utils::isContainStr(storyKey, "note")) saveItemStatus(storyKey);
}

void Dao::saveItemStatus(const std::string& mid) {
    if (!usableKey(mid, "标记键")) return;
    echo(sqltext::format("insert into itemstatus (mid) values('%q')", mid.c_str()));
    db()->insertData("insert into itemstatus (mid) values(?)", {mid});
}

int Dao::getItemStatusByMid(const std::string& mid) {
    if (!usableKey(mid, "标记键")) return 0;
    return db()->searchDataCount("select count(1)  from itemstatus where mid=?", {mid});
}

void Dao::deleteItemStatusByMid(const std::string& mid) {
    if (!usableKey(mid, "标记键")) return;
    echo(sqltext::format("delete from itemstatus where mid='%q'", mid.c_str()));
    db()->deleteData("delete from itemstatus where mid=?", {mid});
}

int Dao::saveSaveData(const SaveData* data) {
    if (!data) return kFailed;
    for (const std::string* text : {&data->mapid, &data->time, &data->bgm}) {
        if (!usableKey(*text, "存档内容")) return kFailed;
    }
    int countCode = 0;
    int count = db()->searchDataCount("select count(1) from savedata", &countCode);
    // A count that failed is no empty table: inserting would put the save in a new slot.
    if (countCode != 0) return countCode;
    if (count <= 0) {
        echo(sqltext::format(
            "insert into savedata (mapid,px,py,direction,time,bgm) values('%q',%d,%d,%d,'%q','%q')",
            data->mapid.c_str(), data->px, data->py, data->direction, data->time.c_str(), data->bgm.c_str()));
        return db()->insertData("insert into savedata (mapid,px,py,direction,time,bgm) values(?,?,?,?,?,?)",
                                {data->mapid, data->px, data->py, data->direction, data->time, data->bgm});
    }
    return db()->updateData(
        "update savedata set mapid=?,px=?,py=?,direction=?,time=?,bgm=? where mid=?",
        {data->mapid, data->px, data->py, data->direction, data->time, data->bgm, data->mid});
}

DBUtil::Rows Dao::getSaveDataByMid(int mid) {
    if (mid == -1) return db()->searchData("select mapid,px,py,direction,time,mid,bgm from savedata");
    return db()->searchData("select mapid,px,py,direction,time,mid,bgm from savedata where mid=? ", {mid});
}

int Dao::copyTable(const std::string& destination, const std::string& source) {
    if (!isPlainName(destination) || !isPlainName(source)) {
        QE_LOG(kTag, "复制表失败，表名无效:%s <- %s\n", shown(destination).c_str(), shown(source).c_str());
        return -1;
    }
    db()->openDBWithName(schema::kDatabaseName);
    // A slot's first save has nothing to drop yet: asked first, so that nothing fails.
    if (db()->isExistTableByName(destination)) {
        int dropped = db()->updateData(sqltext::format("DROP TABLE %s  ", destination.c_str()));
        if (dropped != 0 && dropped != 1) return -1;
    }
    return db()->insertData(
        sqltext::format("CREATE TABLE  %s AS SELECT * FROM %s ", destination.c_str(), source.c_str()));
}

bool Dao::saveOrUpdateFilesByID(int mid) {
    DBTransaction scope;
    if (!scope.began()) return true;
    // Both copies always run, so one failure logs and the other still shows its own outcome.
    int flags = copyTable(schema::flagSnapshotName(mid), schema::kItemStatus);
    int items = copyTable(schema::itemSnapshotName(mid), schema::kDaoju);
    return !scope.end(flags == 0 && items == 0);
}

namespace {

// Rows of `query` over `a` that `b` lacks, and the other way round: 0 when both hold the same.
// Flags are compared with their counts, since a flag set twice is two rows.
bool sameRows(const char* select, const std::string& a, const std::string& b, bool& same) {
    int code = 0;
    std::string sa = sqltext::format(select, a.c_str()), sb = sqltext::format(select, b.c_str());
    int differ = db()->searchDataCount("select count(*) from (" + sa + " except " + sb + ")", &code);
    if (code == 0 && differ == 0)
        differ = db()->searchDataCount("select count(*) from (" + sb + " except " + sa + ")", &code);
    same = code == 0 && differ == 0;
    return code == 0;
}

} // namespace

bool Dao::resumeFilesByID(int mid) {
    std::string flagSnapshot = schema::flagSnapshotName(mid);
    std::string itemSnapshot = schema::itemSnapshotName(mid);
    db()->openDBWithName(schema::kDatabaseName);
    // Copying back drops the live tables first; without both snapshots that would lose the game.
    for (const std::string& name : {flagSnapshot, itemSnapshot}) {
        if (!db()->isExistTableByName(name)) {
            QE_LOG(kTag, "读取存档失败，存档%d没有快照表:%s\n", mid, name.c_str());
            return true;
        }
    }
    // A story that is already the slot's needs no write: so a slot still loads where nothing can
    // be written, as long as nothing was played since it was saved.
    bool sameFlags = false, sameItems = false;
    if (!sameRows("select mid, count(*) from %s group by mid", schema::kItemStatus, flagSnapshot, sameFlags))
        return true;
    if (sameFlags && !sameRows("select mid, name, num from %s", schema::kDaoju, itemSnapshot, sameItems))
        return true;
    if (sameFlags && sameItems) return false;

    DBTransaction scope;
    if (!scope.began()) return true;
    int flags = copyTable(schema::kItemStatus, flagSnapshot);
    int items = copyTable(schema::kDaoju, itemSnapshot);
    bool ok = flags == 0 && items == 0;
    // The copies come back without indexes; the movement code tests flags every frame, so give
    // the live tables their lookups back.
    for (const char* table : {schema::kItemStatus, schema::kDaoju}) {
        for (const std::string& sql : schema::lookupIndexStatements(*schema::findTable(table))) {
            if (ok) ok = db()->insertData(sql) == 0;
        }
    }
    return !scope.end(ok);
}

int Dao::newestSave() {
    db()->openDBWithName(schema::kDatabaseName);
    // Older databases and games never saved have no record: not a failure, only no answer.
    if (!db()->isExistTableByName(schema::kNewestSave)) return 0;
    int code = 0;
    int slot = db()->searchDataCount(sqltext::format("select mid from %s", schema::kNewestSave), &code);
    return code == 0 && slot >= 1 ? slot : 0;
}

bool Dao::forgetNewestSave() {
    db()->openDBWithName(schema::kDatabaseName);
    if (!db()->isExistTableByName(schema::kNewestSave)) return true;
    return db()->deleteData(sqltext::format("delete from %s", schema::kNewestSave), {}) == 0;
}

bool Dao::saveGame(const SaveData* data) {
    if (!data) return false;
    DBTransaction scope;
    if (!scope.began()) return false;
    bool ok = saveSaveData(data) == 0;
    // A slot without its row (slot 7 of 6) would update nothing and still get snapshots.
    if (ok) {
        int code = 0;
        int rows = db()->searchDataCount("select count(1) from savedata where mid=?", {data->mid}, &code);
        if (code == 0 && rows <= 0) QE_LOG(kTag, "保存失败，没有存档%d\n", data->mid);
        ok = code == 0 && rows > 0;
    }
    if (ok) ok = !saveOrUpdateFilesByID(data->mid);
    // Which slot is the newest goes in with the save itself: "continue" then never opens an older
    // one, whatever happens to the settings file afterwards.
    if (ok && !db()->isExistTableByName(schema::kNewestSave))
        ok = db()->insertData(schema::newestSaveCreateStatement()) == 0;
    if (ok) ok = db()->deleteData(sqltext::format("delete from %s", schema::kNewestSave), {}) == 0;
    if (ok)
        ok = db()->insertData(sqltext::format("insert into %s (mid) values(?)", schema::kNewestSave),
                              {data->mid}) == 0;
    return scope.end(ok);
}
