// The in-game menu: the side panel the head button opens, with three entries down its left side,
// "道具" (the items held, each used on the object in front of the player by a touch), "存档" (the
// six save slots: a touch saves into one when the menu came from a save point, else loads it) and
// "退出" (a question, then back to the title).
//
// The game scene creates it on first use under its in-game-menu tag, shows and hides it, and
// tells it before each opening the page (`currentTag`), whether slots save (`isSaveMode`) and the
// object in front (`setThingMid`). A save is one transaction: a slot that cannot be written keeps
// its old content and the menu stays open with a line that says so. No save or load runs while
// the game changes maps or its game-over screen is up.
//
// Keys: while the menu shows it takes every key. Up and down walk the entries and then the rows
// of the page, Enter/Space/gamepad A choose, right goes from an entry to the first row and left
// back to the page's entry, Escape/gamepad B close the menu (or, over the exit question, answer
// "取消").
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/DBUtil.h"
#include "engine/scene/Layer.h"
#include "engine/widget/TableView.h"

class GameScene;

namespace qe {
class FocusGroup;
class Label;
class Menu;
} // namespace qe

// The tags of the three entries, which are also the page numbers.
enum MenuLayerTag : int32_t {
    MENU_TAG_ITEMS = 3,
    MENU_TAG_SAVE = 4,
    MENU_TAG_EXIT = 5,
};

// A row of the menu's table.
class CustomTableViewCell : public qe::TableViewCell {
public:
    static CustomTableViewCell* create();
    void draw(qe::Renderer& renderer, const qe::Affine& transform, uint8_t opacity,
              const qe::Color3B& color) override;
    const char* getTypeName() const override { return "CustomTableViewCell"; }

protected:
    CustomTableViewCell() = default;
};

class MenuLayer : public qe::ColorLayer, public qe::TableViewDataSource, public qe::TableViewDelegate {
public:
    // Child tags.
    static constexpr int kFrameTag = 1;
    static constexpr int kEntriesTag = 2;
    static constexpr int kTableTag = 100;
    static constexpr int kNoticeTag = 101;
    static constexpr int kIconTag = 1000;
    static constexpr int kTextTag = 1001;
    // The lines of a save.
    static constexpr const char* kSaved = "保存成功！";
    static constexpr const char* kSaveFailed = "存档失败";
    static constexpr const char* kLoadFailed = "读档失败";
    static constexpr const char* kNoSaveHere = "这里还没有存档";
    // What the first candle says, once: this is where the game is kept.
    static constexpr const char* kCandleWords = "烛火还亮着。只有在这样的烛光前，\n才能把走过的路记下来。";
    // Said in the story's voice: a cheerful "~" would break the night.
    static constexpr const char* kNoEffect = "……这样好像没有用。";

    // A transparent layer of width x height for the scene that owns it; none on failure.
    static MenuLayer* create(float width, float height, GameScene* scene);
    bool init(float width, float height, GameScene* scene);

    // The object in front of the player ("-1" for none); the page `currentTag` is read anew, its
    // entry lit, the keys put on it, and the line of an earlier failed save taken away.
    void setThingMid(std::string mid);
    void onMenu(qe::Ref* sender);
    // An entry; nothing when one with that tag is there already.
    void createMenuItem(float x, float y, const std::string& text, MenuLayerTag tag);
    void setMainMenuDefault();
    // Shows that page (items or slots); any other tag only reloads what is shown.
    void initTableView(int tag);
    // The entry of that tag red, the others white.
    void changeMenuItemColor(int tag);
    void showExitDialog();
    // The exit question's answer: "确定" (tag 0) leaves the game, anything else changes nothing.
    void popButtonCallback(qe::Node* button);

    // ---- the table ------------------------------------------------------------------------
    void tableCellTouched(qe::TableView* table, qe::TableViewCell* cell) override;
    qe::Size tableCellSizeForIndex(qe::TableView* table, ssize_t idx) override;
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(qe::TableView* table) override;

    // What a touch on row `idx` of the page does (also the keys' choice).
    void chooseRow(ssize_t idx);
    // The line shown under the panel's top edge (a failed save); empty when none.
    std::string getNotice() const;
    qe::FocusGroup* getFocusGroup() const { return focus_; }
    // Puts the keys' focus on the page's first row, or on its entry when the page is empty.
    void focusPage();

    void update(float dt) override;
    const char* getTypeName() const override { return "MenuLayer"; }

    int32_t menuWidth = 0;
    int32_t menuHeight = 0;
    DBUtil::Rows tableRows;
    GameScene* gameScene = nullptr; // not owned
    std::string thingMid = "-1";
    MenuLayerTag currentTag = MENU_TAG_ITEMS;
    bool isSaveMode = false;

protected:
    MenuLayer() = default;
    // The save of save mode, into slot `slot`.
    void saveInto(int slot);
    void showNotice(const std::string& text);
    void showNotice(const std::string& text, const qe::Color3B& colour);
    // The keys' entries: the three entries, then one marker per row of the page.
    void rebuildFocus();
    // Keeps the row the keys point at inside the table's window.
    void followFocus();

    qe::FocusGroup* focus_ = nullptr; // a child
    std::vector<qe::Node*> rowMarks_; // children of the table's cell holder, one per row
    const qe::Node* followed_ = nullptr;
};
