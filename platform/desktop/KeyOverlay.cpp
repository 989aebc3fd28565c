/*
 * Shows eight key caps, each a coloured rectangle with a label over it, tinted by how recently one
 * of its keys was down. The caps are laid out once when the node is created, and the node then
 * places itself against the visible area. After that refresh() reads the keys, updates each cap's
 * level and turns it into colours, so it has to run before the frame is drawn.
 */
#include "platform/desktop/KeyOverlay.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/InputState.h"
#include "engine/label/Label.h"
#include "engine/scene/Layer.h"

namespace qe {
namespace desktop {

namespace {

// A press of one frame would not be seen: a cap fades over a quarter of a second.
constexpr float kFadePerSecond = 4.0f;
constexpr float kCap = 22.0f;
constexpr float kGap = 3.0f;
const Color4B kIdle(20, 18, 16, 150);
const Color4B kLit(255, 196, 92, 235); // candle light, as the focus marks

// Only used while the caps are built: init() copies the keys into a Cap, which lives on.
struct Layout {
    const char* text;
    std::vector<const char*> keys;
    float x, y, width; // from the caps' lower-left corner
};

} // namespace

KeyOverlay* KeyOverlay::create() {
    auto* overlay = new KeyOverlay();
    if (!overlay->init()) {
        delete overlay;
        return nullptr;
    }
    // The pool holds the new node's reference, so a caller that keeps the overlay has to retain it
    // or hand it to an owner.
    overlay->autorelease();
    return overlay;
}

bool KeyOverlay::init() {
    if (!Node::init()) return false;
    const float step = kCap + kGap;
    const float word = 46.0f;
    // With a step of 25, Space starts at 3 * 25 + 3 = 78 and Enter at 78 + 46 + 3 = 127, so the
    // block ends at 173.
    const std::vector<Layout> layout = {
        {"↑", {"up", "w", "dpad_up"}, step, step, kCap},
        {"←", {"left", "a", "dpad_left"}, 0.0f, 0.0f, kCap},
        {"↓", {"down", "s", "dpad_down"}, step, 0.0f, kCap},
        {"→", {"right", "d", "dpad_right"}, 2.0f * step, 0.0f, kCap},
        {"Space", {"space", "gamepad_a"}, 3.0f * step + kGap, 0.0f, word},
        {"Enter", {"return", "enter"}, 3.0f * step + kGap + word + kGap, 0.0f, word},
        {"Esc", {"escape", "gamepad_b"}, 3.0f * step + kGap, step, word},
        {"Tab", {"tab"}, 3.0f * step + kGap + word + kGap, step, word},
    };
    float right = 0.0f;
    for (const Layout& l : layout) {
        Cap cap;
        cap.keys = l.keys;
        cap.face = ColorLayer::create(kIdle, l.width, kCap);
        cap.face->setPosition(l.x, l.y);
        addChild(cap.face);
        cap.label = Label::createWithSystemFont(l.text, "", 13.0f);
        cap.label->setPosition(l.x + l.width / 2.0f, l.y + kCap / 2.0f);
        cap.label->setTextColor(Color4B(230, 222, 210, 255));
        addChild(cap.label, 1);
        caps_.push_back(cap);
        right = std::max(right, l.x + l.width);
    }
    // The window's upper-right corner, clear of the game's own controls.
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Size visible = Director::getInstance()->getVisibleSize();
    // The node's origin is the block's lower-left corner: 173 + 8 = 181 in from the right edge and
    // 2 * 22 + 3 + 8 = 55 down from the top.
    setPosition(origin.x + visible.width - right - 8.0f,
                origin.y + visible.height - 2.0f * kCap - kGap - 8.0f);
    return true;
}

void KeyOverlay::refresh(float dt) {
    InputState* input = InputState::getInstance();
    for (Cap& cap : caps_) {
        bool down = false;
        for (const char* key : cap.keys)
            down = down || input->isKeyDown(key);
        // A held key pins the level at 1; at 1/60 s a frame it then falls by about 0.067, reaching
        // 0 in some 15 frames. The floor at 0 keeps mix() between its two colours.
        cap.level = down ? 1.0f : std::max(0.0f, cap.level - dt * kFadePerSecond);
        // The added 0.5 rounds to nearest: 20 to 255 at level 0.5 gives 137.5 + 0.5 = 138.
        auto mix = [&](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * cap.level +
                                        0.5f);
        };
        cap.face->setColor(Color3B(mix(kIdle.r, kLit.r), mix(kIdle.g, kLit.g), mix(kIdle.b, kLit.b)));
        cap.face->setOpacity(mix(kIdle.a, kLit.a));
        cap.label->setTextColor(cap.level > 0.5f ? Color4B(30, 20, 10, 255) : Color4B(230, 222, 210, 255));
    }
}

std::vector<float> KeyOverlay::levels() const {
    std::vector<float> out;
    for (const Cap& cap : caps_)
        out.push_back(cap.level);
    return out;
}

} // namespace desktop
} // namespace qe
