# map07 — the cellar: the hole, the dummy, the father's keybox (lock 1).

@dialog map07.tmx
content: 地下室又冷又潮，一股铁锈味。\n地板中间塌了一个大洞，把屋子分成了两半。
nemid: map07_zb_2
sound: drip.mp3

@dialog map07_zb_2
content: 洞的那一边，是爸爸的工作台。

# The hole: acid first, then the board. The board alone breaks.
@dialog map7_dong
content: 洞很深，边上的木板都烂了。
nemid: map7_dong_2

@dialog map7_dong_2
content: 洞沿上……扒着几根手指。\n又白又细，像小孩的手。
nemid: map7_dong_3
sound: stinger.mp3

@dialog map7_dong_3
content: 我一眨眼，手指不见了。\n底下传来指甲刮木头的声音。

@use map7_dong liusuan map7_dong_liusuan_1

@dialog map7_dong_liusuan_1
content: 我拧开瓶盖，把硫酸全倒进了洞里。
nemid: map7_dong_liusuan_2
state: map7_dong_use_liusuan

@dialog map7_dong_liusuan_2
content: 底下传来一声尖叫，尖得不像人的声音。\n接着是很多只手乱抓乱挠，越来越远……
nemid: map7_dong_liusuan_3
sound: goast_dead.mp3

@dialog map7_dong_liusuan_3
content: 失去了
thingid: liusuan
nemid: map7_dong_liusuan_4

@dialog map7_dong_liusuan_4
content: 洞里安静了。

@use map7_dong map5_muban map7_dong_muban_1

@dialog map7_dong_muban_1
content: 我把木板横着架在洞口最窄的地方。\n刚好够长。
nemid: map7_dong_muban_2
state: dong_muban

@dialog map7_dong_muban_2
content: 失去了
thingid: map5_muban

@dialog map7_moxing
content: 一个裁缝用的假人，穿着一条小女孩的裙子。\n是宁宁七岁生日那天穿的那条。
nemid: map7_moxing_2

@dialog map7_moxing_2
content: 它的脖子歪向我这边。\n我明明记得，刚下楼的时候，它是朝着墙的。
nemid: map07_moxing_knife_use_1

# Only with the knife in hand does it ask. The dummy goes away later; asked at its object, the
# question goes with it, where an item use would have gone on after it had gone.
@dialog map07_moxing_knife_use_1
content: 我摸了摸口袋里的刻刀。\n它的裙子底下鼓鼓囊囊的，到底塞着什么？
condition: map08_knife

@options map07_moxing_knife_use_1
1: 割开看看
2: 收起刀
3: 退后一步

# Cutting the dress: told while the dummy comes for me (the scene ends in death).
@dialog map07_moxing_knife_use_1_1
content: 刀尖刚划开裙子，假人的头咔的一声转了过来。\n它朝我滑了过来——
sound: stinger.mp3

@dialog map07_moxing_knife_use_1_2
content: 我收起了刀。\n假人的头，好像又往这边转了一点。

# Lock 1: the keybox opens at "5", the hour she came home.
@dialog map7_keybox
content: 工作台上有一个铁皮盒子，上了锁，\n是要按数字的那种。
nemid: map7_keybox_2

@dialog map7_keybox_2
content: 盒盖上贴着爸爸的字：\n「密码是宁宁回家的时间。」
state: map7_keybox

@dialog map7_key_right
content: 咔哒一声，盒子开了。
nemid: map7_key_right_2

@dialog map7_key_right_2
content: 里面是一把老式的铜钥匙，\n拴着一块小木牌：人偶屋。
nemid: map7_key_right_3

@dialog map7_key_right_3
content: 得到了
thingid: tongyaoshi
nemid: map7_key_right_4

@dialog map7_key_right_4
content: 钥匙底下压着几页纸。
nemid: map07_note2

@dialog map07_note2
content: 「我把人偶屋的钥匙锁在这里，\n是怕我自己忍不住，再去一次。」
nemid: map07_note2_b

@dialog map07_note2_b
content: 「那个女孩要的东西，我给不了。\n她要的是一颗心。」
nemid: map07_note2_get

@dialog map07_note2_get
content: 得到了
thingid: note
nemid: map7_key_right_5

# While my back is turned the dummy goes away.
@dialog map7_key_right_5
content: ……身后，好像少了点什么。
nemid: map7_key_right_6
state: savestate_map7_moxing

@dialog map7_key_right_6
content: 我回过头。\n那个穿裙子的假人，不见了。
sound: stinger.mp3

@dialog map7_key_wrong
content: 锁一点反应也没有。\n宁宁每天放学回家的时间……是几点来着。

@dialog map07_note1
content: 木箱上压着几张纸，是爸爸的字。
nemid: map07_note1_b

@dialog map07_note1_b
content: 「地板底下的洞里有东西。\n它晚上会爬上来，用小孩的声音叫我。」
nemid: map07_note1_c

@dialog map07_note1_c
content: 「它最怕的，是厨房水槽底下那种东西。\n洞最窄的地方，搭块长木板也许能过去。」
nemid: map07_note1_d

@dialog map07_note1_d
content: 「可只要它还在底下，\n什么木板它都会拽下去。」
nemid: map07_note1_get

@dialog map07_note1_get
content: 得到了
thingid: note

# The pit at the crossing: hidden while a board lies over it, shown again when the board breaks.
@npc map7_dong
resource_row: 1
resource_column: 1

@npc map7_moxing
resource_row: 1
resource_column: 1
isonce_action: 1

@npc map7_keybox
resource_row: 1
resource_column: 3
playanim_flag: 2
animcount: 1

@npc mouse
resource_row: 2
resource_column: 3
playanim_flag: 1
animcount: -1
isonce_action: 1

# Pieces that draw the eye answer with a line of their own.
@dialog map07_notes
content: 墙上钉满了纸片和照片，\n红线把它们一张一张连了起来。

# The board over the bare pit gives way: said while the fright lasts, before the end.
@dialog map7_dong_muban_break
content: 木板咔嚓一声断了。\n洞里伸出好多只手，抓住了我的脚。
