/*
 * Plays the story without a screen: it takes the player's actions, passes them to the story
 * machine and stands in for the stage that the machine calls back. Such an action first talks
 * through an open conversation, then starts a line, and presses on until a question, an ending or
 * the end of the talk. The lines shown, the flags, the items and a list of problems are what a
 * test can ask about afterwards. Flags and items last for the whole play, while the sets of
 * created, removed, revealed and hidden objects belong to the current map. Once an ending is
 * reached, further actions have no effect.
 */
#include "StoryPlay.h"

#include <algorithm>
#include <cstring>

#include "rules/ChainCodes.h"
#include "rules/Choices.h"
#include "rules/CodeLocks.h"
#include "rules/Conversations.h"
#include "rules/MapRules.h"
#include "rules/ObjectLife.h"
#include "rules/StoryKeys.h"
#include "rules/TileRules.h"
#include "tools/contentlint/ContentLint.h"

namespace sk = storykeys;
using story::Block;

namespace {} // namespace

// Keeps pointers to the source's blocks, so the source must outlive the play.
StoryPlay::StoryPlay(const story::StorySource& source) {
    for (const Block& b : source.blocks()) {
        if (b.kind == story::kDialog) dialogs_.emplace(b.key(), &b);
        if (b.kind == story::kOptions) options_.emplace(b.key(), &b);
        if (b.kind == story::kNpc) npcs_.emplace(b.key(), &b);
        if (b.kind == story::kItem) items_.insert(b.key());
        // A use is looked up by object and item joined with a space, in that order, and gives the
        // line to go on with. use has to build the same key.
        if (b.kind == story::kUse && b.keys.size() == 3) uses_[b.keys[0] + " " + b.keys[1]] = b.keys[2];
    }
    std::vector<contentlint::Finding> ignored;
    maps_ = contentlint::readMapObjects(std::string(QM_SOURCE_ROOT) + "/assets-src/maps", ignored);
    enterMap(sk::kMap01Tmx);
}

const Block* StoryPlay::line(const std::string& mid) const {
    auto it = dialogs_.find(mid);
    return it == dialogs_.end() ? nullptr : it->second;
}

const Block* StoryPlay::npc(const std::string& key) const {
    auto it = npcs_.find(key);
    return it == npcs_.end() ? nullptr : it->second;
}

bool StoryPlay::flag(const std::string& key) const {
    auto it = flags_.find(key);
    return it != flags_.end() && it->second > 0;
}

int StoryPlay::count(const std::string& item) const {
    auto it = counts_.find(item);
    return it == counts_.end() ? 0 : it->second;
}

// created_ keeps its entries until the map changes; an object that goes is added to removed_
// instead. Both have to be asked.
bool StoryPlay::present(const std::string& object) const {
    return created_.count(object) && !removed_.count(object);
}

// ---------------------------------------------------------------------------------------------
// Maps
// ---------------------------------------------------------------------------------------------

void StoryPlay::enter(const std::string& target) {
    if (ending_ >= 0) return;
    if (const rules::AskingExit* asks = rules::askingExitFor(target, *this)) {
        // The old talk has to finish before askingExit_ is set. talkEnded takes that field, so the
        // end of the old talk would otherwise use up the exit before the gate has asked.
        if (boxVisible_) talkThrough();
        askingExit_ = target;
        start(asks->line, true);
        talkThrough();
        return;
    }
    rules::MapChoice choice = rules::resolveMapName(target, *this);
    if (!choice.endingScene.empty()) {
        // An ending's scene plays on a black screen; its map is built, if ever, by its talk.
        map_ = choice.file;
        tell(choice.endingScene);
        return;
    }
    enterMap(choice.file);
}

void StoryPlay::enterMap(const std::string& name) {
    if (!maps_.namesByMap.count(name)) problems_.push_back("there is no map " + name);
    map_ = name;
    // Nothing done to an object on a map survives unless a flag records it: the sets are emptied
    // and filled again from the flags below.
    removed_.clear();
    revealed_.clear();
    hidden_.clear();
    created_.clear();
    boxVisible_ = false;
    question_.clear();
    auto names = maps_.namesByMap.find(name);
    if (names != maps_.namesByMap.end()) {
        for (const std::string& object : names->second) {
            const Block* row = npc(object);
            if (!row) continue;
            // An object that leaves when picked, or that acts only once, is not created again when
            // its own flag is set. Objects without an npc row are never created, so they are not
            // present either.
            if (row->number("isremove_on_get") > 0 && flag(object)) continue;
            if (row->number("isonce_action") >= 1 && flag(object)) continue;
            created_.insert(object);
        }
    }
    reloadObjects();
    if (boxVisible_) talkThrough();
    std::string heard = rules::monologueHeardFlag(name);
    if (rules::monologuePlays(name) && line(name) && !flag(heard)) {
        if (!boxVisible_) start(name, false);
        // The flag is set before the talk runs on, so a talk that leads back to this map does not
        // play the monologue again.
        setFlag(heard);
        talkThrough();
    }
}

