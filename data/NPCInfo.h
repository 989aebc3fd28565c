// How one map object is drawn and behaves, as read from `t_npcinfo`.
#pragma once

#include <string>
#include <utility>

// Carries the settings of one map object as plain public values, taken by the constructor in the
// order the schema lists the columns.
class NPCInfo {
public:
    // The nine ints stand side by side, so two swapped arguments still compile.
    NPCInfo(std::string npc_id_, std::string resource_name_, int resource_row_, int resource_column_,
            int playanim_flag_, int animcount_, int istop_, int isshow_, int isremove_on_get_,
            int isonce_action_, int pos_y_)
        : npc_id(std::move(npc_id_)), resource_name(std::move(resource_name_)), resource_row(resource_row_),
          resource_column(resource_column_), playanim_flag(playanim_flag_), animcount(animcount_),
          istop(istop_), isshow(isshow_), isremove_on_get(isremove_on_get_), isonce_action(isonce_action_),
          pos_y(pos_y_) {}
    // With copying deleted no move is generated either, so an object stays where it was built and
    // is passed by reference or pointer.
    NPCInfo(const NPCInfo&) = delete;
    NPCInfo& operator=(const NPCInfo&) = delete;

    std::string npc_id;
    std::string resource_name; // "0": the frames are named after npc_id
    int resource_row;
    int resource_column;
    int playanim_flag;
    int animcount;
    int istop;
    int isshow;
    int isremove_on_get;
    int isonce_action;
    int pos_y;
};
