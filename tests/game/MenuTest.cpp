// The in-game menu over a running game: which page and mode each opening gives, the slot ids of a
// save and a load, the items and their use on the object in front, the exit question, and the
// keys through every entry and row.
#include <functional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/widget/TableView.h"
#include "ui/DialogSpriteGlobals.h"
#include "ui/PopupLayer.h"

namespace {

using world_test::WorldTest;

// Reads the menu from outside, through the tags and colours of its nodes. The helpers look a node
// up afresh on each call and keep no pointer, so they stay right after a test removes the game and
// builds another.
class MenuTest : public WorldTest {
protected:
    // A missing child, or one of another class, comes back as null. The tests use the result
    // unchecked, so call this only once the menu is built.
    qe::TableView* table() const {
        return dynamic_cast<qe::TableView*>(menu()->getChildByTag(MenuLayer::kTableTag));
    }
    // The entries hang in a container of their own, hence the two lookups. Their tags are the same
    // numbers that currentTag uses for the pages.
    qe::Node* entry(int tag) const {
        return menu()->getChildByTag(MenuLayer::kEntriesTag)->getChildByTag(tag);
    }
    // The text of row `idx` as the table shows it.
    std::string rowText(ssize_t idx) const {
        qe::TableViewCell* cell = table()->cellAtIndex(idx);
        // A row without a cell, or a cell without its label, ends in "(no row)", so a comparison
        // fails and prints that instead of following a null pointer.
        auto* label = cell ? dynamic_cast<qe::Label*>(cell->getChildByTag(MenuLayer::kTextTag)) : nullptr;
        return label ? label->getString() : "(no row)";
    }
    // The exit question is a direct child of the menu. Null means no question is open, which is
    // how the tests see that it was closed.
    PopupLayer* question() const {
        for (qe::Node* child : menu()->getChildren())
            if (auto* popup = dynamic_cast<PopupLayer*>(child)) return popup;
        return nullptr;
    }
    // An index in the keys' whole order: 0 is the items entry, 1 the slots, 2 the exit, and row 2
    // of the table is 3 + 2 = 5.
    int focused() const { return menu()->getFocusGroup()->getFocusedIndex(); }
    // The entries come first in the keys' order, then the rows.
    static int rowEntry(int row) { return 3 + row; }
    // Gives the tag of the first red entry as text, so that it compares with std::to_string of a
    // page and still leaves room for "none".
    std::string lit() const {
        for (int tag : {MENU_TAG_ITEMS, MENU_TAG_SAVE, MENU_TAG_EXIT})
            if (entry(tag)->getColor() == qe::Color3B::RED) return std::to_string(tag);
        return "none";
    }
};

TEST_F(MenuTest, EachOpeningGivesItsPageAndMode) {
    struct Case {
        const char* what;
        std::vector<const char*> steps; // "head", "savepoint", "save1", "slots" (the entry)
        // Whether the menu is up after the last step. In the fourth case the save point puts the
        // open menu away, yet page and mode are already the save point's.
        bool shows;
        MenuLayerTag page;
        bool saveMode;
        // One row for the single item held, six for the slots, whether they are to be written or
        // read.
        size_t rows;
    } cases[] = {
        {"the head button", {"head"}, true, MENU_TAG_ITEMS, false, 1},
        {"a save point", {"savepoint"}, true, MENU_TAG_SAVE, true, 6},
        {"the head button right after a save",
         {"savepoint", "save1", "head"},
         true,
         MENU_TAG_ITEMS,
         false,
         1},
        {"a save point while the menu is open", {"head", "savepoint"}, false, MENU_TAG_SAVE, true, 6},
        {"the slots entry of the head button's menu", {"head", "slots"}, true, MENU_TAG_SAVE, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new game, so the page and mode left by the case before cannot
        // pass for this one's.
        if (game) game->removeFromParentAndCleanup(true);
        setCount("liusuan", 1);
        play("map02.tmx", "a");
        // The copy into std::string makes the == below compare text; two const char* would compare
        // addresses.
        for (const std::string step : c.steps) {
            // A save leaves its words on the dialog box, so the third case has to close them
            // before it presses the head button.
            closeTalk();
            if (step == "head") openItems();
            if (step == "savepoint") game->saveData();
            // In save mode this writes the first slot and closes the menu, so the head button that
            // follows opens it anew and must drop save mode.
            if (step == "save1") menu()->chooseRow(0);
            if (step == "slots") menu()->onMenu(entry(MENU_TAG_SAVE));
        }
        ASSERT_NE(menu(), nullptr);
        EXPECT_EQ(menuShows(), c.shows);
        EXPECT_EQ(menu()->currentTag, c.page);
        EXPECT_EQ(menu()->isSaveMode, c.saveMode);
        EXPECT_EQ(table()->getNumberOfCells(), static_cast<ssize_t>(c.rows));
        EXPECT_EQ(lit(), std::to_string(c.page));
        auto* slots = dynamic_cast<qe::MenuItemLabel*>(entry(MENU_TAG_SAVE));
        auto* heading = slots ? dynamic_cast<qe::Label*>(slots->getLabel()) : nullptr;
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->getString(), c.saveMode ? "存档" : "读档") << "the slots' entry says what they do";
        EXPECT_EQ(game->inputLayer->isVisible(), !c.shows) << "the controls give way to the menu";
    }
}

// Rows count from 0 and slots from 1. The test saves through row 2 into slot 3, leaves for another
// map, and loads the same slot back through row 2.
TEST_F(MenuTest, ASaveGoesToTheRowsPlaceALoadToTheRowsSlot) {
    play("map02.tmx", "a");
    game->saveData();
    EXPECT_EQ(menu()->getNotice(), MenuLayer::kCandleWords) << "the first candle says what it is for";
    EXPECT_EQ(rowText(0), "存档1：\n空");
    EXPECT_EQ(rowText(4), "存档5：\n空");

    // Save mode: row 2 is slot 3, touched where it shows.
    game->player->setPosition(qe::Vec2(640.0f, 200.0f));
    // Goes through a real touch and not chooseRow, so the way from a point on the screen to a row
    // is covered too.
    qe::Node* row = table()->getContainer()->getChildByName("row2");
    ASSERT_NE(row, nullptr);
    // The point lies inside the row in the row's own coordinates; converting it keeps the touch
    // right wherever the table has placed the row.
    tap(row->convertToWorldSpace(qe::Vec2(100.0f, 30.0f)));
    frames(1);
    EXPECT_FALSE(menuShows());
    EXPECT_EQ(lastSaveId(), 3);
    EXPECT_EQ(slot(3).at("mapid"), "map02.tmx");
    // The position is kept as text: 640.0f is written as "640", and the load at the end of the
    // test has to give 640.0f again.
    EXPECT_EQ(slot(3).at("px"), "640");
    EXPECT_NE(strSrc.find(MenuLayer::kSaved), std::string::npos);
    EXPECT_TRUE(heardEffect("cursor03.mp3"));

    closeTalk();
    game->saveData();
    EXPECT_EQ(menu()->getNotice(), "") << "once";
    // Where it was made, in the story's words, and when.
    EXPECT_EQ(rowText(2).rfind("存档3：客厅\n", 0), 0u) << rowText(2);
    // The prefix check would also pass with nothing after the line break, so the length shows that
    // something follows it. The time itself changes with each run and is not compared.
    EXPECT_GT(rowText(2).size(), std::string("存档3：客厅\n").size()) << "the slot shows when it was written";
    // With the menu open, this call puts it away, so the change of map starts from the bare game.
    game->saveData();

    // Load mode, from the head button's menu: an empty row does nothing, a written one loads.
    switchTo("map16.tmx", "d13");
    // The slot was written on map02.tmx. Only from another map does arriving there prove that the
    // load happened.
    ASSERT_EQ(game->currentMapName, "map16.tmx");
    openItems();
    menu()->onMenu(entry(MENU_TAG_SAVE));
    EXPECT_EQ(rowText(0), "存档1：\n这里还没有存档");
    // The save above played the same sound; without clearing, heardEffect below would find that
    // one.
    audio->clearEvents();
    menu()->chooseRow(0);
    EXPECT_TRUE(menuShows());
    EXPECT_EQ(game->currentMapName, "map16.tmx");
    EXPECT_TRUE(heardEffect("cursor03.mp3"));
    EXPECT_EQ(menu()->getNotice(), MenuLayer::kNoSaveHere) << "an empty slot says so";
    menu()->chooseRow(2);
    EXPECT_FALSE(menuShows());
    EXPECT_EQ(game->currentMapName, "map02.tmx");
    EXPECT_EQ(game->player->getPosition().x, 640.0f);
}

TEST_F(MenuTest, AnItemIsUsedOnTheObjectInFront) {
    play("map07.tmx", "a");
    openItems();
    EXPECT_EQ(table()->getNumberOfCells(), 0) << "nothing held, no rows";
    // Puts the empty menu away again, so that openItems in the loop brings it up.
    game->menuSetCallback(game->headButton, MENU_TAG_ITEMS, false);

    setCount("liusuan", 1);
    // A case expects either a line of the story, checked by its id in mid, or the menu's own
    // words, which are looked for in strSrc.
    struct Case {
        const char* inFront;
        const char* line; // the line the use leads to, or none for the menu's own
        const char* text;
    } cases[] = {
        {"map7_dong", "map7_dong_liusuan_1", nullptr},
        {"-1", nullptr, MenuLayer::kNoEffect},
        {"map7_moxing", nullptr, MenuLayer::kNoEffect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFront);
        closeTalk();
        openItems();
        ASSERT_TRUE(menuShows());
        ASSERT_EQ(table()->getNumberOfCells(), 1);
        // The later cases expect the same count, so using the item must not spend it.
        EXPECT_EQ(rowText(0), "硫酸 x 1");
        // Set after the menu has opened and before the row is chosen, so the case decides what
        // stands in front and not the player's place on the map.
        menu()->setThingMid(c.inFront);
        menu()->chooseRow(0);
        EXPECT_FALSE(menuShows());
        EXPECT_TRUE(game->inputLayer->isVisible());
        EXPECT_TRUE(game->dialogSprite->isVisible());
        if (c.line) {
            EXPECT_EQ(mid, c.line);
        } else {
            EXPECT_NE(strSrc.find(c.text), std::string::npos) << strSrc;
            EXPECT_EQ(game->nextDialogMid, "0");
        }
    }
}

TEST_F(MenuTest, ExitAsksAndOnlyYesLeaves) {
    // The title below, the game above, as the title's start entry pushes it.
    qe::Scene* title = scene;
    scene = qe::Scene::create();
    director()->pushScene(scene);
    frames(1);
    play("map02.tmx", "a");
    openItems();
    // Leaves the page the head button opens, so that below a page left alone can be told from one
    // set back to the items.
    menu()->onMenu(entry(MENU_TAG_SAVE));
    const ssize_t rows = table()->getNumberOfCells();

    menu()->onMenu(entry(MENU_TAG_EXIT));
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(lit(), std::to_string(MENU_TAG_EXIT));
    runFor(0.5);      // the bounce
    keys({"escape"}); // "取消"
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(menuShows());
    EXPECT_EQ(lit(), std::to_string(MENU_TAG_EXIT)) << "the exit entry stays red";
    EXPECT_EQ(menu()->currentTag, MENU_TAG_SAVE) << "and the page behind it is the one before";
    EXPECT_EQ(table()->getNumberOfCells(), rows);

    menu()->onMenu(entry(MENU_TAG_EXIT));
    runFor(0.5);
    // Taken before the answer, because only a change of this number shows that the connection was
    // closed.
    const unsigned connection = DBUtil::getInstance()->connectionGeneration();
    keys({"return"}); // "确定", the first button
    EXPECT_NE(DBUtil::getInstance()->connectionGeneration(), connection) << "the database closed";
    // Leaving takes time; only after it is the scene below, the title, the running one again.
    runFor(1.1);
    EXPECT_EQ(director()->getRunningScene(), title);
}

TEST_F(MenuTest, KeysWalkTheEntriesAndTheRowsAndChoose) {
    play("map02.tmx", "a");
    const qe::Vec2 feet = game->player->getPosition();
    game->saveData();
    EXPECT_EQ(focused(), rowEntry(0)) << "a save point puts the keys on the first slot";
    keys({"down"});
    EXPECT_EQ(focused(), rowEntry(1));
    // The focus is on index 4, which is row 1, and return chooses that row as a touch would.
    keys({"return"});
    EXPECT_EQ(lastSaveId(), 2) << "the second row is slot 2";
    EXPECT_FALSE(menuShows());

    closeTalk();
    game->saveData();
    struct Step {
        const char* key;
        // Focus and page are checked apart, since moving over an entry does not turn the page:
        // after "up" the focus is 0 with the slots still shown, and "return" then brings the
        // items.
        int focus; // after the key
        MenuLayerTag page;
    } steps[] = {
        {"down", rowEntry(1), MENU_TAG_SAVE},
        {"down", rowEntry(2), MENU_TAG_SAVE},
        {"left", 1, MENU_TAG_SAVE},
        {"up", 0, MENU_TAG_SAVE},
        {"return", 0, MENU_TAG_ITEMS},
        {"right", 0, MENU_TAG_ITEMS},
        {"down", 1, MENU_TAG_ITEMS},
        {"right", 1, MENU_TAG_ITEMS},
        {"return", 1, MENU_TAG_SAVE},
        {"right", rowEntry(0), MENU_TAG_SAVE},
        // Up from the first row: the page's own entry, not 退出 before the rows in the keys' order.
        {"up", 1, MENU_TAG_SAVE},
        {"down", 2, MENU_TAG_SAVE},
        {"down", rowEntry(0), MENU_TAG_SAVE},
    };
    // One continuous walk: each key starts from where the one before left the focus, so the order
    // of the steps matters. With nothing held the items page has no rows, and "right" stays on the
    // entry there.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        keys({s.key});
        EXPECT_EQ(focused(), s.focus);
        EXPECT_EQ(menu()->currentTag, s.page);
    }
    // The last slot scrolls into the table's window when the keys reach it.
    keys({"down", "down", "down", "down", "down"});
    // Five presses from the first row, index 3, end on index 8, the sixth and last slot.
    EXPECT_EQ(focused(), rowEntry(5));
    keys({"down"});
    EXPECT_EQ(focused(), rowEntry(5)) << "the last row is the end, not a way back to the entries";
    // Row 5 comes into view once the table has scrolled by 60; the extra press at the end must not
    // push it further.
    EXPECT_FLOAT_EQ(table()->getScrollOffset(), 60.0f);
    keys({"up", "up", "up", "up", "up"});
    EXPECT_FLOAT_EQ(table()->getScrollOffset(), 0.0f);

