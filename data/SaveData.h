// One save slot.
//
// NOTE: the constructor's order (mid, time, mapid, ...) is not the column order of the save
// queries; Dao maps each column by name.
#pragma once

#include <string>
#include <utility>

class SaveData {
public:
    SaveData(int mid_, std::string time_, std::string mapid_, int px_, int py_, int direction_,
             std::string bgm_)
        : mid(mid_), time(std::move(time_)), mapid(std::move(mapid_)), px(px_), py(py_),
          direction(direction_), bgm(std::move(bgm_)) {}
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    int mid; // slot id, from 1
    std::string time;
    std::string mapid; // "0" for an empty slot
    int px;
    int py;
    int direction; // 1 down, 2 left, 3 right, 4 up
    std::string bgm;
};
