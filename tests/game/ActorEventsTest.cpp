// The actors' reports through the real scene: the last morning's choreography tag by tag with its
// times and the true end, the sister at the lake, the light that takes her home, the falling
// stone, the dummy in the cellar, the balloons whose tags are no step of any scene, and the
// closing shadow that changes the forest.
#include <set>
#include <tuple>

#include "StoryFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

using story_test::StoryTest;

// The game scene, noting every report of the actors before it answers it.
class Listening final : public GameScene {
public:
    static Listening* create() {
        auto* scene = new Listening();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    struct Report {
        std::string what, tag;
        double at;
    };
    std::vector<Report> reports;

    void onIconDisapper(std::string tag) override {
        note("icon", tag);
        GameScene::onIconDisapper(tag);
    }
    void onStandWithAction(std::string tag) override {
        note("arrived", tag);
        GameScene::onStandWithAction(tag);
    }
    void onActionFinish(std::string tag) override {
        note("turned", tag);
        GameScene::onActionFinish(tag);
    }

private:
    Listening() = default;
    void note(const char* what, const std::string& tag) {
        reports.push_back({what, tag, stage::StageTest::now()});
    }
};

class ReactionTest : public StoryTest {
protected:
    // The game in a scene of its own over the stage's, as the title pushes it.
    Listening* playOver(const std::string& map, const std::string& point) {
        GameScene::requestStart(map, point);
        listening = Listening::create();
        game = listening;
        qe::Scene* own = qe::Scene::create();
        own->addChild(listening);
        director()->pushScene(own);
        frames(1); // the pushed scene takes over at this frame and the game is built
        EXPECT_EQ(listening->currentMapName, map);
        return listening;
    }
    Listening* listening = nullptr;
};

TEST_F(ReactionTest, TheLastMorningPlaysStepByStepToTheTrueEnd) {
    Listening* g = playOver("map39.tmx", "a");
    const double start = now();
    EXPECT_FALSE(g->inputLayer->isVisible()) << "the controls are away for the whole scene";
    ASSERT_FALSE(heard("playMusic").empty());
    EXPECT_EQ(heard("playMusic").back().file, "bgm2.mp3");
    ASSERT_NE(father, nullptr);

    ASSERT_TRUE(runUntil([&] { return mid == std::string("map39_talk_1"); }, 40.0));
    struct Step {
        const char* what;
        const char* tag;
        double at;
    } steps[] = {
        {"icon", "turnright", 2.0},            // the father's music balloon, twice
        {"turned", "0", 2.48},                 // he turns right: nothing follows
        {"icon", "turnleft", 4.0},             // the player's balloon
        {"turned", "showdialog_player", 4.48}, // he turns left to his father
        {"icon", "showdialog_father", 7.48},
        {"icon", "fatherleave", 10.48},
        {"arrived", "fatherdisappear", 14.48},
        {"arrived", "movedown", 16.48},
        {"arrived", "moveright", 18.48},
        {"arrived", "showmusic", 19.68},
        {"icon", "goback", 24.68},
        {"arrived", "moveup", 25.88},
        {"arrived", "moveleft", 27.88},
        {"arrived", "showdialog", 29.88},
    };
    std::vector<std::tuple<std::string, std::string>> got, want;
    for (const auto& r : g->reports)
        got.emplace_back(r.what, r.tag);
    for (const Step& s : steps)
        want.emplace_back(s.what, s.tag);
    ASSERT_EQ(got, want);
    for (size_t i = 0; i < g->reports.size(); ++i)
        EXPECT_NEAR(g->reports[i].at - start, steps[i].at, 0.05) << g->reports[i].tag;
    EXPECT_EQ(father->getParent(), nullptr) << "the father has gone up the path";

    // The talk, then the morning, then the title.
    qe::TileLayer* morning = g->tileMap->findLayer("final");
    ASSERT_NE(morning, nullptr);
    EXPECT_FALSE(morning->isVisible());
    ASSERT_TRUE(runUntil([&] { return morning->isVisible(); }, 30.0));
    const double light = now();
    EXPECT_FALSE(g->dialogSprite->isVisible());
    ASSERT_TRUE(runUntil([&] { return director()->getRunningScene() == scene; }, 10.0));
    EXPECT_NEAR(now() - light, 5.0, 0.05) << "5 s of morning, then back to the title";
    game = listening = g = nullptr; // the scene goes with the fade
    ASSERT_TRUE(runUntil([&] { return !director()->isInTransition(); }, 2.0));
    EXPECT_NEAR(now() - light, 6.0, 0.05) << "through a fade of 1 s";
    EXPECT_FALSE(director()->isEnded()) << "popped once: the title stays";
}

TEST_F(ReactionTest, TheSisterWalksToTheWaterAndTheTalkKnowsTheMusicBox) {
    struct Case {
        bool cupboardOpen;
        const char* talk;
    } cases[] = {{false, "map38_talk_1"}, {true, "map38_true_talk_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talk);
        again();
        if (c.cupboardOpen) setFlag("open_guizi");
        Listening* g = playOver("map38.tmx", "d27");
        const qe::Vec2 from = g->player->getPosition();
        // What the approach to the sister records, so that it does not start the scene again on
        // the walk to the water.
        setFlag("map38_sister");
        g->player->showIcon(ITEM_ACTION_ROW1, 2.0f, 1, "map38_sister");
        runFor(2.05);
        EXPECT_TRUE(isNeedUpdatePosition) << "the view follows the walk";
        ASSERT_TRUE(runUntil([&] { return mid == std::string(c.talk); }, 3.0));
        EXPECT_LT(g->player->getPosition().distance(from + qe::Vec2(0.0f, 150.0f)), 0.01f);
    }
}

TEST_F(ReactionTest, TheLakesTwoTalksPlayThroughTheirActionsToTheirEnds) {
    struct Case {
        bool cupboardOpen;
        const char* endsOn;             // the map the talk ends on
        int kind;                       // -1: no game over
        std::vector<std::string> after; // lines that follow an action
    } cases[] = {{false, "map38.tmx", 7, {"map38_talk_6"}},
                 {true, "map39.tmx", -1, {"map38_true_talk_8", "map38_true_talk_21"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endsOn);
        again();
        if (c.cupboardOpen) setFlag("open_guizi");
        Listening* g = playOver("map38.tmx", "d27");
        ItemSprite* sister = g->itemSprites.at("map38_sister");
        ASSERT_NE(sister, nullptr);
        sister->retain();
        const qe::Vec2 stood = sister->getPosition();
        g->player->showIcon(ITEM_ACTION_ROW1, 2.0f, 1, "map38_sister");
        ASSERT_TRUE(runUntil(
            [&] { return isGameOver || (g->currentMapName == c.endsOn && father && father->getParent()); },
            150.0));
        EXPECT_EQ(gameOverKind(), c.kind);
        EXPECT_EQ(g->currentMapName, c.endsOn);
        if (c.cupboardOpen) {
            // The player stepped forward, the light took her, and the last map is set up.
            EXPECT_EQ(sister->getParent(), nullptr) << "the lake is behind us";
        } else {
            EXPECT_LT(sister->getPosition().distance(stood + qe::Vec2(0.0f, 20.0f)), 0.01f)
                << "she stepped back";
            EXPECT_EQ(sister->currentAction, ITEM_ACTION_NONE) << "and stood still again";
        }
        sister->release();
    }
}

TEST_F(ReactionTest, TheLightTakesTheSisterHomeAndTheTalkGoesOn) {
    struct Case {
        bool light;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light);
        again();
        Listening* g = playOver("map38.tmx", "d27");
        ItemSprite* sister = g->itemSprites.at("map38_sister");
        ItemSprite* light = g->itemSprites.at("map38_light");
        ASSERT_NE(sister, nullptr);
        ASSERT_NE(light, nullptr);
        light->retain();
        if (!c.light) g->itemSprites.erase("map38_light");
        g->doActionWhenAutoTalk("light#");
        EXPECT_EQ(light->isVisible(), c.light);
        EXPECT_EQ(g->inputLayer->isVisible(), !c.light);
        runFor(1.25); // its first row twice, 0.15 s a frame
        if (c.light) {
            EXPECT_EQ(mid, "map38_true_talk_21");
            EXPECT_EQ(sister->currentAction, ITEM_ACTION_ROW2);
            EXPECT_EQ(light->getParent(), nullptr);
        } else {
            EXPECT_NE(mid, "map38_true_talk_21") << "no light, no talk";
        }
        light->release();
    }
}

TEST_F(ReactionTest, TheBellsBringDownTheStone) {
    play("map24.tmx", "d20");
    ItemSprite* stone = game->itemSprites.at("stone");
    ASSERT_NE(stone, nullptr);
    ASSERT_FALSE(stone->isVisible());
    stone->retain();
    face("map24_yabi");
    talk();
    choose(2); // ring the bells
    const double rung = now();
    ASSERT_TRUE(runUntil([&] { return stone->isVisible(); }, 3.0));
    EXPECT_NEAR(now() - rung, 1.7, 0.05) << "when the fright's balloon goes";
    EXPECT_FALSE(game->itemSprites.contains("stone"));
    ASSERT_TRUE(runUntil([&] { return isGameOver; }, 2.0));
    EXPECT_NEAR(now() - rung, 1.7 + 0.7, 0.05) << "when it lands";
    EXPECT_EQ(gameOverKind(), 0);
    stone->release();
}

TEST_F(ReactionTest, TheDummyFollowsThePlayerOneStep) {
    setCount("map08_knife", 1); // only with the knife does it ask
    play("map07.tmx", "a");
    ItemSprite* dummy = game->itemSprites.at("map7_moxing");
    ASSERT_NE(dummy, nullptr);
    face("map7_moxing");
    const qe::Vec2 player = game->player->getPosition(), stood = dummy->getPosition();
    talk();
    choose(1);
    const double cut = now();
    untilTyped();
    EXPECT_TRUE(game->dialogSprite->isVisible()) << "what it does is told while it comes";
    EXPECT_EQ(mid, "map07_moxing_knife_use_1_1");
    ASSERT_TRUE(runUntil([&] { return isGameOver; }, 3.0));
    EXPECT_NEAR(now() - cut, 1.0 + 0.5 + 0.5, 0.05) << "the fright, his step back, the dummy's step";
    EXPECT_EQ(gameOverKind(), 0);
    EXPECT_LT(game->player->getPosition().distance(player + qe::Vec2(0.0f, -30.0f)), 0.01f);
    EXPECT_LT(dummy->getPosition().distance(stood + qe::Vec2(0.0f, -30.0f)), 0.01f);
}

TEST_F(ReactionTest, BalloonsWhoseTagsAreNoStepOfAScene) {
    struct Case {
        const char* tag;
        int kind;
        const char* sound;
        bool reported;
    } cases[] = {
        {"", -1, "", true},
        {"0", -1, "", false},
        {"shake", -1, "goast_dead.mp3", true},
        {"map7_dong_muban", 1, "", true}, // the board gave way under him
        {"shake_dead_eye", 1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        again();
        Listening* g = playOver("map02.tmx", "a");
        g->player->showIcon(ITEM_ACTION_ROW1, 0.5f, 1, c.tag);
        runFor(0.6);
        EXPECT_EQ(g->reports.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(gameOverKind(), c.kind);
        if (*c.sound) {
            EXPECT_EQ(timesHeard(c.sound), 1);
        }
    }
}

TEST_F(ReactionTest, TheClosingShadowChangesTheForest) {
    struct Case {
        const char* tag;
        const char* map;
        const char* entry;
        const char* later;   // a request that the flag now sends elsewhere
        const char* becomes; // ... and where
    } cases[] = {
        {"change_map25", "map25.tmx", "b", "map23.tmx", "map25.tmx"},
        {"change_map24", "map24.tmx", "b", "map21.tmx", "map24.tmx"},
        {"t_closing", "map02.tmx", "d01", "map21.tmx", "map21.tmx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        again();
        play("map02.tmx");
        game->currentMapName = "map02.tmx";
        game->entryPointName = "d01";
        game->player->shadowScaleAnim(c.tag);
        EXPECT_TRUE(game->isSwitchingMap) << "at once, while the shadow still closes";
        EXPECT_TRUE(flag(c.tag));
        runFor(1.1);
        EXPECT_EQ(game->currentMapName, c.map);
        EXPECT_EQ(game->entryPointName, c.entry);
        if (std::string(c.map) != "map02.tmx") {
            EXPECT_EQ(timesHeard("magic.mp3"), 1);
        }
        game->currentMapName = c.later;
        game->entryPointName = "d20";
        game->switchMap();
        runFor(1.1);
        EXPECT_EQ(game->currentMapName, c.becomes);
    }
}

} // namespace
