/*
 * Runs the program's SQL over one keyed SQLite connection, opened on demand and then held until
 * closeDB_finlally. Writes pass through runWrite, which gives each its own level: a real
 * transaction when outermost, a savepoint when nested. Reads pass through searchRows or
 * searchCount. Statements with bound values and reads meet in query, which reuses prepared
 * statements, while plain writes and transaction control go to exec. The stack levels_ and the
 * flag lost_ tie these paths together, so each beginTransaction needs exactly one
 * comitTransaction, innermost first. Failures are logged and most are also kept in failure_ and
 * the two failure counters.
 */
#include "data/DBUtil.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sqlite3.h>

#include "BuildSettings.h"
#include "data/Schema.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// One statement that starts with select changes nothing.
bool readsOnly(std::string_view sql) {
    // The answer only decides whether query raises changes_, so doubtful text counts as a change:
    // "select 1; " is a read, but "select 1; delete from t" is not, and neither is a text that
    // opens with a comment or "with". A semicolon inside a quoted value followed by more text also
    // makes it a change.
    const size_t at = sql.find_first_not_of(" \t\r\n");
    if (at == std::string::npos || sql.size() - at < 6) return false;
    const size_t end = sql.find(';');
    if (end != std::string::npos && sql.find_first_not_of(" \t\r\n;", end) != std::string::npos) return false;
    for (size_t i = 0; i < 6; ++i)
        if (std::tolower(static_cast<unsigned char>(sql[at + i])) != "select"[i]) return false;
    return true;
}

constexpr const char* kTag = "DBUtil";
// Given as the error text, together with SQLITE_ABORT, when work is refused because lost_ is set.
constexpr const char* kLostText = "the transaction was already rolled back after an earlier failure";

// Decimal text to its integer part, truncated toward zero; anything that is no number gives 0.
int integerPart(const char* text) {
    if (!text) return 0;
    // strtod reads the longest numeric start, so "12abc" gives 12, "3.9" gives 3 and "-3.9" gives
    // -3.
    double v = std::strtod(text, nullptr);
    if (std::isnan(v)) return 0;
    // The limits are tested before the cast because converting a double outside the range of int
    // is undefined.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// The level is the count of levels around the savepoint: beginTransaction takes it before its push
// and comitTransaction after its pop, so both arrive at the same name. The first nested level is
// "qm_level_1".
std::string savepointName(size_t level) {
    return "qm_level_" + std::to_string(level);
}

// Enough for every query a map asks per frame, several times over.
constexpr size_t kMaxStatements = 64;
// How long a statement waits for a lock another connection holds before it fails.
constexpr int kBusyTimeoutMs = 1000;

// Statements that change the schema: prepared statements are dropped before they run.
bool changesSchema(const std::string& sql) {
    // Only the first word of the text is looked at, whatever its case. Past the end of the text
    // the comparison sees a zero character, which matches no letter, so a short text simply fails.
    size_t i = sql.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return false;
    auto startsWith = [&](const char* word) {
        for (size_t k = 0; word[k]; ++k) {
            char c = i + k < sql.size() ? sql[i + k] : '\0';
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[k]) return false;
        }
        return true;
    };
    return startsWith("drop") || startsWith("create") || startsWith("alter");
}

bool onlySpace(const char* text, const char* end) {
    // Semicolons count as space, so "select 1;" is still a single statement. The end pointer is
    // needed because the text comes from a string_view, which need not end in a zero character. A
    // trailing comment does not count as space.
    for (; text && text < end && *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n' && *text != ';') return false;
    }
    return true;
}

} // namespace

DBUtil* DBUtil::instance_ = nullptr;
// Static, so the count runs on when the instance is destroyed and made again. It rises before a
// possible write is tried, so a failed one counts too.
unsigned long DBUtil::changes_ = 0;

DBUtil* DBUtil::getInstance() {
    if (!instance_) instance_ = new DBUtil();
    return instance_;
}