    keys({"escape"});
    EXPECT_FALSE(menuShows());
    EXPECT_EQ(game->player->getPosition(), feet) << "the arrows moved the focus, not the player";
}

TEST_F(MenuTest, KeysReachTheExitQuestion) {
    play("map02.tmx", "a");
    openItems();
    keys({"down", "down"});
    // The items page has no rows here, so the keys started on entry 0 and two presses reach the
    // exit entry.
    ASSERT_EQ(focused(), 2);
    keys({"return"});
    ASSERT_NE(question(), nullptr);
    runFor(0.5);
    // The question opens with the keys on its first button, "确定", so one step to the right is
    // needed before return.
    keys({"right", "return"}); // "取消"
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(menuShows());
    // With the question gone the keys belong to the menu again, and escape closes the menu itself.
    keys({"escape"});
    EXPECT_FALSE(menuShows());
}

TEST_F(MenuTest, EscapeOpensTheMenuWhereTheHeadButtonWould) {
    play("map02.tmx", "a");
    struct Step {
        const char* what;
        bool opens; // after the press
    } steps[] = {{"walking", true}, {"in the menu", false}, {"walking again", true}, {"in the menu", false}};
    // The presses follow one another in a single game, so each state is the result of the press
    // before.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        keys({"escape"});
        EXPECT_EQ(menuShows(), s.opens);
        if (s.opens) {
            EXPECT_EQ(menu()->currentTag, MENU_TAG_ITEMS);
            EXPECT_FALSE(menu()->isSaveMode);
        }
    }
    // Not while something else has the keys or the head button cannot be touched.
    struct Case {
        const char* what;
        std::function<void()> setUp;
    } cases[] = {
        {"a line on the box", [this] { game->dialogSprite->setVisible(true); }},
        {"the code pad", [this] { game->showInputSprite(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runFor(0.5);
        c.setUp();
        frames(1); // as a frame of the game opens them
        keys({"escape"});
        EXPECT_FALSE(menuShows());
        closeTalk();
        // Undoes both set-ups whichever one ran, so the second case does not find escape blocked
        // by the first.
        game->inputSprite->setVisible(false);
        game->inputLayer->setVisible(true);
        game->headButton->setVisible(true);
    }
}

} // namespace
