# map03 — the kitchen: the acid, the father's forest map, the fridge and the pantry.

@dialog map03.tmx
content: 厨房。\n……冰箱怎么跑到这儿来了。
nemid: map03_zb_2

@dialog map03_zb_2
content: 它被人从墙边拖到了过道尽头，歪歪地立着，\n好像随时都会倒下来。
nemid: map03_zb_3

@dialog map03_zb_3
content: 从它底下走过去，可不是什么好主意。

@dialog bingxiang
content: 冰箱门上贴着一张褪了色的贴纸：小熊和星星。\n门缝里渗出一股腥味。

@dialog map03_jiuping
content: 一个空酒瓶，标签早就泡烂了。

# The light switch shows the map again on every visit: the room forgets it was lit.
@dialog map03_kaiguan
content: 门边有个电灯开关。\n要开灯吗？

@options map03_kaiguan
1: 开灯
2: 算了
3: 把手缩回来

@dialog map03_kaiguan_1
content: 灯管闪了几下，嗡的一声亮了。\n灶台上方钉着一张手画的地图。
sound: switch.mp3
state: show_tips

@dialog map03_kaiguan_2
content: 黑着也好。\n有些东西，还是别看清楚的好。

@dialog map03_map
content: 一张手画的地图，是爸爸的笔迹。\n画的是北山那片林子。
nemid: map03_map_note

@dialog map03_map_note
content: 「西、北、东，各有一棵爬满白茧的枯树。\n含着糖药去碰它们，就能走到『另一边』。」
nemid: map03_map_note_b

@dialog map03_map_note_b
content: 「三棵树都醒了，岔路口就会多出一条向北的路，\n通到熊的圆场。熊的后面，是那间小屋。」
nemid: map03_map_note_get

@dialog map03_map_note_get
content: 得到了
thingid: note

@dialog map03_shuicao
content: 水槽底下的柜门半开着。
nemid: map03_shuicao_2
state: savestate_map03_shuicao

@dialog map03_shuicao_2
content: 里面有一个棕色的玻璃瓶，瓶身上贴着红纸：\n硫酸。小心。
nemid: map03_shuicao_3

@dialog map03_shuicao_3
content: 得到了
thingid: liusuan

# The pantry meat: the father's shopping list says never to touch it.
@dialog chourou
content: 储物间的铁钩上挂着一大块肉，早就发黑发臭了，\n上面爬满了白色的蛆。
nemid: chourou_q

@dialog chourou_q
content: 肉底下好像压着一张纸条。\n伸手去摸，还是算了？

@options chourou_q
1: 伸手去摸
2: 还是算了
3: 捂住鼻子退开

# Reaching under the meat: what is there, then death.
@dialog chourou_1
content: 我把手伸到肉底下。\n摸到的不是纸，是一排牙齿。
nemid: chourou_1b

@dialog chourou_1b
content: 那块肉猛地合上了。\n我的手，再也抽不出来了。
nemid: chourou_dead

@dialog chourou_dead
state: dusi

@dialog chourou_2
content: 我把手缩了回来。\n……那块肉，刚才好像动了一下。

@dialog map03_note1
content: 饭桌上压着一张购物单，是爸爸的字。
nemid: map03_note1_b

@dialog map03_note1_b
content: 「盐、火柴、蜡烛、硫酸（通下水道）。\n肉——给储物间里的那个。千万别用手碰。」
nemid: map03_note1_c

@dialog map03_note1_c
content: 「它每天晚上都要吃。\n吃饱了，它就不会上楼去翻宁宁的东西。」
nemid: map03_note1_get

@dialog map03_note1_get
content: 得到了
thingid: note

@npc bingxiang
resource_row: 1
resource_column: 1

@npc map03_jiuping
resource_row: 1
resource_column: 3
playanim_flag: 2
animcount: 1

@npc map03_map
resource_row: 1
resource_column: 1
isshow: 1

# The fridge lands on whoever stands in its column: said before the end.
@dialog bingxiang_touch
content: 头顶上轰的一声，那台冰箱倒了下来。\n我连躲都来不及躲。