// The destructor closes again, which does nothing because db_ is null by then. Pointers taken from
// getInstance earlier are invalid after this; the next getInstance makes a new object with no
// connection.
void DBUtil::destoryInstance() {
    if (instance_) instance_->closeDB_finlally();
    delete instance_;
    instance_ = nullptr;
}

DBUtil::~DBUtil() {
    closeDB_finlally();
}

void DBUtil::openDBWithName(const std::string& name) {
    // With a connection already open the name is ignored, even if it differs from the first one.
    if (db_) return;
    std::string path = qe::FileUtils::getInstance()->getWritablePath() + name;
    sqlite3* db = nullptr;
    int rc = sqlite3_open(path.c_str(), &db);
    if (rc != SQLITE_OK) {
        // A connection that failed to open is unusable; drop it so the next operation tries again.
        openCode_ = rc;
        // The message belongs to the connection, so it is copied before the close. SQLite can hand
        // back a handle even when the open fails, and that handle still has to be closed; a null
        // one is accepted by sqlite3_close. The code and text stay in openCode_ and openError_ for
        // precheck to report.
        openError_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        QE_LOG(kTag, "打开数据库失败，错误码:%d，错误原因:%s，文件:%s\n", rc, openError_.c_str(),
               path.c_str());
        sqlite3_close(db);
        return;
    }
    rc = sqlite3_key(db, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
    if (rc != SQLITE_OK) {
        openCode_ = rc;
        openError_ = sqlite3_errmsg(db);
        QE_LOG(kTag, "设置数据库密钥失败，错误码:%d，错误原因:%s，文件:%s\n", rc, openError_.c_str(),
               path.c_str());
        sqlite3_close(db);
        return;
    }
    take(db);
}

// Ownership of the handle passes to this object in every case: if a connection is already open,
// the new handle is closed at once and the old one stays in use.
void DBUtil::adopt(sqlite3* db) {
    if (!db) return;
    if (db_) {
        sqlite3_close(db);
        return;
    }
    take(db);
}

void DBUtil::take(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // One process owns the file for the whole game: holding the lock spares every query of the
    // movement code the lock round trip and the check of the page cache against the file.
    char* message = nullptr;
    int rc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // A refused locking mode is only logged; the connection works without it, just with more
        // locking per query.
        QE_LOG(kTag, "设置数据库锁模式失败，错误码:%d，错误原因:%s\n", rc,
               message ? message : sqlite3_errstr(rc));
    }
    sqlite3_free(message);
    openCode_ = 0;
    openError_.clear();
    db_ = db;
}

// Called at the end of the operations and deliberately empty of effect: the connection and its
// prepared statements stay for the next call. The real close is closeDB_finlally.
void DBUtil::closeDB() {}

void DBUtil::rewind() {
    // Abandons all open work but keeps the connection. The levels are forgotten even if the
    // rollback fails, and the new generation_ makes a DBTransaction begun earlier return false
    // from end() instead of ending a level that is no longer its own.
    if (!db_) return;
    dropStatements();
    if (!sqlite3_get_autocommit(db_)) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, "rollback", nullptr, nullptr, &message);
        if (rc != SQLITE_OK)
            QE_LOG(kTag, "回滚事务失败，错误码:%d，错误原因:%s\n", rc,
                   message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
    }
    levels_.clear();
    lost_ = false;
    ++generation_;
    ++changes_;
}

void DBUtil::closeDB_finlally() {
    if (!db_) return;
    // sqlite3_close refuses with SQLITE_BUSY while prepared statements exist, so the cache is
    // emptied first.
    dropStatements();
    // Closing inside an open transaction rolls it back, which is what leaving the game mid-save wants.
    int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) QE_LOG(kTag, "关闭数据库失败，错误码:%d，错误原因:%s\n", rc, sqlite3_errmsg(db_));
    db_ = nullptr;
    levels_.clear();
    lost_ = false;
    ++generation_;
    ++changes_;
}

