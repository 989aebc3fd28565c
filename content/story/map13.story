# map13 — the doll-maker's yard: the stone bear, the wooden box, the door of the doll house.

@dialog map13.tmx
content: 篱笆围着一个小院子，院子尽头是一座木头房子。\n门上挂着一块牌子：人偶屋。
nemid: map13_zb_2

@dialog map13_zb_2
content: 院子角上的篱笆缺口边，蹲着一只石熊。\n它的眼珠，好像一直跟着我转。

# The door object stands on the exit tile; its own flag is the barrier in front of it.
@dialog map13_door
content: 人偶屋的门锁着。\n锁孔是老式的铜锁，锈得发绿。

@use map13_door tongyaoshi map13_door_key_1

@dialog map13_door_key_1
content: 钥匙插进去，转了两圈。\n咔。门开了一条缝。
nemid: map13_door_key_2
sound: key_open_door.mp3
state: savestate_map13_door

@dialog map13_door_key_2
content: 失去了
thingid: tongyaoshi

# The bear sits beside the one gap into the fenced corner; while it can see, I cannot step past it.
@dialog map13_bear1
content: 一只石头雕的熊，蹲在篱笆的缺口旁边。\n缺口里面的角落，放着一只木箱。
nemid: map13_bear1_2

@dialog map13_bear1_2
content: 它的眼珠是黑石子嵌的，我走到哪儿，它就看到哪儿。\n只要它还看着，我的腿就迈不进那个缺口。

@use map13_bear1 youqi map13_bear1_youqi_1

@dialog map13_bear1_youqi_1
content: 我把黑漆抹在石熊的两只眼睛上，\n一层，又一层。
nemid: map13_bear1_youqi_2
state: savestate_paint_line

@dialog map13_bear1_youqi_2
content: ……它看不见了。
nemid: map13_bear1_youqi_3
state: savestate_map13_bear1

@dialog map13_bear1_youqi_3
content: 失去了
thingid: youqi
nemid: map13_bear1_youqi_4

@dialog map13_bear1_youqi_4
content: 身后传来石头摩擦的声音。\n回头一看，它还蹲在原地，脑袋却好像偏了一点。
sound: creak.mp3

# Says nothing while the bear can still see it (and the corner is out of reach until then).
@dialog map13_wood_box
content: 一只木箱，用浸了蜡的麻绳捆了一道又一道。\n绳结死死的，手指根本解不开。

@use map13_wood_box map08_knife map13_wood_box_knife_1

# The knife gives out on the last rope: the box is opened once, and gives its sugar once.
@dialog map13_wood_box_knife_1
content: 我用刻刀一道一道割断了绳子。
nemid: map13_wood_box_knife_1b
state: savestate_map13_wood_box

@dialog map13_wood_box_knife_1b
content: 最后一道绳子断开的时候，\n刀刃也跟着崩断了。
nemid: map13_wood_box_knife_1c

@dialog map13_wood_box_knife_1c
content: 失去了
thingid: map08_knife
nemid: map13_wood_box_knife_2

@dialog map13_wood_box_knife_2
content: 箱子里是一只铁皮糖罐，\n罐子上贴着纸条：「给大熊的。」
nemid: map13_wood_box_knife_3

@dialog map13_wood_box_knife_3
content: 得到了
thingid: suger
nemid: map13_wood_box_knife_4

@dialog map13_wood_box_knife_4
content: 糖罐底下还压着一张纸。
nemid: map13_note2

@dialog map13_note2
content: 「大熊每天要吃一块糖。小棠说，\n不给糖，它就不肯好好守着她。」
nemid: map13_note2_b

@dialog map13_note2_b
content: 「我在大熊肚子里缝了一颗布做的心。\n真到了那一天，它会替小棠把心交出去。」
nemid: map13_note2_get

@dialog map13_note2_get
content: 得到了
thingid: note

@dialog map13_note1
content: 院门边立着一块木牌，是人偶师留下的。
nemid: map13_note1_b

@dialog map13_note1_b
content: 「石熊看得见的地方，谁也别想拿走东西。」
nemid: map13_note1_c

@dialog map13_note1_c
content: 「它守着的东西，要等它什么都看不见了，\n才拿得走。」——唐守义
nemid: map13_note1_d

# A sign is no page: the father copied it onto one and left it there.
@dialog map13_note1_d
content: 木牌底下压着一页纸，\n是爸爸照着牌子上的字抄下来的。
nemid: map13_note1_get

@dialog map13_note1_get
content: 得到了
thingid: note

@npc map13_bear1
resource_row: 1
resource_column: 3

@npc map13_wood_box
resource_row: 1
resource_column: 1

@npc bird
resource_row: 2
resource_column: 3
playanim_flag: 1
animcount: -1
isonce_action: 1
