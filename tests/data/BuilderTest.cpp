// The database builder: what it writes, and that broken sources never replace a good database.
#include "DbFixture.h"
#include "Files.h"
#include "Program.h"

#include "data/Dao.h"

#include <fstream>
#include <functional>
#include <memory>

namespace {

std::string fixtureStories() {
    return std::string(QM_ROOM_FIXTURES) + "/story";
}

// Every row of every schema table in storage order: the database's whole logical content.
std::string contentOf() {
    // Rowid order makes the dump depend on the order of insertion as well as on the values, so two
    // databases give equal text only if the same rows were written in the same sequence. The table
    // name heads each part, so a row that moved to another table would show too.
    std::string out;
    for (const auto& table : schema::tables()) {
        out += std::string(table.name) + ":\n" +
               DbTest::dump(std::string("select * from ") + table.name + " order by rowid");
    }
    return out;
}

ProgramResult runBuilder(const std::string& output, const std::string& folder,
                         const std::string& stamp = "") {
    std::vector<std::string> args = {QM_DBBUILD_PATH, output, folder};
    // Without a stamp the option is left out altogether, not passed with an empty value, so those
    // runs use the builder in its plain form.
    if (!stamp.empty()) {
        args.push_back("--stamp");
        args.push_back(stamp);
    }
    return runProgram(args);
}

} // namespace

TEST_F(DbTest, BuilderStoresTheSourcesInTheirOrder) {
    story::StorySource source;
    ASSERT_TRUE(source.addFolder(fixtureStories()));
    dbbuild::Summary summary;
    std::string error;
    std::string out = folder().file("again.sqlite3");
    ASSERT_TRUE(dbbuild::buildDatabase(source, out, summary, error)) << error;
    // These counts belong to the fixture stories: adding a block there means changing them here.
    EXPECT_EQ(summary.dialogs, 3);
    EXPECT_EQ(summary.options, 3);
    EXPECT_EQ(summary.npcs, 2);
    EXPECT_EQ(summary.uses, 1);
    EXPECT_EQ(summary.items, 6);
    EXPECT_EQ(summary.slots, schema::kSaveSlotCount);

    // The note comes last although its name sorts before both tree lines, so this tells storage in
    // source order from storage in sorted order.
    EXPECT_EQ(dump("select mid from dialogs order by rowid"),
              "mid=yard_tree|\nmid=yard_tree_2|\nmid=yard_note1|\n");
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus"), 0);
    EXPECT_EQ(db()->searchDataCount("select count(1) from daoju where num <> 0"), 0);
    EXPECT_EQ(db()->searchDataCount("select count(1) from savedata where mapid = '0' and time = '空'"),
              schema::kSaveSlotCount);
    // This dump is taken from the fixture's own database, before the freshly built file takes its
    // place. The connection must be closed before the rename, or it would go on reading the old
    // file; the next query then opens the new one.
    std::string first = contentOf();

    // Same sources, same database, row for row; the builder leaves no work files behind.
    db()->closeDB_finlally();
    std::filesystem::rename(out, databasePath());
    EXPECT_EQ(contentOf(), first);
    EXPECT_FALSE(std::filesystem::exists(out + ".building"));
}

