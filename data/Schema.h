// The one description of the game database's tables, shared by the game and the database builder.
//
// The game reads and writes through Dao; the builder creates every table listed here, fills the
// content tables from the story sources and pre-fills the save slots. Nothing here runs SQL, so the
// story tools can use it without a database.
#pragma once

#include <string>
#include <vector>

namespace schema {

// The database's file name, in the asset root and in the writable folder alike.
constexpr const char* kDatabaseName = "quillmoth.sqlite3";

constexpr const char* kDialogs = "dialogs";
constexpr const char* kOptions = "options";
constexpr const char* kNpcInfo = "t_npcinfo";
constexpr const char* kThingUse = "thinguse";
constexpr const char* kDaoju = "daoju";
constexpr const char* kItemStatus = "itemstatus";
constexpr const char* kSaveData = "savedata";

// Empty slots the shipped database holds; the menu lists one cell per row.
constexpr int kSaveSlotCount = 6;
// What an empty slot shows: no map, and the time text the menu prints for it.
constexpr const char* kEmptySlotMap = "0";
constexpr const char* kEmptySlotTime = "空";
// Whether a slot's map column names a saved game (a slot never written has none).
inline bool holdsSavedMap(const std::string& map) {
    return !map.empty() && map != kEmptySlotMap;
}

enum class ColumnType { Text, Integer };

struct Column {
    const char* name;
    ColumnType type;
    // Column constraint and default, as SQL ("NOT NULL DEFAULT '0'"), or empty.
    const char* constraint;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
    // Table constraint after the columns ("PRIMARY KEY (mid, optionid)"), or empty.
    const char* tableConstraint;
    // Content tables never change at run time; progress tables do and are copied into snapshots.
    bool content;
    // Columns worth an index for the game's lookups, each index over one column list ("mid").
    std::vector<const char*> indexes;
};

// Every table of the shipped database, content first, in creation order.
const std::vector<Table>& tables();
// The table of that name, or none.
const Table* findTable(const std::string& name);
// The column of that name in the table, or none.
const Column* findColumn(const Table& table, const std::string& name);

// "CREATE TABLE name (...)" for the table.
std::string createStatement(const Table& table);
// "CREATE INDEX ..." statements for the table's indexes.
std::vector<std::string> indexStatements(const Table& table);
// The indexes a key-less copy of the table needs to be looked up as fast as the table itself: one
// over its single-column key, if any, and its own indexes.
std::vector<std::string> lookupIndexStatements(const Table& table);

// One row: the slot of the newest save that committed. Made by the first save, so it is not among
// the tables a database must have.
constexpr const char* kNewestSave = "newestsave";
std::string newestSaveCreateStatement();

// The per-slot snapshot tables of the flags and the inventory ("itemstatus_2", "daoju_2").
std::string flagSnapshotName(int slot);
std::string itemSnapshotName(int slot);

} // namespace schema
