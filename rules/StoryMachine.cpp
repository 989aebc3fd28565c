#include "rules/StoryMachine.h"

#include <algorithm>

#include "rules/BodyParts.h"
#include "rules/ChainCodes.h"
#include "rules/Choices.h"
#include "rules/Conversations.h"
#include "rules/ItemGains.h"
#include "rules/MapRules.h"
#include "rules/StateCommands.h"
#include "rules/StoryKeys.h"

namespace rules {
namespace {

namespace sk = storykeys;

constexpr const char* kBirdCall = "bird1.mp3";
constexpr const char* kLampSound = "note_fy.mp3";
constexpr const char* kPageSound = "book.mp3";
constexpr const char* kFrightSound = "goast_dead.mp3";
// The key of a line that gives a page marks the line as heard with the gain itself.
constexpr const char* kPageLine = "note";

constexpr int kFrightBalloonRow = 1;
// The player's balloon before a talk that follows the end of a chain.
constexpr int kTalkBalloonRow = 4;
constexpr float kTalkBalloonSeconds = 2.0f;
constexpr int kModelBalloonRow = 1;
constexpr float kModelBalloonSeconds = 1.0f;

enum class Match { Equals, Contains, Any };
struct BalloonRow {
    Match match;
    const char* tag;
    BalloonEnd end;
};
// Tested in order, the first that matches.
const BalloonRow kBalloonEnds[] = {
    {Match::Equals, "", BalloonEnd::Nothing},
    {Match::Equals, sk::kFallStone, BalloonEnd::StoneFalls},
    {Match::Equals, sk::kShake, BalloonEnd::FrightSound},
    {Match::Contains, ".tmx", BalloonEnd::Monologue},
    {Match::Equals, sk::kMap38Sister, BalloonEnd::Scene},
    {Match::Equals, sk::kTurnright, BalloonEnd::Scene},
    {Match::Equals, sk::kTurnleft, BalloonEnd::Scene},
    {Match::Equals, sk::kFatherleave, BalloonEnd::Scene},
    {Match::Equals, sk::kShowdialogFather, BalloonEnd::Scene},
    {Match::Equals, sk::kGoback, BalloonEnd::Scene},
    {Match::Equals, sk::kPlayerMap08Move, BalloonEnd::Scene},
    {Match::Any, nullptr, BalloonEnd::Dies},
};

bool holds(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

} // namespace

BalloonEnd balloonEndOf(const std::string& tag) {
    for (const BalloonRow& r : kBalloonEnds) {
        if (r.match == Match::Any || (r.match == Match::Equals && tag == r.tag) ||
            (r.match == Match::Contains && holds(tag, r.tag)))
            return r.end;
    }
    return BalloonEnd::Dies;
}

void StoryMachine::goOn() {
    const std::string next = stage_.next();
    Line line;
    const bool stored = stage_.line(next, line);
    if (stored && next != "0") {
        rewrite(next, line.content, line.thingid);
        if (!show(line)) {
            stage_.closeBox();
            return;
        }
        // After the line's command: a command that marks the line as heard keeps its item.
        if (line.thingid != "0") giveOrTake(line.thingid, line.mid, line.content, line.state);
        return;
    }
    if (stored) return; // a line stored under "0" is never shown
    stage_.closeBox();
    stage_.talkEnded();
}

void StoryMachine::start(const std::string& target) {
    const std::string name = namesItsOwnTalk(target) ? target : stage_.examineInFront();
    const Start s = conversationStart(name, story_, stage_.startFacts(name));
    for (const std::string& flag : s.setFlags)
        writer_.set(flag);
    if (s.line.empty()) return;
    Line line;
    if (!stage_.line(s.line, line) || silencedByOwnFlag(s.line, line.mid, story_)) return;
    if (!show(line)) {
        stage_.closeBox();
        return;
    }
    if (animatesWhenExamined(s.line)) stage_.playAnim(s.line);
}

bool StoryMachine::show(const Line& line) {
    if (line.sound != "0") stage_.playSound(line.sound);
    if (line.state != "0") runState(line.state);
    // The command has run even for a line that is then refused.
    if (line.condition != "0" && story_.count(line.condition) < 1) {
        stage_.setNext("0");
        stage_.lineRefused();
        return false;
    }
    stage_.setNext(line.nemid);
    stage_.presentLine(line);
    return true;
}

void StoryMachine::runState(const std::string& state) {
    using C = StateCommand;
    for (const StateCommandRow* row : commandsOf(state)) {
        switch (row->command) {
        case C::SetFlag: {
            const std::string flag = savestateFlag(state);
            writer_.set(flag);
            // The dummy leaves the cellar as its flag is set; the scene still names it.
            if (flag == kSavestateRemoves) stage_.leaveMap(flag, Leave::Unseen);
            break;
        }
        case C::GameOver:
            stage_.gameOver(row->number);
            break;
        case C::Fright:
            // The balloon reports the command itself when it goes (balloonGone): a plain fright
            // only sounds, the falling stone and the face in the mirror go on from there.
            stage_.shake(row->shakeSeconds, kFrightStrength);
            stage_.balloon(kFrightBalloonRow, row->iconSeconds, 1, state);
            break;
        case C::ClockSwings:
            stage_.poseObject(row->object, row->number, 1, "");
            writer_.set(row->object);
            break;
        case C::ShowTips:
            for (const char* name : kTipObjects)
                stage_.showObject(name);
            break;
        case C::RemoveObject:
            removeForGood(row->object);
            break;
        case C::OpenLock:
            stage_.openLock(row->number);
            break;
        case C::BirdSound:
            removeForGood(row->object);
            writer_.clear(sk::kMap12BearCondition);
            stage_.playSound(kBirdCall);
            break;
        case C::PourAcid:
            // The command names the acid's flag; the pit it fills is the row's.
            writer_.set(row->key);
            writer_.set(row->object);
            break;
        case C::BoardOverHole:
            if (!stage_.holds(row->object)) break; // no pit, no board
            // Over the acid the board holds for good; over the bare pit it will still break.
            stage_.leaveMap(row->object,
                            story_.isSet(sk::kMap7DongUseLiusuan) ? Leave::ForGood : Leave::Hidden);
            writer_.set(sk::kMuban);
            break;
        case C::ShrinkShadow:
            stage_.closeShadow(state);
            break;
        case C::PoseObject:
            stage_.poseObject(row->object, row->number, 1, "");
            break;
        case C::ListenNote:
            if (!stage_.holds(row->object) || !lampLights(story_)) break;
            // The controls wait until the lamp has shown its page (objectDone).
            stage_.hideControls();
            stage_.showObject(row->object);
            stage_.playSound(kLampSound);
            stage_.poseObject(row->object, 1, 1, sk::kJishiben2);
            break;
        }
    }
}

bool StoryMachine::giveOrTake(const std::string& item, const std::string& heardKey, const std::string& verb,
                              const std::string& stateKey) {
    // A line heard again gives nothing twice.
    if (story_.isSet(heardKey)) return true;
    std::string name;
    if (!stage_.itemName(item, name)) return false;
    // Built as text: the verb and the name come from the story and are never a format.
    stage_.announce(verb + name);
    int count = story_.count(item);
    if (verb == sk::kGained) {
        ++count;
        if (item == sk::kNote) stage_.playSound(kPageSound);
        if (stage_.leavesWhenPicked(item) && stage_.holds(item)) {
            stage_.leaveMap(item, Leave::PictureGone);
            writer_.set(item);
        }
        if (flaggedOnGain(item)) writer_.set(item);
        // Her last part but the heart in my hands, the girl is gone from her room.
        if (gainSendsTheGirlAway(item, story_)) removeForGood(sk::kMap15Girl);
        if (isBodyItem(item)) writer_.set(gotFlagOf(item));
    } else {
        // Never below none: the doll's line empties the part first, and a count of -1 would
        // make the next gain leave the item not held.
        count = std::max(0, count - 1);
        stage_.reloadObjects();
    }
    writer_.setCount(item, count);
    if (holds(heardKey, kPageLine)) writer_.set(heardKey);
    if (stateKey == sk::kDeleteKey) writer_.clear(item);
    return true;
}

void StoryMachine::removeForGood(const std::string& object) {
    if (!stage_.holds(object)) return;
    stage_.leaveMap(object, Leave::ForGood);
    writer_.set(object);
}

void StoryMachine::rewrite(const std::string& next, std::string& content, std::string& thingid) {
    LineRewrite r = rewriteFor(next, story_);
    if (r.fillsPartWord) content = withPartWord(content, missingPartWord(story_));
    for (int row : r.girlStills)
        stage_.poseObject(sk::kMap15Girl, row, 0, "");
    if (!r.thingid.empty()) thingid = r.thingid;
    if (r.takesPart) {
        writer_.setCount(thingid, 0);
        writer_.set(thingid);
        stage_.playSound(kPartTakenSound);
    }
}

void StoryMachine::choose(int option, const std::string& question, const std::string& object,
                          bool objectIsItem) {
    if (option != 1 && option != 2) {
        if (option == 3) stage_.closeBox();
        return;
    }
    using E = OptionEffect;
    const OptionOutcome out = chooseOption(option, question, object, objectIsItem, story_);
    switch (out.effect) {
    case E::Close:
        stage_.closeBox();
        break;
    case E::Save:
        stage_.openSaveList();
        break;
    case E::Die:
        stage_.gameOver(0);
        break;
    case E::ContinueWith:
        stage_.goOn(out.line);
        break;
    case E::PickUp:
        giveOrTake(object, object, sk::kGained, "0");
        break;
    case E::TurnBear: {
        if (out.bear >= 0) {
            const int state = nextBearState(stage_.bear(out.bear));
            stage_.setBear(out.bear, state);
            stage_.poseObject(question.substr(0, 12), state, 1, "");
        }
        const int states[4] = {stage_.bear(0), stage_.bear(1), stage_.bear(2), stage_.bear(3)};
        if (!bearsStandRight(states)) {
            stage_.closeBox();
            break;
        }
        stage_.goOn(sk::kMap33OpenLock);
        writer_.clear(sk::kMap33BearStateRight);
        break;
    }
    case E::ModelScene:
        stage_.balloon(kModelBalloonRow, kModelBalloonSeconds, 1, sk::kPlayerMap08Move);
        // The line says what the dummy does while it comes; without one the box closes.
        if (out.line.empty())
            stage_.closeBox();
        else
            stage_.goOn(out.line);
        break;
    case E::GirlWalks:
        stage_.girlWalksOut(sk::kMap15Girl);
        writer_.set(sk::kMap15GirlMove);
        stage_.closeBox();
        break;
    case E::ContinueIfHeld:
    case E::DollAsks:
    case E::Numbered:
        break; // chooseOption has already said where these go
    }
}

void StoryMachine::shadowClosed(const std::string& tag) {
    std::string map, entry;
    for (const ShadowChange& change : shadowChanges()) {
        if (tag != change.state) continue;
        map = change.map;
        entry = kShadowChangeEntry;
    }
    // Any other closing shadow still switches, to the map and entry the scene names already.
    stage_.switchMap(map, entry);
    writer_.set(tag);
}

BalloonEnd StoryMachine::balloonGone(const std::string& tag) {
    const BalloonEnd end = balloonEndOf(tag);
    switch (end) {
    case BalloonEnd::Nothing:
    case BalloonEnd::Scene:
        break;
    case BalloonEnd::StoneFalls:
        if (stage_.holds(sk::kStone)) stage_.dropStone(sk::kStone);
        break;
    case BalloonEnd::FrightSound:
        stage_.playSound(kFrightSound);
        break;
    case BalloonEnd::Monologue:
        stage_.startTalk(tag);
        writer_.set(monologueHeardFlag(tag));
        break;
    case BalloonEnd::Dies:
        stage_.gameOver(1);
        break;
    }
    return end;
}

bool StoryMachine::objectDone(const std::string& name) {
    if (name == sk::kJishiben2) {
        // The lamp has shown its page: the talk goes on at the page, with the controls back.
        stage_.showControls();
        stage_.leaveMap(sk::kLight, Leave::Unseen);
        stage_.goOn(sk::kJishiben2);
        return true;
    }
    if (name == sk::kGameover) {
        stage_.gameOver(0);
        return true;
    }
    return false;
}

void StoryMachine::chainCode(std::string code) {
    if (!isReservedCode(code)) {
        if (stage_.autoTalk(code)) return;
        stage_.chainBroken(code);
        code = sk::kCodeZero;
    }
    stage_.closeBox();
    if (isActionCode(code)) {
        stage_.chainAction(code);
        return;
    }
    if (isDelay(code)) {
        stage_.after(kDelaySeconds, "end4", [this] { stage_.autoTalk(kTalkAfterDelay); });
        return;
    }
    endChain(code);
}

void StoryMachine::endChain(const std::string& code) {
    const ChainEnd& end = chainEndFor(stage_.currentMap(), code);
    if (end.setsUpMap) stage_.setUpMapAfterTalk();
    const int kind = end.gameOverKind;
    const float seconds = end.seconds;
    switch (end.ending) {
    case ChainEnding::GameOverNow:
        stage_.gameOver(kind);
        return;
    case ChainEnding::GameOverLater:
        stage_.after(seconds, "gameover", [this, kind] { stage_.gameOver(kind); });
        return;
    case ChainEnding::Villagers:
        stage_.villagersLeave();
        [[fallthrough]];
    case ChainEnding::TalkLater: {
        const std::string talk = end.talk;
        const bool withIcon = end.withIcon;
        stage_.after(seconds, "start_talk", [this, talk, withIcon] {
            if (withIcon) stage_.balloon(kTalkBalloonRow, kTalkBalloonSeconds, 1, "0");
            stage_.autoTalk(talk);
        });
        return;
    }
    case ChainEnding::WalkOntoIce:
        stage_.walkOntoIce([this, kind, seconds] {
            stage_.after(seconds, "gameover", [this, kind] { stage_.gameOver(kind); });
        });
        return;
    case ChainEnding::TrueEnd:
        stage_.trueEnd(seconds);
        return;
    }
}

} // namespace rules
