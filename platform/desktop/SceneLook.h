// Where a script's wait looks for its text. Reading the whole scene after every frame costs many
// times the frame itself, so a wait reads only the nodes that can hold its text: the nodes of the
// kinds that have shown the key the text begins with. A node shows its keys when it is first met
// and whenever the whole scene is read. The text is looked for in each such node's own fields, as
// the dump writes them up to its children, spacing aside in both. While no child is added or
// removed anywhere, the nodes to read stay the ones found last.
//
// A text with no key, one naming a node's children or spanning from one node into the next, or
// one whose key no kind has shown yet, is looked for in the whole scene as the dump has it.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qe {

class Node;

namespace desktop {

class SceneLook {
public:
    // Whether the running scene holds `text` now.
    bool holds(const std::string& text);

    // The first key a JSON text names (`"key":`), spacing aside; empty for none.
    static std::string firstKey(const std::string& text);

private:
    struct Wanted {
        std::string text; // spacing left out
        std::string key;  // the first key, empty for none
        bool wholeScene = false;
    };
    const Wanted& wanted(const std::string& text);
    bool inWholeScene(const Wanted& w);
    // Meets the nodes of the tree and picks those `w` reads; false when no kind shows its key.
    bool pick(const Node* scene, const Wanted& w);
    void meet(const Node* node, bool always);
    std::string ownFields(const Node* node) const;

    std::unordered_map<std::string, Wanted> wanted_;
    // Each kind (by its type name's text, one per class) with the keys its nodes have shown.
    std::unordered_map<const char*, std::unordered_set<std::string>> kinds_;
    std::unordered_set<const Node*> met_;
    std::vector<const Node*> all_, picked_; // the tree as last met; the nodes the wait reads
    const Node* pickedScene_ = nullptr;
    const Wanted* pickedFor_ = nullptr;
    unsigned long pickedAt_ = 0; // the tree's changes then
};

} // namespace desktop
} // namespace qe
