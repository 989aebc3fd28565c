// Keyboard and gamepad focus: moving in order and on screen, sliders and toggles on left and
// right, the focus that is never lost, and the presses going to the topmost active group only,
// through the real path (InputState, then the director's frame).
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/Sprite.h"
#include "engine/widget/Slider.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// An opaque white sprite: 255 fills the colour and alpha bytes alike, so w and h are all that
// tells one picture from another.
Sprite* picture(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
    return Sprite::createWithTexture(Texture2D::createWithRGBA(w, h, rgba.data()));
}

// Puts a running scene with one menu on top of the clean director. The items made here share
// activated_, so a test reads from it which entries were activated and in what order.
class FocusGroupTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first: it resets the director and gives it a view, and a scene
        // started before that would be lost to the reset.
        EngineTest::SetUp();
        scene_ = runScene();
        menu_ = Menu::create();
        scene_->addChild(menu_);
    }
    // A 40 x 20 item at (x, y) that writes its name when activated.
    MenuItem* item(const std::string& name, float x, float y) {
        // The name is captured by value because the callback runs long after the caller's string
        // may be gone. The captured this is the fixture, which holds the list the callback writes
        // to.
        MenuItem* it = MenuItem::create([this, name](Ref*) { activated_.push_back(name); });
        it->setContentSize(Size(40, 20));
        it->setPosition(x, y);
        // focused() reports an entry by this name, so names must differ within a case for its
        // result to mean anything.
        it->setName(name);
        menu_->addChild(it);
        return it;
    }
    // Presses keys as the window does, one frame each.
    void press(const std::vector<const char*>& keys) {
        for (const char* k : keys) {
            // The frame runs while the key is down, because the director's frame is what hands the
            // press to the focus groups. The release comes before the next key, so "down", "down"
            // counts as two presses and not one long hold.
            InputState::getInstance()->setKey(k, true);
            frames(1);
            InputState::getInstance()->setKey(k, false);
        }
    }
    std::string focused(FocusGroup* g) {
        Node* n = g->getFocused();
        // A group with nothing to focus gives null, which becomes a readable word in a failed
        // comparison instead of a crash.
        return n ? n->getName() : "(none)";
    }
    Scene* scene_ = nullptr;
    Menu* menu_ = nullptr;
    std::vector<std::string> activated_;
};

// Runs each case on a fresh group with fresh items, so the focus starts on the first entry each
// time and the keys alone decide where it ends. For example "dpad_down", "s", "w" goes a, b, c and
// back to b.
TEST_F(FocusGroupTest, MovesThroughItsEntriesAsLaidOut) {
    struct Case {
        const char* title;
        FocusGroup::Layout layout;
        std::vector<const char*> keys;
        const char* want;
    };
    // A column a, b, c for the order; a pad of two rows for the screen:  d e f
    //                                                                   g h
    const std::vector<Case> cases = {
        {"starts on the first", FocusGroup::Layout::Order, {}, "a"},
        {"down twice", FocusGroup::Layout::Order, {"down", "down"}, "c"},
        {"down past the end wraps", FocusGroup::Layout::Order, {"down", "down", "down"}, "a"},
        {"up from the first wraps", FocusGroup::Layout::Order, {"up"}, "c"},
        {"right and left step too", FocusGroup::Layout::Order, {"right", "right", "left"}, "b"},
        {"tab moves on", FocusGroup::Layout::Order, {"tab", "tab"}, "c"},
        {"the d-pad and wasd are arrows", FocusGroup::Layout::Order, {"dpad_down", "s", "w"}, "b"},
        {"pad: right along the row", FocusGroup::Layout::Spatial, {"right", "right"}, "f"},
        {"pad: no wrapping at the edge", FocusGroup::Layout::Spatial, {"left"}, "d"},
        {"pad: down to the row below", FocusGroup::Layout::Spatial, {"right", "down"}, "h"},
        {"pad: down from the end of a short row",
         FocusGroup::Layout::Spatial,
         {"right", "right", "down"},
         "h"},
        {"pad: up again", FocusGroup::Layout::Spatial, {"down", "up"}, "d"},
        {"pad: tab follows the order", FocusGroup::Layout::Spatial, {"tab", "tab", "tab"}, "g"},
    };
    for (const Case& c : cases) {
        menu_->removeAllChildren();
        FocusGroup* g = FocusGroup::create(c.layout);
        scene_->addChild(g);
        if (c.layout == FocusGroup::Layout::Order) {
            // Heights fall from 300 to 200 because y grows upward, so the order of adding is also
            // the order from top to bottom.
            for (auto [name, y] : {std::pair{"a", 300.0f}, {"b", 250.0f}, {"c", 200.0f}})
                g->addItem(item(name, 300, y));
        } else {
            // Columns stand at x 100, 150 and 200, rows at y 200 and 140. Nothing lies straight
            // below f at 200, so Down from it is expected to land on h, 50 away across, rather
            // than on g, 100 away. Tab ignores the places and follows the order of adding: d, e,
            // f, g.
            g->addItem(item("d", 100, 200));
            g->addItem(item("e", 150, 200));
            g->addItem(item("f", 200, 200));
            g->addItem(item("g", 100, 140));
            g->addItem(item("h", 150, 140));
        }
        press(c.keys);
        EXPECT_EQ(focused(g), c.want) << c.title;
        // The group leaves the scene before the next case adds its own, so two groups do not
        // compete for the same presses.
        g->removeFromParent();
    }
}

