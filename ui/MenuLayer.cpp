#include "ui/MenuLayer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "data/Dao.h"
#include "data/SaveData.h"
#include "data/StorageNotice.h"
#include "data/ThingUseBean.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "rules/PlaceNames.h"
#include "rules/StoryKeys.h"
#include "ui/PopupLayer.h"
#include "ui/kit/Create.h"
#include "util/SettingKeys.h"

namespace {

constexpr const char* kTag = "menu";
constexpr float kEntrySize = 27.0f;
constexpr float kCellTextSize = 18.0f;
constexpr float kCellTextWidth = 180.0f;
const qe::Size kTableSize(200.0f, 300.0f);
const qe::Size kCellSize(300.0f, 60.0f);
const qe::Vec2 kItemsTableAt(100.0f, 35.0f);
const qe::Vec2 kSlotsTableAt(100.0f, 25.0f);
constexpr float kIconGap = 5.0f;
// The row's text keeps this far from the dividers above and below it.
constexpr float kRowPad = 4.0f;
// Smaller steps for a row whose place name would not fit two lines.
const float kCellTextSizes[] = {18.0f, 16.0f, 14.0f};
constexpr float kReusedIconY = 7.0f;
constexpr const char* kEmptySlot = "空";
constexpr const char* kChooseSound = "cursor03.mp3";
constexpr float kLeaveFade = 1.0f;
// The line of a failed save, above the table, in the panel's right part.
const qe::Vec2 kNoticeAt(250.0f, 350.0f);
constexpr float kNoticeSize = 18.0f;
const qe::Color3B kNoticeColour(236, 96, 72);
const qe::Color3B kCandleColour(244, 208, 140);
// Over the entries and the table; the exit question goes above it, so that it takes the keys.
constexpr int kFocusZ = 5;
constexpr int kPopupZ = 20;

// An absent column reads as empty text instead of failing; where the caller passes it to atoi,
// that becomes 0.
std::string columnOf(const DBUtil::Row& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

// "%m月%d日\t%X ": the month and day, a tab, the time of day, a space.
std::string saveTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, where plain localtime would hand out a buffer shared by the
    // whole process.
    localtime_r(&now, &local);
    char text[64];
    // A result of 0 means the text did not fit and the buffer's content is undefined, so it must
    // not be returned. In the C locale, 7 March at 14:05:09 gives "03月07日", a tab, then "14:05:09
    // ".
    if (std::strftime(text, sizeof text, "%m月%d日\t%X ", &local) == 0) return std::string();
    return text;
}

// The row's text in its row: the largest size at which it takes no more than two lines.
void fitRow(qe::Label* label, const std::string& text) {
    label->setString(text);
    for (float size : kCellTextSizes) {
        label->setSystemFontSize(size);
        if (label->getStringNumLines() <= 2) return;
    }
}

} // namespace

// ---- CustomTableViewCell --------------------------------------------------------------------

CustomTableViewCell* CustomTableViewCell::create() {
    auto* cell = new CustomTableViewCell();
    return kit::finishCreate(cell, cell->init());
}

void CustomTableViewCell::draw(qe::Renderer& renderer, const qe::Affine& transform, uint8_t opacity,
                               const qe::Color3B& color) {
    qe::TableViewCell::draw(renderer, transform, opacity, color);
}

// ---- MenuLayer ------------------------------------------------------------------------------

MenuLayer* MenuLayer::create(float width, float height, GameScene* scene) {
    auto* menu = new MenuLayer();
    return kit::finishCreate(menu, menu->init(width, height, scene));
}

