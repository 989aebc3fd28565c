// What the story machine asks of the scene it plays on, and what it needs to know of it. The game
// answers with its nodes (game/TalkStage); the route model and the content lint with a stage that
// records, and reports back at once what a sprite or a character would report when it is done.
//
// Every request names what the story fixes (a row, a time, a tag); how it is drawn is the stage's.
// A request about an object the stage does not hold is skipped by the stage.
#pragma once

#include <functional>
#include <string>

#include "rules/Conversations.h"

namespace rules {

// A dialog line as the story holds it; "0" means none in every field.
struct Line {
    std::string mid, content, nemid, thingid, talker, condition, sound, state;
};

// How an object leaves the map.
enum class Leave {
    Unseen,      // taken off the map, still named by the scene (the dummy, the lamp)
    Hidden,      // hidden and taken off the map, still named (the pit under the board)
    ForGood,     // hidden, taken off the map and forgotten
    PictureGone, // its picture goes and the scene forgets it (an item picked up)
};

class StoryStage {
public:
    // ---- what the scene knows ---------------------------------------------------------------
    // The scene names an object of that name (it has a sprite for it on this map).
    virtual bool holds(const std::string& object) const = 0;
    // The catalogue's name of an item; false for an item the catalogue lacks.
    virtual bool itemName(const std::string& item, std::string& name) const = 0;
    // The object leaves the map when it is picked up (its `isremove_on_get`).
    virtual bool leavesWhenPicked(const std::string& object) const = 0;
    // A stone bear's state, 0 to 3 for the four bears; they cycle 1, 2, 3.
    virtual int bear(int k) const = 0;
    virtual void setBear(int k, int state) = 0;

    // ---- objects ------------------------------------------------------------------------------
    virtual void showObject(const std::string& object) = 0;
    virtual void leaveMap(const std::string& object, Leave how) = 0;
    // The object plays `row` `times` times (0: a still); `whenDone` is reported when it ends.
    virtual void poseObject(const std::string& object, int row, int times, const std::string& whenDone) = 0;
    // The stone falls from above; its landing reports "gameover".
    virtual void dropStone(const std::string& stone) = 0;

    // ---- the player -----------------------------------------------------------------------------
    virtual void shake(float seconds, float strength) = 0;
    // The player's balloon `row` for `seconds`, `times` times; `tag` is reported when it goes
    // (StoryMachine::balloonGone), except "0", which reports nothing.
    virtual void balloon(int row, float seconds, int times, const std::string& tag) = 0;
    // The player's sight closes in; the stage reports `tag` through shadowClosed at once.
    virtual void closeShadow(const std::string& tag) = 0;
    // The girl walks out of her room, the player stepping aside; when she is out, she leaves the
    // map for good (StoryMachine::removeForGood).
    virtual void girlWalksOut(const std::string& girl) = 0;

    // ---- the scene ------------------------------------------------------------------------------
    virtual void playSound(const std::string& file) = 0;
    virtual void hideControls() = 0;
    virtual void showControls() = 0;
    virtual void openLock(int lock) = 0;
    virtual void gameOver(int kind) = 0;
    // To the map and entry point named, with the magic sound; an empty map switches to the map the
    // scene names already.
    virtual void switchMap(const std::string& map, const std::string& entry) = 0;
    // The objects of the map built again from the story.
    virtual void reloadObjects() = 0;

    // ---- the talk --------------------------------------------------------------------------------
    // The line stored under that mid; false when there is none.
    virtual bool line(const std::string& mid, Line& out) const = 0;
    // The line the next press shows (`nextDialogMid`), "0" when the talk is over.
    virtual std::string next() const = 0;
    virtual void setNext(const std::string& mid) = 0;
    // The name of the object in front of the player ("-1" for none), remembered as the one
    // examined last (the answers route by it).
    virtual std::string examineInFront() = 0;
    // What the scene knows of the object that the flags do not say.
    virtual StartFacts startFacts(const std::string& name) = 0;
    // The manual line goes on the box; a line that names a code lock opens its pad only once the
    // line has been read.
    virtual void presentLine(const Line& line) = 0;
    // A line was refused for want of its item: nothing waits for it to be read.
    virtual void lineRefused() = 0;
    // The object's one-time animation as it is examined.
    virtual void playAnim(const std::string& name) = 0;
    // The box has closed at the end of a talk.
    virtual void talkEnded() = 0;

    // ---- the dialog box -------------------------------------------------------------------------
    // A line of the box's own: what was gained or lost.
    virtual void announce(const std::string& text) = 0;
    virtual void closeBox() = 0;
    // The talk goes on with that line, in the box shown again if it was not.
    virtual void goOn(const std::string& line) = 0;
    // A talk starts with the box closed, under a name of its own (a map's monologue).
    virtual void startTalk(const std::string& target) = 0;
    // The save list opens over the closed box.
    virtual void openSaveList() = 0;

    // ---- the cut-scenes -----------------------------------------------------------------------
    // The map the scene plays on ("map10.tmx").
    virtual std::string currentMap() const = 0;
    // The line of that mid told in auto mode (its `nemid` comes back through chainCode); false
    // when there is no such line.
    virtual bool autoTalk(const std::string& mid) = 0;
    // A chain went on with a line that does not exist: it ends there, as if its line had said "0".
    virtual void chainBroken(const std::string& mid) = 0;
    // `then` runs `seconds` later; `key` names the wait (a second one under a running key waits
    // for nothing more).
    virtual void after(float seconds, const std::string& key, std::function<void()> then) = 0;
    // The scripted action of a code holding "#" (a walk, the light at the lake, the last map).
    virtual void chainAction(const std::string& code) = 0;
    // The map whose building waited for the end of its opening talk is built.
    virtual void setUpMapAfterTalk() = 0;
    // The villagers walk off down the lane.
    virtual void villagersLeave() = 0;
    // The player walks up onto the pond's ice, jumps and falls through; `fallen` runs then.
    virtual void walkOntoIce(std::function<void()> fallen) = 0;
    // The morning comes every `seconds` until the title follows.
    virtual void trueEnd(float seconds) = 0;

protected:
    ~StoryStage() = default;
};

} // namespace rules