// A column a, b, c where Up from c goes to a: only Up jumps, and only to an entry in reach.
TEST_F(FocusGroupTest, AnUpTargetTakesUpFromItsEntryWhileItCanBeReached) {
    struct Case {
        const char* title;
        bool aEnabled;
        std::vector<const char*> keys;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"up from c", true, {"down", "down", "up"}, "a"},
        {"left from c still steps back", true, {"down", "down", "left"}, "b"},
        {"up from b keeps the order", true, {"down", "up"}, "a"},
        {"out of reach: the order", false, {"down", "up"}, "b"},
    };
    for (const Case& c : cases) {
        menu_->removeAllChildren();
        FocusGroup* g = FocusGroup::create();
        scene_->addChild(g);
        MenuItem* a = item("a", 300, 300);
        g->addItem(a);
        g->addItem(item("b", 300, 250));
        MenuItem* last = item("c", 300, 200);
        g->addItem(last);
        // The order alone would take Up from c to b; with this target it goes to a. The link
        // belongs to c, so Up from b still follows the order.
        g->setUpTarget(last, a);
        // Set before the first key. With a disabled the focus starts on b, Down reaches c, and Up
        // finds its target out of reach and falls back to the order, which gives b.
        a->setEnabled(c.aEnabled);
        press(c.keys);
        EXPECT_EQ(focused(g), c.want) << c.title;
        g->removeFromParent();
    }
}

TEST_F(FocusGroupTest, EnterActivatesTheFocusedEntryAndEscapeGoesBack) {
    FocusGroup* g = FocusGroup::create();
    scene_->addChild(g);
    g->addItem(item("start", 300, 300));
    g->addItem(item("quit", 300, 250));
    int back = 0;
    g->setBackAction([&back] { ++back; });
    // Return activates "start", Down moves to "quit", then Space and the pad's A activate it once
    // each. Escape and the pad's B each run the back action, hence two entries of "quit" and a
    // count of 2.
    press({"return", "down", "space", "gamepad_a", "escape", "gamepad_b"});
    EXPECT_EQ(activated_, (std::vector<std::string>{"start", "quit", "quit"}));
    EXPECT_EQ(back, 2);
    // The group took the presses: none is left for the game's action button.
    EXPECT_FALSE(InputState::getInstance()->consumeActionPress());
}