namespace {

// The statement with its values in place, as the fault hooks of the tests look for them.
std::string withValues(std::string_view sql, const DBUtil::ParamList* params) {
    // The text is built for the hook alone; the database gets the values by binding. With the
    // values 5 and o'k, "a = ? and b = ?" becomes "a = 5 and b = 'o''k'". Question marks beyond
    // the last value are left as they are.
    if (!params || params->empty()) return std::string(sql);
    std::string out;
    size_t next = 0;
    for (char c : sql) {
        if (c != '?' || next >= params->size()) {
            out += c;
            continue;
        }
        const DBUtil::Param& p = (*params)[next++];
        if (p.isInteger) {
            out += std::to_string(p.integer);
            continue;
        }
        out += '\'';
        for (size_t i = 0; i < p.size; ++i)
            out += p.text[i] == '\'' ? std::string("''") : std::string(1, p.text[i]);
        out += '\'';
    }
    return out;
}

} // namespace

int DBUtil::precheck(std::string_view sql, std::string& error, const ParamList* params) {
    error.clear();
    // The hook comes before the test for a connection, so it can make a statement fail even with
    // no database open. Any result other than SQLITE_OK becomes the statement's own result.
    if (hook_) {
        int injected = hook_(withValues(sql, params));
        if (injected != SQLITE_OK) {
            error = sqlite3_errstr(injected);
            return injected;
        }
    }
    if (!db_) {
        // An earlier failed open is reported with its own code and text; SQLITE_CANTOPEN stands in
        // when no open has failed.
        error = openError_.empty() ? sqlite3_errstr(SQLITE_CANTOPEN) : openError_;
        return openCode_ != 0 ? openCode_ : SQLITE_CANTOPEN;
    }
    return SQLITE_OK;
}

// Some errors, such as a full disk, make SQLite roll back the whole transaction by itself. That
// shows as autocommit being on again while a level that really began is still on the stack. Levels
// whose begin failed are left out, since they prove no transaction. Must run after a failed
// statement, before the stack changes.
void DBUtil::noteLoss() {
    bool inTransaction = false;
    for (const Level& level : levels_)
        inTransaction = inTransaction || level.began;
    if (inTransaction && sqlite3_get_autocommit(db_)) lost_ = true;
}

int DBUtil::exec(const std::string& sql, std::string& error) {
    // Counted before the checks, so transaction control and refused statements raise the number as
    // well.
    ++changes_;
    int rc = precheck(sql, error);
    if (rc != SQLITE_OK) return rc;
    // A cached statement still in use could lock a table against being dropped, and the others
    // would have to be prepared anew anyway.
    if (changesSchema(sql)) dropStatements();
    char* message = nullptr;
    rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db_);
        noteLoss();
    }
    sqlite3_free(message);
    return rc;
}

// Returns a statement owned by the cache, which the caller must reset but not finalize. Null has
// two meanings told apart by rc: an error, or with SQLITE_OK a text that is not exactly one
// statement, which query then runs piece by piece.
sqlite3_stmt* DBUtil::cachedStatement(std::string_view sql, int& rc, std::string& error) {
    rc = SQLITE_OK;
    auto found = byText_.find(sql);
    if (found != byText_.end()) {
        // The list is kept with the latest used in front. Splicing moves the entry without copying
        // it, so the iterator and the text view held in byText_ stay valid.
        statements_.splice(statements_.begin(), statements_, found->second);
        return found->second->second;
    }
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, &tail);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return nullptr;
    }
    // Several statements in one text, or none at all: not kept.
    if (!statement || !onlySpace(tail, sql.data() + sql.size())) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace_front(std::string(sql), statement);
    // The key is a view of the string inside the list entry, not of the caller's text, which may
    // be gone by the next lookup.
    byText_[std::string_view(statements_.front().first)] = statements_.begin();
    if (statements_.size() > kMaxStatements) {
        // The lookup entry goes first because its key points into the list entry removed below.
        // The 65th statement pushes out the one unused for longest, never the one just added.
        byText_.erase(std::string_view(statements_.back().first));
        sqlite3_finalize(statements_.back().second);
        statements_.pop_back();
    }
    return statement;
}

