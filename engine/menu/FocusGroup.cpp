/*
 * Keeps a list of nodes that keys can reach, remembers which one has the focus and draws a marker
 * around it. Once dispatchPending() takes a press from the input state, it goes to the active
 * group found last in the running scene's tree, and handle() there runs a callback of the focused
 * entry or moves the focus. The stored index is only a wish: getFocusedIndex() checks it on each
 * query and may replace it, so other methods ask there first. Entries hold a retain on their node
 * until removeAllEntries().
 */
#include "engine/menu/FocusGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/base/JsonWriter.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Slider.h"

namespace qe {

namespace {

// The marker: corner brackets just outside the entry, candle light over an ink shadow, in
// whole design units so that it sits on the art's pixel grid.
constexpr float kMarkerGap = 3.0f;
constexpr float kMarkerThickness = 2.0f;
constexpr float kMarkerArm = 8.0f;
const Color4B kMarkerLight(226, 208, 152, 255);
const Color4B kMarkerShadow(20, 18, 28, 200);

// The last active group met in draw order is the topmost.
void findTopmost(Node* node, FocusGroup*& found) {
    if (!node->isVisible()) return;
    // A group is noted before its children are walked, so an active group nested inside it takes
    // its place.
    if (auto* group = dynamic_cast<FocusGroup*>(node))
        if (group->isActive()) found = group;
    for (Node* child : node->getChildren())
        findTopmost(child, found);
}

// Each corner gets two bars, drawn inward from the box's edge. Arms stop at half a side, so on a
// box 10 wide an arm of 8 becomes 5 and the two arms meet in the middle.
void bracket(Renderer& renderer, const Rect& box, float t, float arm, const Color4B& color) {
    const float l = box.origin.x, b = box.origin.y;
    const float r = l + box.size.width, top = b + box.size.height;
    const float ax = std::min(arm, box.size.width / 2.0f), ay = std::min(arm, box.size.height / 2.0f);
    const Rect bars[] = {
        Rect(l, top - t, ax, t),
        Rect(l, top - ay, t, ay), // top left
        Rect(r - ax, top - t, ax, t),
        Rect(r - t, top - ay, t, ay), // top right
        Rect(l, b, ax, t),
        Rect(l, b, t, ay), // bottom left
        Rect(r - ax, b, ax, t),
        Rect(r - t, b, t, ay), // bottom right
    };
    for (const Rect& bar : bars)
        renderer.fillRect(Affine::IDENTITY, bar, color);
}

} // namespace

FocusGroup* FocusGroup::create(Layout layout) {
    auto* group = new FocusGroup();
    if (!group->init()) {
        delete group;
        return nullptr;
    }
    group->layout_ = layout;
    group->autorelease();
    return group;
}

FocusGroup::~FocusGroup() {
    removeAllEntries();
}

void FocusGroup::addItem(MenuItem* item) {
    if (!item) return;
    std::function<void(int)> adjust;
    // A toggle flips with left and right as well: a check box is set the way a slider is.
    if (auto* toggle = dynamic_cast<MenuItemToggle*>(item)) adjust = [toggle](int) { toggle->activate(); };
    addEntry(
        item, [item] { item->activate(); }, adjust);
    // addEntry() has just pushed this item to the back. The flag makes reachable() skip the item
    // while it is disabled.
    entries_.back().enabledCheck = true;
}

// A slider has no activate callback, so only Left and Right act on it: with a step of 5, Left
// nudges by -5.
void FocusGroup::addSlider(Slider* slider, float step) {
    if (!slider) return;
    addEntry(slider, nullptr, [slider, step](int way) { slider->nudge(step * static_cast<float>(way)); });
    entries_.back().enabledCheck = true;
}

// Either callback may be empty, as handle() tests it before the call. The retain also keeps the
// raw pointers captured by addItem() and addSlider() valid.
void FocusGroup::addEntry(Node* target, const std::function<void()>& activate,
                          const std::function<void(int)>& adjust) {
    if (!target) return;
    target->retain();
    entries_.push_back(Entry{target, activate, adjust, false});
}

// Affects only entries added before the call. The target is not retained: move() merely compares
// it with the entries' nodes.
void FocusGroup::setUpTarget(Node* from, Node* to) {
    for (Entry& e : entries_)
        if (e.node == from) e.up = to;
}

// The list is emptied before the first release, so code set off by a node's destruction finds no
// entries here.
void FocusGroup::removeAllEntries() {
    std::vector<Entry> old;
    old.swap(entries_);
    focused_ = -1;
    for (Entry& e : old)
        e.node->release();
}

bool FocusGroup::reachable(const Entry& entry) const {
    Node* n = entry.node;
    if (!n->isRunning() || !n->isVisibleInTree()) return false;
    if (!entry.enabledCheck) return true;
    if (auto* item = dynamic_cast<MenuItem*>(n)) return item->isEnabled();
    if (auto* slider = dynamic_cast<Slider*>(n)) return slider->isEnabled();
    return true;
}

int FocusGroup::firstReachable() const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (reachable(entries_[i])) return static_cast<int>(i);
    return -1;
}