TEST_F(FocusGroupTest, SlidersAndTogglesChangeWithLeftAndRight) {
    Slider* slider = Slider::create(picture(200, 20), picture(200, 20), picture(20, 30));
    slider->setPosition(300, 300);
    // The starting value is set before the callback is attached, so heard holds just the changes
    // the keys make.
    slider->setValue(0.4f);
    std::vector<float> heard;
    slider->setValueChangedCallback([&heard](Ref* sender, Slider::EventType) {
        heard.push_back(static_cast<Slider*>(sender)->getValue());
    });
    scene_->addChild(slider);
    MenuItem* on = MenuItem::create();
    MenuItem* off = MenuItem::create();
    int flips = 0;
    MenuItemToggle* box = MenuItemToggle::createWithCallback([&flips](Ref*) { ++flips; }, {on, off});
    box->setContentSize(Size(30, 30));
    box->setPosition(300, 200);
    menu_->addChild(box);

    FocusGroup* g = FocusGroup::create();
    scene_->addChild(g);
    // The second argument is how far one press moves the value: from 0.4, right, right, left gives
    // 0.5, 0.6, 0.5.
    g->addSlider(slider, 0.1f);
    g->addItem(box);

    press({"right", "right", "left"});
    EXPECT_EQ(focused(g), slider->getName()) << "left and right stay on a slider";
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard[0], 0.5f);
    EXPECT_FLOAT_EQ(heard[1], 0.6f);
    EXPECT_FLOAT_EQ(heard[2], 0.5f);
    // Six presses from 0.5 in steps of 0.1: five bring it to 0 and are heard, the sixth changes
    // nothing. With the three before, that makes 8 callbacks.
    press({"left", "left", "left", "left", "left", "left"});
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    EXPECT_EQ(heard.size(), 8u) << "no callback once it stands at its end";

    // Down leaves the slider for the toggle, where Right flips it from index 0 to 1.
    press({"down", "right"});
    EXPECT_EQ(g->getFocused(), box);
    EXPECT_EQ(box->getSelectedIndex(), 1u);
    // Left flips the toggle to 0 and Return flips it to 1 again. With two states either direction
    // is a flip, so the count of 3 is what proves that both presses arrived.
    press({"left", "return"});
    EXPECT_EQ(box->getSelectedIndex(), 1u) << "flipped twice more";
    EXPECT_EQ(flips, 3);
}

// Takes entries out of reach one by one and asks for the focus straight away, with no frame
// between, so getFocused() itself must give a reachable entry and not a stale one.
TEST_F(FocusGroupTest, TheFocusIsNeverLost) {
    FocusGroup* g = FocusGroup::create();
    scene_->addChild(g);
    MenuItem* a = item("a", 300, 300);
    MenuItem* b = item("b", 300, 250);
    MenuItem* c = item("c", 300, 200);
    for (MenuItem* it : {a, b, c})
        g->addItem(it);
    press({"down"});
    EXPECT_EQ(g->getFocused(), b);
    b->setVisible(false);
    EXPECT_EQ(g->getFocused(), a) << "a hidden entry hands the focus to the first one";
    // The focus stands on a, so one Down would reach b if hidden entries still counted.
    press({"down"});
    EXPECT_EQ(g->getFocused(), c) << "and is skipped";
    c->setEnabled(false);
    EXPECT_EQ(g->getFocused(), a) << "so is a disabled item";
    b->setVisible(true);
    g->focus(b);
    EXPECT_EQ(g->getFocused(), b);
    // Focusing null does not clear the focus: it goes back to the first entry in reach.
    g->focus(nullptr);
    EXPECT_EQ(g->getFocused(), a);
    // The items' own flags stay as they were; hiding their parent is enough to put all of them out
    // of reach, and a group that is not modal is then inactive.
    menu_->setVisible(false);
    EXPECT_EQ(g->getFocused(), nullptr) << "nothing to reach";
    EXPECT_FALSE(g->isActive());
}

