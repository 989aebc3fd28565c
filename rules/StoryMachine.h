// The story machine: what a press, a manual line, its state command, an item gained or lost, an
// answer to a question, a closing shadow, the end of a balloon and a cut-scene's code do to the
// story, said once. The flags and counts go through a StoryWriter, what the scene must show or
// play through a StoryStage; the story as it stands is read from a StoryState.
//
// The game runs it over its database and its nodes (game/TalkStage), the route model of the
// story tests and the content lint over tables of their own and a stage that records. Which row
// of a table applies is still the tables' (StateCommands, ItemGains, Choices, ...); this is what
// the row then does.
#pragma once

#include <string>

#include "rules/StoryStage.h"
#include "rules/StoryState.h"
#include "rules/StoryWriter.h"

namespace rules {

// What the end of a balloon leads to, by its tag.
enum class BalloonEnd {
    Nothing,     // "": a balloon that only shows
    StoneFalls,  // the stone over the path falls, and its landing kills
    FrightSound, // a plain fright only sounds
    Monologue,   // the map's own thought on arrival, heard once
    Scene,       // a step of a scene the stage plays (the last morning, the sister, the dummy)
    Dies,        // any other: the fright that kills (the board over the pit, the mirror's face)
};
BalloonEnd balloonEndOf(const std::string& tag);

class StoryMachine {
public:
    StoryMachine(const StoryState& story, StoryWriter& writer, StoryStage& stage)
        : story_(story), writer_(writer), stage_(stage) {}

    // A press on an open talk: its next line (rewritten first when the story says so, its item
    // given or taken after its command), or the box closes when there is none.
    void goOn();
    // A press with the box closed: the talk of the object in front, or of a name with a talk of
    // its own (a map's monologue, the doll's last scene), by the start rules. Its first line gives
    // no item.
    void start(const std::string& target);
    // A manual line shows: its sound, its `state` command, then its `condition` (without that
    // item the line is refused and the talk ends, its command already run). False when refused.
    bool show(const Line& line);
    // A manual line's `state`: every row the command runs, group by group.
    void runState(const std::string& state);
    // An item gained (verb "得到了") or lost (any other verb) by the line `heardKey`, announced in
    // the box; nothing when that line has given before. False for an item the catalogue lacks
    // (nothing happens then either).
    bool giveOrTake(const std::string& item, const std::string& heardKey, const std::string& verb,
                    const std::string& stateKey);
    // The object leaves the map for good and its flag is set; nothing for one the scene lacks.
    void removeForGood(const std::string& object);
    // What a line read under `nextDialogMid` becomes before it shows (rules/Conversations'
    // rewrites): its text, the item it gives or takes, the girl's pose, the part the doll takes.
    void rewrite(const std::string& nextDialogMid, std::string& content, std::string& thingid);
    // Option `option` of the question `question`, asked at `object` (an item of the catalogue
    // when `objectIsItem`).
    void choose(int option, const std::string& question, const std::string& object, bool objectIsItem);
    // The player's sight has closed in with `tag`: the map change it names, and its flag.
    void shadowClosed(const std::string& tag);
    // A balloon of the player's has gone with `tag`. What the stage itself must play (a scene's
    // step) comes back as BalloonEnd::Scene; the rest is done here.
    BalloonEnd balloonGone(const std::string& tag);
    // An object's animation with a completion name has ended, or a touch or a fall reported
    // "gameover". False for a name the story does not know here (the stage's own scenes).
    bool objectDone(const std::string& name);
    // The code a cut-scene's line reports when its time is up (its `nemid`): the next line, or
    // the end of the chain and what it leads to on the current map.
    void chainCode(std::string code);

private:
    void endChain(const std::string& code);

    const StoryState& story_;
    StoryWriter& writer_;
    StoryStage& stage_;
};

} // namespace rules