void DBUtil::dropStatements() {
    for (auto& entry : statements_)
        sqlite3_finalize(entry.second);
    statements_.clear();
    byText_.clear();
}

int DBUtil::stepRows(sqlite3_stmt* statement, const StepRow& row, std::string& error) {
    int rc;
    // The row callback must copy what it needs, since column pointers are only good until the next
    // step. Rows passed on before an error are not taken back.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        row(statement);
    // SQLITE_DONE is turned into SQLITE_OK so that callers have one value for success.
    if (rc == SQLITE_DONE) return SQLITE_OK;
    error = sqlite3_errmsg(db_);
    noteLoss();
    return rc;
}

namespace {

// Binds every value to its "?"; the count must match, or a value would go to the wrong place.
int bindAll(sqlite3_stmt* statement, const DBUtil::ParamList& params, std::string& error) {
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size())) {
        error = "the statement takes " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                " values, " + std::to_string(params.size()) + " were given";
        return SQLITE_RANGE;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const DBUtil::Param& p = params[i];
        // SQLite numbers its parameters from 1, so the value at index 0 goes to parameter 1.
        int at = static_cast<int>(i) + 1;
        // The text outlives the step, and the bindings are cleared after it.
        int rc = p.isInteger
                     ? sqlite3_bind_int64(statement, at, p.integer)
                     : sqlite3_bind_text(statement, at, p.text, static_cast<int>(p.size), SQLITE_STATIC);
        if (rc != SQLITE_OK) {
            error = sqlite3_errstr(rc);
            return rc;
        }
    }
    return SQLITE_OK;
}

} // namespace

