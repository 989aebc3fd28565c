# map04 — the corridor and the stairs.

@dialog map04.tmx
content: 走廊尽头是楼梯，一头通二楼，一头通地下室。\n小时候，我最怕地下室的那扇门。

@dialog map04_door
content: 爸妈的卧室。门锁着，怎么拧也拧不开。
nemid: map04_door_q

@dialog map04_door_q
content: 门后面……好像有人在呼吸。\n我该怎么办？

@options map04_door_q
1: 敲敲门
2: 从锁眼里看
3: 悄悄走开

@dialog map04_door_1
content: 我轻轻敲了两下。呼吸声一下子停了。\n……它知道我就在门外。

@dialog map04_door_2
content: 锁眼里，有一只眼睛。\n它也在看我。
nemid: map04_door_2b
sound: stinger.mp3

@dialog map04_door_2b
content: 那只眼睛眨也不眨。\n门板后面，有什么东西，朝锁眼贴了过来——
nemid: map04_door_dead

# The killing line shows nothing: the screen goes as it runs.
@dialog map04_door_dead
state: dead_eye

@dialog map04_note1
content: 门框上有一道一道铅笔画的刻度。
nemid: map04_note1_b

@dialog map04_note1_b
content: 「安安　九岁」「宁宁　五岁」「宁宁　六岁」……\n最上面一道写着：「宁宁　七岁」。
nemid: map04_note1_c

@dialog map04_note1_c
content: 再往上，还有一道新画的线。\n旁边是爸爸的字：「宁宁　十七岁」。
nemid: map04_note1_d

@dialog map04_note1_d
content: 门框的缝里塞着一张折起来的纸。\n爸爸把这些刻度，一道一道抄了下来。
nemid: map04_note1_get

@dialog map04_note1_get
content: 得到了
thingid: note

# A sparrow trapped in the corridor: it bolts once when I come near, then it is gone for good.
@npc map04_bird
resource_row: 2
resource_column: 3
playanim_flag: 1
animcount: -1
isonce_action: 1
