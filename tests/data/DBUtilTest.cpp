/*
 * Checks the database wrapper against a real SQLite file: how results turn into text rows and
 * counts, how failures are logged, and how writes nest in transactions. The tests share the
 * connection behind db(), which opens at the first query and again after a close, so a query often
 * comes first for that reason alone. A failed query returns the same empty rows or zero as one
 * that found nothing, so the tests tell the two apart by the error code or by the log. Writes run
 * in a transaction of their own, which joins an enclosing DBTransaction as a nested scope.
 */
#include "DbFixture.h"

#include <sqlite3.h>

#include "data/DBTransaction.h"

using Row = DBUtil::Row;

TEST_F(DbTest, RowsAreOrderedTextMapsWithNullAsEmpty) {
    // The columns are named out of alphabetical order on purpose. The second select has no names
    // of its own: its values fall under the first one's by position, so 'n' lands in "a" and -1 in
    // "b".
    auto rows =
        db()->searchData("select 7 as z, null as a, 'x' as m, 2.5 as b union all select 8, 'n', 'y', -1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{{"a", ""}, {"b", "2.5"}, {"m", "x"}, {"z", "7"}}));
    EXPECT_EQ(rows[1], (Row{{"a", "n"}, {"b", "-1"}, {"m", "y"}, {"z", "8"}}));
    EXPECT_EQ(rows[0].begin()->first, "a") << "keys in ascending order";

    // Finding no row is a normal answer and must leave no failure in the log.
    EXPECT_TRUE(db()->searchData("select mid from dialogs where mid = 'nobody'").empty());
    EXPECT_FALSE(logged("查询失败")) << allLogs();
}

TEST_F(DbTest, SearchFailureLogsAndKeepsNothing) {
    auto rows = db()->searchData("select * from nothing_here");
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(logged("查询失败，错误码:1，错误原因:no such table: nothing_here")) << allLogs();
}

TEST_F(DbTest, SearchDataCountTakesTheIntegerPartOfTheLastRow) {
    struct Case {
        const char* sql;
        int expected;
    };
    // The value is read as a number from its leading text and cut toward zero: -2.9 gives -2,
    // '12abc' gives 12, and '1e3' gives 1000 because the exponent counts. With several rows the
    // last wins, so 5 then 9 gives 9; no row or a null gives 0. A number too large for an int
    // stops at its maximum, 2147483647.
    const Case cases[] = {
        {"select count(1) from savedata", schema::kSaveSlotCount},
        {"select 2.9", 2},
        {"select -2.9", -2},
        {"select '12abc'", 12},
        {"select 'abc'", 0},
        {"select '1e3'", 1000},
        {"select null", 0},
        {"select 5 union all select 9", 9},
        {"select 1 where 0", 0},
        {"select 1e300", 2147483647},
    };
    for (const Case& c : cases) {
        // Starting from -1 proves that success writes 0 into the code and does not just leave it
        // alone.
        int code = -1;
        EXPECT_EQ(db()->searchDataCount(c.sql, &code), c.expected) << c.sql;
        EXPECT_EQ(code, 0) << c.sql;
    }
    EXPECT_FALSE(logged("失败")) << allLogs();
}

TEST_F(DbTest, TextOfSeveralStatementsOrNoneRunsEachInTurn) {
    struct Case {
        const char* sql;
        size_t rows;
        int count; // searchDataCount of the same text
        int code;
    };
    // Rows of all the statements are gathered into one list, while the count comes from the last
    // row seen. An error stops the text but keeps what came earlier: "select 6; selec 7" still
    // yields one row and the count 6, so callers must look at the code to know that the rest did
    // not run.
    const Case cases[] = {
        {"select 1 as n; select 2 as n union all select 3", 3, 3, 0},
        {"select 5;\n  select 9;  ", 2, 9, 0},
        {"create temp table t (n); insert into t values (4); select n from t", 1, 4, 0},
        {"", 0, 0, 0},
        {" ; -- nothing here", 0, 0, 0},
        {"select 6; select * from nothing_here", 1, 6, SQLITE_ERROR},
        {"select 6; selec 7", 1, 6, SQLITE_ERROR},
    };
    for (const Case& c : cases) {
        // One case creates a temp table, which lives as long as the connection. Its text is run
        // twice, by searchData and then by searchDataCount, so the table has to go before each run
        // or the second create would fail.
        db()->searchData("drop table if exists temp.t");
        auto rows = db()->searchData(c.sql);
        EXPECT_EQ(rows.size(), c.rows) << c.sql;
        db()->searchData("drop table if exists temp.t");
        int code = -1;
        EXPECT_EQ(db()->searchDataCount(c.sql, &code), c.count) << c.sql;
        EXPECT_EQ(code, c.code) << c.sql;
    }
    // Rows from different statements keep their own column names and are not forced into a common
    // shape.
    auto rows = db()->searchData("select 'a' as x; select 'b' as y");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{{"x", "a"}}));
    EXPECT_EQ(rows[1], (Row{{"y", "b"}}));
}

