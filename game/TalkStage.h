// The stage the story machine plays on in the game: the scene's nodes (the objects named in
// `itemSprites`, the player, the dialog box, the controls) and its database (the catalogue's item
// names, the objects' records). What the story decides is rules/StoryMachine's; this only draws,
// moves and sounds it.
#pragma once

#include <string>

#include "rules/StoryStage.h"

// Adapts a GameScene to the interface through which the story rules ask about the world and change
// it. Calls come in through rules::StoryStage: the const methods answer questions, the others act
// on the scene or may do so while answering. The object's one data member is a reference to the
// scene, so two stages built over one scene share its state.
class DialogsBean;
class GameScene;

class TalkStage final : public rules::StoryStage {
public:
    // The scene is borrowed, not owned, and must outlive this object.
    explicit TalkStage(GameScene& scene) : g_(scene) {}
    // Static, so a bean can be turned into a rules::Line without a stage or a scene.
    static rules::Line lineOf(const DialogsBean& bean);

    bool holds(const std::string& object) const override;
    // The bool is the result and the text comes back through `name`, so test the bool before using
    // it.
    bool itemName(const std::string& item, std::string& name) const override;
    bool leavesWhenPicked(const std::string& object) const override;
    int bear(int k) const override;
    void setBear(int k, int state) override;

    void showObject(const std::string& object) override;
    void leaveMap(const std::string& object, rules::Leave how) override;
    void poseObject(const std::string& object, int row, int times, const std::string& whenDone) override;
    void dropStone(const std::string& stone) override;

    void shake(float seconds, float strength) override;
    void balloon(int row, float seconds, int times, const std::string& tag) override;
    void closeShadow(const std::string& tag) override;
    void girlWalksOut(const std::string& girl) override;

    void playSound(const std::string& file) override;
    void hideControls() override;
    void showControls() override;
    void openLock(int lock) override;
    void gameOver(int kind) override;
    void switchMap(const std::string& map, const std::string& entry) override;
    void reloadObjects() override;

    bool line(const std::string& mid, rules::Line& out) const override;
    std::string next() const override;
    void setNext(const std::string& mid) override;
    // Not const, unlike next(): don't call it as a mere query.
    std::string examineInFront() override;
    rules::StartFacts startFacts(const std::string& name) override;
    void presentLine(const rules::Line& line) override;
    void lineRefused() override;
    void playAnim(const std::string& name) override;
    void talkEnded() override;

    void announce(const std::string& text) override;
    void closeBox() override;
    void goOn(const std::string& line) override;
    void startTalk(const std::string& target) override;
    void openSaveList() override;

    std::string currentMap() const override;
    bool autoTalk(const std::string& mid) override;
    void chainBroken(const std::string& mid) override;
    // `then` is taken by value, so it can be kept past this call; whatever it captures must live
    // until it runs.
    void after(float seconds, const std::string& key, std::function<void()> then) override;
    void chainAction(const std::string& code) override;
    void setUpMapAfterTalk() override;
    void villagersLeave() override;
    void walkOntoIce(std::function<void()> fallen) override;
    void trueEnd(float seconds) override;

private:
    // Being a reference, it can't be reseated, which also rules out assigning one stage to
    // another. Const methods can still alter the scene through it, as the compiler doesn't extend
    // their constness to the referred object.
    GameScene& g_;
};
