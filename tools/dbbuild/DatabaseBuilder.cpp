/*
 * Turns parsed story blocks into an ordered list of SQL statements and runs that list through the
 * game's own data layer to make the database file. Planning executes no SQL, so a digest can be
 * taken from the plan alone; a build makes the plan afresh and then runs it. The data layer's
 * connection and writable folder are shared state, which both the build and the key check redirect
 * for a limited scope. A build has to leave that scope before it moves the finished file into
 * place.
 */
#include "tools/dbbuild/DatabaseBuilder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/DBTransaction.h"
#include "data/DBUtil.h"
#include "data/Schema.h"
#include "data/SqlText.h"
#include "engine/platform/FileUtils.h"

namespace dbbuild {
namespace {

namespace fs = std::filesystem;

// "insert into <table> (<every column>) values (...)" for a block whose fields are the table's
// columns after the key; fields left out take the database's none.
std::string columnsInsert(const schema::Table& table, const story::Block& block) {
    std::string names, values;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const schema::Column& column = table.columns[i];
        if (i > 0) {
            names += ",";
            values += ",";
        }
        names += column.name;
        // The first column is the key and comes from the block's header, not from a field. With
        // columns a, b, c, where b is an integer, key k and fields 7 and x, the values become
        // 'k',7,'x'.
        if (i == 0) {
            values += sqltext::format("'%q'", block.key().c_str());
        } else if (column.type == schema::ColumnType::Integer) {
            values += std::to_string(block.number(column.name));
        } else {
            values += sqltext::format("'%q'", block.text(column.name).c_str());
        }
    }
    return "insert into " + std::string(table.name) + " (" + names + ") values (" + values + ")";
}

// The statements that store one block, and which count they add to.
std::vector<std::string> statementsFor(const story::Block& block, Summary& summary) {
    if (block.kind == story::kDialog) {
        ++summary.dialogs;
        return {columnsInsert(*schema::findTable(schema::kDialogs), block)};
    }
    if (block.kind == story::kNpc) {
        ++summary.npcs;
        return {columnsInsert(*schema::findTable(schema::kNpcInfo), block)};
    }
    if (block.kind == story::kOptions) {
        // One block gives one row per field, all under the block's key, with the field's name as
        // the option number. A block without fields stores and counts nothing.
        std::vector<std::string> out;
        for (const story::Field& option : block.fields) {
            ++summary.options;
            out.push_back(sqltext::format("insert into options (mid,optionid,text) values ('%q',%d,'%q')",
                                          block.key().c_str(), std::atoi(option.name.c_str()),
                                          option.value.c_str()));
        }
        return out;
    }
    if (block.kind == story::kUse) {
        // The three keys are read by position and not checked here, so the block must already have
        // passed the source's own checks.
        ++summary.uses;
        return {sqltext::format("insert into thinguse (thingid,daojuid,nextmid) values ('%q','%q','%q')",
                                block.keys[0].c_str(), block.keys[1].c_str(), block.keys[2].c_str())};
    }
    if (block.kind == story::kItem) {
        ++summary.items;
        return {sqltext::format("insert into daoju (mid,name,num) values ('%q','%q',0)",
                                block.keys[0].c_str(), block.keys[1].c_str())};
    }
    // A block of another kind adds neither a statement nor a count.
    return {};
}

// Runs the plan against the database of the current writable folder, all or nothing.
bool fill(const Plan& plan, std::string& error) {
    DBUtil* db = DBUtil::getInstance();
    DBTransaction scope;
    if (!scope.began()) {
        error = "cannot begin the build's transaction";
        return false;
    }
    for (const Statement& statement : plan.statements) {
        // The plan's create statements go through this call too, so a failed table or index stops
        // the build just as a failed row does.
        int rc = db->insertData(statement.sql);
        if (rc != 0) {
            error = "cannot store " + statement.origin;
            (void)scope.end(false);
            return false;
        }
    }
    if (!scope.end(true)) {
        error = "cannot commit the database";
        return false;
    }
    return true;
}

// Points the game's data layer at another folder for the length of a scope.
class WritableFolderScope {
public:
    explicit WritableFolderScope(const std::string& folder)
        : saved_(qe::FileUtils::getInstance()->getWritablePath()) {
        // Closed before the path changes, so a connection to the old folder's database is not
        // carried over into the new one. The destructor keeps the same order on the way back.
        DBUtil::getInstance()->closeDB_finlally();
        qe::FileUtils::getInstance()->setWritablePath(folder);
    }
    ~WritableFolderScope() {
        DBUtil::getInstance()->closeDB_finlally();
        qe::FileUtils::getInstance()->setWritablePath(saved_);
    }
    // A copy would close the database and restore the path a second time, when its own lifetime
    // ends.
    WritableFolderScope(const WritableFolderScope&) = delete;
    WritableFolderScope& operator=(const WritableFolderScope&) = delete;

private:
    std::string saved_;
};

} // namespace

