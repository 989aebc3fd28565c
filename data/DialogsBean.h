// One dialog line, as read from `dialogs`.
#pragma once

#include <string>
#include <utility>

class DialogsBean {
public:
    DialogsBean(std::string mid_, std::string content_, std::string nemid_, std::string thingid_,
                std::string talker_, std::string condition_, std::string sound_, std::string state_)
        : mid(std::move(mid_)), content(std::move(content_)), nemid(std::move(nemid_)),
          thingid(std::move(thingid_)), talker(std::move(talker_)), condition(std::move(condition_)),
          sound(std::move(sound_)), state(std::move(state_)) {}
    DialogsBean(const DialogsBean&) = delete;
    DialogsBean& operator=(const DialogsBean&) = delete;

    std::string mid;
    std::string content;
    std::string nemid;   // "0" ends the conversation
    std::string thingid; // the item given or taken; "0" for none
    std::string talker;
    std::string condition;
    std::string sound;
    std::string state;
};