bool MenuLayer::init(float width, float height, GameScene* scene) {
    if (!qe::ColorLayer::initWithColor(qe::Color4B(0, 0, 0, 0), width, height)) return false;
    menuWidth = static_cast<int32_t>(width);
    menuHeight = static_cast<int32_t>(height);
    gameScene = scene;

    if (qe::TileMap* frame = qe::TileMap::create(storykeys::kMenuTmx)) {
        frame->setPosition(qe::Vec2::ZERO);
        addChild(frame, 0, kFrameTag);
    } else {
        QE_LOG(kTag, "%s did not load: the menu has no panel behind it", storykeys::kMenuTmx);
    }

    qe::Menu* entries = qe::Menu::create();
    if (!entries) return false;
    entries->setTag(kEntriesTag);
    entries->setAnchorPoint(qe::Vec2::ZERO);
    entries->setPosition(qe::Vec2::ZERO);
    addChild(entries);

    qe::Label* notice = qe::Label::createWithSystemFont(
        "", "", kNoticeSize, qe::Size::ZERO, qe::TextHAlignment::CENTER, qe::TextVAlignment::CENTER);
    notice->setPosition(kNoticeAt);
    notice->setColor(kNoticeColour);
    notice->enableShadow(qe::Color4B::BLACK, qe::Size(2.0f, -2.0f), 0);
    notice->setVisible(false);
    addChild(notice, 1, kNoticeTag);

    focus_ = qe::FocusGroup::create();
    focus_->setModal(true);
    // Down from the last row stays there: the entries are back up, or to the left.
    focus_->setWraps(false);
    focus_->setBackAction([this] {
        if (gameScene && isVisible())
            gameScene->menuSetCallback(gameScene->headButton, currentTag, isSaveMode);
    });
    addChild(focus_, kFocusZ);

    setMainMenuDefault();
    changeMenuItemColor(currentTag);
    initTableView(currentTag);
    scheduleUpdate();
    return true;
}

void MenuLayer::setThingMid(std::string mid) {
    thingMid = mid;
    showNotice("");
    // The slots' entry says what touching a slot does: keep the game here, or go back to one.
    if (qe::Node* entries = getChildByTag(kEntriesTag))
        if (auto* entry = dynamic_cast<qe::MenuItemLabel*>(entries->getChildByTag(MENU_TAG_SAVE)))
            entry->setString(isSaveMode ? "存档" : "读档");
    qe::UserDefault* store = qe::UserDefault::getInstance();
    if (isSaveMode && store->getIntegerForKey(settings::kCandleTold) != 1) {
        store->setIntegerForKey(settings::kCandleTold, 1);
        showNotice(kCandleWords, kCandleColour);
    }
    initTableView(currentTag);
    changeMenuItemColor(currentTag);
    focusPage();
}

void MenuLayer::setMainMenuDefault() {
    createMenuItem(40.0f, 320.0f, "道具", MENU_TAG_ITEMS);
    createMenuItem(40.0f, 260.0f, "存档", MENU_TAG_SAVE);
    createMenuItem(40.0f, 200.0f, "退出", MENU_TAG_EXIT);
}

void MenuLayer::createMenuItem(float x, float y, const std::string& text, MenuLayerTag tag) {
    auto* entries = dynamic_cast<qe::Menu*>(getChildByTag(kEntriesTag));
    // One entry per tag: a repeated call changes nothing.
    if (!entries || entries->getChildByTag(tag)) return;
    qe::Label* label = qe::Label::createWithSystemFont(
        text, "", kEntrySize, qe::Size::ZERO, qe::TextHAlignment::CENTER, qe::TextVAlignment::CENTER);
    label->enableShadow(qe::Color4B::BLACK, qe::Size(2.0f, -2.0f), 0);
    qe::MenuItemLabel* item = qe::MenuItemLabel::create(label, [this](qe::Ref* sender) { onMenu(sender); });
    item->setPosition(x, y);
    item->setTag(tag);
    entries->addChild(item);
}