// Null clears the focus, and a node that is not in the list leaves it unchanged. Reachability is
// not tested here but at the next getFocusedIndex().
void FocusGroup::focus(Node* target) {
    if (!target) focused_ = -1;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].node == target) focused_ = static_cast<int>(i);
}

// Though const, this moves the focus to the first reachable entry when the current one cannot be
// reached. If none can, the old index stays, and that entry has the focus again should it come
// back first.
int FocusGroup::getFocusedIndex() const {
    if (focused_ >= 0 && focused_ < static_cast<int>(entries_.size()) && reachable(entries_[focused_]))
        return focused_;
    int first = firstReachable();
    if (first >= 0) focused_ = first;
    return first;
}

Node* FocusGroup::getFocused() const {
    int i = getFocusedIndex();
    return i < 0 ? nullptr : entries_[i].node;
}

bool FocusGroup::isActive() const {
    if (!enabled_ || !isRunning() || !isVisibleInTree()) return false;
    if (gate_ && !gate_()) return false;
    // A modal group takes the keys even with nothing to focus, which keeps them from groups
    // beneath it.
    return modal_ || firstReachable() >= 0;
}

Rect FocusGroup::worldBox(const Node* node) {
    const Affine toWorld = node->getNodeToWorldTransform();
    const Size size = node->getContentSize();
    const Vec2 a = toWorld.apply(Vec2(0.0f, 0.0f));
    const Vec2 b = toWorld.apply(Vec2(size.width, size.height));
    // A mirrored node swaps its corners, hence the min and fabs.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

int FocusGroup::stepFrom(int from, int step, bool round) const {
    const int n = static_cast<int>(entries_.size());
    for (int k = 1; k <= n; ++k) {
        if (!round && (from + step * k < 0 || from + step * k >= n)) return -1;
        // The remainder of a negative number is negative in C++, so n is added: from 0 with step
        // -1 among 4 entries, -1 becomes 3.
        int i = ((from + step * k) % n + n) % n;
        if (reachable(entries_[i])) return i;
    }
    return -1;
}

int FocusGroup::nearestToward(int from, const Vec2& way) const {
    const Rect here = worldBox(entries_[from].node);
    const Vec2 c0(here.getMidX(), here.getMidY());
    int best = -1;
    float bestScore = 0.0f;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (static_cast<int>(i) == from || !reachable(entries_[i])) continue;
        const Rect box = worldBox(entries_[i].node);
        const Vec2 v(box.getMidX() - c0.x, box.getMidY() - c0.y);
        const float along = v.x * way.x + v.y * way.y;
        const float across = std::fabs(v.x * way.y - v.y * way.x);
        // Within a cone of about 63 degrees either side; nearer rows and columns first.
        if (along < 1.0f || across > 2.0f * along) continue;
        // Sideways distance counts double: going right, an entry 100 along and 10 across scores
        // 120 and beats one 60 along and 40 across, at 140. On a tie the entry added first wins.
        const float score = along + 2.0f * across;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

void FocusGroup::move(NavKey key) {
    const int at = getFocusedIndex();
    if (at < 0) return;
    int to = -1;
    if (key == NavKey::Next) {
        to = stepFrom(at, 1);
    } else if (layout_ == Layout::Order) {
        to = stepFrom(at, key == NavKey::Up || key == NavKey::Left ? -1 : 1, wraps_);
        // An up target overrides the plain step only while it is reachable.
        if (key == NavKey::Up && entries_[at].up) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].node == entries_[at].up && reachable(entries_[i])) to = static_cast<int>(i);
        }
    } else {
        Vec2 way = key == NavKey::Up     ? Vec2(0, 1)
                   : key == NavKey::Down ? Vec2(0, -1)
                   : key == NavKey::Left ? Vec2(-1, 0)
                                         : Vec2(1, 0);
        to = nearestToward(at, way);
    }
    // With nowhere to go, the focus stays put.
    if (to >= 0) focused_ = to;
}

