# map06 — Ningning's room.

@dialog map06.tmx
content: 宁宁的房间。十年了，什么都没动过。\n床上的被子还是她自己叠的，歪歪扭扭。

@dialog map06_wanjuxiang
content: 玩具箱。积木、蜡笔、缺了一只耳朵的兔子……
nemid: map06_wanjuxiang_2
state: savestate_map06_wanjuxiang

@dialog map06_wanjuxiang_2
content: 箱底压着一个沉甸甸的铜疙瘩。\n是楼下落地钟的钟锤。
nemid: map06_wanjuxiang_3

@dialog map06_wanjuxiang_3
content: 得到了
thingid: chuizi
nemid: map06_wanjuxiang_4

@dialog map06_wanjuxiang_4
content: 她把钟锤藏起来，钟就不会敲九下，\n也就没人催她上床睡觉了。

# The bottom drawer: her diary says never to open it.
@dialog chouti
content: 一个五斗柜。最下面那格抽屉，\n用胶带缠了一圈又一圈。
nemid: chouti_q

@dialog chouti_q
content: 抽屉里有什么东西，在轻轻地挠木板。\n打开它，还是别管它？

@options chouti_q
1: 拉开抽屉
2: 别管它
3: 退到门边

# Opening it: what is inside, then death.
@dialog chouti_1
content: 我撕开胶带，拉开了抽屉。\n里面蜷着一团长长的黑头发，一下子缠住了我的手腕。
nemid: chouti_1b
sound: drawer.mp3

@dialog chouti_1b
content: 头发越勒越紧，把我往抽屉里拖。\n那么小的抽屉，我的胳膊整条都进去了。
nemid: chouti_dead

@dialog chouti_dead
state: dusi

@dialog chouti_2
content: 我把手从拉手上拿开了。\n挠木板的声音停了一下，又响了起来。
sound: drawer.mp3

@dialog map06_note1
content: 书桌上摊着一本日记，字写得很大。\n我把写着字的最后一页，轻轻撕了下来。
nemid: map06_note1_b

@dialog map06_note1_b
content: 「7月2日　晴\n今天哥哥又不带我玩。我要藏到他找不到的地方去。」
nemid: map06_note1_c

@dialog map06_note1_c
content: 「我就藏在林子边最大的那棵树后面。\n他一定找不到我。」
nemid: map06_note1_get

@dialog map06_note1_get
content: 得到了
thingid: note

@dialog map06_note2
content: 枕头底下压着一页撕下来的日记。
nemid: map06_note2_b

@dialog map06_note2_b
content: 「最下面那格抽屉里，住着『它』。\n不要打开。一定不要打开。」
nemid: map06_note2_c

@dialog map06_note2_c
content: 「它说，只要我不告诉别人，\n它就不出来。」
nemid: map06_note2_get

@dialog map06_note2_get
content: 得到了
thingid: note

# Her drawing of the four bears is the first hint to the bears' clearing.
@dialog map06_note3
content: 墙上贴着一张蜡笔画：四只熊。
nemid: map06_note3_b

@dialog map06_note3_b
content: 两只大熊朝着右边，太阳正从那边升起来；\n两只小熊朝着左边，太阳正往那边落下去。
nemid: map06_note3_c

@dialog map06_note3_c
content: 底下写着：「爸爸妈妈看太阳出来，\n我和哥哥看太阳下山。」
nemid: map06_note3_get

@dialog map06_note3_get
content: 得到了
thingid: note

@dialog map06_bed
content: 她的被子上绣着一只白色的小虫子。\n我一直以为是蝴蝶。现在才看清，是一只蛾子。

@dialog map06_window
content: 窗外就是北山的林子。\n黑压压的一大片，像一堵墙。

# Pieces that draw the eye answer with a line of their own.
@dialog map06_wanjuwu
content: 一座玩具屋，和这栋房子一模一样。\n小小的窗户里，有一扇亮着。

@dialog map06_zhangpeng
content: 用被单搭起来的小帐篷。\n里面画满了眼睛，全都朝着门口看。