int DBUtil::query(std::string_view sql, const ParamList* params, const StepRow& row, std::string& error) {
    if (!readsOnly(sql)) ++changes_;
    int rc = precheck(sql, error, params);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* statement = cachedStatement(sql, rc, error);
    if (rc != SQLITE_OK) {
        noteLoss();
        return rc;
    }
    if (statement) {
        // A null list skips the count check and leaves any "?" as NULL, whereas an empty list for
        // a statement with one "?" fails with SQLITE_RANGE.
        rc = params ? bindAll(statement, *params, error) : SQLITE_OK;
        if (rc == SQLITE_OK) rc = stepRows(statement, row, error);
        // Reset at once: a statement left mid-way would hold its read open and block a later drop.
        sqlite3_reset(statement);
        // The bound texts belong to the caller and were not copied; clearing them keeps the cached
        // statement from pointing at memory that is later freed.
        if (params) sqlite3_clear_bindings(statement);
        return rc;
    }
    // With several statements there is no rule for which one gets which value, so the call is
    // refused before any of them runs.
    if (params && !params->empty()) {
        error = "values can only be bound to a single statement";
        return SQLITE_MISUSE;
    }
    // Several statements in one text, or none: each in turn, as sqlite3_exec would run them.
    const std::string whole(sql);
    // Each prepare moves next past the statement it took, and the loop ends at the closing zero
    // character. The first error stops the run; statements before it have already taken effect
    // within the current transaction, if any.
    for (const char* next = whole.c_str(); next && *next;) {
        rc = sqlite3_prepare_v2(db_, next, -1, &statement, &next);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            noteLoss();
            return rc;
        }
        if (!statement) continue; // only space or a comment was left
        rc = stepRows(statement, row, error);
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

void DBUtil::excuseLastFailure(const Failure& before) {
    // For a failure the caller expected: `before` is the record as it stood earlier. Just one
    // count is taken back, so exactly one failure must have been reported since then.
    if (failure_.code != 0) {
        if (failure_.write)
            --failedWrites_;
        else
            --failedReads_;
    }
    failure_ = before;
}

void DBUtil::reportFailure(const char* format, int code, bool write, const std::string& sql,
                           const std::string& text) {
    // The format must take the code as %d first and the text as %s second.
    QE_LOG(kTag, format, code, text.c_str());
    failure_.code = code;
    failure_.write = write;
    failure_.text = text;
    failure_.sql = sql;
    if (write)
        ++failedWrites_;
    else
        ++failedReads_;
}

int DBUtil::execUnlessLost(const std::string& sql, std::string& error) {
    // After a loss SQLite is back in autocommit, so a write let through here would be stored by
    // itself although the rest of its transaction is gone.
    if (!lost_) return exec(sql, error);
    error = kLostText;
    return SQLITE_ABORT;
}

int DBUtil::beginTransaction() {
    openDBWithName(schema::kDatabaseName);
    std::string error;
    // A savepoint after a loss would quietly start a new transaction outside the lost one.
    int rc = execUnlessLost(
        levels_.empty() ? "begin transaction" : "savepoint " + savepointName(levels_.size()), error);
    if (rc != SQLITE_OK) QE_LOG(kTag, "开始事务记录失败，错误码:%d，错误原因:%s\n", rc, error.c_str());
    // Pushed even when the begin failed, so that the matching comitTransaction has a level to pop
    // and does not end the one around it.
    levels_.push_back({rc == SQLITE_OK});
    return rc;
}

// A result of 0 asks for a commit, anything else for a rollback. With an empty stack the call is
// treated as ending an outermost transaction, and SQLite answers with an error if none is open.
int DBUtil::comitTransaction(int result) {
    Level level{true};
    if (!levels_.empty()) {
        level = levels_.back();
        levels_.pop_back();
    }
    // Its begin failed, so the work ran in the level around it (or on its own); nothing to end here.
    if (!level.began) return SQLITE_OK;
    size_t depth = levels_.size();
    std::string error;

    if (lost_) {
        // Only the outermost level clears the flag. With three levels open at the loss, the two
        // inner ones end without touching the database and refuse a commit, and normal work
        // resumes after the third.
        if (depth == 0) lost_ = false;
        if (result == SQLITE_OK) {
            QE_LOG(kTag, "提交事务记录失败，错误码:%d，错误原因:%s\n", SQLITE_ABORT, kLostText);
            return SQLITE_ABORT;
        }
        return SQLITE_OK; // the rollback asked for has already happened
    }

    if (depth == 0) {
        if (result != SQLITE_OK) {
            int rc = exec("rollback transaction", error);
            if (rc != SQLITE_OK)
                QE_LOG(kTag, "回滚事务记录失败，错误码:%d，错误原因:%s\n", rc, error.c_str());
            return rc;
        }
        int rc = exec("commit transaction", error);
        if (rc != SQLITE_OK) {
            // This also copies the error text, which the rollback below overwrites. The caller
            // still gets the commit's code, even when that rollback succeeds.
            reportFailure("提交事务记录失败，错误码:%d，错误原因:%s\n", rc, true, "commit transaction",
                          error);
            // A commit can fail and leave the transaction open (a busy or full disk); roll it back so
            // the next write does not silently join it.
            if (db_ && !sqlite3_get_autocommit(db_)) {
                int rb = exec("rollback transaction", error);
                if (rb != SQLITE_OK)
                    QE_LOG(kTag, "回滚事务记录失败，错误码:%d，错误原因:%s\n", rb, error.c_str());
            }
        }
        return rc;
    }

    std::string name = savepointName(depth);
    int rc = SQLITE_OK;
    if (result == SQLITE_OK) {
        // Releasing merges the work into the surrounding level; it becomes permanent only when the
        // outermost transaction commits.
        rc = exec("release savepoint " + name, error);
        if (rc == SQLITE_OK) return rc;
        QE_LOG(kTag, "提交事务记录失败，错误码:%d，错误原因:%s\n", rc, error.c_str());
    }
    int rb = exec("rollback transaction to savepoint " + name, error);
    if (rb != SQLITE_OK) QE_LOG(kTag, "回滚事务记录失败，错误码:%d，错误原因:%s\n", rb, error.c_str());
    // Rolling back to a savepoint keeps it open; release it so the levels stay in step.
    exec("release savepoint " + name, error);
    // A failed release outranks the rollback's result, so the caller learns that its commit did
    // not happen; a requested rollback that worked gives 0.
    return rc != SQLITE_OK ? rc : rb;
}

int DBUtil::runWrite(std::string_view sql, const ParamList* params, const char* failureFormat) {
    ensureOpen();
    // The write's own level lets it be undone alone inside a larger transaction. Its result is not
    // needed here: the level is on the stack either way, and comitTransaction below knows whether
    // it began.
    beginTransaction();
    std::string error;
    int rc;
    if (!params) {
        rc = execUnlessLost(std::string(sql), error);
    } else if (lost_) {
        error = kLostText;
        rc = SQLITE_ABORT;
    } else {
        rc = query(
            sql, params, [](sqlite3_stmt*) {}, error);
    }
    if (rc != SQLITE_OK) reportFailure(failureFormat, rc, true, std::string(sql), error);
    int done = comitTransaction(rc);
    closeDB();
    // The write's error comes first; if the write worked, a failed commit is still passed on, so 0
    // means both succeeded.
    return rc != SQLITE_OK ? rc : done;
}

namespace {
constexpr const char* kInsertFailed = "插入记录失败，错误码:%d，错误原因:%s\n";
constexpr const char* kUpdateFailed = "修改记录失败，错误码:%d，错误原因:%s\n";
constexpr const char* kDeleteFailed = "删除记录失败，错误码:%d，错误原因:%s\n";
constexpr const char* kSearchFailed = "查询失败，错误码:%d，错误原因:%s\n";
constexpr const char* kCountFailed = "查询记录条数失败，错误码:%d，错误原因:%s\n";
} // namespace

int DBUtil::insertData(const std::string& sql) {
    return runWrite(sql, nullptr, kInsertFailed);
}

int DBUtil::updateData(const std::string& sql) {
    return runWrite(sql, nullptr, kUpdateFailed);
}

void DBUtil::deleteData(const std::string& sql) {
    // No code is returned, so a failure here shows only in the log, failure_ and the count of
    // failed writes.
    runWrite(sql, nullptr, kDeleteFailed);
}

int DBUtil::insertData(std::string_view sql, std::initializer_list<Param> params) {
    // The values and any temporary strings in the caller's argument list live until the whole call
    // expression ends, which bindAll relies on when it binds texts without copying.
    const ParamList list(params.begin(), params.size());
    return runWrite(sql, &list, kInsertFailed);
}

int DBUtil::updateData(std::string_view sql, std::initializer_list<Param> params) {
    const ParamList list(params.begin(), params.size());
    return runWrite(sql, &list, kUpdateFailed);
}

int DBUtil::deleteData(std::string_view sql, std::initializer_list<Param> params) {
    const ParamList list(params.begin(), params.size());
    return runWrite(sql, &list, kDeleteFailed);
}

DBUtil::Rows DBUtil::searchData(const std::string& sql) {
    return searchRows(sql, nullptr);
}

DBUtil::Rows DBUtil::searchData(std::string_view sql, std::initializer_list<Param> params) {
    const ParamList list(params.begin(), params.size());
    return searchRows(sql, &list);
}

DBUtil::Rows DBUtil::searchData(std::string_view sql, const Params& params) {
    const ParamList list(params.data(), params.size());
    return searchRows(sql, &list);
}

int DBUtil::searchDataCount(const std::string& sql) {
    return searchCount(sql, nullptr, nullptr);
}

int DBUtil::searchDataCount(const std::string& sql, int* resultCode) {
    return searchCount(sql, nullptr, resultCode);
}

int DBUtil::searchDataCount(std::string_view sql, std::initializer_list<Param> params, int* resultCode) {
    const ParamList list(params.begin(), params.size());
    return searchCount(sql, &list, resultCode);
}

int DBUtil::searchDataCount(std::string_view sql, const Params& params, int* resultCode) {
    const ParamList list(params.data(), params.size());
    return searchCount(sql, &list, resultCode);
}

void DBUtil::ensureOpen() {
    // Asked before every statement: the name is only made into a path when there is nothing open.
    if (!db_) openDBWithName(schema::kDatabaseName);
}

DBUtil::Rows DBUtil::searchRows(std::string_view sql, const ParamList* params) {
    ensureOpen();
    Rows rows;
    std::string error;
    auto addRow = [&rows](sqlite3_stmt* statement) {
        Row row;
        for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i) {
            const char* name = sqlite3_column_name(statement, i);
            // The text is fetched before its length, because the fetch may convert the value and
            // sqlite3_column_bytes then gives the size of the converted text. A NULL becomes "",
            // the same as an empty text, and of two columns with one name the later wins.
            const unsigned char* value = sqlite3_column_text(statement, i);
            row[name ? name : ""] = value
                                        ? std::string(reinterpret_cast<const char*>(value),
                                                      static_cast<size_t>(sqlite3_column_bytes(statement, i)))
                                        : "";
        }
        rows.push_back(std::move(row));
    };
    int rc = query(sql, params, addRow, error);
    // The rows read before the error are still returned, so an empty or short result alone does
    // not tell a failure from a lack of data.
    if (rc != SQLITE_OK) reportFailure(kSearchFailed, rc, false, std::string(sql), error);
    closeDB();
    return rows;
}

