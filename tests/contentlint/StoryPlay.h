// A player of the story data for the route tests: the conversation rules of the game world
// (starting a talk at an object, its next lines, the locks, the map redirects and the endings)
// applied to the story sources instead of the database, without any picture or sound. What the
// state commands, the item gains and losses and the choices do is the game's own story machine
// (rules/StoryMachine), run over this player as its story and as a stage that records, and
// reports at once what a sprite or a balloon would report when it is done. Walking is left to the
// caller: a route says which map it enters, which objects it examines and what the ambient
// objects did on the way.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/StoryMachine.h"
#include "rules/StoryStage.h"
#include "rules/StoryState.h"
#include "rules/StoryWriter.h"
#include "tools/contentlint/ContentLint.h"
#include "tools/story/StorySource.h"

class StoryPlay final : public rules::StoryState, public rules::StoryWriter, public rules::StoryStage {
public:
    explicit StoryPlay(const story::StorySource& source);
    StoryPlay(const StoryPlay&) = delete;
    StoryPlay& operator=(const StoryPlay&) = delete;

    // How the run has ended so far: -1 still playing, 0 to 2 deaths, 3 to 7 the endings, 8 the true
    // end.
    int ending() const { return ending_; }
    static constexpr int kTrueEnd = 8;

    // Arrives on a map through an exit naming `target` (a map file or "end_1", "end_2",
    // "dream_judge"), with its redirects, endings and opening monologue, talked through. An exit
    // that asks first only asks: the answer that leaves takes it when its talk closes.
    void enter(const std::string& target);
    const std::string& map() const { return map_; }

    // Presses the action button in front of an object and talks through to its end or its first
    // question. False when the object says nothing.
    bool examine(const std::string& object);
    // Picks an option of the question on screen, then talks through.
    void choose(int option);
    // Uses an item from the menu on the object in front, then talks through.
    void use(const std::string& item, const std::string& object);
    // Types a code on the pad the last line opened, then talks through.
    void enterCode(const std::string& code);
    // What an ambient object does when I come near (birds, the television, the sister...).
    void approach(const std::string& object);
    // Walks onto a "TempHole" barrier: whether it lets me pass (the board may break under me).
    bool cross(const std::string& condition);

    bool flag(const std::string& key) const;
    int count(const std::string& item) const override;
    bool isSet(const std::string& key) const override { return flag(key); }
    bool boxOpen() const { return boxVisible_; }
    // The question on screen, or empty.
    const std::string& question() const { return question_; }
    // Every line shown so far, in order.
    const std::vector<std::string>& shown() const { return shown_; }
    // The lines a test should not expect to see, with why (a line that was refused, an item missing).
    const std::vector<std::string>& problems() const { return problems_; }

private:
    // ---- the story machine's writer and stage (it calls them through its own interfaces) ------
    void set(const std::string& key) override { ++flags_[key]; }
    void clear(const std::string& key) override { flags_.erase(key); }
    void setCount(const std::string& item, int n) override { counts_[item] = n; }

    bool holds(const std::string& object) const override { return present(object); }
    bool itemName(const std::string& item, std::string& name) const override;
    bool leavesWhenPicked(const std::string& object) const override;
    int bear(int k) const override { return k >= 0 && k < 4 ? bears_[k] : 0; }
    void setBear(int k, int state) override {
        if (k >= 0 && k < 4) bears_[k] = state;
    }
    void showObject(const std::string& object) override;
    void leaveMap(const std::string& object, rules::Leave how) override;
    void poseObject(const std::string& object, int row, int times, const std::string& whenDone) override;
    void dropStone(const std::string& stone) override;
    void shake(float, float) override {}
    void balloon(int row, float seconds, int times, const std::string& tag) override;
    void closeShadow(const std::string& tag) override { machine_.shadowClosed(tag); }
    void girlWalksOut(const std::string& girl) override { machine_.removeForGood(girl); }
    void playSound(const std::string&) override {}
    void hideControls() override {}
    void showControls() override {}
    void openLock(int lock) override { lock_ = lock; }
    void gameOver(int kind) override;
    void switchMap(const std::string& map, const std::string& entry) override;
    void reloadObjects() override;
    void announce(const std::string&) override { boxVisible_ = true; }
    void closeBox() override { boxVisible_ = false; }
    void goOn(const std::string& line) override { continueWith(line); }
    void startTalk(const std::string& target) override { start(target, false); }
    void openSaveList() override { boxVisible_ = false; }
    bool line(const std::string& mid, rules::Line& out) const override;
    std::string next() const override { return next_; }
    void setNext(const std::string& mid) override { next_ = mid; }
    std::string examineInFront() override { return target_; }
    rules::StartFacts startFacts(const std::string& name) override;
    void presentLine(const rules::Line& line) override;
    void lineRefused() override {}
    void playAnim(const std::string& object) override;
    void talkEnded() override;
    std::string currentMap() const override { return map_; }
    bool autoTalk(const std::string& mid) override;
    void chainBroken(const std::string& mid) override;
    void after(float, const std::string&, std::function<void()> then) override {
        if (ending_ < 0) then(); // no clock: what waits comes at once
    }
    void chainAction(const std::string& code) override;
    void setUpMapAfterTalk() override {}
    void villagersLeave() override {}
    void walkOntoIce(std::function<void()> fallen) override;
    void trueEnd(float) override {
        if (ending_ < 0) ending_ = kTrueEnd;
    }

    const story::Block* line(const std::string& mid) const;
    const story::Block* npc(const std::string& key) const;
    bool present(const std::string& object) const;
    void setFlag(const std::string& key) { set(key); }
    void enterMap(const std::string& name);
    void start(const std::string& target, bool fromButton);
    void press();
    void talkThrough();
    void giveOrTake(const std::string& item, const std::string& statusKey, const std::string& verb,
                    const std::string& stateKey);
    // What an animation with a completion name reports once the press that started it is over.
    void reportDone();
    void continueWith(const std::string& mid);
    // A cut-scene from its first line to its end and what the end leads to.
    void tell(const std::string& first);

    std::map<std::string, const story::Block*> dialogs_, options_, npcs_;
    std::map<std::string, std::string> uses_; // "object item" -> next line
    std::set<std::string> items_;
    std::map<std::string, int> flags_, counts_;
    contentlint::MapObjects maps_;
    std::set<std::string> created_;  // sprites made when the map was entered
    std::set<std::string> removed_;  // ... and taken off since
    std::set<std::string> revealed_; // hidden ones the story has shown
    std::set<std::string> hidden_;   // ... and the ones it has hidden again
    std::string map_;
    std::string target_;     // the object last examined
    std::string next_ = "0"; // the line the next press shows
    std::string question_;
    std::string switchPending_; // a map the shrinking shadow is taking me to
    std::string askingExit_;    // the exit whose question is on the box, taken if answered so
    std::string donePending_;   // what an animation started by the last line reports
    bool boxVisible_ = false;
    int lock_ = 0;
    int bears_[4] = {1, 1, 1, 1};
    int ending_ = -1;
    int chainLines_ = 0; // lines told since the cut-scene began
    std::vector<std::string> shown_;
    std::vector<std::string> problems_;
    rules::StoryMachine machine_{*this, *this, *this};
};