TEST_F(DbTest, CountOnAMissingTableIsZeroAndLogged) {
    // Starts as 0, the success value, so the error seen below must have been written by the call.
    int code = 0;
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus_9", &code), 0);
    EXPECT_EQ(code, SQLITE_ERROR);
    // The code pointer is optional, and leaving it out changes neither the result nor the logging.
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus_9"), 0);
    EXPECT_TRUE(logged("查询记录条数失败，错误码:1，错误原因:no such table: itemstatus_9")) << allLogs();
}

TEST_F(DbTest, ClosedForGoodUntilTheNextOperation) {
    EXPECT_FALSE(db()->isExistTableByName("dialogs")) << "nothing opened yet, and asking does not open";
    db()->searchData("select 1");
    EXPECT_TRUE(db()->isExistTableByName("dialogs"));
    EXPECT_FALSE(db()->isExistTableByName("itemstatus_1"));
    // Pasted unescaped into a condition, this name would close the string and make the test true
    // for every row, so a true answer would show that quoting was lost.
    EXPECT_FALSE(db()->isExistTableByName("x' or '1'='1")) << "a quote in the name stays in the name";

    db()->closeDB_finlally();
    EXPECT_FALSE(db()->isExistTableByName("dialogs"));
    db()->closeDB_finlally(); // twice is harmless
    EXPECT_EQ(db()->searchDataCount("select count(1) from dialogs"), 3) << "reopened and re-keyed";
    EXPECT_TRUE(db()->isExistTableByName("dialogs"));
}

