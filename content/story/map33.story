# map33 — the bears' clearing. Father and mother look to the sunrise (right), brother and
# sister to the sunset (left): the four bears must stand at 3, 3, 2, 2.

@dialog map33.tmx
content: 一块圆圆的空地，四周的树都弯着腰。\n空地上蹲着四只石熊，围着一个石台。

@dialog map33_shitai
content: 石台中间有一个小小的凹坑，是熊的形状。\n右边刻着一轮升起的太阳，左边刻着一轮落下的太阳。
nemid: map33_shitai_2

@dialog map33_shitai_2
content: 四只石熊背上都刻着字，脸都朝着我来的那条路，\n像是在等什么东西回来。

@use map33_shitai xiaoxiong map33_shitai_xiaoxiong_1

@dialog map33_shitai_xiaoxiong_1
content: 我把团团放进了凹坑里。\n刚刚好。
nemid: map33_shitai_xiaoxiong_2

# Until the toy bear is home the stone bears will not move at all.
@dialog map33_shitai_xiaoxiong_2
content: 四只石熊身上，同时响起了石头摩擦的声音。\n它们好像可以转动了。
nemid: map33_shitai_xiaoxiong_3
sound: creak.mp3
state: savestate_map33_bear_state_right

@dialog map33_shitai_xiaoxiong_3
content: 失去了
thingid: xiaoxiong

# Before 团团 is home the bears do not move, and say so; once the way north is open they are
# done with. (The code opens these in front of any of the four.)
@dialog map33_stone_still
content: 石熊蹲得稳稳的，我用肩膀顶也顶不动。\n石台中间那个熊形的凹坑，还空着。

@dialog map33_stone_done
content: 石熊一动不动地望着它该望的地方。\n北边的小路已经开了。

# Each turn goes on round: to the viewer, to the setting sun (left), to the rising sun (right).
@dialog map33_bear_1
content: 最大的一只石熊，背上刻着「爸爸」。\n要转动它吗？

@options map33_bear_1
1: 转动爸爸熊
2: 爸爸熊不动

@dialog map33_bear_2
content: 另一只大石熊，背上刻着「妈妈」。\n要转动它吗？

@options map33_bear_2
1: 转动妈妈熊
2: 妈妈熊不动

@dialog map33_bear_3
content: 一只小石熊，背上刻着「哥哥」。\n要转动它吗？

@options map33_bear_3
1: 转动哥哥熊
2: 哥哥熊不动

@dialog map33_bear_4
content: 最小的一只石熊，背上刻着「妹妹」。\n要转动它吗？

@options map33_bear_4
1: 转动妹妹熊
2: 妹妹熊不动

@dialog map33_open_lock
content: 最后一只熊转过去的时候，\n石台轰的一声沉了下去。
nemid: map33_open_lock_2
sound: thud.mp3

@dialog map33_open_lock_2
content: 空地北边的荆棘沙沙地向两边退开，\n露出一条小路。
state: savestate_map33_lu

# The brambles are their own barrier: once their flag is set they let me through and say nothing.
@dialog map33_lu
content: 北边长满了荆棘，密得连手都伸不进去。

# The same brambles, said when I walk into them.
@dialog map33_lu_barrier
content: 荆棘密得连手都伸不进去。\n四只石熊，好像在守着这条路。

@dialog map33_note1
content: 一只石熊脚下压着一张纸，是爸爸的字。
nemid: map33_note1_b

@dialog map33_note1_b
content: 「团团让我找到了，又让我弄丢了。\n它在东边的林子里，在蛾子的那一边。」
nemid: map33_note1_c

@dialog map33_note1_c
content: 「熊爸爸、熊妈妈看太阳出来，\n熊哥哥、熊妹妹看太阳下山。宁宁画过的。」
nemid: map33_note1_get

@dialog map33_note1_get
content: 得到了
thingid: note

@npc map33_bear_1
resource_row: 3
resource_column: 3

@npc map33_bear_2
resource_row: 3
resource_column: 3

@npc map33_bear_3
resource_row: 3
resource_column: 3

@npc map33_bear_4
resource_row: 3
resource_column: 3
