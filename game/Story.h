// The story state as the game keeps it: flags and item counts in the database, and the lines
// and object records read from it.
//
// The game scene's one way to the story's tables, so that no rule handles raw records or forgets
// to free one: records come back owned, a missing item counts 0, and a flag is set while at
// least one row holds its key.
#pragma once

#include <memory>
#include <string>

#include "data/DialogsBean.h"
#include "data/NPCInfo.h"
#include "rules/StoryState.h"

class Story final : public rules::StoryState {
public:
    bool isSet(const std::string& flag) const override;
    // The item's count; 0 when the catalogue has no such item.
    int count(const std::string& item) const override;
    // One more row for the flag.
    void set(const std::string& flag) const;
    // Every row of the flag.
    void clear(const std::string& flag) const;
    // The dialog line of that mid, or none.
    std::unique_ptr<DialogsBean> line(const std::string& mid) const;
    // How the object of that name is drawn, or none (a name without a row only marks its tile).
    std::unique_ptr<NPCInfo> npc(const std::string& name) const;
};

// The game's story state; it keeps nothing itself, so one will do.
const Story& theStory();