// Whitens all the entries and then reddens one, so nobody has to remember which was lit. A tag
// with no entry leaves them all white.
void MenuLayer::changeMenuItemColor(int tag) {
    qe::Node* entries = getChildByTag(kEntriesTag);
    if (!entries) return;
    for (qe::Node* item : entries->getChildren())
        item->setColor(qe::Color3B::WHITE);
    if (qe::Node* lit = entries->getChildByTag(tag)) lit->setColor(qe::Color3B::RED);
}

void MenuLayer::onMenu(qe::Ref* sender) {
    auto* entry = dynamic_cast<qe::Node*>(sender);
    if (!entry) return;
    int tag = entry->getTag();
    if (tag == MENU_TAG_SAVE || tag == MENU_TAG_ITEMS) initTableView(tag);
    // The exit entry turns red as well, but currentTag still names the page behind it, which the
    // table goes on showing.
    if (tag == MENU_TAG_EXIT) showExitDialog();
    changeMenuItemColor(tag);
}

// Shows the page of this tag, or reloads the present rows for any other tag. The table is made on
// the first call and reused for both pages, which differ in position and rows.
void MenuLayer::initTableView(int tag) {
    auto* table = dynamic_cast<qe::TableView*>(getChildByTag(kTableTag));
    if (!table) {
        table = qe::TableView::create(this, kTableSize);
        if (!table) return;
        table->setDirection(qe::TableView::Direction::VERTICAL);
        table->setDelegate(this);
        addChild(table, 0, kTableTag);
    }
    if (tag == MENU_TAG_ITEMS) {
        table->setPosition(kItemsTableAt);
        tableRows = Dao::getTBList();
    } else if (tag == MENU_TAG_SAVE) {
        table->setPosition(kSlotsTableAt);
        tableRows = Dao::getSaveDataByMid(-1);
    }
    // The exit entry keeps the page behind its question.
    if (tag == MENU_TAG_ITEMS || tag == MENU_TAG_SAVE) currentTag = static_cast<MenuLayerTag>(tag);
    // Comes after tableRows and currentTag are set, since the table's questions about count and
    // cells are answered from those two.
    table->reloadData();
    rebuildFocus();
}

// ---- the table ----------------------------------------------------------------------------------

ssize_t MenuLayer::numberOfCellsInTableView(qe::TableView* table) {
    // Counts the loaded copy of the rows, so the table does not go back to the database while it
    // scrolls.
    return static_cast<ssize_t>(tableRows.size());
}

qe::Size MenuLayer::tableCellSizeForIndex(qe::TableView* table, ssize_t idx) {
    return kCellSize;
}

