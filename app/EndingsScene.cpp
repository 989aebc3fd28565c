/*
 * Builds a page that shows a fixed table of endings as a grid of framed cells with a name under
 * each, plus one entry that goes back. Everything is laid out once in init, which reads whether an
 * ending was found and lets cellContent choose what fills its frame. Nothing is refreshed
 * afterwards, so a later find appears only on a newly created page. The page leaves by popping its
 * scene, so it has to be pushed over another one, as the title does.
 */
#include "app/EndingsScene.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/EndingsFound.h"
#include "rules/Endings.h"
#include "ui/GameOverLayer.h"
#include "ui/kit/Create.h"

namespace {

constexpr const char* kAtlas = "gameover.plist";
constexpr const char* kAtlasTexture = "gameover.pvr.ccz";
constexpr const char* kUnknown = "？？？";
constexpr float kFadeSeconds = 1.0f;
constexpr int kFocusZ = 10;
// Three to a row on the backdrop's panel; a picture is the ending's screen made small.
constexpr int kColumns = 3;
constexpr float kColumnGap = 136.0f;
constexpr float kFirstRowY = 282.0f;
constexpr float kRowGap = 118.0f;
constexpr float kPictureScale = 0.18f;
constexpr float kCellWidth = 120.0f;
constexpr float kCellHeight = 68.0f;
// Measured from the cell's centre. Half the framed height is 68 / 2 + 2 = 36, so the name is
// placed 16 below the frame's lower edge.
constexpr float kNameBelow = 52.0f;
constexpr float kNameSize = 20.0f;
constexpr float kLineSize = 13.0f;
constexpr float kBackY = 52.0f;
// The frame round a cell: the panel's dark wood, and the night inside it.
constexpr float kRimWidth = 2.0f;
const qe::Color4B kRim(88, 58, 44, 255);
const qe::Color4B kInside(14, 10, 16, 255);

qe::Label* makeLabel(const std::string& text, float size, qe::Size box = qe::Size::ZERO) {
    return qe::Label::createWithSystemFont(text, "", size, box, qe::TextHAlignment::LEFT,
                                           qe::TextVAlignment::TOP);
}

// What stands in the cell above the name, in a thin frame: the picture, the line, or nothing.
qe::Node* cellContent(const rules::Ending& ending, bool found) {
    // A plain node carries the frame (a layer is placed by its corner), centred as a picture is.
    qe::Node* cell = qe::Node::create();
    cell->setContentSize(qe::Size(kCellWidth, kCellHeight));
    cell->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
    // The rim is 124 x 72 and starts 2 to the left of and below the cell's corner, so 2 units show
    // on each side. It must be added before the inside, which would otherwise be covered by it.
    qe::ColorLayer* rim =
        qe::ColorLayer::create(kRim, kCellWidth + 2 * kRimWidth, kCellHeight + 2 * kRimWidth);
    rim->setPosition(-kRimWidth, -kRimWidth);
    cell->addChild(rim);
    cell->addChild(qe::ColorLayer::create(kInside, kCellWidth, kCellHeight));
    // Tested before the ending's own data is used, so an ending not yet found gives away neither
    // its picture nor its line.
    if (!found) return cell;
    // A line in the table takes the place of a picture; only an ending without one asks
    // GameOverLayer for its first picture.
    if (!ending.line) {
        qe::Sprite* picture =
            qe::Sprite::createWithSpriteFrameName(GameOverLayer::firstPictureOf(ending.kind));
        picture->setScale(kPictureScale);
        picture->setPosition(kCellWidth / 2, kCellHeight / 2);
        cell->addChild(picture, 1);
        return cell;
    }
    // The text box is 120 - 12 = 108 wide, which keeps the line off the frame.
    qe::Label* line = makeLabel(ending.line, kLineSize, qe::Size(kCellWidth - 12.0f, 0.0f));
    line->setTextColor(qe::Color4B(235, 226, 205, 255));
    line->setPosition(kCellWidth / 2, kCellHeight / 2);
    cell->addChild(line, 1);
    return cell;
}

} // namespace

EndingsScene* EndingsScene::create() {
    auto* layer = new EndingsScene();
    return kit::finishCreate(layer, layer->init());
}

qe::Scene* EndingsScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (!scene) return nullptr;
    // If the page cannot be made the scene is still returned, without a child; null means that the
    // scene itself failed.
    if (EndingsScene* layer = EndingsScene::create()) scene->addChild(layer);
    return scene;
}

bool EndingsScene::init() {
    if (!qe::Layer::init()) return false;
    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();
    const float centreX = origin.x + visible.width / 2;

    if (qe::Sprite* backdrop = qe::Sprite::create("endings_bg.png")) {
        backdrop->setPosition(centreX, origin.y + visible.height / 2);
        addChild(backdrop, -1);
    }
    // Must come before the cells, which look their pictures up by frame name. This atlas is not
    // among those LoadingLayer keeps for the run, so each new page asks for it. A failure is only
    // logged and the page is still built.
    if (!qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas, kAtlasTexture))
        QE_LOG("endings", "the pictures of %s did not load; found endings show their names only", kAtlas);

    const auto& all = rules::endings();
    // The index is signed because the first column's offset is 0 - 1 = -1, which would wrap in an
    // unsigned type. The same index picks the table entry and the found flag, so both must keep
    // one order.
    for (int place = 0; place < static_cast<int>(rules::kEndingCount); ++place) {
        const bool found = endings::isFound(place);
        // Place 4 gives column 4 % 3 - 1 = 0, the centre, and row 4 / 3 = 1, so y is 282 - 118 =
        // 164 above the origin.
        const float x = centreX + (place % kColumns - 1) * kColumnGap;
        const float y = origin.y + kFirstRowY - (place / kColumns) * kRowGap;
        qe::Node* content = cellContent(all[place], found);
        content->setPosition(x, y);
        content->setName("ending_" + std::to_string(place + 1));
        addChild(content);
        qe::Label* name = makeLabel(found ? all[place].name : kUnknown, kNameSize);
        name->setName("ending_" + std::to_string(place + 1) + "_name");
        name->setPosition(x, y - kNameBelow);
        addChild(name);
    }

    auto* back =
        qe::MenuItemSprite::create(makeLabel("返   回", 30.0f), makeLabel("返   回", 35.0f),
                                   [](qe::Ref*) { qe::Director::getInstance()->popScene(kFadeSeconds); });
    back->setTag(kTagBack);
    back->setPosition(centreX, origin.y + kBackY);
    qe::Menu* menu = qe::Menu::create({back});
    menu->setPosition(origin);
    addChild(menu);

    qe::FocusGroup* focus = qe::FocusGroup::create();
    focus->addItem(back);
    // The callback holds a plain pointer, so the entry must stay in the menu for as long as the
    // focus group can call it.
    focus->setBackAction([back] { back->activate(); });
    addChild(focus, kFocusZ);
    return true;
}