TEST_F(DbTest, BuilderKeepsTheOldDatabaseWhenASourceIsBroken) {
    std::string stories = folder().file("story");
    std::filesystem::create_directory(stories);
    // Each stream is a temporary, closed at the end of its statement, so the text is on disk
    // before the builder starts. This first source is valid, so the run has something good to
    // build and must still fail as a whole.
    std::ofstream(stories + "/a.story") << "@dialog fine\ncontent: 好\n";
    std::ofstream(stories + "/b.story") << "@npc broken\nresource_row: many\n";
    std::string out = folder().file("built.sqlite3");
    // Plain text stands in for the old build, since only the bytes are compared afterwards and
    // nothing opens it as a database.
    std::ofstream(out) << "previous build";

    ProgramResult result = runBuilder(out, stories);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(stories + "/b.story:2: @npc broken: resource_row must be a whole number"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(readFile(out), "previous build");
}

TEST_F(DbTest, BuilderWithoutStoriesWritesTheSchemaAndSlots) {
    std::string out = folder().file("empty.sqlite3");
    // The folder is never created here, and a missing one counts as a story with nothing in it,
    // not as an error.
    ProgramResult result = runBuilder(out, folder().file("no_stories_here"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("0 dialogs"), std::string::npos) << result.output;
    db()->closeDB_finlally();
    std::filesystem::rename(out, databasePath());
    // This count must come before the loop below: it reopens the closed database, while
    // isExistTableByName answers false on a closed connection without opening it.
    EXPECT_EQ(db()->searchDataCount("select count(1) from savedata"), schema::kSaveSlotCount);
    for (const auto& table : schema::tables())
        EXPECT_TRUE(db()->isExistTableByName(table.name)) << table.name;
}

// The build reruns the builder whenever the game library changes; the database itself must only
// change with its statements, or when the file on disk is no longer one the game can open.
TEST_F(DbTest, BuilderRewritesTheDatabaseOnlyWhenItWouldChange) {
    std::string stories = folder().file("story");
    std::filesystem::create_directory(stories);
    std::ofstream(stories + "/a.story") << "@dialog one\ncontent: 一\n";
    std::string dir = folder().file("out");
    std::filesystem::create_directory(dir);
    std::string out = dir + "/" + schema::kDatabaseName;
    std::string stamp = folder().file("db.stamp");
    auto bytes = [&] { return readFile(out); };

    // `change` runs just before the builder does, and `rewritten` says whether that run must
    // replace the file.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool rewritten;
    };
    // The steps build on each other, so their order matters. "same again" shows that the rebuild
    // before it also renewed the stamp, and the added comment changes the source file but not its
    // statements. In the damaged and removed cases the stamp still matches the sources, so the
    // builder has to look at the database itself.
    const Step steps[] = {
        {"first build", [] {}, true},
        {"nothing changed", [] {}, false},
        {"a source changed", [&] { std::ofstream(stories + "/a.story") << "@dialog one\ncontent: 二\n"; },
         true},
        {"same again", [] {}, false},
        {"a comment added", [&] { std::ofstream(stories + "/a.story", std::ios::app) << "# 注\n"; }, false},
        {"the file damaged", [&] { std::ofstream(out, std::ios::trunc) << "junk"; }, true},
        {"the database removed", [&] { std::filesystem::remove(out); }, true},
        {"the stamp removed", [&] { std::filesystem::remove(stamp); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Read after the change and before the run, so in the damaged step the comparison is
        // against the junk, not against the good file that preceded it.
        std::string before = bytes();
        ProgramResult result = runBuilder(out, stories, stamp);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        // Both sides are booleans: the "up to date" message must be absent exactly when a rewrite
        // is expected.
        EXPECT_EQ(result.output.find("up to date") == std::string::npos, step.rewritten) << result.output;
        if (step.rewritten) {
            // When only the stamp is removed, sources and database are as before, yet the bytes
            // must differ. A rebuild from equal sources is therefore not byte-identical, and
            // builds have to be compared by rows, as contentOf does.
            EXPECT_NE(bytes(), before);
        } else {
            EXPECT_EQ(bytes(), before);
        }
        // Rules out a leftover stub such as the four bytes of "junk", which would otherwise pass
        // as unchanged.
        EXPECT_GT(bytes().size(), 1024u);
    }
    db()->closeDB_finlally();
    std::filesystem::rename(out, databasePath());
    // The text written by the "a source changed" step must have survived all the later rebuilds.
    // The returned bean belongs to the caller, hence the unique_ptr.
    std::unique_ptr<DialogsBean> line(Dao::getTTBByMid("one"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->content, "二");
}

TEST_F(DbTest, BuilderQuotesLongLinesInAFreshProcess) {
    // A long text with quotes is quoted through SQLite's allocator, which a fresh process has
    // not started yet when the first statement is written.
    std::string stories = folder().file("long");
    std::filesystem::create_directory(stories);
    std::string text;
    // Each round adds 14 bytes in UTF-8, two of them quotes, so the line reaches 560 bytes with 80
    // quotes to double.
    for (int i = 0; i < 40; ++i)
        text += "他说'走'。";
    std::ofstream(stories + "/a.story") << "@dialog long_line\ncontent: " << text << "\n";
    std::string out = folder().file("long.sqlite3");
    // Calling the builder in this process would prove nothing, because the fixture's database work
    // may already have started SQLite.
    ProgramResult result = runBuilder(out, stories);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    db()->closeDB_finlally();
    std::filesystem::rename(out, databasePath());
    std::unique_ptr<DialogsBean> line(Dao::getTTBByMid("long_line"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->content, text);
}

// The database the asset build ships, whatever the story holds today.
TEST_F(DbTest, ShippedDatabaseHasTheGamesShape) {
    std::string shipped = std::string(QM_TEST_ASSET_ROOT) + "/" + schema::kDatabaseName;
    ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped << " was not built";
    db()->closeDB_finlally();
    // Working on a copy keeps the shipped file untouched by the queries. The connection is closed
    // first because the copy overwrites the file it had open.
    std::filesystem::copy_file(shipped, databasePath(), std::filesystem::copy_options::overwrite_existing);
    // Opened explicitly because the first question below is isExistTableByName, which does not
    // open a closed database.
    db()->openDBWithName(schema::kDatabaseName);
    for (const auto& table : schema::tables())
        EXPECT_TRUE(db()->isExistTableByName(table.name)) << table.name;
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus"), 0) << "no flag set before play";
    EXPECT_EQ(db()->searchDataCount("select count(1) from daoju where num <> 0"), 0) << "nothing held";
    // The query asks for mid first, but a dumped row lists its columns by name, so mapid leads in
    // the expected text. Slots are numbered from 1 up to and including kSaveSlotCount.
    EXPECT_EQ(dump("select mid, mapid, time from savedata"), [] {
        std::string rows;
        for (int i = 1; i <= schema::kSaveSlotCount; ++i)
            rows += "mapid=0|mid=" + std::to_string(i) + "|time=空|\n";
        return rows;
    }());
    // In a glob pattern the underscore is an ordinary character, so itemstatus_1 would match while
    // the plain itemstatus table does not. With "like" it would stand for any single character.
    EXPECT_EQ(db()->searchDataCount("select count(1) from sqlite_master where type = 'table' and "
                                    "(name glob 'itemstatus_*' or name glob 'daoju_*')"),
              0)
        << "no snapshot tables shipped";
    EXPECT_FALSE(logged("失败")) << allLogs();
}