void StoryPlay::reloadObjects() {
    if (map_ == sk::kMap14Tmx) {
        // Shows again what earlier visits had uncovered, since revealed_ was emptied on entering.
        for (const rules::Reveal& reveal : rules::map14Reveals()) {
            if (!flag(reveal.flag)) continue;
            for (const char* object : reveal.objects)
                if (object) revealed_.insert(object);
        }
        if (rules::dollSceneDue(*this)) {
            boxVisible_ = false;
            next_ = sk::kMap14RenouLast;
            start(sk::kMap14RenouLast, false);
            setFlag(sk::kMap14Renou);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Conversations
// ---------------------------------------------------------------------------------------------

bool StoryPlay::examine(const std::string& object) {
    if (ending_ >= 0) return false;
    if (!maps_.mapHas(map_, object)) problems_.push_back(object + " is not on " + map_);
    if (boxVisible_) talkThrough();
    size_t before = shown_.size();
    start(object, true);
    talkThrough();
    return shown_.size() > before;
}

void StoryPlay::start(const std::string& target, bool fromButton) {
    if (fromButton) target_ = target; // the object in front, examined
    // An examined object is handed over as "0" with its name kept in target_; a line started by
    // the story is named directly.
    machine_.start(fromButton ? std::string("0") : target);
    reportDone();
}

rules::StartFacts StoryPlay::startFacts(const std::string& target) {
    const Block* row = npc(target);
    rules::StartFacts facts;
    // An object with pos_y 0 counts as hidden in two cases: its row has isshow set and nothing has
    // revealed it yet, or the story hid it again. One that is not present is not hidden but gone.
    facts.hiddenOnMap = row && row->number("pos_y") == 0 && present(target) &&
                        ((row->number("isshow") > 0 && !revealed_.count(target)) || hidden_.count(target));
    for (const auto& held : counts_)
        facts.holdsBodyItem =
            facts.holdsBodyItem || (held.second > 0 && held.first.rfind(rules::kBodyItemPrefix, 0) == 0);
    return facts;
}

bool StoryPlay::line(const std::string& mid, rules::Line& out) const {
    const Block* b = line(mid);
    if (!b) return false;
    out = {b->key(),          b->text("content"),   b->text("nemid"), b->text("thingid"),
           b->text("talker"), b->text("condition"), b->text("sound"), b->text("state")};
    return true;
}

void StoryPlay::presentLine(const rules::Line& r) {
    shown_.push_back(r.mid);
    // Marker lines are recorded as shown but open no box, so talkThrough stops at them and does
    // not press on.
    bool marker = r.content == "0" || r.content == sk::kGained || r.content == sk::kLost;
    boxVisible_ = !marker;
    // A line is a question only if its text is one and there is an options block with the same id.
    question_ = contentlint::isQuestion(r.content) && options_.count(r.mid) ? r.mid : std::string();
    if (!switchPending_.empty()) {
        // The switch is cleared before the map is entered, because the new map's monologue comes
        // through here again and would otherwise switch a second time.
        std::string to = switchPending_;
        switchPending_.clear();
        enterMap(to);
    }
}

void StoryPlay::press() {
    if (ending_ >= 0) return;
    machine_.goOn();
    reportDone();
}

void StoryPlay::talkEnded() {
    question_.clear();
    // The exit is taken out of the field first: enter may start another talk, whose end must not
    // find the old exit.
    std::string exit = std::move(askingExit_);
    askingExit_.clear();
    for (const rules::AskingExit& a : rules::askingExits()) {
        if (exit == a.mapName && flag(a.goFlag)) enter(exit); // answered with leaving
    }
}

void StoryPlay::reportDone() {
    if (donePending_.empty()) return;
    // Cleared before it is reported, as the machine's answer may pose another object and set a new
    // one.
    const std::string done = donePending_;
    donePending_.clear();
    machine_.objectDone(done);
}

void StoryPlay::talkThrough() {
    // Stops after 200 presses, so a talk that loops does not hang the test.
    for (int guard = 0; guard < 200 && boxVisible_ && question_.empty() && ending_ < 0; ++guard)
        press();
}

// Goes on with the given line as if an open box had just been pressed: the box has to count as
// visible and no question may be pending.
void StoryPlay::continueWith(const std::string& mid) {
    next_ = mid;
    boxVisible_ = true;
    question_.clear();
    press();
}

void StoryPlay::giveOrTake(const std::string& m, const std::string& s, const std::string& verb,
                           const std::string& stateKey) {
    if (!machine_.giveOrTake(m, s, verb, stateKey)) problems_.push_back("'" + m + "' is no item");
}

bool StoryPlay::itemName(const std::string& item, std::string& name) const {
    if (!items_.count(item)) return false;
    name = item;
    return true;
}

bool StoryPlay::leavesWhenPicked(const std::string& object) const {
    const Block* row = npc(object);
    return row && row->number("isremove_on_get") > 0;
}

void StoryPlay::showObject(const std::string& object) {
    if (!present(object)) return;
    revealed_.insert(object);
    hidden_.erase(object);
}

void StoryPlay::leaveMap(const std::string& object, rules::Leave how) {
    // A hidden object stays present and showObject can bring it back. A removed one is gone until
    // the map is entered again.
    if (how == rules::Leave::Hidden) {
        hidden_.insert(object);
        return;
    }
    removed_.insert(object);
}

void StoryPlay::poseObject(const std::string&, int, int, const std::string& whenDone) {
    // There is no animation to wait for. The report is kept until the machine's current call has
    // returned, when reportDone passes it on.
    if (!whenDone.empty()) donePending_ = whenDone;
}

void StoryPlay::dropStone(const std::string& stone) {
    removed_.insert(stone);
    machine_.objectDone(sk::kGameover); // what the stone reports when it lands
}

void StoryPlay::balloon(int, float, int, const std::string& tag) {
    if (tag == "0") return; // a balloon that reports nothing
    if (machine_.balloonGone(tag) != rules::BalloonEnd::Scene) return;
    // The scenes the stage plays: the dummy's slide after the player's step back ends it.
    if (tag == sk::kPlayerMap08Move && created_.count(sk::kMap7Moxing)) gameOver(0);
}

void StoryPlay::switchMap(const std::string& map, const std::string&) {
    // Only noted here and carried out by presentLine after the next line is shown. An empty name
    // means the current map, which is then loaded afresh.
    switchPending_ = map.empty() ? map_ : map;
}

void StoryPlay::playAnim(const std::string& object) {
    const Block* row = npc(object);
    if (row && row->number("playanim_flag") == 2 && present(object) && !flag(object)) setFlag(object);
}

void StoryPlay::gameOver(int kind) {
    // The first ending stands; a later one does not replace it.
    if (ending_ < 0) ending_ = kind;
    boxVisible_ = false;
}

// ---------------------------------------------------------------------------------------------
// Choices, items, locks, the ambient world
// ---------------------------------------------------------------------------------------------

void StoryPlay::choose(int option) {
    if (ending_ >= 0) return;
    if (question_.empty()) {
        problems_.push_back("no question to answer");
        return;
    }
    // Question and object are copied first, since the answer can start new talk that changes both
    // fields.
    const std::string q = question_;
    const std::string o = target_;
    question_.clear();
    machine_.choose(option, q, o, items_.count(o) > 0);
    talkThrough();
}

void StoryPlay::use(const std::string& item, const std::string& object) {
    if (ending_ >= 0) return;
    if (boxVisible_) talkThrough();
    if (count(item) < 1) problems_.push_back("using '" + item + "', which I do not hold");
    if (!maps_.mapHas(map_, object)) problems_.push_back(object + " is not on " + map_);
    auto it = uses_.find(object + " " + item);
    if (it == uses_.end()) {
        problems_.push_back("'" + item + "' on '" + object + "' has no effect");
        return;
    }
    // The use exists but its time has not come: nothing happens, and that is no problem of the
    // route.
    if (rules::useWaits(it->second, *this)) return;
    continueWith(it->second);
    talkThrough();
}

void StoryPlay::enterCode(const std::string& code) {
    if (ending_ >= 0) return;
    const rules::CodeLock* lock = rules::lockById(lock_);
    if (!lock) {
        problems_.push_back("no code pad is open");
        return;
    }
    bool right = code == lock->answer;
    // The box's animation comes before the line, so its flag can already be set when the talk
    // begins.
    if (right && lock->box) playAnim(lock->box);
    continueWith(rules::lineAfterCode(*lock, code));
    talkThrough();
}

void StoryPlay::approach(const std::string& object) {
    if (ending_ >= 0) return;
    if (!present(object)) {
        problems_.push_back(object + " is not here to react");
        return;
    }
    const std::vector<rules::Reaction>& all = rules::reactions();
    auto r = std::find_if(all.begin(), all.end(),
                          [&](const rules::Reaction& row) { return object == row.object; });
    if (r == all.end()) {
        problems_.push_back(object + " does not react when I come near");
        return;
    }
    // A reaction that has already been answered for is passed over quietly, whereas an object that
    // is gone was reported above.
    if (r->unlessSet && flag(r->unlessSet)) return;
    setFlag(r->sets);
    if (r->clears) clear(r->clears);
    // what flew, ran, broke or fell is done with; the flower stays and keeps talking
    if (r->leavesTable) removed_.insert(object);
    // the sister's balloon reports her name when it goes, and her talk starts
    if (r->balloon.tag && std::string(r->balloon.tag) == sk::kMap38Sister) tell(rules::sisterTalk(*this));
}

// False means that a barrier holds me back. True means only that the step was taken: a breaking
// board returns true as well, with the ending set.
bool StoryPlay::cross(const std::string& k) {
    if (ending_ >= 0) return false;
    if (rules::barrierRefuses(k, *this)) return false;
    if (const rules::BoardBreak* board = rules::boardBreakAt(map_, k, *this)) {
        for (const char* f : board->clears)
            clear(f);
        gameOver(1); // the fright's tag is no step of any scene: it kills
    }
    return true;
}

// A cut-scene told in auto mode: each line's code goes to the story machine as the box would
// report it, and what it leads to (more talk, the lamp at the lake, the last map, an ending) comes
// back through the stage.
void StoryPlay::tell(const std::string& first) {
    chainLines_ = 0;
    if (!autoTalk(first)) chainBroken(first);
}

// False only when there is no such line, which lets the caller decide whether that is a problem.
// After an ending, or past 200 lines, it returns true so that the scene stops without a second
// complaint.
bool StoryPlay::autoTalk(const std::string& mid) {
    const Block* b = line(mid);
    if (!b) return false;
    if (ending_ >= 0) return true;
    if (++chainLines_ > 200) {
        problems_.push_back("the cut-scene at '" + mid + "' does not end");
        return true;
    }
    shown_.push_back(mid);
    machine_.chainCode(b->text("nemid"));
    return true;
}

void StoryPlay::chainBroken(const std::string& mid) {
    problems_.push_back("the cut-scene goes on with '" + mid + "', which is no line");
}

void StoryPlay::chainAction(const std::string& code) {
    const std::string talk = rules::talkAfterAction(code);
    switch (rules::actionOf(code)) {
    case rules::ChainAction::PlayerForward:
    case rules::ChainAction::SisterBackward:
        // the walk arrives and the talk goes on
        if (!autoTalk(talk)) chainBroken(talk);
        return;
    case rules::ChainAction::Light:
        // The lamp is removed when it is used, so a second Light action on this map ends the talk
        // here.
        if (!present(sk::kMap38Light)) return; // no lamp, no more talk
        removed_.insert(sk::kMap38Light);
        autoTalk(rules::kTalkAfterLight);
        return;
    case rules::ChainAction::ChangeMap39:
        // The map has to change before the last talk, so that its lines are told on map39.
        enterMap(sk::kMap39Tmx);
        autoTalk(rules::kLastTalk); // after the morning's walk
        return;
    case rules::ChainAction::None:
        problems_.push_back("the cut-scene ends with '" + code + "', which names no action");
        return;
    }
}

// There is no walk to wait for: the line is noted if the story has it, and the fall follows at
// once.
void StoryPlay::walkOntoIce(std::function<void()> fallen) {
    if (line(sk::kMap17_13)) shown_.push_back(sk::kMap17_13);
    fallen();
}
