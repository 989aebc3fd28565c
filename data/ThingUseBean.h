// What follows using an item on an object, as read from `thinguse`.
#pragma once

#include <string>
#include <utility>

class ThingUseBean {
public:
    ThingUseBean(std::string thingid_, std::string daojuid_, std::string nextmid_)
        : thingid(std::move(thingid_)), daojuid(std::move(daojuid_)), nextmid(std::move(nextmid_)) {}
    ThingUseBean(const ThingUseBean&) = delete;
    ThingUseBean& operator=(const ThingUseBean&) = delete;

    // The query reads only `nextmid`; the other two stay empty.
    std::string thingid;
    std::string daojuid;
    std::string nextmid;
};