TEST_F(DbTest, EachWriteFailureLogsItsOwnMessage) {
    struct Case {
        const char* name;
        std::function<int()> write;
        const char* message;
    };
    // Only the insert and update cases hand back the wrapper's own code. The other three return a
    // fixed 1 to fit the shared check, so for them the logged message is what shows the failure.
    const Case cases[] = {
        {"insert", [] { return db()->insertData("insert into nothing values (1)"); },
         "插入记录失败，错误码:1，"},
        {"update", [] { return db()->updateData("update nothing set a = 1"); }, "修改记录失败，错误码:1，"},
        {"delete",
         [] {
             db()->deleteData("delete from nothing");
             return 1;
         },
         "删除记录失败，错误码:1，"},
        {"create",
         [] {
             db()->createTable("create table broken (", "broken");
             return 1;
         },
         "创建表失败，错误码:1，"},
        {"drop",
         [] {
             // The second argument names a table that exists, so the existence check passes and
             // the statement runs; the table it drops is a different, missing one, which makes it
             // fail. The create case works the other way round: "broken" does not exist, so its
             // bad statement is tried.
             db()->deleteTable("drop table dialogs_missing_too", "dialogs");
             return 1;
         },
         "删除表失败，错误码:1，错误原因:no such table: dialogs_missing_too"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left by an earlier case could satisfy the check.
        clearLogs();
        EXPECT_NE(c.write(), 0);
        EXPECT_TRUE(logged(c.message)) << allLogs();
        EXPECT_EQ(db()->transactionDepth(), 0);
        EXPECT_FALSE(logged("事务记录失败")) << "the write's own transaction ends cleanly\n" << allLogs();
    }
    EXPECT_TRUE(db()->isExistTableByName("dialogs")) << "the failed drop was rolled back";
}

TEST_F(DbTest, CreateAndDeleteTableOnlyWhenNeeded) {
    db()->createTable("create table extra (a)", "extra");
    db()->insertData("insert into extra values (1)");
    // The row inserted before must still be there afterwards, and a second create that really ran
    // would log a failure.
    db()->createTable("create table extra (a)", "extra"); // exists: not run, no failure
    EXPECT_EQ(db()->searchDataCount("select count(1) from extra"), 1);
    db()->deleteTable("drop table extra", "extra");
    EXPECT_FALSE(db()->isExistTableByName("extra"));
    db()->deleteTable("drop table extra", "extra"); // gone: not run, no failure
    EXPECT_FALSE(logged("失败")) << allLogs();
}

TEST_F(DbTest, AQueryAskedBeforeASchemaChangeReadsTheNewTable) {
    struct Case {
        const char* name;
        std::function<void()> change;
        int rows, columns;
    };
    // The cases reach the schema by different routes: the first sends drop and create through the
    // ordinary write calls, the second uses the table calls, and the third alters the table in
    // place. There the old row stays with a null in the new column, so one old and one new row
    // make 2 rows of 2 columns.
    const Case cases[] = {
        {"dropped and made again by writes",
         [this] {
             db()->updateData("drop table extra");
             db()->insertData("create table extra as select 1 as a union all select 2");
         },
         2, 1},
        {"deleted and created as tables",
         [this] {
             db()->deleteTable("drop table extra", "extra");
             db()->createTable("create table extra (a, b, c)", "extra");
             db()->insertData("insert into extra values (7, 8, 9)");
         },
         1, 3},
        {"a column added",
         [this] {
             db()->updateData("alter table extra add column b");
             db()->insertData("insert into extra values (5, 6)");
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one table with one column and one row. On the first pass there is
        // nothing to drop, and deleteTable skips the statement.
        db()->deleteTable("drop table extra", "extra");
        db()->createTable("create table extra (a)", "extra");
        db()->insertData("insert into extra values (1)");
        // Both texts are asked before the change and repeated word for word after it, so anything
        // the wrapper kept from the first time would show up as the old rows or columns.
        ASSERT_EQ(db()->searchDataCount("select count(1) from extra"), 1);
        ASSERT_EQ(db()->searchData("select * from extra").at(0).size(), 1u);
        c.change();
        EXPECT_EQ(db()->searchDataCount("select count(1) from extra"), c.rows);
        auto rows = db()->searchData("select * from extra");
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows));
        EXPECT_EQ(rows[0].size(), static_cast<size_t>(c.columns));
        // The first half selects nothing but still has to be read with the table's current
        // columns, so the total must equal the row count alone.
        EXPECT_EQ(db()->searchData("select * from extra where 0 union all select * from extra").size(),
                  static_cast<size_t>(c.rows));
    }
    EXPECT_FALSE(logged("失败")) << allLogs();
}

TEST_F(DbTest, KeysWithQuotesAreValuesNotSql) {
    // Two quotes inside an SQL string stand for one, so the stored key is it's, and the query
    // below has to double it again to find it.
    EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('it''s')"), 0);
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus where mid = 'it''s'"), 1);
}

TEST_F(DbTest, NestedScopesCommitOrRollBackAsAWhole) {
    {
        DBTransaction outer;
        ASSERT_TRUE(outer.began());
        EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('kept')"), 0);
        {
            DBTransaction inner;
            ASSERT_TRUE(inner.began());
            EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('inner')"), 0);
            // The outer scope counts 1 and the inner one 2; the insert's own scope has already
            // ended and no longer counts.
            EXPECT_EQ(db()->transactionDepth(), 2);
        } // no finish: the inner scope rolls back alone
        // A failing write inside rolls back alone and the outer scope goes on.
        EXPECT_NE(db()->insertData("insert into nothing values (1)"), 0);
        EXPECT_TRUE(outer.end(true));
    }
    EXPECT_EQ(db()->transactionDepth(), 0);
    EXPECT_EQ(dump("select mid from itemstatus"), "mid=kept|\n");

    {
        DBTransaction outer;
        EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('dropped')"), 0);
        // end reports whether the work was committed, so a requested rollback answers false even
        // though it went as asked.
        EXPECT_FALSE(outer.end(false));
    }
    EXPECT_EQ(dump("select mid from itemstatus"), "mid=kept|\n");
    EXPECT_FALSE(logged("事务记录失败")) << allLogs();
}

// Closing for good, or rewinding as leaving the game does, which keeps the keyed connection.
TEST_F(DbTest, LeavingTheGameMidScopeRollsItBack) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "rewound" : "closed");
        // Clears the 'after' row that the first pass leaves committed, so the zero count below
        // means the same in both passes.
        db()->updateData("delete from itemstatus");
        {
            DBTransaction scope;
            EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('half')"), 0);
            if (keep)
                db()->rewind();
            else
                db()->closeDB_finlally();
            // After a close this is false because asking does not reopen the file; after a rewind
            // the connection is still there and the table is found.
            EXPECT_EQ(db()->isExistTableByName("itemstatus"), keep) << "the connection is still open";
            EXPECT_FALSE(scope.end(true)) << "the work was lost with the connection";
        }
        EXPECT_EQ(db()->transactionDepth(), 0);
        // In the closed case this query opens the database again. The zero shows that 'half' was
        // not saved, and the insert after it shows that no old transaction depth keeps a new write
        // from being committed.
        EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus"), 0);
        EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('after')"), 0);
        EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus"), 1);
    }
    EXPECT_FALSE(logged("失败")) << allLogs();
}

TEST_F(DbTest, FailedCommitIsReportedAndRolledBack) {
    // A nonzero value from the hook makes that statement fail with that code. Only the commit is
    // refused, so the insert itself runs first and the rollback that follows is let through.
    db()->setStatementHook(
        [](const std::string& sql) { return sql == "commit transaction" ? SQLITE_BUSY : 0; });
    EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('never')"), SQLITE_BUSY);
    // The hook must go before the later insert, whose own commit would be refused as well.
    db()->setStatementHook(nullptr);
    EXPECT_TRUE(logged("提交事务记录失败，错误码:5，错误原因:database is locked")) << allLogs();
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus"), 0);
    EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('later')"), 0)
        << "no transaction was left open";
    // Closing drops whatever was not committed, so finding the row after the reopening proves that
    // the later write ended its transaction.
    db()->closeDB_finlally();
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus"), 1)
        << "and the later write is on disk";
}