bool FocusGroup::handle(NavKey key) {
    if (!isActive()) return false;
    // What a press starts may close the screen that holds this group.
    retain();
    // A key action replaces all the handling below, Back and Activate included.
    if (keyAction_) {
        keyAction_(key);
        release();
        return true;
    }
    const int at = getFocusedIndex();
    switch (key) {
    case NavKey::Back:
        if (back_) back_();
        break;
    case NavKey::Activate:
        if (at >= 0 && entries_[at].activate) {
            // The callback may empty the list, so it runs from a copy, with the node retained
            // until it returns.
            Entry entry = entries_[at];
            entry.node->retain();
            entry.activate();
            entry.node->release();
        }
        break;
    case NavKey::Left:
    case NavKey::Right:
        if (at >= 0 && entries_[at].adjust) {
            Entry entry = entries_[at];
            entry.node->retain();
            entry.adjust(key == NavKey::Left ? -1 : 1);
            entry.node->release();
            break;
        }
        move(key);
        break;
    default:
        move(key);
        break;
    }
    release();
    return true;
}

FocusGroup* FocusGroup::getActive() {
    Scene* scene = Director::getInstance()->getRunningScene();
    FocusGroup* found = nullptr;
    if (scene) findTopmost(scene, found);
    return found;
}

void FocusGroup::dispatchPending() {
    InputState* input = InputState::getInstance();
    if (!input->hasNavPress()) return;
    // Presses that come during a fade belong to no screen: the action button's count goes too,
    // or the next screen would take them as its own.
    auto dropAll = [input] {
        input->clearNavPresses();
        while (input->consumeActionPress()) {
        }
    };
    if (Director::getInstance()->isInTransition()) {
        dropAll();
        return;
    }
    NavKey key;
    while (input->takeNavPress(key)) {
        // A press may change the screen: the next one goes to whoever is on top then.
        if (Director::getInstance()->isInTransition()) {
            dropAll();
            return;
        }
        FocusGroup* group = getActive();
        if (!group) continue;
        // The same press is also counted as an action press, so one is taken off, but only when a
        // group receives the key.
        if (key == NavKey::Activate) input->consumeActionPress();
        group->handle(key);
    }
}

void FocusGroup::draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) {
    Node* target = getFocused();
    if (!target || getActive() != this) return;
    Rect box = worldBox(target);
    // Rounds outward: an entry at x 10.4 and 50.5 wide gets a box from 7 to 64.
    box = Rect(std::floor(box.origin.x - kMarkerGap), std::floor(box.origin.y - kMarkerGap),
               std::ceil(box.size.width + 2.0f * kMarkerGap), std::ceil(box.size.height + 2.0f * kMarkerGap));
    // One unit larger on each side, with bars two thicker, so the shadow shows as a rim around the
    // light.
    Rect shadow(box.origin.x - 1.0f, box.origin.y - 1.0f, box.size.width + 2.0f, box.size.height + 2.0f);
    bracket(renderer, shadow, kMarkerThickness + 2.0f, kMarkerArm + 2.0f, kMarkerShadow);
    bracket(renderer, box, kMarkerThickness, kMarkerArm, kMarkerLight);
}

void FocusGroup::dumpFields(JsonWriter& writer) const {
    Node::dumpFields(writer);
    const int at = getFocusedIndex();
    writer.field("focused", at);
    if (at >= 0) {
        writer.field("focusedTag", entries_[at].node->getTag());
        if (!entries_[at].node->getName().empty()) writer.field("focusedName", entries_[at].node->getName());
    }
    writer.field("active", isActive());
    // The one group of the screen that the keys go to now: none while a fade drops them.
    writer.field("keys", getActive() == this && !Director::getInstance()->isInTransition());
}

} // namespace qe
