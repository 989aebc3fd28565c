/*
 * Runs the calls of Dao against a real database and checks what they return, what they leave in
 * the tables and what they log. The flags in itemstatus, the counts in daoju and the rows of
 * savedata are the state the tests share; progressOf turns that state into one text, so that a
 * test can take it before a call and compare it after. The later tests follow a whole save: the
 * slot row, the snapshot tables named after the slot, then the restore that copies them back.
 * Results differ in sense between calls, so read each expectation for what counts as success.
 */
#include "DbFixture.h"

#include <memory>
#include <set>

#include "data/Dao.h"

namespace {

// Order and duplicates are lost in the set, so this suits questions of which items are listed, not
// how often. A row without a mid column makes at() throw, which fails the test.
std::set<std::string> keysOf(const DBUtil::Rows& rows) {
    std::set<std::string> keys;
    for (const auto& row : rows)
        keys.insert(row.at("mid"));
    return keys;
}

// Everything a save or a restore may touch, as text.
std::string progressOf(int slot) {
    // The sort makes two dumps comparable even when a restored table hands its rows back in
    // another order. Duplicate flags stay visible: a flag set twice gives two lines. The snapshot
    // tables and newestsave are not part of the text, so tests look at those separately.
    return DbTest::dump("select mid from itemstatus order by mid") +
           DbTest::dump("select mid,name,num from daoju order by mid") +
           "slot:" + DbTest::dump("select * from savedata where mid = " + std::to_string(slot));
}

} // namespace

