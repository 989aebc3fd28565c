#include "StoryPlay.h"

#include <cstring>

#include "rules/BodyParts.h"
#include "rules/ChainCodes.h"
#include "rules/CodeLocks.h"
#include "rules/MapRules.h"
#include "rules/StateCommands.h"
#include "rules/StoryKeys.h"
#include "rules/TileRules.h"
#include "tools/contentlint/ContentLint.h"

namespace sk = storykeys;
using story::Block;

namespace {

bool has(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

bool isQuestion(const std::string& content) {
    const std::string mark = "\xEF\xBC\x9F";
    return content.size() >= mark.size() &&
           content.compare(content.size() - mark.size(), mark.size(), mark) == 0;
}

StoryPlay::Rec recOf(const Block& b) {
    return {b.key(),           b.text("content"),   b.text("nemid"),
            b.text("thingid"), b.text("condition"), b.text("state")};
}

} // namespace

StoryPlay::StoryPlay(const story::StorySource& source) {
    for (const Block& b : source.blocks()) {
        if (b.kind == story::kDialog) dialogs_.emplace(b.key(), &b);
        if (b.kind == story::kOptions) options_.emplace(b.key(), &b);
        if (b.kind == story::kNpc) npcs_.emplace(b.key(), &b);
        if (b.kind == story::kItem) items_.insert(b.key());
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

bool StoryPlay::present(const std::string& object) const {
    return created_.count(object) && !removed_.count(object);
}

// ---------------------------------------------------------------------------------------------
// Maps
// ---------------------------------------------------------------------------------------------

void StoryPlay::enter(const std::string& target) {
    if (ending_ >= 0) return;
    rules::MapChoice choice = rules::resolveMapName(target, *this);
    const std::string& scene = choice.endingScene;
    if (scene == sk::kMap10T1) {
        map_ = choice.file;
        std::string end = runChain(sk::kMap10T1);
        if (end == sk::kCodeZero) end = runChain(sk::kNpca1);
        if (end == sk::kCodeMinusOne) end = runChain(sk::kMap10Bqtk1);
        if (end == sk::kCodeMinusTwo)
            gameOver(3);
        else
            problems_.push_back("the map10 scene ended with '" + end + "'");
        return;
    }
    if (scene == sk::kMap17_1) {
        map_ = choice.file;
        runChain(sk::kMap17_1);
        if (line(sk::kMap17_13)) shown_.push_back(sk::kMap17_13);
        gameOver(4);
        return;
    }
    if (scene == sk::kEnd3_1) {
        map_ = choice.file;
        runChain(sk::kEnd3_1);
        gameOver(5);
        return;
    }
    if (scene == sk::kEnd4_1) {
        map_ = choice.file;
        std::string end = runChain(sk::kEnd4_1);
        if (end == sk::kDelay) runChain(sk::kEnd4_8);
        gameOver(6);
        return;
    }
    enterMap(choice.file);
}

void StoryPlay::enterMap(const std::string& name) {
    if (!maps_.namesByMap.count(name)) problems_.push_back("there is no map " + name);
    map_ = name;
    removed_.clear();
    revealed_.clear();
    created_.clear();
    boxVisible_ = false;
    question_.clear();
    auto names = maps_.namesByMap.find(name);
    if (names != maps_.namesByMap.end()) {
        for (const std::string& object : names->second) {
            const Block* row = npc(object);
            if (!row) continue;
            if (row->number("isremove_on_get") > 0 && flag(object)) continue;
            if (row->number("isonce_action") >= 1 && flag(object)) continue;
            created_.insert(object);
        }
    }
    reloadObjects();
    if (boxVisible_) talkThrough();
    std::string heard = name + "_zibai";
    if (rules::monologuePlays(name) && line(name) && !flag(heard)) {
        if (!boxVisible_) start(name, false);
        setFlag(heard);
        talkThrough();
    }
}

void StoryPlay::reloadObjects() {
    if (map_ == sk::kMap14Tmx) {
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
    std::string t = target;
    if (fromButton) target_ = t;
    const Block* row = npc(t);
    if (row && row->number("pos_y") == 0 && present(t) && row->number("isshow") > 0 && !revealed_.count(t))
        return;
    if (!flag(sk::kPaintLine) && t == sk::kMap13WoodBox) return;
    if (t == sk::kMap15Girl) {
        for (const rules::BodyPart& part : rules::kBodyParts) {
            if (count(part.key) > 0) return;
        }
        if (count(sk::kXiongHeart) > 0) return;
    }
    if (t == sk::kMap15Xiong1 && flag(sk::kMap15GirlMove) && flag(sk::kMap15Girl) &&
        !flag(sk::kMap15Xiong1)) {
        if (!flag(sk::kMap15XiongJieshao)) {
            t = sk::kMap15Xiong001;
            setFlag(sk::kMap15XiongJieshao);
        } else {
            t = sk::kMap15XiongHelp;
        }
    }
    if (t == sk::kMap01Tsw) {
        if (flag(sk::kTswQiaogun)) t = sk::kTswQiaogunUse2;
        if (flag(sk::kTswMasheng)) return;
    }
    if (t == sk::kHeartBox && flag(sk::kOpenGuizi)) t = sk::kHeartKeyUsed3;
    if (has(t, "map33_bear") && !flag(sk::kMap33BearStateRight)) return;
    const Block* b = line(t);
    if (!b) return;
    if (flag(t) && t != sk::kMap5Flower2) return;
    StoryPlay::Rec r = recOf(*b);
    if (!showLine(r)) {
        boxVisible_ = false;
        return;
    }
    if (!has(t, "keybox")) playAnim(t);
}

bool StoryPlay::showLine(const Rec& r) {
    if (r.state != "0") runState(r.state);
    if (r.condition != "0" && count(r.condition) < 1) {
        next_ = "0";
        return false;
    }
    shown_.push_back(r.mid);
    bool marker = r.content == "0" || r.content == sk::kGained || r.content == sk::kLost;
    boxVisible_ = !marker;
    question_ = isQuestion(r.content) && options_.count(r.mid) ? r.mid : std::string();
    next_ = r.nemid;
    if (lightPending_) {
        lightPending_ = false;
        removed_.insert(sk::kLight);
        boxVisible_ = true;
        next_ = sk::kJishiben2;
    }
    if (!switchPending_.empty()) {
        std::string to = switchPending_;
        switchPending_.clear();
        enterMap(to);
    }
    return true;
}

void StoryPlay::press() {
    if (ending_ >= 0) return;
    const Block* b = line(next_);
    if (!b || next_ == "0") {
        boxVisible_ = false;
        question_.clear();
        return;
    }
    StoryPlay::Rec r = recOf(*b);
    if (next_ == sk::kMap15Girl2) {
        r.thingid = sk::kBodySizhi;
        if (flag(sk::kBodySizhi)) r.thingid = sk::kBodyQugan;
        if (flag(sk::kBodyQugan)) r.thingid = sk::kBodyHead;
        if (flag(sk::kBodyHead)) r.thingid = sk::kBodyHeart;
    } else if (next_ == sk::kMap15LoseSizhi1) {
        r.thingid = sk::kBodySizhi;
        if (flag(sk::kBodySizhi)) r.thingid = sk::kBodyQugan;
        if (flag(sk::kBodyQugan)) r.thingid = sk::kBodyHead;
        if (flag(sk::kBodyHead)) r.thingid = count(sk::kXiongHeart) >= 1 ? sk::kXiongHeart : sk::kBodyHeart;
        counts_[r.thingid] = 0;
        setFlag(r.thingid);
    }
    if (showLine(r)) {
        if (r.thingid != "0") giveOrTake(r.thingid, r.mid, r.content, r.state);
    } else {
        boxVisible_ = false;
    }
}

void StoryPlay::talkThrough() {
    for (int guard = 0; guard < 200 && boxVisible_ && question_.empty() && ending_ < 0; ++guard)
        press();
}

void StoryPlay::continueWith(const std::string& mid) {
    next_ = mid;
    boxVisible_ = true;
    question_.clear();
    press();
}

void StoryPlay::runState(const std::string& s) {
    using C = rules::StateCommand;
    for (const rules::StateCommandRow* row : rules::commandsOf(s)) {
        switch (row->command) {
        case C::SetFlag: {
            std::string k = rules::savestateFlag(s);
            setFlag(k);
            if (k == rules::kSavestateRemoves) removed_.insert(k);
            break;
        }
        case C::GameOver:
            gameOver(row->number);
            break;
        case C::Fright:
            // the stone falls and kills; the ghost's face kills; a plain fright only shakes
            if (s == sk::kFallStone && present(sk::kStone)) gameOver(0);
            if (s == sk::kShakeDeadEye) gameOver(1);
            break;
        case C::ClockSwings:
            setFlag(row->object);
            break;
        case C::ShowTips:
            for (const char* o : rules::kTipObjects) {
                if (present(o)) revealed_.insert(o);
            }
            break;
        case C::RemoveObject:
            removeObject(row->object);
            break;
        case C::OpenLock:
            lock_ = row->number;
            break;
        case C::BirdSound:
            removeObject(row->object);
            clearFlag(sk::kMap12BearCondition);
            break;
        case C::PourAcid:
            setFlag(sk::kMap7DongUseLiusuan);
            setFlag(sk::kMap7Dong);
            break;
        case C::BoardOverHole:
            if (present(row->object)) setFlag(sk::kMuban);
            break;
        case C::ShrinkShadow:
            for (const rules::ShadowChange& change : rules::shadowChanges())
                if (s == change.state) switchPending_ = change.map;
            if (switchPending_.empty()) switchPending_ = map_;
            setFlag(s);
            break;
        case C::PoseObject:
            break;
        case C::ListenNote:
            if (count(sk::kNote) > sk::kNotesTheLampWantsOver && count(sk::kHeartKey) == 0 &&
                !flag(sk::kOpenGuizi) && present(row->object)) {
                lightPending_ = true;
            }
            break;
        }
    }
}

void StoryPlay::giveOrTake(const std::string& m, const std::string& s, const std::string& verb,
                           const std::string& stateKey) {
    if (flag(s)) return;
    if (!items_.count(m)) problems_.push_back("'" + m + "' is no item");
    boxVisible_ = true;
    int n;
    if (verb == sk::kGained) {
        n = count(m) + 1;
        const Block* row = npc(m);
        if (row && row->number("isremove_on_get") > 0 && present(m)) {
            removed_.insert(m);
            setFlag(m);
        }
        if (m == sk::kMap08Knife || m == sk::kMap14Tangyao) setFlag(m);
        if (flag(sk::kBodyHead) && has(m, "body")) removeObject(sk::kMap15Girl);
        if (has(m, "body")) setFlag(m + "_get");
    } else {
        n = count(m) - 1;
        reloadObjects();
    }
    counts_[m] = n;
    if (has(s, "note")) setFlag(s);
    if (stateKey == sk::kDeleteKey) clearFlag(m);
}

void StoryPlay::removeObject(const std::string& object) {
    if (!present(object)) return;
    removed_.insert(object);
    setFlag(object);
}

void StoryPlay::playAnim(const std::string& object) {
    const Block* row = npc(object);
    if (row && row->number("playanim_flag") == 2 && present(object) && !flag(object)) setFlag(object);
}

void StoryPlay::gameOver(int kind) {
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
    const std::string q = question_;
    const std::string o = target_;
    question_.clear();
    if (option == 1) {
        if (o == sk::kSavePoint) {
            boxVisible_ = false;
        } else if (o == sk::kChouti || o == sk::kChourou) {
            gameOver(0);
        } else if (q == sk::kMap15XiongHelp) {
            continueWith(sk::kMap15Xiong007);
        } else if (o == sk::kMap14Renou && q == sk::kMap14Renou02) {
            const char* lines[] = {sk::kMap15GirlOption1, sk::kMap15GirlOption2, sk::kMap15GirlOption3,
                                   sk::kMap15GirlOption4, sk::kMap15GirlOption5};
            const char* held[] = {sk::kBodySizhi, sk::kBodyQugan, sk::kBodyHead, sk::kBodyHeart,
                                  sk::kXiongHeart};
            int i = 0;
            while (i < 5 && count(held[i]) < 1)
                ++i;
            if (i == 5)
                gameOver(0);
            else
                continueWith(lines[i]);
        } else if (o == sk::kMap14Renou && q == sk::kMap15GirlOption1) {
            gameOver(0);
        } else if (o == sk::kMap14Renou) {
            question_ = q; // nothing happens; the box still asks
        } else if (o == sk::kMap15Girl) {
            continueWith(sk::kMap15Girl1);
        } else if (o == sk::kMap15Wanouxiong) {
            continueWith(count(sk::kMap14Yuepu) < 1 ? sk::kMap15Wanouxiong1_1 : sk::kMap15Wanouxiong3_1);
        } else if (has(q, "map33_bear")) {
            int k = q.size() >= 12 ? q[11] - '1' : -1;
            if (k >= 0 && k < 4 && q.compare(0, 11, "map33_bear_") == 0) bears_[k] = bears_[k] % 3 + 1;
            bool right = true;
            for (int i = 0; i < 4; ++i)
                right = right && bears_[i] == sk::kBearSolution[i];
            if (right) {
                continueWith(sk::kMap33OpenLock);
                clearFlag(sk::kMap33BearStateRight);
            } else {
                boxVisible_ = false;
            }
        } else if (q == sk::kMap07MoxingKnifeUse1) {
            boxVisible_ = false;
            if (created_.count(sk::kMap7Moxing)) gameOver(0);
        } else if (items_.count(o)) {
            giveOrTake(o, o, sk::kGained, "0");
        } else {
            continueWith(o + "_1");
        }
    } else if (option == 2) {
        if (q == sk::kMap15XiongHelp) {
            continueWith(count(sk::kSuger) < 1 ? sk::kMap15XiongNoSuger : sk::kMap15XiongHaveSuger);
        } else if (o == sk::kMap15Girl) {
            if (flag(sk::kBodyHead) && !flag(sk::kBodyHeart)) {
                removeObject(target_);
                setFlag(sk::kMap15GirlMove);
            }
            boxVisible_ = false;
        } else if (o == sk::kMap14Renou) {
            boxVisible_ = true;
            if (has(q, "map15_girl_option"))
                continueWith(sk::kMap15LoseSizhi);
            else
                boxVisible_ = false;
        } else if (has(q, "map33_bear")) {
            boxVisible_ = false;
        } else if (q == sk::kMap07MoxingKnifeUse1) {
            continueWith(sk::kMap07MoxingKnifeUse1_2);
        } else {
            continueWith(o + "_2");
        }
    } else {
        boxVisible_ = false;
    }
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
    if (it->second == sk::kTswMashengUse1 && !flag(sk::kTswQiaogun)) return;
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
    if (object == sk::kMap38Sister) {
        if (flag(object)) return;
        setFlag(object);
        if (!flag(sk::kOpenGuizi)) {
            runChain(sk::kMap38Talk1);
            gameOver(7);
            return;
        }
        std::string end = runChain(sk::kMap38TrueTalk1);
        if (end != sk::kLight) problems_.push_back("the true talk ended with '" + end + "'");
        removed_.insert(sk::kMap38Light);
        end = runChain(sk::kMap38TrueTalk21);
        if (end != sk::kChangeMap39) problems_.push_back("the talk after the light ended with '" + end + "'");
        enterMap(sk::kMap39Tmx);
        runChain(sk::kMap39Talk1);
        if (ending_ < 0) ending_ = kTrueEnd;
        return;
    }
    setFlag(object);
    if (object == sk::kMap09Bird) clearFlag(sk::kMap09BirdCondition);
    if (object == sk::kBingxiang) setFlag(sk::kMap03BingxiangMove);
    if (object != sk::kMap5Flower2) removed_.insert(object);
}

bool StoryPlay::cross(const std::string& k) {
    if (ending_ >= 0) return false;
    if (rules::barrierRefuses(k, *this)) return false;
    if (const rules::BoardBreak* board = rules::boardBreakAt(map_, k, *this)) {
        for (const char* f : board->clears)
            clearFlag(f);
        gameOver(1); // the fright's tag is no step of any scene: it kills
    }
    return true;
}

// A cut-scene told in auto mode; returns the code that ends it (an action's name for "#" codes).
std::string StoryPlay::runChain(const std::string& first) {
    std::string mid = first;
    for (int guard = 0; guard < 100; ++guard) {
        const Block* b = line(mid);
        if (!b) {
            problems_.push_back("the cut-scene goes on with '" + mid + "', which is no line");
            return std::string();
        }
        shown_.push_back(mid);
        std::string nemid = b->text("nemid");
        if (rules::endsChain(nemid) || rules::isDelay(nemid)) return nemid;
        if (rules::isActionCode(nemid)) {
            rules::ChainAction action = rules::actionOf(nemid);
            if (rules::actionGoesOnTalking(action)) {
                mid = rules::talkAfterAction(nemid);
                continue;
            }
            if (action != rules::ChainAction::None) return rules::actionKeyword(action);
            return nemid;
        }
        mid = nemid;
    }
    problems_.push_back("the cut-scene from '" + first + "' does not end");
    return std::string();
}
