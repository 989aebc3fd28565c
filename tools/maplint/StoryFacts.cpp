/*
 * Copies what the map checks need out of the parsed story blocks in one pass, sorted by block
 * kind; other kinds are passed over.
 */
#include "tools/maplint/StoryFacts.h"

#include <cstdlib>

#include "tools/story/StorySource.h"

namespace maplint {

StoryFacts storyFacts(const story::StorySource& source) {
    StoryFacts facts;
    facts.known = true;
    for (const story::Block& b : source.blocks()) {
        if (b.kind == story::kNpc) {
            NpcRow row;
            row.resourceName = b.text("resource_name");
            row.rows = b.number("resource_row");
            row.columns = b.number("resource_column");
            row.isTop = b.number("istop");
            facts.npcs[b.key()] = row;
        } else if (b.kind == story::kUse) {
            // The first header word is the object used on; the set keeps it once however many
            // items it takes.
            if (!b.keys.empty()) facts.usedOn.insert(b.keys[0]);
        } else if (b.kind == story::kDialog) {
            facts.dialogMids.insert(b.key());
        }
    }
    return facts;
}

} // namespace maplint
