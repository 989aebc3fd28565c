# map12 — the overgrown orchard, in fog: the bear on the path.

# The shape in the fog: the north path is shut while the bear lies on it.
@dialog map12.tmx
content: 雾好大。果园里的树都死了，\n枝丫伸得像一只只手。
nemid: map12_zb_2
state: savestate_map12_bear_condition

@dialog map12_zb_2
content: 往北去的小路上，趴着一团很大的黑影。
nemid: map12_zb_3

@dialog map12_zb_3
content: ……是熊。\n它在睡觉，正好睡在路中间。

@dialog map12_bear
content: 一头黑熊趴在路中间，打着呼噜。\n它每喘一口气，雾就被吹开一点。
nemid: map12_bear_q

@dialog map12_bear_q
content: 它睡得正沉。路边的空当，只容得下一个人。\n我该怎么办？

@options map12_bear_q
1: 退回去
2: 贴着树挤过去
3: 再看看它

@dialog map12_bear_1
content: 我屏住呼吸退了回来。\n熊的耳朵动了动。

@dialog map12_bear_2
content: 我贴着树干，一步一步往前挪——
nemid: map12_bear_2b

@dialog map12_bear_2b
content: 脚下的枯枝咔嚓一声断了。\n熊睁开了眼睛，一巴掌朝我扫了过来。
nemid: map12_bear_dead

@dialog map12_bear_dead
state: bear_dead

@use map12_bear niaoshao map12_bear_niaoshao_1

@dialog map12_bear_niaoshao_1
content: 我把宁宁的鸟哨含在嘴里，用力一吹——
nemid: map12_bear_niaoshao_2
state: play_bird_sound

@dialog map12_bear_niaoshao_2
content: 「布谷——布谷——」\n熊猛地抬起头，愣了一会儿。
nemid: map12_bear_niaoshao_3

@dialog map12_bear_niaoshao_3
content: 它慢吞吞地爬起来，\n钻进雾里，不见了。
nemid: map12_bear_niaoshao_4

@dialog map12_bear_niaoshao_4
content: 鸟哨从中间裂开了一道缝，再也吹不响了。\n……它替宁宁吹了最后一声。
nemid: map12_bear_niaoshao_5

@dialog map12_bear_niaoshao_5
content: 失去了
thingid: niaoshao

@dialog map12_apple
content: 一棵枯死的苹果树上，只挂着一个苹果，\n红得发亮。
nemid: map12_apple_q

@dialog map12_apple_q
content: 这片果园荒了十年了。\n要摘下来吃吗？

@options map12_apple_q
1: 吃一口
2: 不吃
3: 快步走开

@dialog map12_apple_1
content: 苹果很甜。\n甜得发苦。
nemid: map12_apple_1b

@dialog map12_apple_1b
content: 舌头一下子麻了。喉咙里像塞满了烂泥，\n我跪在枯叶上，怎么也喘不上气。
nemid: map12_apple_dead

@dialog map12_apple_dead
state: dusi

@dialog map12_apple_2
content: 我把手缩了回来。\n苹果在枝头轻轻晃了晃，像是在笑。

@dialog map12_daocaoren
content: 一个稻草人，穿着一件小孩的红雨衣。\n雨衣口袋里塞着一张纸。
nemid: map12_note2

@dialog map12_note2
content: 「第十年。我给稻草人穿上了宁宁的雨衣。」
nemid: map12_note2_b

@dialog map12_note2_b
content: 「乌鸦不怕它，熊也不怕它。可我总觉得，\n宁宁站在这儿，就能看见回家的路。」
nemid: map12_note2_get

@dialog map12_note2_get
content: 得到了
thingid: note

@dialog map12_note1
content: 树干上钉着一张纸，钉子已经锈了。
nemid: map12_note1_b

@dialog map12_note1_b
content: 「人偶屋就在果园北边。\n门上那把锁的钥匙，我锁在地下室了。」
nemid: map12_note1_c

@dialog map12_note1_c
content: 「安安，要是我死了，别去那儿。\n要是你去了，千万别让那个女孩把心给人偶。」
nemid: map12_note1_get

@dialog map12_note1_get
content: 得到了
thingid: note

@npc map12_bear
resource_row: 1
resource_column: 3
playanim_flag: 1
animcount: -1
isonce_action: 1
