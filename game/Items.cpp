// The player's belongings and the story's branches: an item gained or lost with its line in the
// box and the flags that go with it, an object taken off the map for good, and the answers to
// the questions (the option buttons of the box). What each does is the story machine's
// (rules/StoryMachine); these are the scene's ways in.
#include <memory>

#include "data/Dao.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/GameScene.h"
#include "rules/StoryMachine.h"

namespace {

constexpr const char* kTag = "items";
constexpr const char* kOptionSound = "cursor02.mp3";

} // namespace

void GameScene::getAndSaveDaoju(std::string itemMid, std::string statusKey, std::string verb,
                                std::string stateKey) {
    if (!machine_->giveOrTake(itemMid, statusKey, verb, stateKey))
        QE_LOG(kTag, "line %s gives or takes \"%s\", which is no item", statusKey.c_str(), itemMid.c_str());
}

void GameScene::deleteItemAndSaveStatus(std::string name) {
    machine_->removeForGood(name);
}

void GameScene::popButtonCallback(qe::Node* button) {
    qe::AudioEngine::getInstance()->playEffect(kOptionSound);
    if (!button) return;
    const std::string examined = targetObjectName;
    std::unique_ptr<ThingsBean> asItem(Dao::getTBByMid(examined));
    // The button's name is the question's mid, its tag the option's number.
    machine_->choose(button->getTag(), button->getName(), examined, asItem != nullptr);
}
