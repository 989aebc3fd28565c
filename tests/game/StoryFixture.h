// The story played through the real game scene, over the game scene's fixture: its database
// also holds the few lines below that the shipped story has no case for. A test stands the player
// in front of an object, presses the action button through the real key path and reads what the
// box shows.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "data/DBTransaction.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/Schema.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "tools/dbbuild/DatabaseBuilder.h"
#include "tools/story/StorySource.h"
#include "ui/DialogSpriteGlobals.h"
#include "util/SettingKeys.h"

namespace story_test {

// Lines for the cases the shipped story does not have. Each "t_" object is put on a map by the
// test that needs it.
constexpr const char* kFixtureStory = R"(
@item t_key 钥匙

# A line that names an item: examined first it gives nothing, reached by the talk it gives once.
@dialog t_note_gift
content: 得到了
thingid: note
sound: t_rustle.mp3

@dialog t_lead
content: 桌上压着什么。
nemid: t_note_gift

# A line that marks itself heard before its item could be given.
@dialog t_saved_lead
content: 抽屉里有一张纸。
nemid: t_note_saved

@dialog t_note_saved
content: 得到了
thingid: note
state: savestate_t_note_saved

@dialog t_plain_savestate
content: 什么也没有。
state: savestate

# A refused line: its command has run, the talk ends.
@dialog t_locked
content: 锁着。
nemid: t_locked_2

@dialog t_locked_2
content: 用钥匙打开了。
condition: t_key
state: savestate_t_tried
nemid: t_locked_3

@dialog t_locked_3
content: 里面是空的。

# Cut-scene lines.
@dialog t_chain_a
content: 一。
nemid: t_chain_b

@dialog t_chain_b
content: 二。
nemid: t_chain_c

@dialog t_chain_c
content: 三。

@dialog t_delay
content: 等一等。
nemid: delay

@dialog t_forward
content: 往前走。
nemid: player_forward#t_after

@dialog t_after
content: 到了。

@dialog t_broken
content: 断了。
nemid: t_nowhere

@dialog t_odd_action
content: 奇怪。
nemid: player_forward#%s%n/../x

# An object fixed to the screen, which goes away with its talk.
@dialog t_fixed
content: 墙上的钟。

@npc t_fixed
resource_name: SavePoint
resource_row: 1
resource_column: 4
istop: 1
pos_y: 200

# An object standing on the map, hidden until the story shows it.
@dialog t_hidden
content: 你看见我了。

@npc t_hidden
resource_name: SavePoint
resource_row: 1
resource_column: 4
isshow: 1
)";

class StoryTest : public game_test::GameTest {
public:
    static void SetUpTestSuite() { buildSuite({game_test::kExtraStory, kFixtureStory}); }

protected:
    void SetUp() override {
        game_test::GameTest::SetUp();
        state_bear_1 = state_bear_2 = state_bear_3 = state_bear_4 = 1;
        isNeedUpdatePosition = false;
        mPlayerPosition = qe::Vec2(-1.0f, -1.0f);
        mid.clear(); // the box's own memory of the last line, from the test before
    }
    // A fresh start for the next row of a table: a new scene over a new copy of the database.
    void again() {
        game = nullptr;
        TearDown();
        std::filesystem::remove_all(folder.file("assets"));
        std::filesystem::remove(folder.file(schema::kDatabaseName));
        SetUp();
    }