qe::TableViewCell* MenuLayer::tableCellAtIndex(qe::TableView* table, ssize_t idx) {
    const bool items = currentTag == MENU_TAG_ITEMS;
    const bool slots = currentTag == MENU_TAG_SAVE;
    std::string text;
    std::string icon;
    if (idx >= 0 && static_cast<size_t>(idx) < tableRows.size()) {
        const DBUtil::Row& row = tableRows[static_cast<size_t>(idx)];
        char line[256];
        if (items) {
            std::snprintf(line, sizeof line, "%s x %s", columnOf(row, "name").c_str(),
                          columnOf(row, "num").c_str());
            text = line;
            icon = columnOf(row, "mid") + ".png";
        } else if (slots) {
            const int slot = std::atoi(columnOf(row, "mid").c_str());
            const std::string time = columnOf(row, "time");
            if (time == kEmptySlot) {
                // Nothing to load: the row says so in load mode, and is free to write in save mode.
                std::snprintf(line, sizeof line, "存档%d：\n%s", slot, isSaveMode ? kEmptySlot : kNoSaveHere);
            } else {
                const std::string place = rules::placeName(columnOf(row, "mapid"));
                std::snprintf(line, sizeof line, "存档%d：%s\n%s", slot, place.c_str(), time.c_str());
            }
            text = line;
        }
    }

    auto* cell = dynamic_cast<CustomTableViewCell*>(table->dequeueCell());
    if (!cell) {
        cell = CustomTableViewCell::create();
        qe::Sprite* picture = items ? qe::Sprite::create(icon) : qe::Sprite::create();
        picture->setAnchorPoint(qe::Vec2::ZERO);
        picture->setPosition(qe::Vec2::ZERO);
        picture->setVisible(items);
        picture->setTag(kIconTag);
        cell->addChild(picture);
        qe::Label* label = qe::Label::createWithSystemFont(
            "", "", kCellTextSize, qe::Size(kCellTextWidth, kCellSize.height - 2.0f * kRowPad),
            qe::TextHAlignment::LEFT, qe::TextVAlignment::CENTER);
        label->setKeepWords(true);
        fitRow(label, text);
        label->setAnchorPoint(qe::Vec2::ZERO);
        label->setTag(kTextTag);
        label->setPosition(items ? picture->getContentSize().width + kIconGap : 0.0f, kRowPad);
        cell->addChild(label);
        return cell;
    }
    auto* picture = dynamic_cast<qe::Sprite*>(cell->getChildByTag(kIconTag));
    auto* label = dynamic_cast<qe::Label*>(cell->getChildByTag(kTextTag));
    if (picture && items) {
        picture->setVisible(true);
        picture->setAnchorPoint(qe::Vec2::ZERO);
        picture->setScale(1.0f);
        picture->setPosition(0.0f, kReusedIconY);
        picture->setTexture(icon);
    } else if (picture) {
        picture->setVisible(false);
    }
    if (label) {
        label->setPosition(picture && items ? picture->getContentSize().width + kIconGap : 0.0f, kRowPad);
        fitRow(label, text);
    }
    return cell;
}

void MenuLayer::tableCellTouched(qe::TableView* table, qe::TableViewCell* cell) {
    if (cell) chooseRow(cell->getIdx());
}

void MenuLayer::chooseRow(ssize_t idx) {
    // The sound comes last, so retain against a choice that takes the menu away.
    retain();
    if (idx >= 0 && static_cast<size_t>(idx) < tableRows.size() && gameScene) {
        const DBUtil::Row row = tableRows[static_cast<size_t>(idx)];
        if (currentTag == MENU_TAG_ITEMS) {
            std::unique_ptr<ThingUseBean> use(Dao::getTUBBy2ID(thingMid, columnOf(row, "mid")));
            if (use)
                gameScene->dialogSpriteCallback("", use->nextmid);
            else
                gameScene->dialogSpriteCallback(kNoEffect, "0");
        } else if (currentTag == MENU_TAG_SAVE && isSaveMode) {
            saveInto(static_cast<int>(idx) + 1);
        } else if (currentTag == MENU_TAG_SAVE && columnOf(row, "time") == kEmptySlot) {
            showNotice(kNoSaveHere, kCandleColour);
        } else if (currentTag == MENU_TAG_SAVE) {
            // The scene refuses a slot that holds no map, and leaves the menu open then; one
            // whose story could not come back is said, with why.
            if (!gameScene->restart(std::atoi(columnOf(row, "mid").c_str()))) {
                QE_LOG(kTag, "slot %s was not loaded", columnOf(row, "mid").c_str());
                if (!gameScene->loadFailure().empty()) {
                    showNotice(std::string(kLoadFailed) + "\n" + gameScene->loadFailure());
                    // The line says it; the one at the bottom need not say it again.
                    if (storage::writeFailed()) storage::markTold(storage::Notice::CannotSave);
                }
            }
        }
    }
    qe::AudioEngine::getInstance()->playEffect(kChooseSound);
    release();
}