TEST_F(FocusGroupTest, PressesGoToTheTopmostActiveGroupOnly) {
    // A screen with its entries, and a modal panel over it that opens later.
    FocusGroup* screen = FocusGroup::create();
    scene_->addChild(screen);
    screen->addItem(item("screen", 300, 300));
    Layer* panel = Layer::create();
    scene_->addChild(panel);
    Menu* panelMenu = Menu::create();
    panel->addChild(panelMenu);
    FocusGroup* modal = FocusGroup::create();
    modal->setModal(true);
    panel->addChild(modal);
    // The modal group's own state is untouched: it is the hidden parent layer that keeps it from
    // being active.
    panel->setVisible(false);

    EXPECT_EQ(FocusGroup::getActive(), screen) << "a hidden panel takes nothing";
    press({"return"});
    EXPECT_EQ(activated_, std::vector<std::string>{"screen"});

    panel->setVisible(true);
    EXPECT_EQ(FocusGroup::getActive(), modal) << "modal: active even with nothing to focus yet";
    // The modal group has no entry and no back action here, yet it still uses up both presses, so
    // neither the screen's item nor the game's action button gets them.
    press({"return", "escape"});
    EXPECT_EQ(activated_.size(), 1u) << "nothing reaches the screen below";
    EXPECT_FALSE(InputState::getInstance()->consumeActionPress());

    MenuItem* ok = MenuItem::create([this](Ref*) { activated_.push_back("ok"); });
    ok->setContentSize(Size(40, 20));
    ok->setName("ok");
    panelMenu->addChild(ok);
    // The entry joins while the panel is already open, and the next press finds it without the
    // group being told to focus it.
    modal->addItem(ok);
    press({"space"});
    EXPECT_EQ(activated_.back(), "ok");

    // With no active group the presses are the game's: the action button still gets them.
    panel->removeFromParent();
    // The panel is gone and the screen's group is switched off, though its item is still visible
    // and enabled, so no group is left to take Return.
    screen->setEnabled(false);
    EXPECT_EQ(FocusGroup::getActive(), nullptr);
    press({"return"});
    EXPECT_TRUE(InputState::getInstance()->consumeActionPress());
    EXPECT_EQ(activated_.size(), 2u);
}

TEST_F(FocusGroupTest, TheDumpGivesNoGroupTheKeysWhileAFadeDropsThem) {
    // A script that waits for a screen's keys must not press into the fade that brings it.
    Scene* next = Scene::create();
    Menu* m = Menu::create();
    next->addChild(m);
    MenuItem* start = MenuItem::create([this](Ref*) { activated_.push_back("start"); });
    start->setContentSize(Size(40, 20));
    m->addChild(start);
    FocusGroup* g = FocusGroup::create();
    g->addItem(start);
    next->addChild(g);
    // Reads the scene dump's "keys" value. The search text is 8 characters long, and the 4 after
    // it are the whole of "true" but just "fals" of "false". A dump without the field gives an
    // empty string, which fails both comparisons.
    auto keys = [] {
        const std::string dump = Director::getInstance()->dumpSceneJson();
        const size_t at = dump.find("\"keys\": ");
        return at == std::string::npos ? std::string() : dump.substr(at + 8, 4);
    };
    // The new scene comes in through a fade of one second, 60 frames at the fixture's step.
    director()->replaceScene(next, 1.0f);
    frames(1);
    EXPECT_EQ(FocusGroup::getActive(), g) << "the screen is on, behind the fade";
    EXPECT_EQ(keys(), "fals");
    press({"return"});
    EXPECT_TRUE(activated_.empty()) << "the fade drops the press";
    // With the frame before and the one inside press(), this makes 62 frames, just past the end of
    // the fade.
    frames(60);
    EXPECT_EQ(keys(), "true");
    press({"return"});
    EXPECT_EQ(activated_, std::vector<std::string>{"start"});
}

TEST_F(FocusGroupTest, AnEntryThatClosesItsScreenIsSafe) {
    // The popup's way: the button's action removes the layer that holds the group.
    Layer* popup = Layer::create();
    popup->retain(); // to look at it once it has gone
    scene_->addChild(popup);
    Menu* m = Menu::create();
    popup->addChild(m);
    // The callback removes the layer that holds its own item, menu and group while the group is
    // still handling the press, so the group must cope with leaving the scene in the middle of its
    // work.
    MenuItem* close = MenuItem::create([popup](Ref*) { popup->removeFromParent(); });
    close->setContentSize(Size(40, 20));
    m->addChild(close);
    FocusGroup* g = FocusGroup::create();
    g->addItem(close);
    popup->addChild(g);
    // The first Return closes the popup. The second runs a frame with the group out of the scene,
    // which would show a group still listening after its removal.
    press({"return", "return"});
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(FocusGroup::getActive(), nullptr);
    // Balances the retain above, which kept the pointer valid for the callback and for the parent
    // check.
    popup->release();
}

} // namespace
