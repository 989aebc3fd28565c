/*
 * Answers whether a piece of JSON text occurs in the running scene's dump, while avoiding a full
 * dump where it can. A wanted text is stripped of spacing once and reduced to its first key; holds
 * then reads the own fields of just those nodes whose type has shown that key. Texts that span
 * nodes, and keys no listed node's type has shown, go to a search of the whole dump, which also
 * records each node's keys by type. The node list is kept until the scene or the tree change count
 * differs.
 */
#include "platform/desktop/SceneLook.h"

#include "engine/base/JsonWriter.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "platform/desktop/Script.h"

namespace qe {
namespace desktop {

namespace {

// Calls `each` with every `"key":` of a JSON text (a key with no quote or backslash in it) until
// it returns false.
template <class F> void forEachKey(const std::string& text, F each) {
    // Each quote is tried as an opening one. In "a":"b","c":1 the key a is taken, then "b" and the
    // "," between two strings fail the colon test, and stepping on from the closing quote still
    // reaches c.
    size_t open = text.find('"');
    while (open != std::string::npos) {
        const size_t close = text.find('"', open + 1);
        if (close == std::string::npos) return;
        if (close + 1 < text.size() && text[close + 1] == ':' && text.find('\\', open + 1) > close) {
            if (!each(text.substr(open + 1, close - open - 1))) return;
            open = text.find('"', close + 1);
        } else {
            open = close;
        }
    }
}

// The first key of a text already without its spacing.
std::string firstKeyOf(const std::string& bare) {
    std::string key;
    forEachKey(bare, [&key](std::string k) {
        key = std::move(k);
        return false;
    });
    return key;
}

} // namespace

std::string SceneLook::firstKey(const std::string& text) {
    return firstKeyOf(withoutSpace(text));
}

const SceneLook::Wanted& SceneLook::wanted(const std::string& text) {
    auto found = wanted_.find(text);
    if (found != wanted_.end()) return found->second;
    Wanted w;
    w.text = withoutSpace(text);
    // An empty key means there is nothing to choose nodes by, so such a text needs the whole dump.
    w.key = firstKeyOf(w.text);
    // What only the whole dump has: a node's children, or the seam between two nodes.
    const size_t type = w.text.find("{\"type\":");
    w.wholeScene = w.key.empty() || w.text.find("\"children\":") != std::string::npos ||
                   (type != std::string::npos && type > 0) || w.text.find("}]") != std::string::npos ||
                   w.text.find("},{") != std::string::npos;
    // The entry's address serves as its identity in pick, so entries must not move while they are
    // cached.
    return wanted_.emplace(text, std::move(w)).first->second;
}

std::string SceneLook::ownFields(const Node* node) const {
    JsonWriter w(false);
    Director::dumpOwnFields(w, node);
    return withoutSpace(w.str());
}

void SceneLook::meet(const Node* node, bool always) {
    // A node already met is read again only on request, since its fields may show keys they lacked
    // before.
    if (!met_.insert(node).second && !always) return;
    auto& keys = kinds_[node->getTypeName()];
    forEachKey(ownFields(node), [&keys](std::string k) {
        keys.insert(std::move(k));
        return true;
    });
}

bool SceneLook::inWholeScene(const Wanted& w) {
    const Director* director = Director::getInstance();
    std::vector<const Node*> stack;
    if (director->getRunningScene()) stack.push_back(director->getRunningScene());
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        meet(node, true);
        for (const Node* child : node->getChildren())
            stack.push_back(child);
    }
    pickedFor_ = nullptr; // the kinds may show more keys now
    JsonWriter json(false);
    director->dumpScene(json);
    return withoutSpace(json.str()).find(w.text) != std::string::npos;
}

bool SceneLook::pick(const Node* scene, const Wanted& w) {
    if (scene != pickedScene_ || Node::treeChanges() != pickedAt_) {
        all_.clear();
        std::vector<const Node*> stack{scene};
        while (!stack.empty()) {
            const Node* node = stack.back();
            stack.pop_back();
            meet(node, false);
            all_.push_back(node);
            for (const Node* child : node->getChildren())
                stack.push_back(child);
        }
        // Set after the walk, so the kept pointers belong to this exact state of the tree.
        pickedScene_ = scene;
        pickedAt_ = Node::treeChanges();
        pickedFor_ = nullptr;
    }
    if (pickedFor_ != &w) {
        picked_.clear();
        // One node showing the key is enough for all nodes of its type to be picked.
        for (const Node* node : all_)
            if (kinds_[node->getTypeName()].count(w.key)) picked_.push_back(node);
        pickedFor_ = &w;
    }
    return !picked_.empty();
}

bool SceneLook::holds(const std::string& text) {
    const Wanted& w = wanted(text);
    const Node* scene = Director::getInstance()->getRunningScene();
    if (w.wholeScene || !scene) return inWholeScene(w);
    // A key no node shows yet: the whole scene, which also teaches the kinds what they hold.
    if (!pick(scene, w)) return inWholeScene(w);
    // Fields are dumped afresh on each call because values can change without the tree changing.
    for (const Node* node : picked_)
        if (ownFields(node).find(w.text) != std::string::npos) return true;
    return false;
}

} // namespace desktop
} // namespace qe
