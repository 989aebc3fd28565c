# map01 — the front yard, at night, in the rain. The game starts here.

@dialog map01.tmx
content: 雨下得很大。\n老房子黑着，一扇亮着的窗户也没有。
nemid: map01_zb_2
sound: thunder.mp3

@dialog map01_zb_2
content: 凌晨十二点十七分，我的手机响了。\n来电显示：家。
nemid: map01_zb_3

@dialog map01_zb_3
talker: 爸爸
content: 「安安，回来吧。宁宁在等你。」
nemid: map01_zb_4

@dialog map01_zb_4
content: 然后就只剩下沙沙的杂音。\n爸爸已经失踪一个月了。宁宁……十年前就不见了。
nemid: map01_zb_5

@dialog map01_zb_5
content: 我得先找到爸爸。\n屋门就在前面。门廊边的信箱，塞得鼓鼓的。

# The gate is a way out of the story: walking into it with too few pages asks this first (the
# code opens it at the gate, as if the gate had been examined). With enough pages the lane
# outside is the way on, and the gate lets me through without a word.
@dialog map01_gate
content: 铁门外面，就是我的车。\n现在走，还来得及。
nemid: map01_gate_b

@dialog map01_gate_b
content: 可爸爸留在屋里的纸，我才找到这么几张。\n凭这些，我连他往哪儿去了都还不知道。
nemid: map01_gate_q

@dialog map01_gate_q
content: 要是就这么走了，大概一辈子都不会知道，\n那个电话是谁打来的。真的要走吗？

@options map01_gate_q
1: 上车，离开这里
2: 回屋里再找找
3: 在门口站一会儿

@dialog map01_gate_1
content: 我推开铁门，没有回头。
state: savestate_map01_gate_go

@dialog map01_gate_2
content: 我松开了铁门。\n爸爸的信上说，把他的纸找齐了，就知道路在哪儿。

# The well under its mesh: crowbar first, then the rope.
@dialog map01_tsw
content: 院子角落里的老井。井口钉着一层生锈的铁丝网，\n钉子一颗挨着一颗，钉得死死的。
nemid: map01_tsw_2

@dialog map01_tsw_2
content: 往下看，黑得什么也看不见。\n可我总觉得，井底有什么东西在往上看。

@use map01_tsw qiaogun tsw_qiaogun_use_1

@dialog tsw_qiaogun_use_1
content: 我把撬棍插进铁丝网和井沿之间，用力往下一压——
nemid: tsw_qiaogun_use_1b
state: savestate_tsw_qiaogun

@dialog tsw_qiaogun_use_1b
content: 生锈的钉子一颗接一颗崩了出来。\n撬棍也卡在井沿的石缝里，拔不出来了。
nemid: tsw_qiaogun_use_1c
sound: chain.mp3

@dialog tsw_qiaogun_use_1c
content: 失去了
thingid: qiaogun

# What the well says once the mesh is off: climbing down bare-handed would kill me.
@dialog tsw_qiaogun_use_2
content: 铁丝网撬开了。井壁上长满了滑溜溜的青苔，\n光着手爬下去，一定会摔死。

@use map01_tsw masheng tsw_masheng_use_1

@dialog tsw_masheng_use_1
content: 我把麻绳牢牢地拴在辘轳上，\n另一头扔进了井里。
nemid: tsw_masheng_use_2
state: savestate_tsw_masheng

@dialog tsw_masheng_use_2
content: 失去了
thingid: masheng
nemid: tsw_masheng_use_3

@dialog tsw_masheng_use_3
content: 我顺着绳子，一点一点往下爬。\n井早就干了，底下是一层软软的烂泥。
nemid: tsw_masheng_use_4
sound: drip.mp3

@dialog tsw_masheng_use_4
content: 烂泥里半埋着一只小小的木头鸟哨。\n是宁宁的。那年夏天，她哭着说哨子掉进井里了。
nemid: tsw_masheng_use_5

@dialog tsw_masheng_use_5
content: 得到了
thingid: niaoshao
nemid: tsw_masheng_note

@dialog tsw_masheng_note
content: 鸟哨上拴着一张叠起来的纸，\n被泥水泡得软软的。
nemid: tsw_masheng_note_b

@dialog tsw_masheng_note_b
content: 「哥哥说，等他长大了，就下来帮我捡。\n哥哥说话从来不算数。」——宁宁
nemid: tsw_masheng_note_get

@dialog tsw_masheng_note_get
content: 得到了
thingid: note
nemid: tsw_masheng_use_6

@dialog tsw_masheng_use_6
content: 我爬回井口的时候，手心里全是汗。\n……井底下，好像有人很轻很轻地叫了一声「哥哥」。
sound: whisper.mp3

# The mailbox by the front door: the father's unsent letter.
@dialog map01_xinxiang
content: 信箱锈得关不上了。里面塞着一封没贴邮票的信，\n信封上是爸爸的字：「给安安」。
nemid: map01_note1

@dialog map01_note1
content: 「安安：我知道你不会回来。这样也好。\n家里的东西，你别看，也别来找我。」
nemid: map01_note1_b

# The first threshold, told before the gate: twelve pages show where he went.
@dialog map01_note1_b
content: 「你要是还是回来了，就把我留在屋里的纸找齐，\n至少十二张。看完了，你就知道我往哪儿去了。」
nemid: map01_note1_get

@dialog map01_note1_get
content: 得到了
thingid: note

@npc map01_tsw
resource_row: 3
resource_column: 3

# Pieces that draw the eye answer with a line of their own.
@dialog map01_pot
content: 门廊边一只红漆花盆，漆都起皮了。\n里面的花早就枯死，土硬得像石头。