void MenuLayer::saveInto(int slot) {
    GameScene* scene = gameScene;
    if (scene->isSwitchingMap || isGameOver || !scene->player) {
        // The place and the map would not agree in the middle of a switch.
        QE_LOG(kTag, "no save into slot %d while %s", slot,
               isGameOver ? "the game is over" : "the map changes");
        return;
    }
    qe::Vec2 at = scene->player->getPosition();
    SaveData data(slot, saveTime(), scene->currentMapName, static_cast<int>(at.x), static_cast<int>(at.y),
                  scene->player->direction, scene->currentBgmName);
    DBUtil* db = DBUtil::getInstance();
    const int reads = db->failedReads(), writes = db->failedWrites();
    if (!Dao::saveGame(&data)) {
        QE_LOG(kTag, "the save into slot %d failed; the slot keeps what it held", slot);
        // With the database's own reason, when it had one; the line at the bottom then need not
        // say it again.
        std::string line = kSaveFailed;
        storage::Notice why = db->failedWrites() != writes ? storage::Notice::CannotSave
                              : db->failedReads() != reads ? storage::Notice::CannotRead
                                                           : storage::Notice::None;
        if (why != storage::Notice::None) {
            line = line + "\n" + storage::noticeText(why);
            storage::markTold(why);
        }
        showNotice(line);
        return;
    }
    scene->dialogSpriteCallback(kSaved, "0");
    // The save is in and "continue" finds it through the database; a settings file that cannot
    // take the slot is still the player's to know.
    if (!qe::UserDefault::getInstance()->setIntegerForKey(settings::kLastSaveId, slot)) {
        QE_LOG(kTag, "slot %d is saved, but %s could not be written", slot, settings::kLastSaveId);
        storage::noteSettingsNotSaved();
    }
}

void MenuLayer::showNotice(const std::string& text) {
    showNotice(text, kNoticeColour);
}

void MenuLayer::showNotice(const std::string& text, const qe::Color3B& colour) {
    auto* notice = dynamic_cast<qe::Label*>(getChildByTag(kNoticeTag));
    if (!notice) return;
    notice->setColor(colour);
    notice->setString(text);
    notice->setVisible(!text.empty());
}

// Gives the text only while the line shows; hidden or not there, it counts as empty.
std::string MenuLayer::getNotice() const {
    auto* notice = dynamic_cast<qe::Label*>(getChildByTag(kNoticeTag));
    return notice && notice->isVisible() ? notice->getString() : std::string();
}

// ---- the exit question --------------------------------------------------------------------------

void MenuLayer::showExitDialog() {
    PopupLayer* popup = PopupLayer::create("popwindow_bg.png", qe::Size(300.0f, 248.0f));
    if (!popup) return;
    popup->setTitle("退出", 20);
    // Insets that leave room for the second line whole at 20 units a character.
    popup->setContentText("确定要退出吗？\n未保存的数据可能会丢失！", 20, 30, 140);
    popup->setCallbackFunc(this, QE_CALLFUNCN(MenuLayer::popButtonCallback));
    popup->addButton("button_bg_normal.png", "button_bg_normal.png", "确定", 0);
    popup->addButton("button_bg_normal.png", "button_bg_normal.png", "取消", 1);
    addChild(popup, kPopupZ);
    // The menu stands to the right of the head button; the question covers the whole screen.
    popup->setPosition(popup->getPositionX() - getPositionX(), popup->getPositionY());
}

void MenuLayer::popButtonCallback(qe::Node* button) {
    if (!button || button->getTag() != 0) return;
    qe::Director::getInstance()->popScene(kLeaveFade);
    // The game is over with the database; the connection stays keyed for the next one.
    DBUtil::getInstance()->rewind();
}

// ---- keys ---------------------------------------------------------------------------------------

