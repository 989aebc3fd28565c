# map08 — the tool shed. No item atlas: nothing here has a sprite.

@dialog map08.tmx
content: 工具棚里一股机油和霉木头的味道。\n墙上挂满了爸爸的工具。

@dialog map08_gongjuqiang
content: 墙上的工具大多锈死了，\n只有一根撬棍还算结实。
nemid: map08_gongjuqiang_2
state: savestate_map08_gongjuqiang

@dialog map08_gongjuqiang_2
content: 得到了
thingid: qiaogun

@dialog map08_knife
content: 工作台上放着一把刻刀，刀柄上刻着一个「唐」字。\n要带上它吗？

@options map08_knife
1: 带上
2: 先看看刀刃
3: 先放着

@dialog map08_knife_2
content: 刀刃上结着一层暗红色的东西。

@dialog map08_youqi
content: 角落里有半桶黑漆，桶盖已经撬开过。
nemid: map08_youqi_2
state: savestate_map08_youqi

@dialog map08_youqi_2
content: 得到了
thingid: youqi

@dialog map08_note1
content: 刨花堆里夹着一页发黄的纸，\n是从一本旧书上撕下来的。
nemid: map08_note1_b

@dialog map08_note1_b
content: 「……人偶要四样东西：手脚、身子、头、心。\n缺一样，它就只是一堆木头。」
nemid: map08_note1_c

@dialog map08_note1_c
content: 「糖药是用湖边的蛾粉熬的。含一颗在嘴里，\n就能看见那一边。」——唐守义
nemid: map08_note1_get

@dialog map08_note1_get
content: 得到了
thingid: note
