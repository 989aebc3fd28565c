// Menus under the finger: which touches a menu takes, when an item activates, what it shows
// while pressed, and the items' own rules (toggle order, sprite item size).
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Touch.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Layer.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// A plain node of a given size stands in for a picture.
Node* box(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

// Sends touches through the real dispatcher. The id is 0 throughout, so began, moved and ended
// belong to one finger and have to come in that order.
struct Touches {
    void began(Vec2 p) { TouchDispatcher::getInstance()->touchBegan(0, p); }
    void moved(Vec2 p) { TouchDispatcher::getInstance()->touchMoved(0, p); }
    void ended(Vec2 p) { TouchDispatcher::getInstance()->touchEnded(0, p); }
    void tap(Vec2 p) {
        began(p);
        ended(p);
    }
};

class MenuTest : public EngineTest, protected Touches {
public:
    // A scene with a listener underneath that notes every began it hears, and a menu on
    // top holding one 40 x 20 sprite item centred at (100, 100), tag 7, name "seven".
    void build() {
        scene_ = runScene();
        // The layer sits at z 0 and the menu at z 1, so the menu is offered a touch first and the
        // layer hears only what the menu leaves.
        below_ = Layer::create();
        scene_->addChild(below_, 0);
        auto* l = TouchListener::create();
        l->onTouchBegan = [this](Touch*) {
            ++belowBegan_;
            return true;
        };
        TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, below_);

        // The entry is built from the sender, so "7:seven" proves both that the callback ran and
        // that it was handed the item itself.
        item_ = MenuItemSprite::create(box(40, 20), box(40, 20), [this](Ref* sender) {
            auto* n = static_cast<Node*>(sender);
            activations_.push_back(std::to_string(n->getTag()) + ":" + n->getName());
        });
        item_->setTag(7);
        item_->setName("seven");
        // At 40 x 20 around (100, 100) the item covers x 80 to 120 and y 90 to 110.
        item_->setPosition(100, 100);
        menu_ = Menu::create({item_});
        scene_->addChild(menu_, 1);
    }

    // Plain pointers without a retain: the scene tree holds the nodes, and each build() sets the
    // pointers anew.
    Scene* scene_ = nullptr;
    Layer* below_ = nullptr;
    Menu* menu_ = nullptr;
    MenuItemSprite* item_ = nullptr;
    int belowBegan_ = 0;
    std::vector<std::string> activations_;
};