int DBUtil::searchCount(std::string_view sql, const ParamList* params, int* resultCode) {
    ensureOpen();
    int count = 0;
    std::string error;
    // Runs for every row, so the first column of the last row decides; with no row the count stays
    // 0.
    auto lastRow = [&count](sqlite3_stmt* statement) {
        if (sqlite3_column_count(statement) <= 0) {
            count = 0;
        } else if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
            // What the text would say, without writing the number out and reading it back.
            sqlite3_int64 v = sqlite3_column_int64(statement, 0);
            // Clamped to the range of int: 3000000000 gives 2147483647.
            count = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
        } else {
            count = integerPart(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    };
    int rc = query(sql, params, lastRow, error);
    if (rc != SQLITE_OK) reportFailure(kCountFailed, rc, false, std::string(sql), error);
    // This lets the caller tell a true 0 from a failed query; a null pointer means it does not
    // ask.
    if (resultCode) *resultCode = rc;
    closeDB();
    return count;
}

bool DBUtil::isExistTableByName(const std::string& name) {
    // Does not open the database itself: with no connection the answer is false. A failed query
    // also gives false, but is recorded as a failed read.
    if (!db_) return false;
    const std::string sql = "select count(type) from sqlite_master where type = 'table' and name = ?";
    const Param value(name);
    const ParamList params(&value, 1);
    bool exists = false;
    std::string error;
    auto count = [&exists](sqlite3_stmt* statement) { exists = sqlite3_column_int(statement, 0) != 0; };
    int rc = query(sql, &params, count, error);
    if (rc != SQLITE_OK) reportFailure("查询表是否存在失败，错误码:%d，错误原因:%s\n", rc, false, sql, error);
    return exists;
}

void DBUtil::createTable(const std::string& sql, const std::string& name) {
    openDBWithName(schema::kDatabaseName);
    if (!isExistTableByName(name)) {
        std::string error;
        // If the open failed, the check above says false and this exec returns the open error,
        // which is then recorded as a failed write.
        int rc = exec(sql, error);
        if (rc != SQLITE_OK) reportFailure("创建表失败，错误码:%d，错误原因:%s\n", rc, true, sql, error);
    }
    closeDB();
}

void DBUtil::deleteTable(const std::string& sql, const std::string& name) {
    openDBWithName(schema::kDatabaseName);
    beginTransaction();
    int rc = SQLITE_OK;
    // A missing table is no failure: rc stays 0 and the empty level is committed.
    if (isExistTableByName(name)) {
        std::string error;
        rc = execUnlessLost(sql, error);
        if (rc != SQLITE_OK) reportFailure("删除表失败，错误码:%d，错误原因:%s\n", rc, true, sql, error);
    }
    // The result is not passed on; if this is the outermost level, a failed commit is recorded by
    // comitTransaction itself.
    comitTransaction(rc);
    closeDB();
}
