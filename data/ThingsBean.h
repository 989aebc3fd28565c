// One item of the catalogue and how many the player holds, as read from `daoju`.
#pragma once

#include <string>
#include <utility>

class ThingsBean {
public:
    ThingsBean(std::string mid_, std::string name_, int num_)
        : mid(std::move(mid_)), name(std::move(name_)), num(num_) {}
    ThingsBean(const ThingsBean&) = delete;
    ThingsBean& operator=(const ThingsBean&) = delete;

    std::string mid;
    std::string name;
    int num;
};