TEST_F(MenuTest, ClaimsAndSwallowsOnlyTouchesOnAShowingEnabledItem) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> setup;
        Vec2 at;
        bool menuTakes;
    };
    // The edge counts as inside: (120, 110) is the item's corner and hits, while x 121 misses.
    // Moving the menu by 300 takes the item's centre to x 400, so a touch at 100 misses and one at
    // 400 hits.
    const std::vector<Case> cases = {
        {"on the item", [](MenuTest&) {}, {100, 100}, true},
        {"on the item's edge", [](MenuTest&) {}, {120, 110}, true},
        {"beside the item", [](MenuTest&) {}, {121, 100}, false},
        {"menu hidden", [](MenuTest& t) { t.menu_->setVisible(false); }, {100, 100}, false},
        {"menu's parent hidden",
         [](MenuTest& t) {
             Node* holder = Node::create();
             // removeFromParent() gives up the scene's reference, so this retain keeps the menu
             // alive until the holder has taken its own.
             t.menu_->retain();
             t.menu_->removeFromParent();
             holder->addChild(t.menu_);
             t.menu_->release();
             t.scene_->addChild(holder, 1);
             // The menu's own visible flag stays true here, so the menu has to look at its
             // ancestors as well.
             holder->setVisible(false);
         },
         {100, 100},
         false},
        {"item hidden", [](MenuTest& t) { t.item_->setVisible(false); }, {100, 100}, false},
        {"item disabled", [](MenuTest& t) { t.item_->setEnabled(false); }, {100, 100}, false},
        {"menu disabled", [](MenuTest& t) { t.menu_->setEnabled(false); }, {100, 100}, false},
        {"menu moved away", [](MenuTest& t) { t.menu_->setPosition(300, 0); }, {100, 100}, false},
        {"menu moved under the finger", [](MenuTest& t) { t.menu_->setPosition(300, 0); }, {400, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture object, so the counters are cleared and the scene is built
        // again for each.
        belowBegan_ = 0;
        activations_.clear();
        build();
        c.setup(*this);
        tap(c.at);
        // The two counts mirror each other: a touch the menu takes activates the item and is
        // hidden from the layer, and any other reaches the layer and activates nothing.
        EXPECT_EQ(belowBegan_, c.menuTakes ? 0 : 1);
        EXPECT_EQ(activations_.size(), c.menuTakes ? 1u : 0u);
        director()->reset();
    }
}

TEST_F(MenuTest, ActivatesOnEndedOnlyOverTheItem) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 end;
        bool activates;
    };
    // The last case has no move before the lift, so the end position itself must be tested;
    // relying on the item still being selected would activate it wrongly.
    const std::vector<Case> cases = {
        {"lifted where it began", {}, {100, 100}, true},
        {"slid within the item", {{110, 105}}, {115, 95}, true},
        {"slid off and lifted outside", {{200, 200}}, {200, 200}, false},
        {"slid off and back", {{200, 200}, {100, 100}}, {100, 100}, true},
        {"lifted outside without a move", {}, {300, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activations_.clear();
        build();
        began({100, 100});
        EXPECT_TRUE(activations_.empty()) << "nothing happens on began";
        for (Vec2 m : c.moves)
            moved(m);
        ended(c.end);
        // Comparing the whole list also catches a second activation or a wrong sender.
        EXPECT_EQ(activations_,
                  c.activates ? std::vector<std::string>{"7:seven"} : std::vector<std::string>{});
        // However the touch ended, the item must not be left looking pressed.
        EXPECT_FALSE(item_->isSelected());
        director()->reset();
    }
}

TEST_F(MenuTest, MenuHiddenWhileHeldDoesNotActivate) {
    build();
    began({100, 100});
    // The finger lifts on the item's centre, so the hidden menu is the only thing that can stop
    // the activation. The item must be let go all the same.
    menu_->setVisible(false);
    ended({100, 100});
    EXPECT_TRUE(activations_.empty());
    EXPECT_FALSE(item_->isSelected());
}

TEST_F(MenuTest, SpriteItemShowsItsSelectedImageWhilePressed) {
    build();
    Node* normal = item_->getNormalImage();
    Node* selected = item_->getSelectedImage();
    ASSERT_EQ(item_->getChildren().at(0), normal) << "the normal image is the first child";
    EXPECT_EQ(normal->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    began({100, 100});
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    moved({300, 300});
    EXPECT_TRUE(normal->isVisible()) << "sliding off lets go of the item";
    // Coming back onto the item within the same touch presses it again, without a new began.
    moved({100, 100});
    EXPECT_TRUE(selected->isVisible());
    ended({100, 100});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
}

TEST_F(MenuTest, SpriteItemHitAreaFollowsItsNormalImage) {
    build();
    EXPECT_EQ(item_->getContentSize(), Size(40, 20));
    // The item reaches only to x 120 at this point, so 135 is beside it.
    tap({135, 100});
    EXPECT_TRUE(activations_.empty());
    // The dialog box widens its option buttons after they were made.
    item_->getNormalImage()->setContentSize(Size(80, 20));
    // With the image 80 wide the item covers x 60 to 140 around the same centre, and the same
    // touch now hits.
    tap({135, 100});
    EXPECT_EQ(activations_.size(), 1u);
    // Read after the tap, so the test leaves open whether the tap or this call brings the size up
    // to date.
    EXPECT_EQ(item_->getContentSize(), Size(80, 20));
}

TEST_F(MenuTest, SpriteItemKeepsTheImagesOwnPositions) {
    // The title screen raises its pressed label by 5.
    Node* normal = box(60, 30);
    // Larger than the normal image, so that an item sized from the pressed image, or from both
    // together, would fail the check for 60 x 30.
    Node* selected = box(70, 35);
    selected->setPositionY(5.0f);
    MenuItemSprite* item = MenuItemSprite::create(normal, selected);
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    EXPECT_FLOAT_EQ(selected->getPositionY(), 5.0f);
    EXPECT_EQ(item->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    MenuItemSprite* noSelected = MenuItemSprite::create(box(10, 10), nullptr);
    noSelected->selected();
    EXPECT_TRUE(noSelected->getNormalImage()->isVisible()) << "without a pressed image the normal one stays";
}

TEST_F(MenuTest, ToggleSwitchesItsIndexBeforeTheCallback) {
    Scene* scene = runScene();
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = nullptr;
    // The callback reads the index from the sender, so `seen` holds the value as it stands while
    // the callback runs.
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        {MenuItemSprite::create(box(30, 30), box(30, 30)), MenuItemSprite::create(box(30, 30), box(30, 30))});
    toggle->setPosition(200, 200);
    toggle->setSelectedIndex(1); // from a stored setting: no callback
    EXPECT_TRUE(seen.empty());
    scene->addChild(Menu::create({toggle}));
    for (int i = 0; i < 3; ++i)
        tap({200, 200});
    // Starting from 1 with two states, the taps lead to 0, 1 and 0; a callback run before the
    // switch would record 1, 0, 1.
    EXPECT_EQ(seen, (std::vector<unsigned>{0, 1, 0}));
    ASSERT_EQ(toggle->getChildrenCount(), 1u) << "only the current state shows";
    EXPECT_EQ(toggle->getChildren().at(0), toggle->getSubItems().at(0));
    // Only 0 and 1 exist, so 5 must leave the index at 0 and not wrap or clamp.
    toggle->setSelectedIndex(5);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u) << "an index past the states is ignored";
}

TEST_F(MenuTest, LabelItemShowsItsColourOnItsLabel) {
    Label* label = Label::createWithSystemFont("道具", "", 27);
    MenuItemLabel* item = MenuItemLabel::create(label);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    item->setColor(Color3B::RED);
    EXPECT_EQ(label->getColor(), Color3B::RED);
    item->selected();
    EXPECT_NE(label->getColor(), Color3B::RED) << "pressed shows darker";
    item->unselected();
    // The label must return to exactly the colour set on the item, so pressing may not overwrite
    // that colour for good.
    EXPECT_EQ(label->getColor(), Color3B::RED);
    label->setString("道具道具");
    // No touch or frame comes between the new text and rect(), so rect() itself has to take the
    // label's current size.
    EXPECT_EQ(item->rect().size, label->getContentSize()) << "the item grows with its text";
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuAndItsItem) {
    build();
    // The menu is removed while it is still handling the touch that ended, so it and the item have
    // to stay alive until the callback has returned.
    item_->setCallback([this](Ref*) { menu_->removeFromParent(); });
    tap({100, 100});
    // Running frames drains the autorelease pool, so whatever the removal let go of is really gone
    // before the next tap.
    frames(2);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    tap({100, 100});
    // The first tap was swallowed by the menu and the second reached the layer, which makes one.
    EXPECT_EQ(belowBegan_, 1) << "a removed menu takes nothing";
}

TEST_F(MenuTest, ImageItemMadeFromMissingFilesStillWorks) {
    Scene* scene = runScene();
    int hits = 0;
    MenuItemImage* item =
        MenuItemImage::create("no_such_normal.png", "no_such_pressed.png", [&](Ref*) { ++hits; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size::ZERO);
    item->addChild(Label::createWithSystemFont("确定", "", 20)); // children are allowed
    scene->addChild(Menu::create({item}));
    // Menu and item were never moved, so the item's area is the single point (0, 0); it is hit
    // because edges count as inside.
    tap({0, 0});
    EXPECT_EQ(hits, 1) << "an empty picture still takes a touch on its point";
}

} // namespace
