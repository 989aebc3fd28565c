// The layer the whole game is played on: the current map with the player and the map objects,
// the dialog box, the code pad, the controls, the head button that opens the in-game menu, and
// the whole story script.
//
// One class, its methods spread over one source file per concern:
//   GameScene.cpp    the shell: creation, set-up, touches, music, the menu toggle, factories
//   MapLoading.cpp   a map file into the playing field, its objects from the database
//   MapSetup.cpp     map switches, the per-map set-up, redirects and endings
//   Movement.cpp     walking, the meta tiles, the camera, the object in front of the player
//   ActionButton.cpp the action button: which line a press shows
//   DialogOutcomes.cpp  what a manual line does when it shows: its state command, its condition
//   TalkStage.cpp    the nodes the story machine (rules/StoryMachine) plays its effects on
//   ScriptedTalk.cpp the cut-scenes in auto mode and how they end; an object's one-time animation
//   Items.cpp        items gained and lost, objects taken off the map, the answers to questions
//   ActorEvents.cpp  the characters' and objects' reports, each the start of the next step
//   AmbientLogic.cpp the objects' own life: standing rows, bobs, patrols, what the near ones do
//   SaveAndRestart.cpp  the game over, save points, loads, what the database could not do
//   CodePuzzles.cpp  the three number locks
// The rules that decide (which map, what a tile does) live in rules/ as tables; the story state
// is read and written through theStory() (game/Story.h). The program-wide state is in
// GameGlobals.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "actors/ItemSprite.h"
#include "actors/Player.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "game/InputOwner.h"
#include "rules/SceneLayout.h"
#include "ui/DialogSprite.h"
#include "ui/InputLayer.h"
#include "ui/InputSprite.h"

class DialogsBean;
class NPCInfo;
class TalkStage;

namespace qe {
class FocusGroup;
class Menu;
class MenuItemImage;
class Scene;
class TileLayer;
class TileMap;
class Touch;
} // namespace qe

namespace rules {
struct MapChoice;
class StoryMachine;
struct StartFacts;
} // namespace rules

