# map22 — the north wood: the second moth tree.

@dialog map22.tmx
content: 北边的小路上，落满了白色的粉末。\n踩上去，软得像雪。

@dialog map22_shu
content: 又是一棵爬满白茧的枯树。\n茧上的粉，一碰就簌簌地往下掉。
nemid: map22_shu_2

@dialog map22_shu_2
content: 我含了一颗糖药。\n苦味一直苦到了心里。
nemid: map22_shu_3
condition: map14_tangyao

@dialog map22_shu_3
content: 手掌贴上树皮的那一刻，\n我听见有很多翅膀在扇。
nemid: map22_shu_4

# The dark closes in with the box already gone, so the other side's first words can be heard.
@dialog map22_shu_4
content: 0
state: change_map35

@npc map22_guih_1
resource_name: guih
resource_row: 4
resource_column: 3