TEST_F(DbTest, RecordsCarryTheirRowsFieldByField) {
    // The lookups return a raw pointer that the caller owns, hence the unique_ptr around each hit.
    // ASSERT stops the test on a miss, before the pointer is used.
    std::unique_ptr<DialogsBean> line(Dao::getTTBByMid("yard_tree_2"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->mid, "yard_tree_2");
    EXPECT_EQ(line->content, "要不要看看？");
    EXPECT_EQ(line->nemid, "0") << "the text 0, not an empty string";
    EXPECT_EQ(line->talker, "我");
    EXPECT_EQ(line->thingid, "0");
    EXPECT_EQ(line->state, "0");

    std::unique_ptr<DialogsBean> note(Dao::getTTBByMid("yard_note1"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->thingid, "body_sizhi");
    EXPECT_EQ(note->sound, "paper.mp3");
    std::unique_ptr<DialogsBean> first(Dao::getTTBByMid("yard_tree"));
    ASSERT_TRUE(first);
    // The doubled backslash in the literal stands for two characters in the data, a backslash and
    // an n, not for a line break.
    EXPECT_EQ(first->content, "老槐树在风里响。\\n树皮上好像刻着什么字。")
        << "the escape stays for the dialog box";

    std::unique_ptr<NPCInfo> tree(Dao::getNPCInfoByID("yard_tree"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->resource_name, "0");
    EXPECT_EQ(tree->resource_row, 3);
    EXPECT_EQ(tree->resource_column, 4);
    EXPECT_EQ(tree->playanim_flag, 2);
    EXPECT_EQ(tree->animcount, -1);
    EXPECT_EQ(tree->isshow, 1);
    EXPECT_EQ(tree->isonce_action, 1);
    EXPECT_EQ(tree->pos_y, 120);
    std::unique_ptr<NPCInfo> well(Dao::getNPCInfoByID("yard_well"));
    ASSERT_TRUE(well);
    EXPECT_EQ(well->resource_name, "well_common");
    EXPECT_EQ(well->resource_row, 0);

    std::unique_ptr<ThingUseBean> use(Dao::getTUBBy2ID("yard_well", "rope"));
    ASSERT_TRUE(use);
    // The record is found by the pair of ids, but both id fields come back empty. A caller that
    // needs the ids must keep the ones it asked with.
    EXPECT_EQ(use->nextmid, "yard_well_rope");
    EXPECT_EQ(use->thingid, "");
    EXPECT_EQ(use->daojuid, "");

    std::unique_ptr<ThingsBean> item(Dao::getTBByMid("apostrophe_x"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name, "引'号");
    EXPECT_EQ(item->num, 0);

    EXPECT_EQ(Dao::getTTBByMid("nobody"), nullptr);
    EXPECT_EQ(Dao::getNPCInfoByID("nobody"), nullptr);
    // Both halves of the pair must match: yard_well has a record with rope, yet asking for it with
    // knife finds nothing.
    EXPECT_EQ(Dao::getTUBBy2ID("yard_well", "knife"), nullptr);
    EXPECT_EQ(Dao::getTBByMid("nothing"), nullptr);
}

TEST_F(DbTest, OptionsComeInOptionIdOrder) {
    auto options = Dao::getOptionsByMid("yard_tree_2");
    // ASSERT guards the indexing below, since operator[] past the end of a vector is undefined.
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].at("text"), "凑近看");
    EXPECT_EQ(options[1].at("text"), "算了");
    EXPECT_EQ(options[2].at("optionid"), "3");
    // This dialog exists but has no options, and that gives an empty list rather than an error.
    EXPECT_TRUE(Dao::getOptionsByMid("yard_tree").empty());
}

TEST_F(DbTest, FlagCountsFollowSetSetAgainAndClear) {
    // The result is a number of rows, not a yes or no, so callers have to test for zero or
    // non-zero instead of comparing with 1.
    EXPECT_EQ(Dao::getItemStatusByMid("map01_gate"), 0);
    Dao::saveItemStatus("map01_gate");
    EXPECT_EQ(Dao::getItemStatusByMid("map01_gate"), 1);
    Dao::saveItemStatus("map01_gate");
    EXPECT_EQ(Dao::getItemStatusByMid("map01_gate"), 2) << "no duplicate check: two rows";
    Dao::saveItemStatus("map01_other");
    Dao::deleteItemStatusByMid("map01_gate");
    EXPECT_EQ(Dao::getItemStatusByMid("map01_gate"), 0) << "one clear removes every row";
    EXPECT_EQ(Dao::getItemStatusByMid("map01_other"), 1);
}

TEST_F(DbTest, QuotedKeysNeitherFailNorWidenTheStatement) {
    Dao::saveItemStatus("a");
    Dao::saveItemStatus("it's");
    EXPECT_EQ(Dao::getItemStatusByMid("it's"), 1);
    // Pasted between quotes, this key would turn the condition into mid='x' or '1'='1', true for
    // both flags set above, and the count would be 2.
    EXPECT_EQ(Dao::getItemStatusByMid("x' or '1'='1"), 0) << "matches nothing instead of every row";
    // Pasted in, this key would end as mid<>'' and delete every flag with a non-empty key, "a"
    // included.
    Dao::deleteItemStatusByMid("x' or mid<>'");
    EXPECT_EQ(Dao::getItemStatusByMid("a"), 1) << "the clear did not reach other flags";
    Dao::deleteItemStatusByMid("it's");
    EXPECT_EQ(Dao::getItemStatusByMid("it's"), 0);
    EXPECT_TRUE(Dao::getTBListByLike("'").empty());
    // Past the length the statement is first written in, quotes on both sides of the cut.
    const std::string longKey = std::string(230, 'k') + "'" + std::string(300, 'q') + "''";
    // The key is 230 + 1 + 300 + 2 = 533 characters long, with one quote at index 230 and two at
    // the end.
    Dao::saveItemStatus(longKey);
    EXPECT_EQ(Dao::getItemStatusByMid(longKey), 1);
    // The first 231 characters end just after the first quote. A count of 0 shows that the key was
    // not stored cut at that point.
    EXPECT_EQ(Dao::getItemStatusByMid(longKey.substr(0, 231)), 0);
    // Checked last, so that it covers each call above: a statement broken by a quote would have
    // left a failure in the log.
    EXPECT_FALSE(logged("失败")) << allLogs();
}

TEST_F(DbTest, KeysWithANulOrThatAreNoUtf8AreRefusedNeverCut) {
    // The flag "gen" is what most of the bad keys would become if they were cut at the first odd
    // byte, so a cut key would change or find a real row.
    Dao::saveItemStatus("gen");
    Dao::saveThingByMid("knife", "x", 2);
    const std::string before = progressOf(1);
    struct Case {
        const char* name;
        std::string key;
    };
    // The explicit lengths keep the NUL in the string; built from the bare literal, the key would
    // end at "gen". The first key has 7 characters: three letters, the NUL, then _17. The last
    // case encodes U+110000, one past the highest code point, U+10FFFF.
    const Case cases[] = {
        {"a NUL inside", std::string("gen\0_17", 7)},
        {"a NUL at the end", std::string("gen\0", 4)},
        {"a byte that starts nothing", "gen\xff"},
        {"a sequence cut short", "gen\xe4\xb8"},
        {"an overlong NUL", "gen\xc0\x80"},
        {"a surrogate", "gen\xed\xa0\x80"},
        {"past the last code point", "gen\xf4\x90\x80\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the message of an earlier case would satisfy the log checks of a later
        // one.
        clearLogs();
        Dao::saveItemStatus(c.key);
        Dao::deleteItemStatusByMid(c.key);
        Dao::saveThingByMid(c.key, "x", 5);
        // Here the item is valid and only the note is bad. The whole call must be refused, or the
        // knife count would go from 2 to 7.
        Dao::saveThingByMid("knife", c.key + "note", 7);
        EXPECT_EQ(Dao::getItemStatusByMid(c.key), 0);
        EXPECT_EQ(Dao::getTTBByMid(c.key), nullptr);
        EXPECT_EQ(Dao::getTBByMid(c.key), nullptr);
        EXPECT_EQ(Dao::getNPCInfoByID(c.key), nullptr);
        EXPECT_EQ(Dao::getTUBBy2ID(c.key, "knife"), nullptr);
        EXPECT_TRUE(Dao::getOptionsByMid(c.key).empty());
        EXPECT_TRUE(Dao::getTBListByLike(c.key).empty());
        // The bad text is the map id this time, so the refusal has to come from the save of the
        // slot row.
        SaveData data(1, "t", c.key, 1, 2, 1, "");
        EXPECT_FALSE(Dao::saveGame(&data));
        EXPECT_EQ(progressOf(1), before) << "nothing written, \"gen\" still set, the knife count kept";
        EXPECT_TRUE(logged("拒绝了无效的")) << allLogs();
        EXPECT_TRUE(logged("gen\\x")) << "the key shown with its bytes: " << allLogs();
    }
    // Keys of the story in Chinese are plain UTF-8 and work as any other.
    clearLogs();
    Dao::saveItemStatus("门_开");
    EXPECT_EQ(Dao::getItemStatusByMid("门_开"), 1);
    Dao::deleteItemStatusByMid("门_开");
    EXPECT_EQ(Dao::getItemStatusByMid("门_开"), 0);
    EXPECT_FALSE(logged("拒绝")) << allLogs();
}

TEST_F(DbTest, EveryKeyOfAQuerySharesOneKeptStatement) {
    // One call of each kind first, so that both statements exist before they are counted.
    // Otherwise the first round of the loop could raise the number by itself.
    Dao::getItemStatusByMid("warm_up");
    Dao::getTBByMid("warm_up");
    const size_t kept = db()->keptStatements();
    for (int i = 0; i < 200; ++i) {
        Dao::getItemStatusByMid("map" + std::to_string(i) + "_flag");
        Dao::getTBByMid("item_" + std::to_string(i));
    }
    // With the key written into the statement text, 200 rounds would ask for 400 different
    // statements. The number stays put only if the key is passed apart from the text.
    EXPECT_EQ(db()->keptStatements(), kept);
}

TEST_F(DbTest, TheNewestSaveIsRecordedWithTheSaveItself) {
    EXPECT_EQ(Dao::newestSave(), 0) << "a database never saved into";
    SaveData two(2, "t", "map02.tmx", 1, 2, 1, "");
    SaveData five(5, "t", "map05.tmx", 1, 2, 1, "");
    ASSERT_TRUE(Dao::saveGame(&two));
    EXPECT_EQ(Dao::newestSave(), 2);
    ASSERT_TRUE(Dao::saveGame(&five));
    EXPECT_EQ(Dao::newestSave(), 5);
    // A save that fails at any step leaves the record where it was, with the slot.
    for (const char* refused : {"TABLE  daoju_3", "insert into newestsave", "commit transaction"}) {
        SCOPED_TRACE(refused);
        // A non-zero return makes the statement fail and 0 lets it run. The match is on the exact
        // SQL text, two spaces after TABLE included; if that wording changes, nothing is refused,
        // the save succeeds and the expectation below fails.
        db()->setStatementHook(
            [refused](const std::string& sql) { return sql.find(refused) != std::string::npos ? 13 : 0; });
        SaveData three(3, "t", "map03.tmx", 1, 2, 1, "");
        EXPECT_FALSE(Dao::saveGame(&three));
        // The hook would go on refusing statements in the saves that follow, so it is taken out as
        // soon as the refused save is done.
        db()->setStatementHook(nullptr);
        EXPECT_EQ(Dao::newestSave(), 5);
        // The slot still shows the time text of an empty one, so even a save refused at the
        // commit, its last step, leaves nothing of its slot row.
        EXPECT_EQ(dump("select time from savedata where mid = 3"), "time=空|\n");
    }
    clearLogs();
    ASSERT_TRUE(Dao::saveGame(&two));
    EXPECT_EQ(Dao::newestSave(), 2) << "a later save into an older slot is the newest";
    // Three saves have succeeded by now, into 2, 5 and 2 again, and the record is still a single
    // row: it is replaced, not added to.
    EXPECT_EQ(db()->searchDataCount("select count(*) from newestsave"), 1);
    EXPECT_TRUE(Dao::forgetNewestSave());
    EXPECT_EQ(Dao::newestSave(), 0);
    EXPECT_EQ(dump("select mapid from savedata where mid = 2"), "mapid=map02.tmx|\n") << "the slot stays";
    EXPECT_FALSE(logged("失败")) << allLogs();
}

TEST_F(DbTest, InventoryListsOnlyHeldItems) {
    Dao::saveThingByMid("knife", "yard_tree", 1);
    Dao::saveThingByMid("rope", "yard_tree", 3);
    // The count is set, not added to: 3 followed by 0 leaves 0, and rope drops out of the list.
    Dao::saveThingByMid("rope", "yard_tree", 0);
    EXPECT_EQ(keysOf(Dao::getTBList()), (std::set<std::string>{"knife"})) << "rope's row stays, at 0";
    std::unique_ptr<ThingsBean> rope(Dao::getTBByMid("rope"));
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->num, 0);
    EXPECT_EQ(Dao::getItemStatusByMid("yard_tree"), 0) << "no note in the key, no flag";
}

TEST_F(DbTest, InventoryByPrefixWithWildcards) {
    for (const char* item : {"body_sizhi", "body_qugan", "bodyxa", "knife"})
        Dao::saveThingByMid(item, "x", 1);
    struct Case {
        const char* prefix;
        std::set<std::string> expected;
    };
    // The prefix serves as a like pattern with any ending allowed. For "b%a", body_qugan matches
    // up to its a and the n is the free ending, bodyxa matches in full, and body_sizhi has no a.
    // For "body_s", bodyxa fails because an a follows the character taken by "_".
    const Case cases[] = {
        {"body", {"body_sizhi", "body_qugan", "bodyxa"}},
        {"body_s", {"body_sizhi"}},
        {"body_", {"body_sizhi", "body_qugan", "bodyxa"}}, // "_" is any one character
        {"b%a", {"body_qugan", "bodyxa"}},                 // "%" is any run
        {"BODY", {"body_sizhi", "body_qugan", "bodyxa"}},  // like ignores ASCII case
        {"", {"body_sizhi", "body_qugan", "bodyxa", "knife"}},
        {"rope", {}}, // not held
        {"nothing", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keysOf(Dao::getTBListByLike(c.prefix)), c.expected) << c.prefix;
}

TEST_F(DbTest, ReadingANoteLeavesItsFlag) {
    // The second argument names where the item came from. As it contains "note", the call sets a
    // flag of that name besides the count; map14_tips below sets none.
    Dao::saveThingByMid("body_sizhi", "map14_note2", 1);
    std::unique_ptr<ThingsBean> item(Dao::getTBByMid("body_sizhi"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->num, 1);
    EXPECT_EQ(Dao::getItemStatusByMid("map14_note2"), 1);
    Dao::saveThingByMid("knife", "map14_tips", 1);
    EXPECT_EQ(Dao::getItemStatusByMid("map14_tips"), 0);
}

TEST_F(DbTest, CopyIntoAMissingTableCopiesWithoutAFailureInTheLog) {
    // Set twice on purpose: the copy has to carry duplicate rows over, since the number of rows is
    // the flag's count.
    Dao::saveItemStatus("f1");
    Dao::saveItemStatus("f1");
    EXPECT_EQ(Dao::copyTable("itemstatus_copy", "itemstatus"), 0);
    EXPECT_FALSE(logged("失败")) << allLogs();
    EXPECT_EQ(dump("select mid from itemstatus_copy"), "mid=f1|\nmid=f1|\n");

    clearLogs();
    Dao::saveItemStatus("f2");
    EXPECT_EQ(Dao::copyTable("itemstatus_copy", "itemstatus"), 0) << "replaced on the next copy";
    EXPECT_FALSE(logged("失败")) << allLogs();
    // Two rows of f1 and one of f2. Had the second copy been appended to the first, there would be
    // 2 + 3 = 5.
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus_copy"), 3);

    EXPECT_NE(Dao::copyTable("itemstatus_copy", "no_such_source"), 0);
    EXPECT_EQ(Dao::copyTable("dialogs; drop table daoju", "itemstatus"), -1);
    EXPECT_TRUE(db()->isExistTableByName("daoju"));
}

TEST_F(DbTest, SlotRowsReadBackAndUnknownSlotsChangeNothing) {
    // An id of -1 asks for all slots; a real id gives one row, an unknown one none.
    auto all = Dao::getSaveDataByMid(-1);
    ASSERT_EQ(all.size(), static_cast<size_t>(schema::kSaveSlotCount));
    EXPECT_EQ(all[0], (DBUtil::Row{{"bgm", ""},
                                   {"direction", "1"},
                                   {"mapid", "0"},
                                   {"mid", "1"},
                                   {"px", "0"},
                                   {"py", "0"},
                                   {"time", "空"}}));
    SaveData data(3, "2024-05-01 22:10", "map07.tmx", 321, 45, 4, "bgm_night.mp3");
    EXPECT_EQ(Dao::saveSaveData(&data), 0);
    auto slot = Dao::getSaveDataByMid(3);
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_EQ(slot[0].at("mapid"), "map07.tmx");
    EXPECT_EQ(slot[0].at("px"), "321");
    EXPECT_EQ(slot[0].at("direction"), "4");
    EXPECT_EQ(slot[0].at("bgm"), "bgm_night.mp3");

    // A return of 0 means only that the statement ran. It does not prove that a slot was written.
    SaveData nowhere(42, "t", "map01.tmx", 1, 1, 1, "");
    EXPECT_EQ(Dao::saveSaveData(&nowhere), 0) << "no row of that id: nothing changes, still 0";
    EXPECT_EQ(Dao::getSaveDataByMid(-1).size(), static_cast<size_t>(schema::kSaveSlotCount));
    EXPECT_TRUE(Dao::getSaveDataByMid(42).empty());
}

TEST_F(DbTest, AFirstSaveIntoAnEmptySlotTableInsertsARow) {
    // Only a table without rows leads to an insert. With rows present, an unknown id is an update
    // that matches nothing, as with slot 42 in the test before.
    db()->deleteData("delete from savedata");
    SaveData data(5, "t1", "map02.tmx", 10, 20, 2, "");
    EXPECT_EQ(Dao::saveSaveData(&data), 0);
    auto rows = Dao::getSaveDataByMid(-1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("mid"), "1") << "the database picks the id";
    EXPECT_EQ(rows[0].at("mapid"), "map02.tmx");
}

TEST_F(DbTest, RestoringASlotGivesBackExactlyTheSavedState) {
    Dao::saveItemStatus("gate_open");
    Dao::saveItemStatus("gate_open"); // set twice: two rows must come back
    Dao::saveItemStatus("well_seen");
    Dao::saveThingByMid("knife", "x", 1);
    Dao::saveThingByMid("rope", "x", 2);
    SaveData data(2, "2024-05-01 22:10", "map03.tmx", 100, 200, 3, "bgm1.mp3");
    ASSERT_TRUE(Dao::saveGame(&data));
    EXPECT_FALSE(logged("失败")) << "the first save of a slot has nothing to drop: " << allLogs();
    // Taken after the save, so that it includes the slot row the save has just written.
    std::string saved = progressOf(2);

    Dao::deleteItemStatusByMid("well_seen");
    Dao::saveItemStatus("later_flag");
    Dao::saveThingByMid("knife", "x", 0);
    Dao::saveThingByMid("body_qugan", "x", 5);
    // Guards the comparison after the restore, which would prove nothing if the state had not
    // changed in between.
    ASSERT_NE(progressOf(2), saved);

    // False means success here, the opposite of saveGame.
    EXPECT_FALSE(Dao::resumeFilesByID(2));
    EXPECT_EQ(progressOf(2), saved);
    EXPECT_EQ(Dao::getItemStatusByMid("gate_open"), 2);
    EXPECT_EQ(Dao::getItemStatusByMid("later_flag"), 0);

    // Play goes on over the restored copies, which have no keys any more.
    Dao::saveItemStatus("after_load");
    Dao::saveThingByMid("knife", "x", 1);
    EXPECT_EQ(Dao::getItemStatusByMid("after_load"), 1);
    EXPECT_EQ(keysOf(Dao::getTBList()), (std::set<std::string>{"knife", "rope"}));

    // A second save of the slot replaces its snapshots without complaint.
    clearLogs();
    data.time = "2024-05-02 08:00";
    ASSERT_TRUE(Dao::saveGame(&data));
    EXPECT_FALSE(logged("失败")) << allLogs();
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus_2 where mid = 'after_load'"), 1);
}

TEST_F(DbTest, PartsOfASaveStillWorkOnTheirOwn) {
    SaveData data(4, "t", "map04.tmx", 1, 2, 1, "");
    ASSERT_EQ(Dao::saveSaveData(&data), 0);
    EXPECT_FALSE(Dao::saveOrUpdateFilesByID(4));
    EXPECT_TRUE(db()->isExistTableByName("itemstatus_4"));
    EXPECT_TRUE(db()->isExistTableByName("daoju_4"));
    EXPECT_FALSE(Dao::resumeFilesByID(4));
}

TEST_F(DbTest, RestoringANeverSavedSlotChangesNothing) {
    Dao::saveItemStatus("precious");
    Dao::saveThingByMid("knife", "x", 1);
    std::string before = progressOf(5);

    EXPECT_TRUE(Dao::resumeFilesByID(5));
    EXPECT_TRUE(logged("存档5没有快照表:itemstatus_5")) << allLogs();
    EXPECT_EQ(progressOf(5), before);

    // Half a snapshot is no snapshot either.
    ASSERT_EQ(Dao::copyTable("itemstatus_5", "itemstatus"), 0);
    // Set after the half snapshot was taken. A restore that copied the flags before noticing the
    // missing daoju_5 would lose this flag, and the comparison would show it.
    Dao::saveItemStatus("newer");
    before = progressOf(5);
    EXPECT_TRUE(Dao::resumeFilesByID(5));
    EXPECT_TRUE(logged("存档5没有快照表:daoju_5")) << allLogs();
    EXPECT_EQ(progressOf(5), before);
}

TEST_F(DbTest, RestoreWorksOnAFreshConnection) {
    Dao::saveItemStatus("f");
    SaveData data(1, "t", "map01.tmx", 0, 0, 1, "");
    ASSERT_TRUE(Dao::saveGame(&data));
    // Makes the live flags differ from the snapshot, so that a restore that did nothing would be
    // noticed.
    Dao::saveItemStatus("g");
    db()->closeDB_finlally();
    EXPECT_FALSE(Dao::resumeFilesByID(1)) << "the snapshot check opens the database itself";
    EXPECT_EQ(Dao::getItemStatusByMid("g"), 0);
    EXPECT_EQ(Dao::getItemStatusByMid("f"), 1);
}