    // An object of the map's own kind, on that tile (column, row from the top), made by the
    // scene's own object set-up: a sprite where the database draws it, else only its name.
    void addObject(const std::string& name, int column, int row) {
        int rows = static_cast<int>(game->tileMap->getMapSize().height);
        qe::ValueMap object;
        object["name"] = qe::Value(name);
        object["x"] = qe::Value(column * 32);
        object["y"] = qe::Value((rows - 1 - row) * 32);
        object["width"] = qe::Value(32);
        object["height"] = qe::Value(32);
        game->initMapObjects(qe::ValueVector{qe::Value(object)});
    }
    // The player stands on the object's own tile row, facing up at it: the first tile he looks at.
    void face(const std::string& name) {
        for (const auto& entry : game->tileObjectNames) {
            if (entry.second->getString() != name) continue;
            int column = 0, row = 0;
            ASSERT_EQ(std::sscanf(entry.first.c_str(), "%d_%d", &column, &row), 2);
            float rows = game->tileMap->getMapSize().height;
            game->player->setPosition(
                qe::Vec2(static_cast<float>(column * 32 + 16), rows * 32 - row * 32 - 16 - 24));
            game->player->direction = 4;
            ASSERT_EQ(game->getBestValue(), name);
            return;
        }
        std::string all;
        for (const std::string& l : logs)
            all += l + "\n";
        FAIL() << name << " is on no tile of " << game->currentMapName << "\n" << all;
    }

    // The action button, as a key through the controls.
    void press() { hold("space", 1); }
    // Lets the line on the box finish typing.
    void untilTyped(double limit = 5.0) {
        for (int n = framesIn(limit); n > 0 && game->dialogSprite->isTyping; --n)
            frames(1);
    }
    // Presses through the talk on the box, each line typed out first, until the box closes or a
    // question waits for its answer; the mids shown, in order.
    std::vector<std::string> readOn(int most = 30) {
        std::vector<std::string> shown;
        // Presses go nowhere while the controls are away (the code pad, a cut-scene).
        for (int i = 0;
             i < most && game->dialogSprite->isVisible() && !asking() && game->inputLayer->isVisible(); ++i) {
            untilTyped();
            if (asking()) break;
            press();
            untilTyped();
            if (game->dialogSprite->isVisible()) shown.push_back(mid);
        }
        return shown;
    }
    // The first press at the object in front, then on to the end of its talk; every mid shown.
    std::vector<std::string> talk() {
        press();
        std::vector<std::string> shown;
        untilTyped();
        if (!game->dialogSprite->isVisible()) return shown;
        shown.push_back(mid);
        for (const std::string& m : readOn())
            shown.push_back(m);
        return shown;
    }
    // Options on the box, waiting for an answer.
    bool asking() {
        qe::Node* menu = optionMenu();
        return game->dialogSprite->isVisible() && menu && menu->isVisible();
    }
    qe::Node* optionMenu() {
        return game->dialogSprite->boxSprite->getChildByTag(game->dialogSprite->optionMenuTag);
    }
    // Presses option n of the question on the box, as a finger does.
    void choose(int n) {
        untilTyped();
        ASSERT_TRUE(asking()) << "no question on the box";
        auto* item = dynamic_cast<qe::MenuItem*>(optionMenu()->getChildByTag(n));
        ASSERT_NE(item, nullptr) << "no option " << n;
        ASSERT_TRUE(item->isVisible()) << "option " << n << " is not offered";
        item->activate();
        frames(1);
    }

    // Runs the clock until `done` holds or `limit` seconds have passed; whether it held.
    bool runUntil(const std::function<bool()>& done, double limit) {
        for (int n = framesIn(limit); n > 0 && !done(); --n)
            frames(1);
        return done();
    }
    // Counted in frames, not by the clock: a director that has ended runs no more of them.
    static int framesIn(double seconds) { return static_cast<int>(seconds / stage::kFrame) + 1; }

    static bool flag(const std::string& key) { return theStory().isSet(key); }
    static int count(const std::string& item) { return theStory().count(item); }
    int timesHeard(const std::string& file) const {
        int n = 0;
        for (const std::string& e : effects())
            n += e == file ? 1 : 0;
        return n;
    }
    // The kind on the game-over screen, -1 before one.
    int gameOverKind() const {
        return isGameOver ? qe::UserDefault::getInstance()->getIntegerForKey(settings::kGameOverFlag) : -1;
    }
};

} // namespace story_test
