// Every query the game asks of its database, one static function each.
//
// A record result is a new heap object the caller owns and deletes, or none when nothing matches.
// A rows result is empty when nothing matches. Failures are logged by DBUtil and come back as
// none, empty rows, 0 or the failing result code. Keys are bound to the statements, never pasted
// into them, so a key holding a quote is looked up as itself; a key with a NUL byte or that is no
// UTF-8 is refused with a log line (as none, empty rows, 0 or a failure) instead of being cut.
//
// Story state lives here and nowhere else: a flag is set while at least one `itemstatus` row has
// its key; an item is held while its `num` in `daoju` is 1 or more.
#pragma once

#include <cstdio>
#include <string>

#include "data/DBUtil.h"
#include "data/DialogsBean.h"
#include "data/NPCInfo.h"
#include "data/SaveData.h"
#include "data/ThingUseBean.h"
#include "data/ThingsBean.h"

class Dao {
public:
    // Where the flag writes and the slot inserts echo their SQL: standard output unless told
    // otherwise; none keeps them quiet. Headless runs send it to standard error, since their
    // standard output carries the scene dumps and the audio record.
    static void setSqlEcho(std::FILE* stream);

    // The dialog line of that key (the first row when there are several).
    static DialogsBean* getTTBByMid(const std::string& mid);
    // The choices of a question line in ascending `optionid`: rows of mid, optionid, text.
    static DBUtil::Rows getOptionsByMid(const std::string& mid);
    // How the map object of that name is drawn.
    static NPCInfo* getNPCInfoByID(const std::string& npcId);
    // The line that follows using the item on the object; only `nextmid` is filled.
    static ThingUseBean* getTUBBy2ID(const std::string& thingid, const std::string& daojuid);
    // The item of that key with its count.
    static ThingsBean* getTBByMid(const std::string& mid);
    // The inventory: rows of mid, name, num for every item held.
    static DBUtil::Rows getTBList();
    // Held items whose key begins with the prefix. NOTE: "%" and "_" in the prefix are wildcards.
    static DBUtil::Rows getTBListByLike(const std::string& prefix);
    // Sets the item's count; a story key containing "note" also sets the flag of that key, so a
    // note that was read stays read.
    static void saveThingByMid(const std::string& mid, const std::string& storyKey, int num);

    // Sets a flag (one more row; a flag set twice has two).
    static void saveItemStatus(const std::string& mid);
    // The flag's row count; 1 or more means set.
    static int getItemStatusByMid(const std::string& mid);
    // Clears a flag, every row of it.
    static void deleteItemStatusByMid(const std::string& mid);

    // Writes the slot row of data->mid (or a first row when the table is empty); returns the
    // result code. An id without a row changes nothing and still returns 0.
    static int saveSaveData(const SaveData* data);
    // Rows of mapid, px, py, direction, time, mid, bgm: of one slot, or of all when mid is -1.
    static DBUtil::Rows getSaveDataByMid(int mid);
    // Copies the flags and the inventory into the slot's snapshot tables, both or neither.
    // True when it failed.
    static bool saveOrUpdateFilesByID(int mid);
    // Copies the slot's snapshots back over the flags and the inventory, both or neither. A slot
    // that was never saved has no snapshots: nothing changes and it reports failure. True when it
    // failed.
    static bool resumeFilesByID(int mid);
    // Replaces `destination` by a copy of `source` (columns only, no keys). Result code, or -1 when
    // the old table could not be dropped.
    static int copyTable(const std::string& destination, const std::string& source);

    // One whole save: the slot row and both snapshots, all in one transaction, so a failure at any
    // step leaves the slot and its snapshots as they were. A slot that has no row is refused.
    // True when the save is done.
    // It also records the slot as the newest save, inside the same transaction.
    static bool saveGame(const SaveData* data);
    // The slot of the newest save that committed, 0 when none is recorded (a database from before
    // the record, or no save since a new game).
    static int newestSave();
    // Forgets the newest save (a new game); the slots stay as they are. True when done.
    static bool forgetNewestSave();
};
