#include "tools/dbbuild/DatabaseBuilder.h"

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
        ++summary.uses;
        return {sqltext::format("insert into thinguse (thingid,daojuid,nextmid) values ('%q','%q','%q')",
                                block.keys[0].c_str(), block.keys[1].c_str(), block.keys[2].c_str())};
    }
    if (block.kind == story::kItem) {
        ++summary.items;
        return {sqltext::format("insert into daoju (mid,name,num) values ('%q','%q',0)",
                                block.keys[0].c_str(), block.keys[1].c_str())};
    }
    return {};
}

// Fills the database of the current writable folder; false with a message at the first failure.
bool fill(const story::StorySource& source, Summary& summary, std::string& error) {
    DBUtil* db = DBUtil::getInstance();
    DBTransaction scope;
    if (!scope.began()) {
        error = "cannot begin the build's transaction";
        return false;
    }
    int rc = 0;
    for (const schema::Table& table : schema::tables()) {
        std::vector<std::string> statements = {schema::createStatement(table)};
        for (const std::string& index : schema::indexStatements(table))
            statements.push_back(index);
        for (const std::string& sql : statements) {
            rc = db->insertData(sql);
            if (rc != 0) {
                error = "cannot create table " + std::string(table.name);
                (void)scope.finish(rc);
                return false;
            }
        }
    }
    for (const story::Block& block : source.blocks()) {
        for (const std::string& sql : statementsFor(block, summary)) {
            rc = db->insertData(sql);
            if (rc != 0) {
                error = block.file + ":" + std::to_string(block.line) + ": cannot store @" + block.kind +
                        " " + story::identityOf(block);
                (void)scope.finish(rc);
                return false;
            }
        }
    }
    for (int slot = 1; slot <= schema::kSaveSlotCount; ++slot) {
        rc = db->insertData(sqltext::format(
            "insert into savedata (mid,mapid,px,py,direction,time,bgm) values (%d,'%q',0,0,1,'%q','')", slot,
            schema::kEmptySlotMap, schema::kEmptySlotTime));
        if (rc != 0) {
            error = "cannot store the empty save slots";
            (void)scope.finish(rc);
            return false;
        }
        ++summary.slots;
    }
    if (scope.finish(0) != 0) {
        error = "cannot commit the database";
        return false;
    }
    return true;
}

} // namespace

bool buildDatabase(const story::StorySource& source, const std::string& outputPath, Summary& summary,
                   std::string& error) {
    summary = Summary();
    if (!source.ok()) {
        error = source.problems().front().describe();
        return false;
    }
    fs::path output(outputPath);
    fs::path work = output.parent_path() / (output.filename().string() + ".building");
    std::error_code ec;
    fs::remove_all(work, ec);
    if (!fs::create_directories(work, ec)) {
        error = "cannot create the work folder " + work.string() + ": " + ec.message();
        return false;
    }

    // The game's own data layer writes the file, so builder and game cannot disagree on the key.
    qe::FileUtils* files = qe::FileUtils::getInstance();
    std::string savedWritable = files->getWritablePath();
    DBUtil* db = DBUtil::getInstance();
    db->closeDB_finlally();
    files->setWritablePath(work.string());
    bool ok = fill(source, summary, error);
    db->closeDB_finlally();
    files->setWritablePath(savedWritable);

    fs::path built = work / schema::kDatabaseName;
    if (ok) {
        fs::rename(built, output, ec);
        if (ec) {
            error = "cannot move the database to " + output.string() + ": " + ec.message();
            ok = false;
        }
    }
    fs::remove_all(work, ec);
    return ok;
}

} // namespace dbbuild
