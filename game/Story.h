// The story state as the game keeps it: flags and item counts in the database, and the lines
// and object records read from it. It is also the story machine's writer: every flag and count
// the story's effects change goes into the database through here, under the names and in the
// rows the saves have always held.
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
#include "rules/StoryWriter.h"

class Story final : public rules::StoryState, public rules::StoryWriter {
public:
    bool isSet(const std::string& flag) const override;
    // The item's count; 0 when the catalogue has no such item.
    int count(const std::string& item) const override;
    // One more row for the flag.
    void set(const std::string& flag) override;
    // Every row of the flag.
    void clear(const std::string& flag) override;
    // The item's `num`; the flag that may go with it is the machine's to set.
    void setCount(const std::string& item, int count) override;
    // The dialog line of that mid, or none.
    std::unique_ptr<DialogsBean> line(const std::string& mid) const;
    // How the object of that name is drawn, or none (a name without a row only marks its tile).
    std::unique_ptr<NPCInfo> npc(const std::string& name) const;
};

// The game's story state; it keeps nothing itself, so one will do.
Story& theStory();
