# map23 — the east wood: the third moth tree. No item atlas.

@dialog map23.tmx
content: 东边的林子里，有个东西在倒着走路。\n它一直面朝着来的方向。

@dialog map23_shu
content: 最后一棵爬满白茧的枯树。\n茧裂开了一道缝，里面有光。
nemid: map23_shu_2

@dialog map23_shu_2
content: 我把一颗糖药压在舌头底下。
nemid: map23_shu_3
condition: map14_tangyao

@dialog map23_shu_3
content: 我把额头抵在树上。\n黑暗像一床被子，轻轻地盖了下来。
nemid: map23_shu_4

# The dark closes in with the box already gone, so the other side's first words can be heard.
@dialog map23_shu_4
content: 0
state: change_map25

@npc map23_guih_1
resource_name: guih
resource_row: 4
resource_column: 3
