// The story keys the game code names: maps, dialog lines, cut-scene chains, map objects, items,
// story flags, state commands and the reserved codes of the cut-scenes, each with what it needs
// from the story sources (content/story).
//
// The game code takes its constants from here, and the content lint checks the story sources
// against this same table, so a key the code relies on cannot quietly go missing from the story.
// One string has one constant even when it serves several kinds ("map7_keybox" is an object and a
// state command); the table then has one row per kind.
#pragma once

#include <cstddef>

namespace storykeys {

enum class Kind {
    Map,     // a map file
    MapName, // a name an exit may give instead of a map file
    Line,    // a dialog line the code shows by its mid
    Chain,   // the first line of a cut-scene, told in auto mode
    Object,  // a map object the code treats by name
    Item,    // an item of the catalogue
    Flag,    // a story flag
    State,   // a state command of a manual line
    Code,    // a reserved code in a cut-scene's nemid
    Tag,     // a step of a scripted scene; a talk must not be called so
};

// The part of the game world whose rule uses the key.
enum class Rule {
    MapLoading,
    MapSetup,
    Movement,
    ActionButton,
    DialogOutcome,
    ScriptedTalk,
    Choices,
    ActorReactions,
    Ambient,
    SavePoints,
    CodeLocks,
    Menu,
};

// What the story sources must hold for a key, as bits.
enum Need : unsigned {
    kNeedsLine = 1u << 0,      // a dialog line with this mid
    kNeedsQuestion = 1u << 1,  // that line (or the object's first line) asks, with its options
    kNeedsFormat = 1u << 2,    // that line holds exactly one "%s"
    kNeedsItemGain = 1u << 3,  // that line is a gain: "得到了" and an item
    kNeedsItemLoss = 1u << 4,  // that line is a loss: "失去了" and an item
    kNeedsSprite = 1u << 5,    // a t_npcinfo row, with at least minRows sheet rows
    kNeedsHidden = 1u << 6,    // that row creates the sprite hidden
    kNeedsAnimOnce = 1u << 7,  // that row plays row 1 once when examined (playanim_flag 2)
    kNeedsItem = 1u << 8,      // a row of the item catalogue
    kNeedsSetter = 1u << 9,    // some manual line's state sets this flag
    kNeedsUse = 1u << 10,      // some manual line carries this state
    kAutoChain = 1u << 11,     // told in auto mode from this line on
    kMatchesPrefix = 1u << 12, // a command recognised anywhere inside a state
    kEndsWithZero = 1u << 13,  // the chain must end with "0"
    kEndsWithMinusOne = 1u << 14,
    kEndsWithMinusTwo = 1u << 15,
    kEndsChain = 1u << 16,           // ends with "0", "-1" or "-2"
    kEndsChainOrDelay = 1u << 17,    // ... or with "delay"
    kEndsWithLight = 1u << 18,       // ends with an action code holding "light"
    kEndsWithChangeMap39 = 1u << 19, // ends with an action code holding "change_map39"
    kCodeOpens = 1u << 20,           // the code opens this line itself, not as the next of another
    kClearedByCode = 1u << 21,       // a flag the code clears again (so it can lock an exit)
};

struct StoryKey {
    const char* key;
    Kind kind;
    Rule rule;
    unsigned needs;
    int minRows; // sheet rows a sprite needs (kNeedsSprite)
    const char* note;
};

// The whole table.
const StoryKey* storyKeys();
std::size_t storyKeyCount();
// The row of that key and kind, or none.
const StoryKey* findStoryKey(const char* key, Kind kind);

const char* kindName(Kind kind);
const char* ruleName(Rule rule);

// Maps and the names an exit may use instead of a map
constexpr const char* kMap01Tmx = "map01.tmx";
constexpr const char* kMap02Tmx = "map02.tmx";
constexpr const char* kMap03Tmx = "map03.tmx";
constexpr const char* kMap04Tmx = "map04.tmx";
constexpr const char* kMap05Tmx = "map05.tmx";
constexpr const char* kMap06Tmx = "map06.tmx";
constexpr const char* kMap07Tmx = "map07.tmx";
constexpr const char* kMap08Tmx = "map08.tmx";
constexpr const char* kMap09Tmx = "map09.tmx";
constexpr const char* kMap10Tmx = "map10.tmx";
constexpr const char* kMap11Tmx = "map11.tmx";
constexpr const char* kMap12Tmx = "map12.tmx";
constexpr const char* kMap13Tmx = "map13.tmx";
constexpr const char* kMap14Tmx = "map14.tmx";
constexpr const char* kMap15Tmx = "map15.tmx";
constexpr const char* kMap16Tmx = "map16.tmx";
constexpr const char* kMap17Tmx = "map17.tmx";
constexpr const char* kMap18Tmx = "map18.tmx";
constexpr const char* kMap19Tmx = "map19.tmx";
constexpr const char* kMap20Tmx = "map20.tmx";
constexpr const char* kMap21Tmx = "map21.tmx";
constexpr const char* kMap22Tmx = "map22.tmx";
constexpr const char* kMap23Tmx = "map23.tmx";
constexpr const char* kMap24Tmx = "map24.tmx";
constexpr const char* kMap25Tmx = "map25.tmx";
constexpr const char* kMap26Tmx = "map26.tmx";
constexpr const char* kMap27Tmx = "map27.tmx";
constexpr const char* kMap28Tmx = "map28.tmx";
constexpr const char* kMap29Tmx = "map29.tmx";
constexpr const char* kMap30Tmx = "map30.tmx";
constexpr const char* kMap31Tmx = "map31.tmx";
constexpr const char* kMap32Tmx = "map32.tmx";
constexpr const char* kMap33Tmx = "map33.tmx";
constexpr const char* kMap34Tmx = "map34.tmx";
constexpr const char* kMap35Tmx = "map35.tmx";
constexpr const char* kMap36Tmx = "map36.tmx";
constexpr const char* kMap37Tmx = "map37.tmx";
constexpr const char* kMap38Tmx = "map38.tmx";
constexpr const char* kMap39Tmx = "map39.tmx";
constexpr const char* kMenuTmx = "menu.tmx";
constexpr const char* kEnd1 = "end_1";
constexpr const char* kEnd2 = "end_2";
constexpr const char* kDreamJudge = "dream_judge";

// Dialog lines the code shows by name
constexpr const char* kMap14Renou02 = "map14_renou02";
constexpr const char* kMap15GirlOption1 = "map15_girl_option1";
constexpr const char* kMap15GirlOption2 = "map15_girl_option2";
constexpr const char* kMap15GirlOption3 = "map15_girl_option3";
constexpr const char* kMap15GirlOption4 = "map15_girl_option4";
constexpr const char* kMap15GirlOption5 = "map15_girl_option5";
constexpr const char* kMap15LoseSizhi = "map15_lose_sizhi";
constexpr const char* kMap15LoseSizhi1 = "map15_lose_sizhi_1";
constexpr const char* kMap15Girl1 = "map15_girl_1";
constexpr const char* kMap15Girl2 = "map15_girl_2";
constexpr const char* kMap15Xiong001 = "map15_xiong_001";
constexpr const char* kMap15XiongHelp = "map15_xiong_help";
constexpr const char* kMap15Xiong007 = "map15_xiong_007";
constexpr const char* kMap15XiongNoSuger = "map15_xiong_no_suger";
constexpr const char* kMap15XiongHaveSuger = "map15_xiong_have_suger";
constexpr const char* kMap15Wanouxiong1_1 = "map15_wanouxiong_1_1";
constexpr const char* kMap15Wanouxiong3_1 = "map15_wanouxiong_3_1";
constexpr const char* kMap33OpenLock = "map33_open_lock";
constexpr const char* kMap07MoxingKnifeUse1 = "map07_moxing_knife_use_1";
constexpr const char* kMap07MoxingKnifeUse1_2 = "map07_moxing_knife_use_1_2";
constexpr const char* kTswMashengUse1 = "tsw_masheng_use_1";
constexpr const char* kTswQiaogunUse2 = "tsw_qiaogun_use_2";
constexpr const char* kHeartKeyUsed3 = "heart_key_used_3";
constexpr const char* kJishiben2 = "jishiben_2";
constexpr const char* kMap14RenouLast = "map14_renou_last";
constexpr const char* kMap17_13 = "map17_13";
constexpr const char* kSavePoint2 = "SavePoint_2";
constexpr const char* kMap01Gate = "map01_gate";
constexpr const char* kBingxiangTouch = "bingxiang_touch";
constexpr const char* kGuihTouch = "guih_touch";
constexpr const char* kMap7DongMubanBreak = "map7_dong_muban_break";
constexpr const char* kMap15GirlHeart = "map15_girl_heart";
constexpr const char* kSavePointHeart = "SavePoint_heart";
constexpr const char* kMap33StoneStill = "map33_stone_still";
constexpr const char* kMap33StoneDone = "map33_stone_done";
constexpr const char* kMap07MoxingKnifeUse1_1 = "map07_moxing_knife_use_1_1";
constexpr const char* kMap14RenouEmpty = "map14_renou_empty";
constexpr const char* kMap15GirlOption1_1 = "map15_girl_option1_1";
constexpr const char* kMap7KeyRight = "map7_key_right";
constexpr const char* kMap7KeyWrong = "map7_key_wrong";
constexpr const char* kMap15TuziRight = "map15_tuzi_right";
constexpr const char* kMap15TuziWrong = "map15_tuzi_wrong";
constexpr const char* kMap16KeyboxRight = "map16_keybox_right";
constexpr const char* kMap16KeyboxWrong = "map16_keybox_wrong";

// Cut-scene chains, told in auto mode
constexpr const char* kMap10T1 = "map10_t1";
constexpr const char* kNpca1 = "npca_1";
constexpr const char* kMap10Bqtk1 = "map10_bqtk1";
constexpr const char* kMap17_1 = "map17_1";
constexpr const char* kEnd3_1 = "end3_1";
constexpr const char* kEnd4_1 = "end4_1";
constexpr const char* kEnd4_8 = "end4_8";
constexpr const char* kMap38Talk1 = "map38_talk_1";
constexpr const char* kMap38TrueTalk1 = "map38_true_talk_1";
constexpr const char* kMap38TrueTalk21 = "map38_true_talk_21";
constexpr const char* kMap39Talk1 = "map39_talk_1";

// Map objects the code treats by name
constexpr const char* kSavePoint = "SavePoint";
constexpr const char* kMap01Tsw = "map01_tsw";
constexpr const char* kMap03Jiuping = "map03_jiuping";
constexpr const char* kMap03Map = "map03_map";
constexpr const char* kMap04Bird = "map04_bird";
constexpr const char* kMap5Bird = "map5_bird";
constexpr const char* kMap5Flower2 = "map5_flower2";
constexpr const char* kMap5Clock = "map5_clock";
constexpr const char* kMap5Muban = "map5_muban";
constexpr const char* kMap7Dong = "map7_dong";
constexpr const char* kMap7Keybox = "map7_keybox";
constexpr const char* kMap7Moxing = "map7_moxing";
constexpr const char* kMap08Knife = "map08_knife";
constexpr const char* kMap09Bird = "map09_bird";
constexpr const char* kMap10Npc1 = "map10_npc1";
constexpr const char* kMap10Npc2 = "map10_npc2";
constexpr const char* kMap12Bear = "map12_bear";
constexpr const char* kMap13Bear1 = "map13_bear1";
constexpr const char* kMap13WoodBox = "map13_wood_box";
constexpr const char* kMap14Note4 = "map14_note4";
constexpr const char* kMap14Note3 = "map14_note3";
constexpr const char* kMap14Note2 = "map14_note2";
constexpr const char* kMap14Yuepu = "map14_yuepu";
constexpr const char* kMap14Renou = "map14_renou";
constexpr const char* kMap15Girl = "map15_girl";
constexpr const char* kMap15Xiong1 = "map15_xiong1";
constexpr const char* kMap15Zimi = "map15_zimi";
constexpr const char* kMap15Tuzi = "map15_tuzi";
constexpr const char* kMap15Wanouxiong = "map15_wanouxiong";
constexpr const char* kMap16Keybox = "map16_keybox";
constexpr const char* kMap19Guih1 = "map19_guih_1";
constexpr const char* kMap19Guih2 = "map19_guih_2";
constexpr const char* kMap21Guih1 = "map21_guih_1";
constexpr const char* kMap22Guih1 = "map22_guih_1";
constexpr const char* kMap23Guih1 = "map23_guih_1";
constexpr const char* kMap24Fly1 = "map24_fly1";
constexpr const char* kMap35Fly1 = "map35_fly1";
constexpr const char* kMap24Fly2 = "map24_fly2";
constexpr const char* kMap35Fly2 = "map35_fly2";
constexpr const char* kMap33Bear1 = "map33_bear_1";
constexpr const char* kMap33Bear2 = "map33_bear_2";
constexpr const char* kMap33Bear3 = "map33_bear_3";
constexpr const char* kMap33Bear4 = "map33_bear_4";
constexpr const char* kMap38Sister = "map38_sister";
constexpr const char* kMap38Light = "map38_light";
constexpr const char* kFather = "father";
constexpr const char* kTv = "tv";
constexpr const char* kBird = "bird";
constexpr const char* kMouse = "mouse";
constexpr const char* kBingxiang = "bingxiang";
constexpr const char* kStone = "stone";
constexpr const char* kLight = "light";
constexpr const char* kClock1 = "clock1";
constexpr const char* kHeartBox = "heart_box";
constexpr const char* kChouti = "chouti";
constexpr const char* kChourou = "chourou";

// Items
constexpr const char* kNote = "note";
constexpr const char* kHeartKey = "heart_key";
constexpr const char* kSuger = "suger";
constexpr const char* kBodySizhi = "body_sizhi";
constexpr const char* kBodyQugan = "body_qugan";
constexpr const char* kBodyHead = "body_head";
constexpr const char* kBodyHeart = "body_heart";
constexpr const char* kXiongHeart = "xiong_heart";
constexpr const char* kMap14Tangyao = "map14_tangyao";

// Story flags
constexpr const char* kPaintLine = "paint_line";
constexpr const char* kOpenGuizi = "open_guizi";
constexpr const char* kDreame = "dreame";
constexpr const char* kMap33BearStateRight = "map33_bear_state_right";
constexpr const char* kMap33Lu = "map33_lu";
constexpr const char* kMap01GateGo = "map01_gate_go";
constexpr const char* kMap09BirdCondition = "map09_bird_condition";
constexpr const char* kMap12BearCondition = "map12_bear_condition";
constexpr const char* kXiongHead = "xiong_head";
constexpr const char* kMuban = "muban";
constexpr const char* kMap7DongUseLiusuan = "map7_dong_use_liusuan";
constexpr const char* kTswQiaogun = "tsw_qiaogun";
constexpr const char* kTswMasheng = "tsw_masheng";
constexpr const char* kMap15GirlMove = "map15_girl_move";
constexpr const char* kMap15XiongJieshao = "map15_xiong_jieshao";
constexpr const char* kMap03BingxiangMove = "map03_bingxiang_move";
constexpr const char* kBodySizhiGet = "body_sizhi_get";
constexpr const char* kBodyQuganGet = "body_qugan_get";
constexpr const char* kBodyHeadGet = "body_head_get";
constexpr const char* kBodyHeartGet = "body_heart_get";
constexpr const char* kChangeMap24 = "change_map24";
constexpr const char* kChangeMap25 = "change_map25";
constexpr const char* kChangeMap35 = "change_map35";

// State commands of manual lines
constexpr const char* kSavestate = "savestate";
constexpr const char* kSavestateTswQiaogun = "savestate_tsw_qiaogun";
constexpr const char* kSavestateTswMasheng = "savestate_tsw_masheng";
constexpr const char* kSavestateMap7Moxing = "savestate_map7_moxing";
constexpr const char* kDeadEye = "dead_eye";
constexpr const char* kDusi = "dusi";
constexpr const char* kBearDead = "bear_dead";
constexpr const char* kShake = "shake";
constexpr const char* kFallStone = "fall_stone";
constexpr const char* kShakeDeadEye = "shake_dead_eye";
constexpr const char* kClockChuizi = "clock_chuizi";
constexpr const char* kShowTips = "show_tips";
constexpr const char* kPlayBirdSound = "play_bird_sound";
constexpr const char* kDeleteWanouxiong = "delete_wanouxiong";
constexpr const char* kDeleteTuzi = "delete_tuzi";
constexpr const char* kDeleteXiong1 = "delete_xiong1";
constexpr const char* kDongMuban = "dong_muban";
constexpr const char* kDeleteKey = "delete_key";
constexpr const char* kMap15Time = "map15_time";
constexpr const char* kListenNote = "listen_note";

// Reserved codes of the cut-scenes
constexpr const char* kCodeZero = "0";
constexpr const char* kCodeMinusOne = "-1";
constexpr const char* kCodeMinusTwo = "-2";
constexpr const char* kDelay = "delay";
constexpr const char* kActionMark = "#";
constexpr const char* kPlayerForward = "player_forward";
constexpr const char* kSisterBackward = "sister_backward";
constexpr const char* kChangeMap39 = "change_map39";

// Tags of the scripted scenes' own steps
constexpr const char* kTurnright = "turnright";
constexpr const char* kTurnleft = "turnleft";
constexpr const char* kShowdialogPlayer = "showdialog_player";
constexpr const char* kShowdialogFather = "showdialog_father";
constexpr const char* kFatherleave = "fatherleave";
constexpr const char* kFatherdisappear = "fatherdisappear";
constexpr const char* kMovedown = "movedown";
constexpr const char* kMoveright = "moveright";
constexpr const char* kShowmusic = "showmusic";
constexpr const char* kGoback = "goback";
constexpr const char* kMoveup = "moveup";
constexpr const char* kMoveleft = "moveleft";
constexpr const char* kShowdialog = "showdialog";
constexpr const char* kMoxingMove = "moxing_move";
constexpr const char* kPlayerMap08Move = "player_map08_move";
constexpr const char* kChangeQuillmoth = "change_quillmoth";
constexpr const char* kGameover = "gameover";
constexpr const char* kMap7DongMuban = "map7_dong_muban";

// How many pages the two exits and the lamp ask for.
constexpr int kNotesForTheLane = 12;       // "end_1": fewer leave the story (map10)
constexpr int kNotesForTheForest = 24;     // "end_2": fewer get lost in the forest (map18)
constexpr int kNotesTheLampWantsOver = 26; // "listen_note" lights the lamp above this
constexpr int kNotesInTheGameAtLeast = 30; // so that every threshold can be met with pages to spare

// The four stone bears stand right at these states (each cycles 1, 2, 3).
constexpr int kBearSolution[4] = {3, 3, 2, 2};

// The verbs of item lines.
constexpr const char* kGained = "得到了";
constexpr const char* kLost = "失去了";

} // namespace storykeys
