/*
 * Describes the game's tables as data and turns that data into CREATE TABLE and CREATE INDEX text.
 * The list is built once and shared; the lookups return pointers into it, and the statement
 * builders read whichever Table they are given. Names and constraints are pasted into the SQL as
 * written, so an entry has to be valid SQL already.
 */
#include "data/Schema.h"

namespace schema {
namespace {

constexpr ColumnType T = ColumnType::Text;
constexpr ColumnType I = ColumnType::Integer;

// Text columns of the content default to "0", the database's word for none.
constexpr const char* kNone = "NOT NULL DEFAULT '0'";
constexpr const char* kZero = "NOT NULL DEFAULT 0";

// A key over two columns cannot sit on one column, so it goes in the table constraint: options may
// repeat a mid as long as the optionid differs.
std::vector<Table> buildTables() {
    return {
        {kDialogs,
         {{"mid", T, "PRIMARY KEY NOT NULL"},
          {"content", T, kNone},
          {"nemid", T, kNone},
          {"thingid", T, kNone},
          {"talker", T, kNone},
          {"condition", T, kNone},
          {"sound", T, kNone},
          {"state", T, kNone}},
         "",
         true,
         {}},
        {kOptions,
         {{"mid", T, "NOT NULL"}, {"optionid", I, "NOT NULL"}, {"text", T, kNone}},
         "PRIMARY KEY (mid, optionid)",
         true,
         {}},
        {kNpcInfo,
         {{"npc_id", T, "PRIMARY KEY NOT NULL"},
          {"resource_name", T, kNone},
          {"resource_row", I, kZero},
          {"resource_column", I, kZero},
          {"playanim_flag", I, kZero},
          {"animcount", I, kZero},
          {"istop", I, kZero},
          {"isshow", I, kZero},
          {"isremove_on_get", I, kZero},
          {"isonce_action", I, kZero},
          {"pos_y", I, kZero}},
         "",
         true,
         {}},
        {kThingUse,
         {{"thingid", T, "NOT NULL"}, {"daojuid", T, "NOT NULL"}, {"nextmid", T, kNone}},
         "PRIMARY KEY (thingid, daojuid)",
         true,
         {}},
        {kDaoju, {{"mid", T, "PRIMARY KEY NOT NULL"}, {"name", T, kNone}, {"num", I, kZero}}, "", false, {}},
        // Flags may repeat: a flag set twice is two rows, so there is no key, only an index for the
        // movement code's per-frame lookups.
        {kItemStatus, {{"mid", T, "NOT NULL"}}, "", false, {"mid"}},
        {kSaveData,
         {{"mid", I, "PRIMARY KEY"},
          {"mapid", T, kNone},
          {"px", I, kZero},
          {"py", I, kZero},
          {"direction", I, "NOT NULL DEFAULT 1"},
          {"time", T, "NOT NULL DEFAULT '空'"},
          {"bgm", T, "NOT NULL DEFAULT ''"}},
         "",
         false,
         {}},
    };
}

// "CREATE INDEX <table>_by_<columns> ON <table> (<columns>)"
std::string indexStatement(const Table& table, const char* columns) {
    // For itemstatus and "mid" this gives CREATE INDEX itemstatus_by_mid ON itemstatus (mid). The
    // text also becomes part of the index name, so it has to be one plain column name.
    return std::string("CREATE INDEX ") + table.name + "_by_" + columns + " ON " + table.name + " (" +
           columns + ")";
}

} // namespace

const std::vector<Table>& tables() {
    static const std::vector<Table> all = buildTables();
    return all;
}

const Table* findTable(const std::string& name) {
    for (const Table& table : tables()) {
        if (name == table.name) return &table;
    }
    return nullptr;
}

const Column* findColumn(const Table& table, const std::string& name) {
    for (const Column& column : table.columns) {
        if (name == column.name) return &column;
    }
    return nullptr;
}

std::string createStatement(const Table& table) {
    std::string sql = "CREATE TABLE ";
    sql += table.name;
    sql += " (";
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const Column& column = table.columns[i];
        if (i > 0) sql += ", ";
        sql += column.name;
        // The mid of savedata becomes INTEGER PRIMARY KEY, which SQLite treats as the rowid
        // itself; it does so only for a type spelled exactly INTEGER.
        sql += column.type == ColumnType::Integer ? " INTEGER" : " TEXT";
        // No constraint is written as an empty string, not as null: the first character is read
        // here.
        if (*column.constraint) {
            sql += ' ';
            sql += column.constraint;
        }
    }
    if (*table.tableConstraint) {
        sql += ", ";
        sql += table.tableConstraint;
    }
    sql += ")";
    return sql;
}

std::vector<std::string> indexStatements(const Table& table) {
    std::vector<std::string> out;
    for (const char* columns : table.indexes)
        out.push_back(indexStatement(table, columns));
    return out;
}

std::vector<std::string> lookupIndexStatements(const Table& table) {
    std::vector<std::string> out;
    for (const Column& column : table.columns) {
        // True only when the constraint starts with the key words. A two-column key stands in the
        // table constraint and is not looked at, so options gets no index here, while daoju gets
        // daoju_by_mid.
        if (std::string(column.constraint).rfind("PRIMARY KEY", 0) == 0)
            out.push_back(indexStatement(table, column.name));
    }
    // A column that is both the key and a listed index would give the same index name twice, and
    // the second CREATE would fail.
    for (const std::string& index : indexStatements(table))
        out.push_back(index);
    return out;
}

// The table has no key, so keeping it to one row is up to the code that writes it.
std::string newestSaveCreateStatement() {
    return std::string("CREATE TABLE ") + kNewestSave + " (mid INTEGER NOT NULL)";
}

std::string flagSnapshotName(int slot) {
    return std::string(kItemStatus) + "_" + std::to_string(slot);
}

std::string itemSnapshotName(int slot) {
    return std::string(kDaoju) + "_" + std::to_string(slot);
}

} // namespace schema
