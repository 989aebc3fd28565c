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
// Queries keep their prepared statements, by SQL text, for as long as the connection lives: the
// movement code asks the same few flags every frame, and preparing is most of a query's cost.
// Values handed beside the SQL text are bound to its "?" in order, so a query keeps one statement
// for all its keys.
//
// WARNING: main thread only; there is no locking.
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class DBUtil {
public:
    // A row: column name (as written in the select list) to value text; NULL reads as "".
    using Row = std::map<std::string, std::string>;
    using Rows = std::vector<Row>;

    // A value bound to one "?" of a statement: text (any bytes, NUL included) or an integer. Text
    // is not copied: the string must outlive the call it is passed to.
    struct Param {
        Param(const std::string& value) : text(value.data()), size(value.size()) {}
        Param(const char* value) : text(value), size(std::char_traits<char>::length(value)) {}
        Param(int value) : isInteger(true), integer(value) {}
        bool isInteger = false;
        const char* text = "";
        size_t size = 0;
        long long integer = 0;
    };
    using Params = std::vector<Param>;
    // The values of one call, in order, seen where they lie (for the length of the call).
    class ParamList {
    public:
        ParamList(const Param* data, size_t size) : data_(data), size_(size) {}
        const Param* begin() const { return data_; }
        const Param* end() const { return data_ + size_; }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Param& operator[](size_t i) const { return data_[i]; }

    private:
        const Param* data_;
        size_t size_;
    };

    static DBUtil* getInstance();
    // Closes the connection and deletes the singleton. (A connection left open would keep the
    // file's exclusive lock, and no new instance could read or write it.)
    static void destoryInstance();
    virtual ~DBUtil();

    // Opens writable path + name and keys it, unless a connection is already open.
    void openDBWithName(const std::string& name);
    // Keeps the connection open; every operation calls it when done.
    void closeDB();
    // Closes the connection for good; the next operation opens and keys it again.
    void closeDB_finlally();
    // Takes a connection opened and keyed elsewhere (the launch's check) as its own, when it has
    // none yet; closes it otherwise.
    void adopt(sqlite3* db);
    // What leaving the game wants: an open transaction rolled back, every level ended and the
    // kept statements dropped, as a close does, but the connection stays open and keyed for the
    // next game, which then starts without deriving the key again.
    void rewind();

    // Each runs one write statement in its own transaction and returns SQLite's result code
    // (0 = done). A statement that ran but could not be committed reports the commit's failure.
    int insertData(const std::string& sql);
    int updateData(const std::string& sql);
    void deleteData(const std::string& sql);
    // The same with values bound to the statement's "?", in order.
    int insertData(std::string_view sql, std::initializer_list<Param> params);
    int updateData(std::string_view sql, std::initializer_list<Param> params);
    int deleteData(std::string_view sql, std::initializer_list<Param> params);

    // Every row of the query; on failure the rows read before it (often none).
    Rows searchData(const std::string& sql);
    // The integer part of the first column of the last row, 0 when there is none or the query fails.
    int searchDataCount(const std::string& sql);
    // Same, and tells a failed query (resultCode non-zero) from a real 0.
    int searchDataCount(const std::string& sql, int* resultCode);
    // The same with values bound to the statement's "?", in order.
    Rows searchData(std::string_view sql, std::initializer_list<Param> params);
    int searchDataCount(std::string_view sql, std::initializer_list<Param> params, int* resultCode = nullptr);
    // The same with the values in a list built beforehand.
    Rows searchData(std::string_view sql, const Params& params);
    int searchDataCount(std::string_view sql, const Params& params, int* resultCode = nullptr);

    // How many prepared statements are kept now.
    size_t keptStatements() const { return statements_.size(); }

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
    // Counts every statement that may have changed the database, on any connection, since
    // launch: what was read from it is still what it holds while this stands still.
    static unsigned long changes() { return changes_; }

    // A statement that failed: what the game needs to tell a failed read from an empty answer
    // and a lost write from a done one.
    struct Failure {
        int code = 0;       // SQLite's result code; 0 = nothing failed
        bool write = false; // a write (progress may not be saved) rather than a read
        std::string text;   // SQLite's error text
        std::string sql;
    };
    // The last failure since the last clearLastFailure() (or since launch).
    const Failure& lastFailure() const { return failure_; }
    void clearLastFailure() { failure_ = Failure(); }
    // Takes back the failure of a statement that was expected to fail (the drop of a table that
    // is not there yet): it is no longer counted, and `before` is the last failure again.
    void excuseLastFailure(const Failure& before);
    // How many reads and writes have failed since launch; never cleared.
    int failedReads() const { return failedReads_; }
    int failedWrites() const { return failedWrites_; }

    // Fault injection for tests: called with every statement before it runs (transaction control
    // included), its bound values pasted in as quoted text. A non-zero return fails the statement with that
    // code instead of running it.
    using StatementHook = std::function<int(const std::string& sql)>;
    void setStatementHook(StatementHook hook) { hook_ = std::move(hook); }

private:
    DBUtil() = default;
    DBUtil(const DBUtil&) = delete;
    DBUtil& operator=(const DBUtil&) = delete;

    // Runs one statement through the hook (one that changes the schema drops the prepared
    // statements first); on failure fills `error` with SQLite's text.
    // The connection's settings, and it is the one in use.
    void take(sqlite3* db);
    int exec(const std::string& sql, std::string& error);
    // The same for a statement inside the open transaction: nothing runs once it was lost.
    int execUnlessLost(const std::string& sql, std::string& error);
    // The hook (shown the values in place) and the connection, before any statement runs:
    // non-zero when it must not run.
    int precheck(std::string_view sql, std::string& error, const ParamList* params = nullptr);
    // Marks the open transaction lost when SQLite has just rolled it back after a failure.
    void noteLoss();
    int runWrite(std::string_view sql, const ParamList* params, const char* failureFormat);
    // Runs a query through its cached statement, calling `row` for each row; text that is not
    // exactly one statement is prepared and run statement by statement, uncached.
    using StepRow = std::function<void(sqlite3_stmt*)>;
    int query(std::string_view sql, const ParamList* params, const StepRow& row, std::string& error);
    Rows searchRows(std::string_view sql, const ParamList* params);
    int searchCount(std::string_view sql, const ParamList* params, int* resultCode);
    void ensureOpen();
    // Steps the statement to its end; on failure fills `error` and notes a lost transaction.
    int stepRows(sqlite3_stmt* statement, const StepRow& row, std::string& error);
    sqlite3_stmt* cachedStatement(std::string_view sql, int& rc, std::string& error);
    void dropStatements();
    // Logs a failed statement by `format` (its code, then SQLite's text) and records it for the
    // game: lastFailure() and the counts.
    void reportFailure(const char* format, int code, bool write, const std::string& sql,
                       const std::string& text);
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
    // Most recently used first; bounded so that queries of ever new keys do not pile up.
    std::list<std::pair<std::string, sqlite3_stmt*>> statements_;
    // Keyed by views of the texts the list holds, so a lookup needs no copy of the text.
    std::unordered_map<std::string_view, std::list<std::pair<std::string, sqlite3_stmt*>>::iterator> byText_;
    Failure failure_;
    int failedReads_ = 0;
    int failedWrites_ = 0;

    static DBUtil* instance_;
    static unsigned long changes_;
};
