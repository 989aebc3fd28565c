#include "rules/Conversations.h"

#include "rules/StoryKeys.h"
#include "rules/TileRules.h"

namespace rules {
namespace {

namespace sk = storykeys;
using M = StartMatch;

const std::vector<StartRule> kStartRules = {
    // A hidden object that stands on the map is not there yet; screen-fixed ones (pos_y) may be
    // examined while hidden.
    {M::Any, nullptr, {}, {}, true, false, nullptr, nullptr},
    {M::Equals, sk::kMap13WoodBox, {}, {sk::kPaintLine}, false, false, nullptr, nullptr},
    {M::Equals, "-1", {}, {}, false, false, nullptr, nullptr},
    // The girl says nothing while one of her parts is in the player's hands.
    {M::Equals, sk::kMap15Girl, {}, {}, false, true, nullptr, nullptr},
    // Once only her heart is left she asks her own question: the last part cannot be given back.
    {M::Equals,
     sk::kMap15Girl,
     {sk::kBodyHead},
     {sk::kBodyHeart},
     false,
     false,
     sk::kMap15GirlHeart,
     nullptr},
    // With her heart in my hands every way on ends at the pond: the candle says so before it
    // writes a slot.
    {M::Equals,
     sk::kSavePoint,
     {sk::kBodyHeartGet},
     {sk::kBodyHeart},
     false,
     false,
     sk::kSavePointHeart,
     nullptr},
    // Once the girl has walked out, the big bear speaks: its introduction once, then its question.
    {M::Equals,
     sk::kMap15Xiong1,
     {sk::kMap15GirlMove, sk::kMap15Girl},
     {sk::kMap15Xiong1, sk::kMap15XiongJieshao},
     false,
     false,
     sk::kMap15Xiong001,
     sk::kMap15XiongJieshao},
    {M::Equals,
     sk::kMap15Xiong1,
     {sk::kMap15GirlMove, sk::kMap15Girl},
     {sk::kMap15Xiong1},
     false,
     false,
     sk::kMap15XiongHelp,
     nullptr},
    // The rope down the well ends its story; the crowbar only changes what it says. (The rope is
    // tested first: a well silenced after the crowbar's line says nothing either way.)
    {M::Equals, sk::kMap01Tsw, {sk::kTswMasheng}, {}, false, false, nullptr, nullptr},
    {M::Equals, sk::kMap01Tsw, {sk::kTswQiaogun}, {}, false, false, sk::kTswQiaogunUse2, nullptr},
    {M::Equals, sk::kHeartBox, {sk::kOpenGuizi}, {}, false, false, sk::kHeartKeyUsed3, nullptr},
    // The stone bears turn only once 团团 is home; until then, and once the way north is open,
    // they say why they do not.
    {M::Contains, "map33_bear", {}, {sk::kMap33BearStateRight}, false, false, sk::kMap33StoneStill, nullptr},
    {M::Equals, sk::kMap33StoneStill, {sk::kMap33Lu}, {}, false, false, sk::kMap33StoneDone, nullptr},
};

bool applies(const StartRule& r, const std::string& name, const StoryState& story, const StartFacts& facts) {
    if (r.match == M::Equals && name != r.name) return false;
    if (r.match == M::Contains && name.find(r.name) == std::string::npos) return false;
    for (const char* flag : r.ifSet)
        if (flag && !story.isSet(flag)) return false;
    for (const char* flag : r.ifUnset)
        if (flag && story.isSet(flag)) return false;
    if (r.needsHiddenOnMap && !facts.hiddenOnMap) return false;
    if (r.needsBodyItem && !facts.holdsBodyItem) return false;
    return true;
}

} // namespace

const std::vector<StartRule>& startRules() {
    return kStartRules;
}

Start conversationStart(const std::string& name, const StoryState& story, const StartFacts& facts) {
    Start start;
    std::string t = name;
    for (const StartRule& r : kStartRules) {
        if (!applies(r, t, story, facts)) continue;
        if (r.setsFlag) start.setFlags.push_back(r.setsFlag);
        if (!r.becomes) return start;
        t = r.becomes;
    }
    start.line = t;
    return start;
}

bool namesItsOwnTalk(const std::string& target) {
    return target.find(".tmx") != std::string::npos || target == sk::kMap14RenouLast ||
           isAskingExitLine(target);
}

bool silencedByOwnFlag(const std::string& name, const std::string& lineMid, const StoryState& story) {
    return story.isSet(name) && lineMid != sk::kMap5Flower2;
}

bool animatesWhenExamined(const std::string& name) {
    return name.find("keybox") == std::string::npos;
}

bool useWaits(const std::string& useLine, const StoryState& story) {
    return useLine == sk::kTswMashengUse1 && !story.isSet(sk::kTswQiaogun);
}

LineRewrite rewriteFor(const std::string& next, const StoryState& story) {
    LineRewrite r;
    if (next == sk::kMap14Renou02) {
        r.fillsPartWord = true;
    } else if (next == sk::kMap15Girl2) {
        // She gives the next of her parts, and her pose shows what she has left; each test stands
        // on its own.
        if (!story.isSet(sk::kBodySizhi)) r.girlStills.push_back(2);
        if (story.isSet(sk::kBodySizhi)) {
            r.girlStills.push_back(3);
            r.thingid = sk::kBodyQugan;
        }
        if (story.isSet(sk::kBodyQugan)) {
            r.thingid = sk::kBodyHead;
            r.girlStills.push_back(4);
        }
        if (story.isSet(sk::kBodyHead)) r.thingid = sk::kBodyHeart;
    } else if (next == sk::kMap15LoseSizhi1) {
        // The doll takes the first part it still lacks; for the heart, the bear's if I carry it.
        r.thingid = sk::kBodySizhi;
        if (story.isSet(sk::kBodySizhi)) r.thingid = sk::kBodyQugan;
        if (story.isSet(sk::kBodyQugan)) r.thingid = sk::kBodyHead;
        if (story.isSet(sk::kBodyHead))
            r.thingid = story.count(sk::kXiongHeart) >= 1 ? sk::kXiongHeart : sk::kBodyHeart;
        r.takesPart = true;
    }
    return r;
}

} // namespace rules
