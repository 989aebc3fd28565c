// A stage for looking at the game's widgets without the game: three scenes in a row on the real
// assets, each held long enough for a picture.
//
//   0.0 s  the dialog box typing a question, then showing its three options, over the fixed
//          stick and the action button; the player stands in the living room with a balloon
//          over his head
//   4.0 s  the floating stick held by a finger, and the code pad with "0191" typed on its keys
//   7.0 s  the exit popup over everything
//
// It runs on the desktop program's own loop, so every option of the game works here too; the
// docs/game.md shows the headless run that takes the pictures. The fingers are fed to the touch
// dispatcher, the way the backends deliver real ones.
#include <string>

#include "BuildSettings.h"
#include "actors/Player.h"
#include "data/DBUtil.h"
#include "data/Schema.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/Touch.h"
#include "engine/menu/Menu.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileMap.h"
#include "platform/desktop/Runner.h"
#include "tools/dbbuild/DatabaseBuilder.h"
#include "ui/DialogSprite.h"
#include "ui/HRocker.h"
#include "ui/InputLayer.h"
#include "ui/InputSprite.h"
#include "ui/PopupLayer.h"
#include "util/SettingKeys.h"

namespace {

// Where the living room lies under the widgets: the player stands on its floor by the sofa.
const qe::Vec2 kRoomAt(-60.0f, -120.0f);

constexpr const char* kStory = R"(
@options demo_knock
1: 开门看看
2: 隔着门问是谁
3: 躲进被子里
)";

// The options come from the database, so the demo brings a small one of its own.
bool buildDatabase() {
    story::StorySource source;
    if (!source.addText(kStory, "demo.story")) return false;
    dbbuild::Summary summary;
    std::string error;
    std::string path = qe::FileUtils::getInstance()->getWritablePath() + schema::kDatabaseName;
    if (!dbbuild::buildDatabase(source, path, summary, error)) {
        QE_LOG("demo", "cannot build the demo database: %s", error.c_str());
        return false;
    }
    DBUtil::getInstance()->closeDB_finlally();
    return true;
}

void finger(int id, const char* phase, qe::Vec2 at) {
    auto* touches = qe::TouchDispatcher::getInstance();
    std::string p = phase;
    if (p == "down") touches->touchBegan(id, at);
    if (p == "move") touches->touchMoved(id, at);
    if (p == "up") touches->touchEnded(id, at);
}

qe::Vec2 centreOf(qe::Node* node) {
    qe::Size s = node->getContentSize();
    return node->convertToWorldSpace(qe::Vec2(s.width / 2.0f, s.height / 2.0f));
}

class WidgetStage : public qe::Layer {
public:
    static WidgetStage* create() {
        auto* stage = new WidgetStage();
        if (!stage->init()) {
            delete stage;
            return nullptr;
        }
        stage->autorelease();
        return stage;
    }

    void onEnterTransitionDidFinish() override {
        qe::Layer::onEnterTransitionDidFinish();
        dialogPage();
        scheduleOnce([this](float) { padPage(); }, 4.0f, "pad");
        scheduleOnce([this](float) { popupPage(); }, 7.0f, "popup");
    }

private:
    WidgetStage() = default;

    InputLayer* controls(int mode) {
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kControllerState, mode);
        InputLayer* layer = InputLayer::create();
        addChild(layer);
        return layer;
    }

    void dialogPage() {
        Player* player = Player::create("player_%i_%i.png");
        player->hideOrShowShadow(false);
        // At 1x, as on the map: one pixel of the figure is one pixel of a tile.
        player->setPosition(150.0f, 250.0f);
        addChild(player);
        player_ = player;
        player->showIcon(ITEM_ACTION_ROW1, 3.5f, -1, "0");

        fixed_ = controls(0);
        box_ = DialogSprite::create();
        box_->isTyping = false;
        box_->setVisible(false);
        addChild(box_);
        box_->setText("demo_knock", "我", "夜里有人在敲门，一下，又一下。要开门吗？", false);
    }

    void padPage() {
        box_->setVisible(false);
        player_->removeFromParent();
        fixed_->removeFromParent();
        controls(1);
        InputSprite* pad = InputSprite::create();
        addChild(pad);
        // The pad pops in hidden (0.3 s), as in the game; the scene opens it afterwards.
        scheduleOnce(
            [pad](float) {
                pad->setVisible(true);
                auto* keys = pad->backgroundSprite->getChildren().back();
                int id = 10;
                for (int digit : {0, 1, 9, 1}) {
                    qe::Vec2 at = centreOf(keys->getChildByTag(digit));
                    finger(id, "down", at);
                    finger(id, "up", at);
                    ++id;
                }
                // A thumb on the floating stick, pushed up and to the right.
                finger(1, "down", qe::Vec2(110.0f, 120.0f));
                finger(1, "move", qe::Vec2(150.0f, 150.0f));
            },
            0.5f, "keys");
    }

    void popupPage() {
        finger(1, "up", qe::Vec2(150.0f, 150.0f));
        PopupLayer* popup = PopupLayer::create("popwindow_bg.png", qe::Size(300.0f, 248.0f));
        popup->setTitle("提示", 20);
        popup->setContentText("要离开游戏，回到标题画面吗？没有存下的进度会丢失。", 18, 40, 130);
        popup->addButton("button_bg_normal.png", "button_bg_normal.png", "确定", 0);
        popup->addButton("button_bg_normal.png", "button_bg_normal.png", "取消", 1);
        addChild(popup, 10);
    }

    Player* player_ = nullptr;
    InputLayer* fixed_ = nullptr;
    DialogSprite* box_ = nullptr;
};

class WidgetDemo : public qe::Application {
public:
    bool applicationDidFinishLaunching() override {
        qe::TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
        qe::Director* director = qe::Director::getInstance();
        if (!director->getOpenGLView()) director->setOpenGLView(qe::GLView::createWithTitle("widgets"));
        director->getOpenGLView()->setDesignResolutionSize(665.0f, 380.0f, qe::ResolutionPolicy::NoBorder);
        director->setAnimationInterval(1.0 / 60.0);
        qe::FileUtils::getInstance()->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
        qe::UserDefault::getInstance()->setFilePath(qe::FileUtils::getInstance()->getWritablePath() +
                                                    "demo-settings.txt");
        for (const char* atlas : {"gamesheet1.plist", "player.plist", "balloon.plist"}) {
            if (!qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas)) return false;
        }
        if (!buildDatabase()) return false;

        qe::Scene* scene = qe::Scene::create();
        WidgetStage* stage = WidgetStage::create();
        // A dark floor so that the widgets are seen against something like the game's night.
        scene->addChild(qe::ColorLayer::create(qe::Color4B(24, 26, 38, 255)));
        // And the living room under them, as the game shows it at the default map scale.
        if (qe::TileMap* room = qe::TileMap::create("map02.tmx")) {
            room->setPosition(kRoomAt);
            scene->addChild(room);
        }
        scene->addChild(stage);
        director->runWithScene(scene);
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    WidgetDemo demo;
    return qe::desktop::run(argc, argv);
}
