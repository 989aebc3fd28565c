/*
 * Keeps one constant table of the names the story's data and the game's rules share, and gives
 * read access to it. Each row ties a name to the kind of thing it is, the rule that uses it, flags
 * for what it needs or how it behaves, a number and a note. A caller either walks the table with
 * the pointer and the count together, or asks for one row by name and kind. The flags, numbers and
 * notes are only stored: no code here acts on them. Two switches turn a row's kind and rule into
 * words for people. Nothing changes at run time, so calls may come in any order.
 */
#include "rules/StoryKeys.h"

#include <cstring>

namespace storykeys {
namespace {

// The values go in by position: key, kind, rule, flags joined with "|" (0 for none), number, note.
// The number is above 0 only on Object rows that need a sprite, where it covers the highest
// animation row the note names: the well kMap01Tsw has 3 because its note speaks of rows 2 and 3.
// One key may stand in several rows as long as the kind differs, as kMap14Yuepu does as Object,
// Item and Flag. Keep each pair of key and kind single, because a lookup stops at the first and a
// second would never be found.
const StoryKey kTable[] = {
    {kMap01Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap02Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap03Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap04Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap05Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap06Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap07Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap08Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap09Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap10Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap11Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap12Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap13Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap14Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap15Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap16Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap17Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap18Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap19Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap20Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap21Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap22Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap23Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap24Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap25Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap26Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap27Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap28Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap29Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap30Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap31Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap32Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap33Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap34Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap35Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap36Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap37Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap38Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kMap39Tmx, Kind::Map, Rule::MapSetup, 0, 0, ""},
    {kEnd1, Kind::MapName, Rule::MapSetup, 0, 0, "exit target: map10 with fewer than 12 notes, else map11"},
    {kEnd2, Kind::MapName, Rule::MapSetup, 0, 0,
     "exit target: map37 when the forest has changed; map17 with the girl's heart; map18 under 24 notes; "
     "else map19"},
    {kDreamJudge, Kind::MapName, Rule::MapSetup, 0, 0, "exit target: map27 with dreame, else map32"},
    {kMenuTmx, Kind::Map, Rule::Menu, 0, 0, "the in-game menu's panel"},
    {kMap14Renou02, Kind::Line, Rule::ActionButton, kNeedsLine | kNeedsQuestion | kNeedsFormat, 0,
     "the doll's question; its %s is the part it still lacks"},
    {kMap15GirlOption1, Kind::Line, Rule::Choices, kNeedsLine | kNeedsQuestion, 0,
     "the doll asks for the girl's limbs; option 2 gives it"},
    {kMap15GirlOption2, Kind::Line, Rule::Choices, kNeedsLine | kNeedsQuestion, 0,
     "the doll asks for her torso; option 2 gives it"},
    {kMap15GirlOption3, Kind::Line, Rule::Choices, kNeedsLine | kNeedsQuestion, 0,
     "the doll asks for her head; option 2 gives it"},
    {kMap15GirlOption4, Kind::Line, Rule::Choices, kNeedsLine | kNeedsQuestion, 0,
     "the doll asks for her heart; option 2 gives it"},
    {kMap15GirlOption5, Kind::Line, Rule::Choices, kNeedsLine | kNeedsQuestion, 0,
     "the doll asks for the cloth bear's heart; option 2 gives it"},
    {kMap15LoseSizhi, Kind::Line, Rule::Choices, kNeedsLine, 0,
     "option 2 at the doll; must lead on to map15_lose_sizhi_1"},
    {kMap15LoseSizhi1, Kind::Line, Rule::ActionButton, kNeedsLine | kNeedsItemLoss, 0,
     "the part goes into the doll; the code picks the part"},
    {kMap15Girl1, Kind::Line, Rule::Choices, kNeedsLine, 0, "option 1 at the girl"},
    {kMap15Girl2, Kind::Line, Rule::ActionButton, kNeedsLine | kNeedsItemGain, 0,
     "the girl gives a part; the code picks the part"},
    {kMap15Xiong001, Kind::Line, Rule::ActionButton, kNeedsLine | kCodeOpens, 0,
     "the big bear speaks the first time after the girl has gone"},
    {kMap15XiongHelp, Kind::Line, Rule::ActionButton, kNeedsLine | kCodeOpens | kNeedsQuestion, 0,
     "the big bear's question after that"},
    {kMap15Xiong007, Kind::Line, Rule::Choices, kNeedsLine, 0, "option 1 of the bear's question"},
    {kMap15XiongNoSuger, Kind::Line, Rule::Choices, kNeedsLine, 0,
     "option 2 of the bear's question without sugar"},
    {kMap15XiongHaveSuger, Kind::Line, Rule::Choices, kNeedsLine, 0,
     "option 2 of the bear's question with sugar"},
    {kMap15Wanouxiong1_1, Kind::Line, Rule::Choices, kNeedsLine, 0,
     "option 1 at the music-box bear without the score"},
    {kMap15Wanouxiong3_1, Kind::Line, Rule::Choices, kNeedsLine, 0,
     "option 1 at the music-box bear with the score"},
    {kMap33OpenLock, Kind::Line, Rule::Choices, kNeedsLine, 0, "the four bears stand right"},
    {kMap07MoxingKnifeUse1, Kind::Line, Rule::Choices, kNeedsLine | kNeedsQuestion, 0,
     "knife on the dummy: option 1 kills, option 2 goes on below"},
    {kMap07MoxingKnifeUse1_2, Kind::Line, Rule::Choices, kNeedsLine, 0, "option 2 of the dummy's question"},
    {kTswMashengUse1, Kind::Line, Rule::ScriptedTalk, kNeedsLine | kCodeOpens, 0,
     "the rope on the well; ignored before the crowbar"},
    {kTswQiaogunUse2, Kind::Line, Rule::ActionButton, kNeedsLine | kCodeOpens, 0,
     "the well once the crowbar has opened it"},
    {kHeartKeyUsed3, Kind::Line, Rule::ActionButton, kNeedsLine | kCodeOpens, 0,
     "the heart-locked cabinet once it is open"},
    {kJishiben2, Kind::Line, Rule::ActorReactions, kNeedsLine | kCodeOpens, 0, "after the lamp has lit"},
    {kMap14RenouLast, Kind::Line, Rule::MapSetup, kNeedsLine | kCodeOpens, 0,
     "the finished doll speaks by itself"},
    {kMap17_13, Kind::Line, Rule::ScriptedTalk, kNeedsLine | kCodeOpens, 0,
     "the ice breaks (shown by hand, its sound unplayed)"},
    {kSavePoint2, Kind::Line, Rule::Choices, kNeedsLine, 0, "option 2 at a save point"},
    {kMap01Gate, Kind::Line, Rule::Movement, kNeedsLine | kCodeOpens, 0,
     "the gate asks before it lets me go while leaving would end the story"},
    {kBingxiangTouch, Kind::Line, Rule::ActorReactions, kNeedsLine | kCodeOpens, 0,
     "the fridge lands on me: told before the end"},
    {kGuihTouch, Kind::Line, Rule::ActorReactions, kNeedsLine | kCodeOpens, 0,
     "a faceless one touches me: told before the end"},
    {kMap7DongMubanBreak, Kind::Line, Rule::Movement, kNeedsLine | kCodeOpens, 0,
     "the board breaks over the bare pit: told while the fright lasts"},
    {kMap15GirlHeart, Kind::Line, Rule::ActionButton, kNeedsLine | kCodeOpens, 0,
     "the girl once only her heart is left: her own question, with its warning"},
    {kSavePointHeart, Kind::Line, Rule::ActionButton, kNeedsLine | kCodeOpens, 0,
     "a save point while I carry her heart: the warning before the slot is written"},
    {kMap33StoneStill, Kind::Line, Rule::ActionButton, kNeedsLine | kCodeOpens, 0,
     "a stone bear before 团团 is home"},
    {kMap33StoneDone, Kind::Line, Rule::ActionButton, kNeedsLine | kCodeOpens, 0,
     "a stone bear once the way north is open"},
    {kMap07MoxingKnifeUse1_1, Kind::Line, Rule::Choices, kNeedsLine, 0,
     "cutting the dummy's dress: what happens while it comes for me"},
    {kMap14RenouEmpty, Kind::Line, Rule::Choices, kNeedsLine, 0,
     "reaching out to the doll with empty hands: what happens, then death"},
    {kMap15GirlOption1_1, Kind::Line, Rule::Choices, kNeedsLine, 0,
     "offering the doll my own limbs: what happens, then death"},
    {kMap7KeyRight, Kind::Line, Rule::CodeLocks, kNeedsLine | kCodeOpens, 0, "lock 1 opened"},
    {kMap7KeyWrong, Kind::Line, Rule::CodeLocks, kNeedsLine | kCodeOpens, 0, "lock 1, wrong code"},
    {kMap15TuziRight, Kind::Line, Rule::CodeLocks, kNeedsLine | kCodeOpens, 0, "lock 2 opened"},
    {kMap15TuziWrong, Kind::Line, Rule::CodeLocks, kNeedsLine | kCodeOpens, 0, "lock 2, wrong code"},
    {kMap16KeyboxRight, Kind::Line, Rule::CodeLocks, kNeedsLine | kCodeOpens, 0, "lock 3 opened"},
    {kMap16KeyboxWrong, Kind::Line, Rule::CodeLocks, kNeedsLine | kCodeOpens, 0, "lock 3, wrong code"},
    {kMap10T1, Kind::Chain, Rule::MapSetup, kNeedsLine | kAutoChain | kEndsWithZero, 0,
     "ending 1 on a black screen; \"0\" builds map10"},
    {kNpca1, Kind::Chain, Rule::ScriptedTalk, kNeedsLine | kAutoChain | kEndsWithMinusOne, 0,
     "the villagers on map10; \"-1\" sends them off"},
    {kMap10Bqtk1, Kind::Chain, Rule::ScriptedTalk, kNeedsLine | kAutoChain | kEndsWithMinusTwo, 0,
     "ending 1, last words; \"-2\" ends the game"},
    {kMap17_1, Kind::Chain, Rule::MapSetup, kNeedsLine | kAutoChain | kEndsChain, 0, "ending 2"},
    {kEnd3_1, Kind::Chain, Rule::MapSetup, kNeedsLine | kAutoChain | kEndsChain, 0, "ending 3"},
    {kEnd4_1, Kind::Chain, Rule::MapSetup, kNeedsLine | kAutoChain | kEndsChainOrDelay, 0,
     "ending 4; \"delay\" goes on with end4_8"},
    {kEnd4_8, Kind::Chain, Rule::ScriptedTalk, kNeedsLine | kAutoChain | kEndsChain, 0,
     "ending 4 after the silence"},
    {kMap38Talk1, Kind::Chain, Rule::ActorReactions, kNeedsLine | kAutoChain | kEndsChain, 0,
     "ending 5: she does not know me"},
    {kMap38TrueTalk1, Kind::Chain, Rule::ActorReactions, kNeedsLine | kAutoChain | kEndsWithLight, 0,
     "the true talk; ends with the light"},
    {kMap38TrueTalk21, Kind::Chain, Rule::ActorReactions, kNeedsLine | kAutoChain | kEndsWithChangeMap39, 0,
     "after the light; ends with the way to map39"},
    {kMap39Talk1, Kind::Chain, Rule::ActorReactions, kNeedsLine | kAutoChain | kEndsChain, 0,
     "the last words"},
    {kSavePoint, Kind::Object, Rule::SavePoints, kNeedsLine | kNeedsQuestion, 0,
     "option 1 opens the save list; never gets a flag of its own"},
    {kMap01Tsw, Kind::Object, Rule::Ambient, kNeedsLine | kNeedsSprite, 3,
     "the well: rows 2 and 3 after the crowbar and the rope"},
    {kMap03Jiuping, Kind::Object, Rule::Ambient, kNeedsSprite, 1, "breaks within 60"},
    {kMap03Map, Kind::Object, Rule::DialogOutcome, kNeedsSprite | kNeedsHidden, 1, "shown by show_tips"},
    {kMap04Bird, Kind::Object, Rule::Ambient, kNeedsSprite, 2, "flies off within 60"},
    {kMap5Bird, Kind::Object, Rule::Ambient, kNeedsSprite, 2, "flies off within 60"},
    {kMap5Flower2, Kind::Object, Rule::Ambient, kNeedsSprite | kNeedsLine, 1,
     "falls within 30; keeps talking after its flag"},
    {kMap5Clock, Kind::Object, Rule::DialogOutcome, kNeedsSprite | kNeedsHidden, 1, "shown by show_tips"},
    {kMap5Muban, Kind::Object, Rule::Movement, 0, 0, "its flag is cleared when the board breaks"},
    {kMap7Dong, Kind::Object, Rule::Movement, kNeedsSprite, 1, "the hole; hidden by the board"},
    {kMap7Keybox, Kind::Object, Rule::CodeLocks, kNeedsLine | kNeedsSprite | kNeedsAnimOnce, 1,
     "lock 1; row 1 opens it"},
    {kMap7Moxing, Kind::Object, Rule::ActorReactions, kNeedsSprite, 1,
     "the dummy; slides in the knife scene"},
    {kMap08Knife, Kind::Object, Rule::Choices, 0, 0, "an item; taking it sets its flag"},
    {kMap09Bird, Kind::Object, Rule::Ambient, kNeedsSprite, 2,
     "flies off within 60; clears map09_bird_condition"},
    {kMap10Npc1, Kind::Object, Rule::ScriptedTalk, kNeedsSprite, 1, "walks off on \"-1\""},
    {kMap10Npc2, Kind::Object, Rule::ScriptedTalk, kNeedsSprite, 2, "walks off on \"-1\""},
    {kMap12Bear, Kind::Object, Rule::DialogOutcome, 0, 0, "removed by play_bird_sound"},
    {kMap13Bear1, Kind::Object, Rule::MapSetup, kNeedsSprite, 1,
     "turns away and stands higher once paint_line is set"},
    {kMap13WoodBox, Kind::Object, Rule::ActionButton, kNeedsLine, 0, "silent until paint_line"},
    {kMap14Note4, Kind::Object, Rule::MapSetup, kNeedsSprite | kNeedsHidden, 1,
     "shown once the doll has limbs"},
    {kMap14Note3, Kind::Object, Rule::MapSetup, kNeedsSprite | kNeedsHidden, 1,
     "shown once the doll has a torso"},
    {kMap14Note2, Kind::Object, Rule::MapSetup, kNeedsSprite | kNeedsHidden, 1,
     "shown once the doll has a head"},
    {kMap14Yuepu, Kind::Object, Rule::MapSetup, kNeedsSprite | kNeedsHidden, 1,
     "shown once the doll has a head"},
    {kMap14Renou, Kind::Object, Rule::Choices, kNeedsLine, 0,
     "the doll; its options are routed by what I hold"},
    {kMap15Girl, Kind::Object, Rule::MapSetup, kNeedsLine | kNeedsSprite, 4,
     "the girl; rows 1 to 4 are her poses"},
    {kMap15Xiong1, Kind::Object, Rule::ActionButton, kNeedsLine, 0, "the big bear; removed by delete_xiong1"},
    {kMap15Zimi, Kind::Object, Rule::DialogOutcome, kNeedsSprite | kNeedsHidden, 1, "shown by show_tips"},
    {kMap15Tuzi, Kind::Object, Rule::DialogOutcome, 0, 0, "removed by delete_tuzi"},
    {kMap15Wanouxiong, Kind::Object, Rule::Choices, kNeedsLine | kNeedsQuestion, 0,
     "option 1 depends on the score; removed by delete_wanouxiong"},
    {kMap16Keybox, Kind::Object, Rule::CodeLocks, kNeedsLine | kNeedsSprite | kNeedsAnimOnce, 1,
     "lock 3; row 1 opens it"},
    {kMap19Guih1, Kind::Object, Rule::Ambient, kNeedsSprite, 4, "patrols; kills on touch"},
    {kMap19Guih2, Kind::Object, Rule::Ambient, kNeedsSprite, 3, "patrols; kills on touch"},
    {kMap21Guih1, Kind::Object, Rule::Ambient, kNeedsSprite, 4, "patrols; kills on touch"},
    {kMap22Guih1, Kind::Object, Rule::Ambient, kNeedsSprite, 3, "patrols; kills on touch"},
    {kMap23Guih1, Kind::Object, Rule::Ambient, kNeedsSprite, 4, "patrols; kills on touch"},
    {kMap24Fly1, Kind::Object, Rule::Ambient, kNeedsSprite, 3, "hovers, row 3"},
    {kMap35Fly1, Kind::Object, Rule::Ambient, kNeedsSprite, 3, "hovers, row 3"},
    {kMap24Fly2, Kind::Object, Rule::Ambient, kNeedsSprite, 2, "patrols, rows 2 and 1"},
    {kMap35Fly2, Kind::Object, Rule::Ambient, kNeedsSprite, 2, "patrols, rows 2 and 1"},
    {kMap33Bear1, Kind::Object, Rule::Choices, kNeedsLine | kNeedsQuestion | kNeedsSprite, 3,
     "turned through rows 1, 2, 3; silent until map33_bear_state_right"},
    {kMap33Bear2, Kind::Object, Rule::Choices, kNeedsLine | kNeedsQuestion | kNeedsSprite, 3,
     "turned through rows 1, 2, 3; silent until map33_bear_state_right"},
    {kMap33Bear3, Kind::Object, Rule::Choices, kNeedsLine | kNeedsQuestion | kNeedsSprite, 3,
     "turned through rows 1, 2, 3; silent until map33_bear_state_right"},
    {kMap33Bear4, Kind::Object, Rule::Choices, kNeedsLine | kNeedsQuestion | kNeedsSprite, 3,
     "turned through rows 1, 2, 3; silent until map33_bear_state_right"},
    {kMap38Sister, Kind::Object, Rule::Ambient, kNeedsSprite, 2, "the sister scene starts within 210"},
    {kMap38Light, Kind::Object, Rule::ScriptedTalk, kNeedsSprite | kNeedsHidden, 1,
     "shown by the light code, row 1 twice"},
    {kFather, Kind::Object, Rule::MapLoading, kNeedsSprite, 0, "drawn from the father's character sheet"},
    {kTv, Kind::Object, Rule::Ambient, kNeedsSprite, 1, "switches on within 120"},
    {kBird, Kind::Object, Rule::Ambient, kNeedsSprite, 2, "flies off within 60"},
    {kMouse, Kind::Object, Rule::Ambient, kNeedsSprite, 2, "runs off within 60"},
    {kBingxiang, Kind::Object, Rule::Ambient, kNeedsSprite, 1,
     "the fridge: kills on touch, falls when passed"},
    {kStone, Kind::Object, Rule::ActorReactions, kNeedsSprite | kNeedsHidden, 1, "falls after fall_stone"},
    {kLight, Kind::Object, Rule::DialogOutcome, kNeedsSprite | kNeedsHidden, 1, "lit by listen_note"},
    {kClock1, Kind::Object, Rule::DialogOutcome, kNeedsSprite, 1, "row 1 on clock_chuizi"},
    {kHeartBox, Kind::Object, Rule::ActionButton, kNeedsLine, 0,
     "opens heart_key_used_3 once open_guizi is set"},
    {kChouti, Kind::Object, Rule::Choices, kNeedsLine, 0, "option 1 goes on to what kills"},
    {kChourou, Kind::Object, Rule::Choices, kNeedsLine, 0, "option 1 goes on to what kills"},
    {kNote, Kind::Item, Rule::MapSetup, kNeedsItem, 0, "the pages: counted at both exits and at the lamp"},
    {kHeartKey, Kind::Item, Rule::DialogOutcome, kNeedsItem, 0, "the lamp gives it only while none is held"},
    {kSuger, Kind::Item, Rule::Choices, kNeedsItem, 0, "what the big bear asks for"},
    {kBodySizhi, Kind::Item, Rule::Choices, kNeedsItem, 0, "a part of the girl"},
    {kBodyQugan, Kind::Item, Rule::Choices, kNeedsItem, 0, "a part of the girl"},
    {kBodyHead, Kind::Item, Rule::Choices, kNeedsItem, 0, "a part of the girl"},
    {kBodyHeart, Kind::Item, Rule::Choices, kNeedsItem, 0, "a part of the girl"},
    {kXiongHeart, Kind::Item, Rule::Choices, kNeedsItem, 0, "the cloth bear's heart"},
    {kMap14Yuepu, Kind::Item, Rule::Choices, kNeedsItem, 0, "the score"},
    {kMap08Knife, Kind::Item, Rule::Choices, kNeedsItem, 0, "taking it sets its flag"},
    {kMap14Tangyao, Kind::Item, Rule::MapSetup, kNeedsItem, 0, "taking it ends the finished doll's talk"},
    {kPaintLine, Kind::Flag, Rule::MapSetup, kNeedsSetter, 0, "the stone bear's eyes are painted"},
    {kOpenGuizi, Kind::Flag, Rule::ActorReactions, kNeedsSetter, 0,
     "the heart-locked cabinet is open: the way to the true end"},
    {kDreame, Kind::Flag, Rule::MapSetup, kNeedsSetter, 0, "the dream is seen through"},
    {kMap33BearStateRight, Kind::Flag, Rule::ActionButton, kNeedsSetter | kClearedByCode, 0,
     "the stone bears can be turned; cleared when they stand right"},
    {kMap33Lu, Kind::Flag, Rule::ActionButton, kNeedsSetter, 0,
     "the brambles have drawn back: the bears are done with"},
    {kMap01GateGo, Kind::Flag, Rule::Movement, kNeedsSetter, 0,
     "I answered the gate that I leave: the way out lets me go"},
    {kMap09BirdCondition, Kind::Flag, Rule::Ambient, kClearedByCode, 0, "cleared when the crow flies"},
    {kMap12BearCondition, Kind::Flag, Rule::DialogOutcome, kClearedByCode, 0, "cleared when the bear leaves"},
    {kXiongHead, Kind::Flag, Rule::Movement, 0, 0, "with body_head, the doll watches its door"},
    {kMuban, Kind::Flag, Rule::Movement, kClearedByCode, 0,
     "a board lies over the hole; cleared when it breaks"},
    {kMap7DongUseLiusuan, Kind::Flag, Rule::Movement, 0, 0, "the hole has had the acid"},
    {kMap7Dong, Kind::Flag, Rule::DialogOutcome, 0, 0, "set with the acid"},
    {kTswQiaogun, Kind::Flag, Rule::ActionButton, 0, 0, "the well's mesh is off"},
    {kTswMasheng, Kind::Flag, Rule::ActionButton, 0, 0, "the rope hangs in the well"},
    {kMap7Moxing, Kind::Flag, Rule::DialogOutcome, 0, 0, "the dummy is gone"},
    {kMap5Muban, Kind::Flag, Rule::Movement, kClearedByCode, 0,
     "the board was taken; cleared when it breaks"},
    {kMap08Knife, Kind::Flag, Rule::Choices, 0, 0, "set by taking the knife"},
    {kMap14Tangyao, Kind::Flag, Rule::Choices, 0, 0,
     "set by taking the sugar pills: the doll's back door opens"},
    {kMap14Yuepu, Kind::Flag, Rule::Movement, 0, 0, "set by picking up the score: the doll lets me by"},
    {kMap15GirlMove, Kind::Flag, Rule::Choices, 0, 0, "the girl walked away"},
    {kMap15XiongJieshao, Kind::Flag, Rule::ActionButton, 0, 0, "the big bear has spoken once"},
    {kMap14Renou, Kind::Flag, Rule::MapSetup, 0, 0, "the finished doll has spoken"},
    {kMap38Sister, Kind::Flag, Rule::Ambient, 0, 0, "the sister scene has started"},
    {kMap03BingxiangMove, Kind::Flag, Rule::Ambient, 0, 0, "the fridge fell"},
    {kBodySizhi, Kind::Flag, Rule::ActionButton, 0, 0, "this part is in the doll"},
    {kBodyQugan, Kind::Flag, Rule::ActionButton, 0, 0, "this part is in the doll"},
    {kBodyHead, Kind::Flag, Rule::ActionButton, 0, 0, "this part is in the doll"},
    {kBodyHeart, Kind::Flag, Rule::ActionButton, 0, 0, "this part is in the doll"},
    {kXiongHeart, Kind::Flag, Rule::ActionButton, 0, 0, "this part is in the doll"},
    {kBodySizhiGet, Kind::Flag, Rule::Choices, 0, 0, "the girl gave this part"},
    {kBodyQuganGet, Kind::Flag, Rule::Choices, 0, 0, "the girl gave this part"},
    {kBodyHeadGet, Kind::Flag, Rule::Choices, 0, 0, "the girl gave this part"},
    {kBodyHeartGet, Kind::Flag, Rule::Choices, 0, 0, "the girl gave this part"},
    {kChangeMap24, Kind::Flag, Rule::MapSetup, 0, 0, "this part of the forest has changed"},
    {kChangeMap25, Kind::Flag, Rule::MapSetup, 0, 0, "this part of the forest has changed"},
    {kChangeMap35, Kind::Flag, Rule::MapSetup, 0, 0, "this part of the forest has changed"},
    {kSavestate, Kind::State, Rule::DialogOutcome, kMatchesPrefix, 0,
     "sets the flag named after its first '_'"},
    {kSavestateTswQiaogun, Kind::State, Rule::DialogOutcome, 0, 0, "also poses the well, row 2"},
    {kSavestateTswMasheng, Kind::State, Rule::DialogOutcome, 0, 0, "also poses the well, row 3"},
    {kSavestateMap7Moxing, Kind::State, Rule::DialogOutcome, 0, 0, "also takes the dummy off the map"},
    {kDeadEye, Kind::State, Rule::DialogOutcome, 0, 0, "death, the ghost face"},
    {kDusi, Kind::State, Rule::DialogOutcome, 0, 0, "death"},
    {kBearDead, Kind::State, Rule::DialogOutcome, 0, 0, "death by the bear"},
    {kShake, Kind::State, Rule::DialogOutcome, 0, 0, "a fright"},
    {kFallStone, Kind::State, Rule::DialogOutcome, 0, 0, "the stone falls: death"},
    {kShakeDeadEye, Kind::State, Rule::DialogOutcome, 0, 0, "death, the ghost face"},
    {kClockChuizi, Kind::State, Rule::DialogOutcome, 0, 0, "the clock swings"},
    {kShowTips, Kind::State, Rule::DialogOutcome, 0, 0, "shows the hidden clue objects"},
    {kPlayBirdSound, Kind::State, Rule::DialogOutcome, 0, 0, "the bear leaves"},
    {kDeleteWanouxiong, Kind::State, Rule::DialogOutcome, 0, 0, "removes the music-box bear"},
    {kDeleteTuzi, Kind::State, Rule::DialogOutcome, 0, 0, "removes the rabbit"},
    {kDeleteXiong1, Kind::State, Rule::DialogOutcome, 0, 0, "removes the big bear"},
    {kMap7DongUseLiusuan, Kind::State, Rule::DialogOutcome, 0, 0, "acid into the hole"},
    {kDongMuban, Kind::State, Rule::DialogOutcome, 0, 0, "the board over the hole"},
    {kDeleteKey, Kind::State, Rule::DialogOutcome, 0, 0, "an item line clears the item's flag"},
    {kMap7Keybox, Kind::State, Rule::CodeLocks, kNeedsUse, 0, "opens lock 1"},
    {kMap15Time, Kind::State, Rule::CodeLocks, kNeedsUse, 0, "opens lock 2"},
    {kMap16Keybox, Kind::State, Rule::CodeLocks, kNeedsUse, 0, "opens lock 3"},
    {kChangeMap24, Kind::State, Rule::ActorReactions, kNeedsUse, 0,
     "the shadow shrinks and I stand on map24"},
    {kChangeMap25, Kind::State, Rule::ActorReactions, kNeedsUse, 0,
     "the shadow shrinks and I stand on map25"},
    {kChangeMap35, Kind::State, Rule::ActorReactions, kNeedsUse, 0,
     "the shadow shrinks and I stand on map35"},
    {kListenNote, Kind::State, Rule::DialogOutcome, kNeedsUse, 0, "the lamp lights with more than 26 notes"},
    {kCodeZero, Kind::Code, Rule::ScriptedTalk, 0, 0, "ends a chain (or a conversation)"},
    {kCodeMinusOne, Kind::Code, Rule::ScriptedTalk, 0, 0, "ends a chain; map10: the villagers walk off"},
    {kCodeMinusTwo, Kind::Code, Rule::ScriptedTalk, 0, 0, "ends a chain; map10: ending 1"},
    {kDelay, Kind::Code, Rule::ScriptedTalk, 0, 0, "ends a chain; end4_8 follows after 3 s"},
    {kActionMark, Kind::Code, Rule::ScriptedTalk, 0, 0,
     "an action code: the text after it is where the talk goes on"},
    {kPlayerForward, Kind::Code, Rule::ScriptedTalk, 0, 0, "action code: I step up, then the talk goes on"},
    {kSisterBackward, Kind::Code, Rule::ScriptedTalk, 0, 0,
     "action code: she steps back, then the talk goes on"},
    {kLight, Kind::Code, Rule::ScriptedTalk, 0, 0, "action code: the lake's light"},
    {kChangeMap39, Kind::Code, Rule::ScriptedTalk, 0, 0, "action code: the way to map39"},
    {kTurnright, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kTurnleft, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kShowdialogPlayer, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kShowdialogFather, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kFatherleave, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kFatherdisappear, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kMovedown, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kMoveright, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kShowmusic, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kGoback, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kMoveup, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kMoveleft, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kShowdialog, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kMoxingMove, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kPlayerMap08Move, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kChangeQuillmoth, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kGameover, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
    {kMap7DongMuban, Kind::Tag, Rule::ActorReactions, 0, 0, "a step of a scripted scene"},
};

} // namespace

// Hands out the first row of the table itself, not a copy. The rows are const and live as long as
// the program, so the pointer can be kept and must not be freed.
const StoryKey* storyKeys() {
    // No closing row marks the end, so a loop over this pointer has to stop at storyKeyCount();
    // one step further reads past the array.
    return kTable;
}

// The count follows the table by itself: add a row and it grows by one, with no number to keep in
// step by hand.
std::size_t storyKeyCount() {
    // This works only where kTable is visible as an array. On the pointer storyKeys() returns, the
    // same division would give the size of a pointer over the size of a row, not the number of
    // rows.
    return sizeof(kTable) / sizeof(kTable[0]);
}

// The kind is part of the question, because a key alone can be ambiguous. Asking for kMap14Yuepu
// as Object gives the row with a hidden sprite and number 1, as Item the row that needs an item,
// and as Flag a row with no flags at all. The key must be a real, zero-terminated string, since it
// goes straight to strcmp.
const StoryKey* findStoryKey(const char* key, Kind kind) {
    // The rows are taken by reference, which matters here: the address returned below must be that
    // of the row in the table, and a copy made for the loop would be gone after the return.
    for (const StoryKey& row : kTable) {
        // The kind is compared first, so the text is compared only within the wanted kind. The
        // text must match whole and in case. kMatchesPrefix is not looked at here, so a longer
        // "savestate_..." command without a row of its own does not find the kSavestate row.
        if (row.kind == kind && std::strcmp(row.key, key) == 0) return &row;
    }
    // A key that exists only under another kind ends here too: kSuger asked for as Flag gives
    // null, though it has an Item row. Check the result before reading from it.
    return nullptr;
}

// Gives a fixed word for each kind, as a string literal the caller neither frees nor changes.
const char* kindName(Kind kind) {
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a kind is added. With a default that hint would be lost and the new kind would
    // quietly read as "?".
    switch (kind) {
    // Map rows carry no flags and the number 0. The numbered maps all belong to the map set-up
    // rule; kMenuTmx is the one Map row under another rule, Menu.
    case Kind::Map:
        return "map";
    // These are exit targets that stand for a choice of map, not for a map file. By its note,
    // kEnd1 leads to map10 with 11 notes and to map11 with 12. kEnd2 lists its cases in order: a
    // changed forest, then the girl's heart, then the count of notes, where 23 gives map18 and 24
    // gives map19.
    case Kind::MapName:
        return "map name";
    // Every Line row has kNeedsLine; the other flags add to it. kNeedsQuestion stands on lines
    // whose options matter, kCodeOpens on many that the rules open themselves. kNeedsFormat is on
    // kMap14Renou02 alone, whose text holds a %s for the missing part, so a rewrite of that line
    // has to keep the %s.
    case Kind::Line:
        return "line";
    // Every Chain row joins kNeedsLine and kAutoChain with exactly one flag for how the chain
    // ends. The endings differ in effect: by the notes, "0" after kMap10T1 builds map10, "-1"
    // after kNpca1 sends the villagers off and "-2" after kMap10Bqtk1 ends the game. Changing a
    // chain's last code therefore means changing its flag here as well.
    case Kind::Chain:
        return "chain";
    // Object is the kind whose rows use the number column. An Object row without kNeedsSprite has
    // 0 there; kFather needs a sprite and still has 0, as it is drawn from the father's character
    // sheet. kNeedsHidden appears only together with kNeedsSprite, on things that start out of
    // sight, such as the clues show_tips brings out.
    case Kind::Object:
        return "object";
    case Kind::Item:
        return "item";
    // kNeedsSetter and kClearedByCode are separate marks. kMap33BearStateRight has both, as it is
    // set and then cleared when the bears stand right; kPaintLine has only the first, kMuban only
    // the second. Many Flag rows have neither.
    case Kind::Flag:
        return "flag";
    // kSavestate is the one row with kMatchesPrefix, and stands for a whole family of commands:
    // "savestate_tsw_qiaogun" sets the flag "tsw_qiaogun". The three longer savestate rows are
    // there because those commands do something more. kNeedsUse marks the commands for the locks,
    // the changing maps and the lamp.
    case Kind::State:
        return "state";
    // Codes stand where a talk would name its next line. Some end the talk; others, such as
    // kPlayerForward, do something first and then let it go on. All of them belong to the scripted
    // talk rule and carry no flags.
    case Kind::Code:
        return "code";
    // Tag rows name steps of scripted scenes. They all share the same rule and the same note, so
    // only the key tells one from another.
    case Kind::Tag:
        return "tag";
    }
    // Reached only by a value outside the listed kinds, for instance one cast from a bad number.
    // It keeps the function from running off its end without a return value, and the caller still
    // gets text it can print.
    return "?";
}

// Works like kindName, for the rule that uses a key. The rule is not part of a lookup:
// findStoryKey never compares it, so a row can move to another rule without changing which row is
// found.
const char* ruleName(Rule rule) {
    switch (rule) {
    // Only kFather is listed under this rule.
    case Rule::MapLoading:
        return "map loading";
    // The broadest rule by kind: it has maps, exit targets, lines, chains, objects, items and
    // flags. Many of its notes tie what is shown on a map to progress, as with kMap14Note4, which
    // appears once the doll has limbs.
    case Rule::MapSetup:
        return "map set-up";
    // The board over the hole ties several rows here together. When it breaks, both the kMuban
    // flag and the kMap5Muban flag are cleared, and kMap7DongMubanBreak is the line told
    // meanwhile. A change to one of them concerns the others.
    case Rule::Movement:
        return "movement";
    // Rows here often depend on an earlier step: kHeartBox opens kHeartKeyUsed3 only once
    // open_guizi is set, and kMap13WoodBox stays silent until paint_line.
    case Rule::ActionButton:
        return "action button";
    // Most State rows are under this rule; the exceptions are the code lock commands and the three
    // changing maps. By its note, kListenNote wants more than 26 notes, so 26 leave the lamp dark
    // and 27 are enough, and the lamp gives the heart key only while none is held.
    case Rule::DialogOutcome:
        return "dialog outcome";
    // Holds all Code rows, and with them the lines, chains and objects those codes act on. For
    // example "delay" ends kEnd4_1, and after 3 s the talk goes on with kEnd4_8, which is a chain
    // of its own.
    case Rule::ScriptedTalk:
        return "scripted talk";
    // Some answers pass on to another rule. kMap15LoseSizhi is option 2 at the doll and must lead
    // on to kMap15LoseSizhi1, which is an action button row with kNeedsItemLoss: there the part
    // leaves my hands. Breaking that link in the story data would cut the answer off from its
    // effect.
    case Rule::Choices:
        return "choices";
    // Holds all Tag rows and the three change-map commands. Each of those commands shares its key
    // with a Flag row under map set-up, so kChangeMap24 as State is the move to map24, and as Flag
    // the mark that the forest has changed.
    case Rule::ActorReactions:
        return "actor reactions";
    // Only objects and flags are found here. Distances such as "within 60" stand in the notes as
    // plain text; no code in this table reads them, so editing a note does not change when a bird
    // flies off.
    case Rule::Ambient:
        return "ambient objects";
    // Only kSavePoint itself is here. Its second option, kSavePoint2, is under choices, and the
    // warning kSavePointHeart is under the action button, so a search by this rule alone misses
    // both.
    case Rule::SavePoints:
        return "save points";
    // The locks are numbered 1 to 3, each with a State row that opens it and a line for the right
    // and the wrong code. Locks 1 and 3 also have a box with kNeedsAnimOnce, whose row 1 opens it;
    // lock 2 has no object under this rule.
    case Rule::CodeLocks:
        return "code locks";
    // Only kMenuTmx uses it, the panel of the in-game menu.
    case Rule::Menu:
        return "menu";
    }
    // As in kindName, only a value outside the enum's listed rules gets here. The same "?" comes
    // from both functions, so a printed "?" alone does not tell whether the kind or the rule was
    // bad.
    return "?";
}

} // namespace storykeys
