/*
 * Turns a map file name into the place name a player reads, by scanning a constant table from the
 * top. The match is on the exact text, and the caller gets its own string, empty when no row fits.
 */
#include "rules/PlaceNames.h"

#include <cstring>

namespace rules {

namespace {

struct Place {
    const char* map;
    const char* name;
};

// map18.tmx and map31.tmx have no row, so they come back empty like an unknown name.
const Place kPlaces[] = {
    {"map01.tmx", "前院"},
    {"map02.tmx", "客厅"},
    {"map03.tmx", "厨房"},
    {"map04.tmx", "走廊"},
    {"map05.tmx", "二楼阳台"},
    {"map06.tmx", "宁宁的房间"},
    {"map07.tmx", "地下室"},
    {"map08.tmx", "工具棚"},
    {"map09.tmx", "后院"},
    {"map10.tmx", "车旁"},
    {"map11.tmx", "围墙外的小路"},
    {"map12.tmx", "荒果园"},
    {"map13.tmx", "人偶师的院子"},
    {"map14.tmx", "人偶的房间"},
    {"map15.tmx", "女孩的房间"},
    {"map16.tmx", "人偶屋·前厅"},
    {"map17.tmx", "冰湖"},
    {"map19.tmx", "林子边"},
    {"map20.tmx", "林中岔路"},
    {"map21.tmx", "西边的林子"},
    {"map22.tmx", "北边的林子"},
    {"map23.tmx", "东边的林子"},
    {"map24.tmx", "西林·另一边"},
    {"map25.tmx", "东林·另一边"},
    {"map26.tmx", "梦·十年前的客厅"},
    {"map27.tmx", "梦醒"},
    {"map28.tmx", "梦·妹妹的房间"},
    {"map29.tmx", "梦·黄昏的林边"},
    {"map30.tmx", "梦·回家的路"},
    {"map32.tmx", "梦·晚饭"},
    {"map33.tmx", "熊的圆场"},
    {"map34.tmx", "蛾屋"},
    {"map35.tmx", "北林·另一边"},
    {"map36.tmx", "林中岔路·另一边"},
    {"map37.tmx", "林子边·另一边"},
    {"map38.tmx", "蛾湖"},
    {"map39.tmx", "黎明"},
};

} // namespace

std::string placeName(const std::string& mapFile) {
    // "Map02.tmx" or a name with a folder in front finds nothing, since the whole text must be
    // equal.
    for (const Place& p : kPlaces)
        if (mapFile == p.map) return p.name;
    return std::string();
}

} // namespace rules
