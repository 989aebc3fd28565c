/*
 * Turns the story's questions and changes into Dao calls, and takes ownership of the records that
 * come back. No answer is kept here, so each question goes to Dao again and a change needs no
 * refresh.
 */
#include "game/Story.h"

#include "data/Dao.h"

bool Story::isSet(const std::string& flag) const {
    return Dao::getItemStatusByMid(flag) > 0;
}

int Story::count(const std::string& item) const {
    std::unique_ptr<ThingsBean> thing(Dao::getTBByMid(item));
    return thing ? thing->num : 0;
}

void Story::set(const std::string& flag) {
    Dao::saveItemStatus(flag);
}

void Story::clear(const std::string& flag) {
    Dao::deleteItemStatusByMid(flag);
}

void Story::setCount(const std::string& item, int count) {
    Dao::saveThingByMid(item, "", count);
}

std::unique_ptr<DialogsBean> Story::line(const std::string& mid) const {
    return std::unique_ptr<DialogsBean>(Dao::getTTBByMid(mid));
}

std::unique_ptr<NPCInfo> Story::npc(const std::string& name) const {
    return std::unique_ptr<NPCInfo>(Dao::getNPCInfoByID(name));
}

// Built on the first call, then shared by later callers.
Story& theStory() {
    static Story instance;
    return instance;
}
