#include "data/StoryReset.h"

#include <sqlite3.h>
#include <vector>

#include "BuildSettings.h"
#include "data/DBTransaction.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/Schema.h"
#include "data/SqlText.h"
#include "engine/base/Log.h"

namespace storyreset {
namespace {

constexpr const char* kTag = "newgame";
constexpr int kFailed = 1;
// The tables a game changes as it is played; the slots keep their own copies of them.
const char* const kStoryTables[] = {schema::kItemStatus, schema::kDaoju};

struct TableRows {
    const schema::Table* table = nullptr;
    std::vector<std::vector<std::string>> rows;
};

// The table's schema columns, comma-separated, in the order its rows are read and written.
std::string columnList(const schema::Table& table) {
    std::string list;
    for (size_t i = 0; i < table.columns.size(); ++i)
        list += std::string(i ? "," : "") + table.columns[i].name;
    return list;
}

// Every row of the table's schema columns, read from the shipped file on a connection of its own
// (the game's keeps the live file locked). False, with why, when it cannot be read.
bool readShipped(const std::string& path, std::vector<TableRows>& out, std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_key(db, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
    for (const char* name : kStoryTables) {
        if (rc != SQLITE_OK) break;
        TableRows t;
        t.table = schema::findTable(name);
        const std::string sql = "select " + columnList(*t.table) + " from " + name;
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            t.rows.push_back(std::move(row));
            rc = SQLITE_OK;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(statement);
        out.push_back(std::move(t));
    }
    if (rc != SQLITE_OK) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// The same through the game's own connection: the shipped file attached without a key takes the
// connection's key, which needs no derivation when the file has the live one's salt (the live
// file is its copy). False, with nothing logged against the game, when it cannot be attached.
bool readShippedAttached(const std::string& path, std::vector<TableRows>& out) {
    DBUtil* db = DBUtil::getInstance();
    db->openDBWithName(schema::kDatabaseName);
    if (db->transactionDepth() > 0) return false; // no attach inside a transaction
    // Run as a query: a write would wrap it in a transaction, and attaching cannot happen in one.
    const DBUtil::Failure before = db->lastFailure();
    db->clearLastFailure();
    db->searchData(sqltext::format("attach database '%q' as shipped", path.c_str()));
    if (db->lastFailure().code != 0) {
        db->excuseLastFailure(before);
        return false;
    }
    db->excuseLastFailure(before);
    bool ok = true;
    std::vector<TableRows> read;
    for (const char* name : kStoryTables) {
        TableRows t;
        t.table = schema::findTable(name);
        const std::string sql = "select " + columnList(*t.table) + " from shipped." + name;
        const DBUtil::Failure beforeRead = db->lastFailure();
        db->clearLastFailure();
        for (const DBUtil::Row& r : db->searchData(sql)) {
            std::vector<std::string> row;
            for (const schema::Column& column : t.table->columns) {
                auto value = r.find(column.name);
                row.push_back(value == r.end() ? std::string() : value->second);
            }
            t.rows.push_back(std::move(row));
        }
        if (db->lastFailure().code != 0) {
            db->excuseLastFailure(beforeRead);
            ok = false;
            break;
        }
        db->excuseLastFailure(beforeRead);
        read.push_back(std::move(t));
    }
    const DBUtil::Failure beforeDetach = db->lastFailure();
    db->searchData("detach database shipped");
    db->excuseLastFailure(beforeDetach);
    if (ok) out.swap(read);
    return ok;
}

// Drops the live table and makes it again as the builder made it, then fills it. The first
// failing statement's code, or 0.
int rebuild(const TableRows& t) {
    DBUtil* db = DBUtil::getInstance();
    int rc = db->updateData(sqltext::format("DROP TABLE IF EXISTS %s", t.table->name));
    if (rc == 0) rc = db->insertData(schema::createStatement(*t.table));
    for (const std::string& index : schema::indexStatements(*t.table)) {
        if (rc == 0) rc = db->insertData(index);
    }
    const std::string columns = columnList(*t.table);
    for (const auto& row : t.rows) {
        if (rc != 0) break;
        std::string values;
        for (size_t i = 0; i < row.size(); ++i)
            values += (i ? "," : "") + sqltext::format("'%q'", row[i].c_str());
        rc = db->insertData(std::string("insert into ") + t.table->name + " (" + columns + ") values(" +
                            values + ")");
    }
    return rc;
}

} // namespace

Outcome resetToShipped(const std::string& shippedPath) {
    std::vector<TableRows> shipped;
    std::string why;
    if (!readShippedAttached(shippedPath, shipped) && !readShipped(shippedPath, shipped, why)) {
        QE_LOG(kTag, "新游戏失败，无法读取安装的故事 %s:%s\n", shippedPath.c_str(), why.c_str());
        return Outcome::ShippedUnreadable;
    }
    DBUtil* db = DBUtil::getInstance();
    db->openDBWithName(schema::kDatabaseName);
    DBTransaction scope;
    if (!scope.began()) return Outcome::WriteFailed;
    int rc = 0;
    for (const TableRows& t : shipped) {
        if (rc == 0) rc = rebuild(t);
    }
    // With the story as installed there is no newest save to continue: the launch must not send
    // the next start back into a slot the player left for a new game.
    if (rc == 0 && !Dao::forgetNewestSave()) rc = kFailed;
    if (!scope.end(rc == 0)) {
        QE_LOG(kTag, "新游戏失败，故事保持原样\n");
        return Outcome::WriteFailed;
    }
    return Outcome::Done;
}

} // namespace storyreset
