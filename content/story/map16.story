# map16 — the hall of the doll house (lock 3).

@dialog map16.tmx
content: 屋子里摆满了人偶。\n架子上，桌子上，地板上，到处都是。
nemid: map16_zb_2

@dialog map16_zb_2
content: 它们都没有眼睛。

@dialog map16_keybox
content: 壁炉台上放着一只小木盒，\n盒盖上嵌着四个数字转轮。
nemid: map16_keybox_2

@dialog map16_keybox_2
content: 盒底刻着一行小字：「看画。」
state: map16_keybox

@dialog map16_keybox_right
content: 咔哒。盒子弹开了。
nemid: map16_keybox_right_2

@dialog map16_keybox_right_2
content: 里面躺着一根白蜡烛，\n和一张折起来的纸。
nemid: map16_keybox_right_3

@dialog map16_keybox_right_3
content: 得到了
thingid: lazhu
nemid: map16_note2

@dialog map16_note2
content: 「小棠怕黑。她屋里的烛台，\n只点得着这一根蜡烛。」
nemid: map16_note2_b

@dialog map16_note2_b
content: 「她说蜡烛一点上，墙上的字就会跑出来，\n问她小兔子几点睡觉。」
nemid: map16_note2_get

@dialog map16_note2_get
content: 得到了
thingid: note

@dialog map16_keybox_wrong
content: 转轮咔咔地转回了原位。\n画上的那几样东西，长得都像些什么呢……

# The rebus above the mantelpiece: egg, candle, balloon on a string, candle.
@dialog map16_hua
content: 壁炉上方贴着一张蜡笔画，画得歪歪扭扭。
nemid: map16_hua_2

@dialog map16_hua_2
content: 从左到右：一颗鸡蛋，一根蜡烛，\n一只拴着线的气球，又一根蜡烛。
nemid: map16_hua_3

@dialog map16_hua_3
content: 底下写着：「数字宝宝排排坐。」

@dialog map16_dolls
content: 架子上的人偶一个挨着一个。
nemid: map16_dolls_2

@dialog map16_dolls_2
content: ……我转身的时候，\n它们的头，一齐转了过来。
state: shake

@dialog map16_note1
content: 工作台上摊着一本日记。\n我把最后写过字的一页撕了下来。
nemid: map16_note1_b

@dialog map16_note1_b
content: 「小棠走了三年了。我给她做了一个人偶，\n和她一般大。」
nemid: map16_note1_c

@dialog map16_note1_c
content: 「可是人偶不会笑。它要小棠自己的东西：\n手脚，身子，头，还有心。」
nemid: map16_note1_d

@dialog map16_note1_d
content: 「我错了。小棠，别把心放进去。\n放进去，你就再也出不来了。」
nemid: map16_note1_get

@dialog map16_note1_get
content: 得到了
thingid: note

@npc map16_keybox
resource_row: 1
resource_column: 3
playanim_flag: 2
animcount: 1
