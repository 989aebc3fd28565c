# map05 — the upstairs sun room: the board, the clock at five, the falling pot.

@dialog map05.tmx
content: 二楼的阳台。一块窗玻璃碎了，用木板钉着。\n风从缝里钻进来，呜呜地响。
sound: wind.mp3

# The pot falls as I come close; afterwards it always has its page to show.
@dialog map5_flower2
content: 花盆摔碎了，泥撒了一地。\n泥里露出一角纸。
nemid: map5_flower2_note

@dialog map5_flower2_note
content: 是妈妈的字：「我把宁宁掉的乳牙埋在花盆里了。\n她说，这样她就会像花一样长高。」
nemid: map5_flower2_note_get

@dialog map5_flower2_note_get
content: 得到了
thingid: note

@dialog map05_chuanglian
content: 厚厚的窗帘拉得严严实实。\n要拉开窗帘吗？

@options map05_chuanglian
1: 拉开
2: 掀开一角往外看
3: 别碰它

@dialog map05_chuanglian_1
content: 月光一下子照了进来。\n墙上挂着一只小小的钟。
state: show_tips

@dialog map05_chuanglian_2
content: 窗帘后面，好像站着一个人。\n……是我看错了吧。

@dialog map5_clock
content: 钟停在五点整。\n钟面上有人用彩笔画了个笑脸：「宁宁回家啦！」

@dialog map5_muban
content: 钉在碎窗上的木板，钉子已经松了。\n要把它拆下来吗？

@options map5_muban
1: 拆下来
2: 凑到缝边听听
3: 先不动它

@dialog map5_muban_2
content: 冷风还在从缝里往里灌。

@dialog map05_note1
content: 椅子上放着一本速写本，是爸爸的。\n最后几页松了线，一碰就掉了下来。
nemid: map05_note1_b

@dialog map05_note1_b
content: 一页一页，画的全是宁宁。\n越往后翻，她的样子就越模糊。
nemid: map05_note1_c

@dialog map05_note1_c
content: 最后一页只画了一只蛾子。\n底下写着：「是你吗？」
nemid: map05_note1_get

@dialog map05_note1_get
content: 得到了
thingid: note

@npc map5_bird
resource_row: 2
resource_column: 3
playanim_flag: 1
animcount: -1
isonce_action: 1

# Broken on every later visit: the first row ends on the shards.
@npc map5_flower2
resource_row: 1
resource_column: 3
playanim_flag: 2
animcount: 1

@npc map5_clock
resource_row: 1
resource_column: 1
isshow: 1

# Gone once taken; back on the window when the board breaks in the cellar.
@npc map5_muban
resource_row: 1
resource_column: 1
isremove_on_get: 1

# Pieces that draw the eye answer with a line of their own.
@dialog map05_huajia
content: 画架蒙着一块布。\n布底下的画没有画完，颜料早就干裂了。
