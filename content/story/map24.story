# map24 — the west wood, the other side: lit by moths.

@dialog map24.tmx
content: ……我睁开了眼睛。
nemid: map24_zb_2

@dialog map24_zb_2
content: 林子里没有那么黑了。枯树上开满了白花，\n一只白色的蛾子，在我头顶上慢慢地绕着圈。
nemid: map24_zb_3

@dialog map24_zb_3
content: 这就是「另一边」。

@dialog map24_shu
content: 这一边的老树开满了白花。\n凑近一看，每一朵花都是一只蛾子。

# The bells on the cliff: shaking them brings down the loose rock above.
@dialog map24_yabi
content: 一道矮矮的土崖，崖壁上挂着一串小铃铛，\n是用红绳拴着的。
nemid: map24_yabi_q

@dialog map24_yabi_q
content: 崖顶的碎土簌簌地往下掉。\n铃铛上的红绳，是谁系上去的？

@options map24_yabi_q
1: 看看绳结
2: 摇一摇铃铛
3: 离崖壁远点

@dialog map24_yabi_1
content: 绳结打得很仔细，一圈压着一圈。\n是爸爸系鞋带的系法。崖顶上，有一块大石头晃了晃。

# The fright's line stays on the box while the ground shakes; then the stone falls.
@dialog map24_yabi_2
content: 叮铃——头顶上传来咯啦一声。\n崖顶那块大石头，朝我砸了下来。
state: fall_stone

@dialog map24_note1
content: 蛾子围着一块小石碑打转。
nemid: map24_note1_b

@dialog map24_note1_b
content: 「蛾子都是走丢的孩子。\n它们在等，等有人来认它们。」
nemid: map24_note1_c

@dialog map24_note1_c
content: 「认得它们的，是它们听过的歌，\n和它们喜欢过的东西。」
nemid: map24_note1_d

# A stone tablet is no page: the father left a rubbing of it.
@dialog map24_note1_d
content: 石碑底下压着一张纸，\n是爸爸用铅笔拓下来的。
nemid: map24_note1_get

@dialog map24_note1_get
content: 得到了
thingid: note

@npc map24_fly1
resource_row: 3
resource_column: 3

@npc map24_fly2
resource_row: 2
resource_column: 3

@npc stone
resource_row: 1
resource_column: 1
isshow: 1