class GameScene : public qe::Layer,
                  public InputLayerDelegate,
                  public DialogSpriteDelegate,
                  public PlayerDelegate,
                  public InputSpriteDelegate,
                  public ItemSpriteDelegate {
public:
    // The map a new game starts on.
    static constexpr const char* kFirstMap = "map01.tmx";
    static GameScene* create();
    // A new scene whose only child is a new game scene.
    static qe::Scene* createScene();
    ~GameScene() override;

    // The next game scene starts a new game on this map and entry point instead of the first map
    // or the last save (the desktop's --map). Taken once.
    static void requestStart(const std::string& map, const std::string& point);
    static bool hasStartRequest();

    // ---- a new game ---------------------------------------------------------------------------
    // The next game scene starts a new game even when a saved game could be continued (the
    // title's "新 游 戏"). Taken once.
    static void requestNewGame();
    // The slot the title's first entry continues: LAST_SAVE_ID when it names a slot that holds a
    // saved game, else 0 (the game that starts is then a new game).
    static int slotToContinue();
    // Whether any slot holds a saved game (a new game asks first, as the slots stay).
    static bool anySavedGame();
    // Puts the live story back to the story as installed (one transaction), LAST_SAVE_ID to 0,
    // and starts on the first map at "a" with its monologue. When the story cannot be put back
    // it stays as it was, LAST_SAVE_ID too; the player is told and goes back to the title.
    bool startNewGame();
    // Whether a new game was asked for since the last scene started; taken once.
    static bool takeNewGameRequest();

    // Builds the layers and starts the game, then listens to the touches.
    void onEnterTransitionDidFinish() override;
    // Claims every touch that reaches the scene: it closes the menu, advances the dialog or
    // closes the code pad.
    bool onTouchBegan(qe::Touch* touch);

    // ---- the delegates -----------------------------------------------------------------
    void updatingPosition(qe::Vec2 direction) override; // Movement.cpp
    void actionHit(qe::RefString* target) override;
    void onDialogFinish(std::string code) override;
    // A read line moves on by itself (the reader's auto-forward), as a press would, while the
    // talk has the input.
    void onAutoForward() override;
    void onIconDisapper(std::string tag) override;
    void onShadowScaleFinish(std::string tag) override;
    void onStandWithAction(std::string tag) override;
    void onActionFinish(std::string tag) override;
    void onFinishPlayAction(std::string name) override;
    void onConfirmBtnPressed(std::string code) override;

    // ---- the shell (GameScene.cpp) ---------------------------------------------------------
    // Switches the background music; the music already asked for goes on untouched, an empty
    // name means silence.
    void playOrStopBGM(std::string name);
    void initUI();
    // Shows or hides the in-game menu on page `tag` (a MenuLayerTag), saving into slots when
    // `flag` is set.
    void menuSetCallback(qe::Ref* sender, int tag, bool flag);
    // ---- who has the input now (InputOwners.cpp) ---------------------------------------------
    // The one owner of the keys and touches, read from what is on screen, topmost first. Every
    // press the scene receives (the action button, a tap, the head button, a key) goes to it and
    // to nothing else; a press that opens something makes the opened one the owner of the next.
    InputOwner inputOwner() const;
    // The head button: the menu while the player walks (or closes it again), a sign otherwise.
    void pressHeadButton(qe::Ref* sender);
    // A key the widgets above did not take: the action button's press, or Escape / gamepad B,
    // which opens the menu as the head button does.
    void pressKey(qe::NavKey key);
    // Presses the owner refused with a sign (the box shakes), for the dumps and the tests.
    int refusedPresses() const { return refusedPresses_; }
    Player* createPlayerWithFormat(std::string format);
    void crateDialogSprite();
    // What the dialog box keeps in view and clear of, on the screen as it is now.
    DialogSprite::Surroundings dialogSurroundings() const;

    // ---- map loading (MapLoading.cpp) -----------------------------------------------------
    // Builds the map and returns where the player enters; a map that cannot be used is logged,
    // leaves `tileMap` none and gives (-1, -1).
    qe::Vec2 initTMXMap(std::string file, std::string point);
    void initMapObjects(const qe::ValueVector& objects);
    void createItemsAndInitDB(qe::Vec2 position, const NPCInfo& info);

    // ---- map switches and set-up (MapSetup.cpp) -----------------------------------------------
    void switchMap();
    void resetGameLayer();
    void removeFadeLayer();
    void reLoadMapObjs();
    // Position (-1, -1) puts the player at the entry point.
    void loadResourceAndMap(std::string name, qe::Vec2 position, std::string entryPoint);
    void releaseResources();

    // ---- movement (Movement.cpp) ----------------------------------------------------------
    void setViewpointCenter(qe::Vec2 point);
    void setPlayerPosition(qe::Vec2 position, int direction);
    qe::Vec2 getPlayerFrontMapPoint();
    qe::Vec2 converToMapPosition(qe::Vec2 point);
    // The name of the object in front of the player, "-1" for none.
    std::string getBestValue();
    // The object the action button would examine now if it were pressed with the box closed: its
    // name when its talk would show a line, empty when nothing there answers. Changes nothing.
    std::string examinableInFront();

    // ---- the action button and the dialog ----------------------------------------------------
    DialogsBean* reFactDialogsBean(DialogsBean* bean);
    bool showDialogOrNot(DialogsBean* bean);
    void dialogSpriteCallback(std::string text, std::string nextMid);
    void playAnim(std::string name);
    void showAutoTalkWithStyle(float style, std::string lineMid);
    void scheduleCallBack(float dt, std::string lineMid, bool withIcon);
    void doActionWhenAutoTalk(std::string code);
    void showTrueEnd(float dt);
    void goToHomePage(float dt);

    // ---- items and choices ------------------------------------------------------------------
    void getAndSaveDaoju(std::string itemMid, std::string statusKey, std::string verb, std::string stateKey);
    void deleteItemAndSaveStatus(std::string name);
    void popButtonCallback(qe::Node* button);

    // ---- the objects' own life ----------------------------------------------------------------
    void animManager(ItemSprite* sprite, const NPCInfo& info);
    void itemAutoLogic();

    // ---- game over, save points, loads ----------------------------------------------------------
    void gameOver(float delay, int kind);
    void saveData();
    // False, with nothing changed, for a slot that holds no saved game, one whose story cannot
    // be restored (loadFailure() says why), or while the map changes or the game is over.
    bool restart(int slot);
    // False when nothing was loaded: a slot without a saved game, or a story that could not be
    // restored (both leave the story and the map as they were; loadFailure() tells the second).
    bool loadGameFromSavePoint(int slot);
    // Why the last load did not happen, in the player's words; empty when nothing failed (the
    // slot was empty, or it loaded).
    const std::string& loadFailure() const { return loadFailure_; }
    // The load at the start failed: the player is told why and goes back to the title.
    void cannotLoad();
    // What a slot holds of the place: the map, the feet, the facing and the music.
    struct SavedPlace {
        std::string map;
        qe::Vec2 feet;
        int facing = PLAYER_ACTION_DOWN;
        std::string music;
    };
    // Tells the player, at the bottom of the screen for a few seconds, what the database could
    // not do and the player was not told yet (progress that cannot be saved, a save that cannot
    // be read); each once in a run. The scene asks twice a second.
    void tellStorageTrouble();
    // The saved game cannot be read: no game starts over it; the player is told and goes back to
    // the title.
    void cannotPlay();
    // Hides the controls, shows `why` as the one line at the bottom, and goes back to the title
    // a few seconds later.
    void backToTitleSaying(const std::string& why);
    void backToTitleSoon();

    // ---- the code locks ---------------------------------------------------------------------------
    void showInputSprite(int lock);

    const char* getTypeName() const override { return "GameScene"; }
    // The game's state for the headless dumps, under "game".
    void dumpFields(qe::JsonWriter& writer) const override;

    // ---- members --------------------------------------------------------------------------------
    int footstepCount = 0;
    InputLayer* inputLayer = nullptr;
    qe::TileMap* tileMap = nullptr;
    qe::TileLayer* metaLayer = nullptr;
    qe::Layer* gameLayer = nullptr;
    qe::Layer* uiLayer = nullptr;
    const int tileMapTag = rules::kTileMapTag;
    const int fadeLayerTag = 1002;
    const int inGameMenuTag = 1003;
    std::string nextDialogMid;
    qe::Menu* headMenu = nullptr;
    InputSprite* inputSprite = nullptr;
    std::string entryPointName;
    int transitionSound = 0;
    DialogSprite* dialogSprite = nullptr;
    qe::Map<std::string, qe::RefString*> tileObjectNames;
    qe::Map<std::string, ItemSprite*> itemSprites;
    bool isSwitchingMap = false;
    std::string targetObjectName;
    int codePuzzleId = 0;
    qe::MenuItemImage* headButton = nullptr;
    std::string currentMapName = "map01.tmx";
    std::string currentBgmName;
    Player* player = nullptr; // the scene holds a reference

    // The fog and darkness layers of particular maps.
    static constexpr int fogTag = rules::kFogTag;
    static constexpr int rainTag = 1237;
    static constexpr int darknessTag = rules::kDarknessTag;
    static constexpr int map14DarknessTag = 1236;

protected:
    GameScene();

private:
    // ---- map loading --------------------------------------------------------------------------
    // The map file, loaded and checked for what the game needs of it (the layers, the objects,
    // the entry point); none, with what is wrong in `why`.
    static qe::TileMap* openMap(const std::string& file, const std::string& point, std::string& why);
    // Logs why the map cannot be used and keeps the game going: the map on screen stays, or,
    // without one, the game goes back to the title.
    void refuseMap(const std::string& file, const std::string& why);
    // Takes the current map off the game layer. The player and the father leave it without
    // clean-up: they outlive the map, and an icon, a walk or a closing shadow of theirs must
    // still end.
    void dropCurrentMap();
    // The map a name was resolved to, built with the player at `position` ((-1, -1) for the
    // entry point), with its fog, darkness and the objects the flags show.
    void buildChosenMap(const rules::MapChoice& choice, qe::Vec2 position, const std::string& entryPoint);
    // The second half of a switch: the black layer fades away.
    void fadeBackIn();
    // The frames of the map's own objects, when it has an atlas of its own.
    static void loadItemAtlas(const std::string& file);
    // The opening talk of an ending, on a black screen without the controls.
    void startEndingScene(const std::string& scene);

    // ---- loads ---------------------------------------------------------------------------------
    // Builds the saved map with the player at `feet` facing `facing`, with the saved music.
    void enterSavedGame(const std::string& map, qe::Vec2 feet, int facing, const std::string& music);
    // Reads the slot's place into `place` and puts its story back, or changes nothing.
    bool restoreSlot(int slot, SavedPlace& place);
    std::string loadFailure_;

    // ---- movement ------------------------------------------------------------------------------
    // The part of the map that is drawn, in map units: what the camera keeps on the screen.
    static qe::Rect drawnArea(qe::TileMap* map);
    // The glows over the map's flames and lamps.
    static void addFlickers(qe::TileMap* map);
    qe::Rect mapContent_;
    void acceptStep(qe::Vec2 position);
    // A walk into the wall beside a doorway slides the player along the wall towards it.
    void slideOntoExit(qe::Vec2 probe, qe::Vec2 wall, int direction);
    void swallowIntoHole(const std::string& name);

    // ---- the story ------------------------------------------------------------------------------
    // A press on an open conversation: its next line, or the box closes.
    void continueConversation();
    // A press with the box closed: the talk of the object in front (or of the name given).
    void startConversation(std::string target);
    // The box has closed at the end of a talk: an exit's answered question, a screen-fixed object.
    void endOfTalk();
    // What the scene knows of that object that the flags do not say, for the start rules.
    rules::StartFacts startFactsFor(const std::string& target);
    // Lights the eye button while something in front answers.
    void showWhatAnswers();
    // examinableInFront(), asked again only when the map, the object in front, its showing or
    // the story changed: the eye button and a script's waits read it every frame.
    const std::string& answerInFront();
    // ---- the cut-scenes' stage (ScriptedTalk.cpp), for TalkStage ---------------------------
    friend class TalkStage;
    // The line in auto mode; false when there is none.
    bool tellInAutoMode(const std::string& lineMid);
    // A chain that went on with no line stops reporting.
    void endBrokenChain(const std::string& lineMid);
    void villagersLeave();
    // The walk onto the pond and the jump; `fallen` runs once the ice has given way.
    void walkOntoIce(std::function<void()> fallen);
    // The morning every `every` seconds, then the title.
    void beginTrueEnd(float every);
    // The map whose building waited for the end of its opening talk, built now.
    void setUpMapAfterTalk();
    // The ice of the frozen pond gives way under the player.
    void fallThroughIce();

    // The exit whose question is on the box (the gate): taken when its talk closes with the
    // answer's flag set, forgotten otherwise.
    struct AskingExitStep {
        std::string map, door, goFlag;
        int doorType = 0;
    };
    AskingExitStep askingExit_;

public:
    // The name of the faint glow over the darkness under an object (maps with full darkness).
    static std::string glowNameOf(const std::string& object) { return "glow:" + object; }

private:
    // The tile whose barrier or question spoke last, until the player takes a step (Movement).
    static constexpr qe::Vec2 kNowhere{-1.0f, -1.0f};
    qe::Vec2 spokeAt_ = kNowhere;
    // A deadly touch has said what touched me; the end follows (ActorEvents).
    bool touchDeathTold_ = false;
    // Whether the talk that just closed was an exit's question answered with leaving: then the
    // exit is taken.
    bool takeAnsweredExit();
    // What the story does, said once (rules/StoryMachine), played on the scene's own nodes.
    std::unique_ptr<TalkStage> talkStage_;
    std::unique_ptr<rules::StoryMachine> machine_;

    // A map loaded and checked by a switch before the current one is dropped, for the build.
    qe::TileMap* pendingMap_ = nullptr; // retained
    std::string pendingFile_;
    // The map that is built and on screen; empty before the first and during an ending.
    std::string shownMap_;
    // The pictures of the maps' ground, kept for the game (see initTMXMap).
    qe::Vector<qe::Texture2D*> groundPictures_;
    // ---- input ------------------------------------------------------------------------------------
    // The owner's refusal: the box gives a short shake, so that the player sees the press heard.
    void refusePress();
    // Puts the scene's keys under the owners: its own group below every widget's, and the
    // widgets' groups gated by the owner.
    void installOwnerKeys();
    // The code pad asked for by the line on the box, opened by the next press once the line has
    // been read (0: none).
    void openPendingPad();
    void openPad(int lock);

    bool uiBuilt_ = false;
    int pendingPadLock_ = 0;
    bool settingUpLine_ = false; // a manual line's command runs before the line shows
    int refusedPresses_ = 0;
    qe::FocusGroup* ownKeys_ = nullptr; // a child
    // What answerInFront() last named, and what it stood on.
    struct InFrontSeen {
        bool valid = false;
        std::string map, target, value;
        bool shown = false;
        unsigned long changes = 0;
    };
    InFrontSeen inFrontSeen_;
};