void MenuLayer::rebuildFocus() {
    if (!focus_) return;
    // A page shown anew keeps the keys on the same entry, or on the same row while there is one.
    const int was = focus_->getFocused() ? focus_->getFocusedIndex() : -1;
    focus_->removeAllEntries();
    for (qe::Node* mark : rowMarks_)
        mark->removeFromParentAndCleanup(true);
    rowMarks_.clear();
    followed_ = nullptr;

    qe::Node* entries = getChildByTag(kEntriesTag);
    if (!entries) return;
    std::vector<qe::Node*> items;
    for (MenuLayerTag tag : {MENU_TAG_ITEMS, MENU_TAG_SAVE, MENU_TAG_EXIT})
        if (qe::Node* item = entries->getChildByTag(tag)) items.push_back(item);
    for (qe::Node* item : items) {
        auto* menuItem = dynamic_cast<qe::MenuItem*>(item);
        focus_->addEntry(
            item, [menuItem] { menuItem->activate(); },
            [this](int way) {
                if (way > 0 && !rowMarks_.empty()) focus_->focus(rowMarks_.front());
            });
    }

    if (auto* table = dynamic_cast<qe::TableView*>(getChildByTag(kTableTag))) {
        // One mark per row in the table's cell holder, where the row is drawn: the keys' marker
        // frames it and scrolls with it.
        qe::Node* holder = table->getContainer();
        const float top = holder->getContentSize().height;
        for (size_t i = 0; i < tableRows.size(); ++i) {
            qe::Node* mark = qe::Node::create();
            mark->setContentSize(qe::Size(kTableSize.width, kCellSize.height));
            mark->setPosition(0.0f, top - static_cast<float>(i + 1) * kCellSize.height);
            mark->setName("row" + std::to_string(i));
            holder->addChild(mark);
            rowMarks_.push_back(mark);
            focus_->addEntry(
                mark, [this, i] { chooseRow(static_cast<ssize_t>(i)); },
                [this](int way) {
                    qe::Node* all = getChildByTag(kEntriesTag);
                    if (way < 0 && all) focus_->focus(all->getChildByTag(currentTag));
                });
        }
        // Up from the first row goes back to the page's own entry, as Left does.
        if (!rowMarks_.empty()) focus_->setUpTarget(rowMarks_.front(), entries->getChildByTag(currentTag));
    }

    const int rows = static_cast<int>(items.size());
    if (was >= 0 && was < rows)
        focus_->focus(items[static_cast<size_t>(was)]);
    else if (was >= rows && was - rows < static_cast<int>(rowMarks_.size()))
        focus_->focus(rowMarks_[static_cast<size_t>(was - rows)]);
}

// Puts the keys on the first row or, on an empty page, on the entry of the page shown.
void MenuLayer::focusPage() {
    if (!focus_) return;
    qe::Node* entries = getChildByTag(kEntriesTag);
    if (!rowMarks_.empty())
        focus_->focus(rowMarks_.front());
    else if (entries)
        focus_->focus(entries->getChildByTag(currentTag));
}

void MenuLayer::followFocus() {
    const qe::Node* at = focus_ ? focus_->getFocused() : nullptr;
    // Scrolls only when the focus has moved. Otherwise the table would jump back to the focused
    // row in each frame while a finger drags it.
    if (at == followed_) return;
    followed_ = at;
    auto* table = dynamic_cast<qe::TableView*>(getChildByTag(kTableTag));
    if (!table) return;
    for (size_t i = 0; i < rowMarks_.size(); ++i) {
        if (rowMarks_[i] != at) continue;
        // Scrolls just far enough to show the whole row. With a window of 300 and offset 0, row 6
        // spans 360 to 420, so the offset becomes 120; going back to row 1, which starts at 60,
        // then sets it to 60.
        float rowTop = static_cast<float>(i) * kCellSize.height;
        float rowBottom = rowTop + kCellSize.height;
        float offset = table->getScrollOffset();
        float window = table->getViewSize().height;
        if (rowTop < offset)
            table->setScrollOffset(rowTop);
        else if (rowBottom > offset + window)
            table->setScrollOffset(rowBottom - window);
    }
}

// Checked once a frame, so a focus moved by the keys, by focusPage() or by a rebuild is followed
// without each of them having to call for it.
void MenuLayer::update(float dt) {
    followFocus();
}