Plan planDatabase(const story::StorySource& source) {
    Plan plan;
    // Tables come first because the rows below need them, and each index follows its own table.
    for (const schema::Table& table : schema::tables()) {
        std::string origin = std::string("table ") + table.name;
        plan.statements.push_back({schema::createStatement(table), origin});
        for (const std::string& index : schema::indexStatements(table))
            plan.statements.push_back({index, origin});
    }
    for (const story::Block& block : source.blocks()) {
        std::string origin = block.file + ":" + std::to_string(block.line) + ": @" + block.kind + " " +
                             story::identityOf(block);
        for (std::string& sql : statementsFor(block, plan.summary))
            plan.statements.push_back({sql, origin});
    }
    for (int slot = 1; slot <= schema::kSaveSlotCount; ++slot) {
        plan.statements.push_back(
            {sqltext::format(
                 "insert into savedata (mid,mapid,px,py,direction,time,bgm) values (%d,'%q',0,0,1,'%q','')",
                 slot, schema::kEmptySlotMap, schema::kEmptySlotTime),
             "the empty save slots"});
        ++plan.summary.slots;
    }
    return plan;
}

std::string digestOf(const Plan& plan) {
    // 64-bit FNV-1a over every statement, each closed by a zero byte so that two statements never
    // read as one.
    uint64_t hash = 1469598103934665603ull;
    // Only the SQL and its order count, not the origin: a block that moves to another line without
    // changing its place in the order keeps the digest.
    for (const Statement& statement : plan.statements) {
        for (unsigned char c : statement.sql)
            hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0u) * 1099511628211ull;
    }
    // 64 bits make 16 hex digits, padded with leading zeros, plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool opensWithTheKey(const std::string& outputPath) {
    fs::path output(outputPath);
    std::error_code ec;
    if (output.filename() != schema::kDatabaseName || !fs::is_regular_file(output, ec)) return false;
    WritableFolderScope folder(output.parent_path().string());
    // Starts as a failure, so a query that never reports a code is not taken for success.
    int code = -1;
    // SQLite reads the file only when a query needs it, so a wrong key shows up here and not on
    // opening. The count must be above zero because an empty database would answer the query as
    // well.
    int tables = DBUtil::getInstance()->searchDataCount("select count(*) from sqlite_master", &code);
    return code == 0 && tables > 0;
}

bool buildDatabase(const story::StorySource& source, const std::string& outputPath, Summary& summary,
                   std::string& error) {
    summary = Summary();
    if (!source.ok()) {
        error = source.problems().front().describe();
        return false;
    }
    Plan plan = planDatabase(source);
    fs::path output(outputPath);
    // Placed beside the output so that the later rename stays on one file system. For out/game.db
    // the work folder is out/game.db.building.
    fs::path work = output.parent_path() / (output.filename().string() + ".building");
    std::error_code ec;
    // Leftovers of an interrupted build have to go first: create_directories also returns false
    // for a folder that already exists.
    fs::remove_all(work, ec);
    if (!fs::create_directories(work, ec)) {
        error = "cannot create the work folder " + work.string() + ": " + ec.message();
        return false;
    }

    // The game's own data layer writes the file, so builder and game cannot disagree on the key.
    bool ok;
    {
        // The inner block ends this scope before the rename, which closes the database and
        // restores the old folder; otherwise an open file would be moved.
        WritableFolderScope folder(work.string());
        ok = fill(plan, error);
    }
    if (ok) {
        fs::rename(work / schema::kDatabaseName, output, ec);
        if (ec) {
            error = "cannot move the database to " + output.string() + ": " + ec.message();
            ok = false;
        }
    }
    fs::remove_all(work, ec);
    // Set only on success; after a failure the caller sees the zeros from the reset at the top.
    if (ok) summary = plan.summary;
    return ok;
}

} // namespace dbbuild
