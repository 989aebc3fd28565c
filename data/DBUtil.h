// The one gateway to the encrypted game database.
//
// A process-wide singleton that opens "quillmoth.sqlite3" in the writable folder on first use, keys
// it with the build's pass phrase, and keeps it open until the player leaves the game from the menu.
// It runs SQL text, wraps every write in its own transaction, and hands query results back as rows
// of column-to-text maps. Every SQLite failure is logged with SQLite's code and text and reported
// through the return value; nothing throws.
//
// Writes may nest inside a wider transaction (see DBTransaction): the outermost level is a real
// transaction, every inner level a savepoint, so a save can be all-or-nothing while each write
// still rolls back on its own.
//
// WARNING: main thread only; there is no locking.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

class DBUtil {
public:
    // A row: column name (as written in the select list) to value text; NULL reads as "".
    using Row = std::map<std::string, std::string>;
    using Rows = std::vector<Row>;

    static DBUtil* getInstance();
    // Deletes the singleton; an open connection is left as it is.
    static void destoryInstance();
    virtual ~DBUtil();

    // Opens writable path + name and keys it, unless a connection is already open.
    void openDBWithName(const std::string& name);
    // Keeps the connection open; every operation calls it when done.
    void closeDB();
    // Closes the connection for good; the next operation opens and keys it again.
    void closeDB_finlally();

    // Each runs one write statement in its own transaction and returns SQLite's result code
    // (0 = done). A statement that ran but could not be committed reports the commit's failure.
    int insertData(const std::string& sql);
    int updateData(const std::string& sql);
    void deleteData(const std::string& sql);

    // Every row of the query; on failure the rows read before it (often none).
    Rows searchData(const std::string& sql);
    // The integer part of the first column of the last row, 0 when there is none or the query fails.
    int searchDataCount(const std::string& sql);
    // Same, and tells a failed query (resultCode non-zero) from a real 0.
    int searchDataCount(const std::string& sql, int* resultCode);

    // False when no connection is open (without opening one) or the table does not exist.
    bool isExistTableByName(const std::string& name);
    // Runs the SQL only when the table does not exist yet.
    void createTable(const std::string& sql, const std::string& name);
    // Runs the SQL inside a transaction only when the table exists.
    void deleteTable(const std::string& sql, const std::string& name);

    // "begin transaction" at the outermost level, a savepoint inside one. Pair every call with one
    // comitTransaction.
    int beginTransaction();
    // Rolls back the matching level when `result` is non-zero, else commits it. Returns the code of
    // that last step (0 = done); a commit that fails is rolled back so nothing stays half open.
    int comitTransaction(int result);

    // How deep the transactions are nested now (0 = none open).
    int transactionDepth() const { return static_cast<int>(levels_.size()); }
    // Changes whenever the connection is closed for good, which also ends every open level.
    unsigned connectionGeneration() const { return generation_; }

    // Fault injection for tests: called with every statement before it runs (transaction control
    // included). A non-zero return fails the statement with that code instead of running it.
    using StatementHook = std::function<int(const std::string& sql)>;
    void setStatementHook(StatementHook hook) { hook_ = std::move(hook); }

private:
    DBUtil() = default;
    DBUtil(const DBUtil&) = delete;
    DBUtil& operator=(const DBUtil&) = delete;

    using RowCallback = int (*)(void*, int, char**, char**);
    // Runs one statement through the hook; on failure fills `error` with SQLite's text.
    int exec(const std::string& sql, RowCallback callback, void* context, std::string& error);
    // The same for a statement inside the open transaction: nothing runs once it was lost.
    int execUnlessLost(const std::string& sql, std::string& error);
    int runWrite(const std::string& sql, const char* failureFormat);
    // lost_: SQLite dropped the open transaction after a failure (it does so for I/O errors, a full
    // disk and the like); the levels still open must then run nothing more.
    struct Level {
        bool began; // false when its begin failed: the work then ran in the level around it
    };

    sqlite3* db_ = nullptr;
    std::vector<Level> levels_;
    bool lost_ = false;
    unsigned generation_ = 0;
    int openCode_ = 0;
    std::string openError_;
    StatementHook hook_;

    static DBUtil* instance_;
};
