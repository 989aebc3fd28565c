# map15 — the girl's room, in darkness: the girl, her cloth animals, lock 2.

@dialog map15.tmx
content: 这间屋子黑得伸手不见五指。\n黑暗里，有个小女孩在轻轻地哼歌。

# She gives one part of herself each time I say yes: limbs, torso, head, and last her heart.
@dialog map15_girl
talker: 女孩
content: 「大哥哥，你能帮我把娃娃拼好吗？」
nemid: map15_girl_q

@dialog map15_girl_q
content: 黑暗里，她在等我回答。\n要帮她吗？

# "%s" is the part she would give now. Declining before her head is given only closes the talk;
# once only her heart is left, she keeps it and walks out of the room, free.
@options map15_girl_q
1: 接过她的%s
2: 让她留着%s
3: 什么也不说

# Once only her heart is left she asks this instead: the last part cannot be given back.
@dialog map15_girl_heart
talker: 女孩
content: 「大哥哥……我只剩下心了。\n给了它，我就再也不是小棠了。」
nemid: map15_girl_heart_q

@dialog map15_girl_heart_q
content: 她的心在黑暗里一下一下地亮着。\n心给出去，就再也要不回来了。要接过来吗？

@options map15_girl_heart_q
1: 永远拿走她的心
2: 放她带着心走
3: 什么也不说

@dialog map15_girl_1
talker: 女孩
content: 「用我自己的就可以。你拿去给它。」
nemid: map15_girl_1b

@dialog map15_girl_1b
content: 黑暗里响起很轻的一声，像是一根线断了。\n有什么东西，被轻轻放进了我的手里。
nemid: map15_girl_2

# The part given is chosen by the code from what she has already given.
@dialog map15_girl_2
# repeats: the code gives the next of her four parts at each visit
content: 得到了
thingid: body_sizhi
nemid: map15_girl_3

@dialog map15_girl_3
talker: 女孩
content: 「不疼的。」

@dialog map15_xiong1
content: 一只比我还高的布熊靠墙坐着，\n胸口有一道用粗线缝起来的口子。
nemid: map15_xiong1_2

@dialog map15_xiong1_2
content: 它的纽扣眼睛，一直看着那个女孩。

# Once the girl has gone, the big bear speaks: this, and its question in the same talk; later
# talks ask at once.
@dialog map15_xiong_001
content: 布熊的脑袋，慢慢地转了过来。
nemid: map15_xiong_002
sound: creak.mp3

@dialog map15_xiong_002
talker: 布熊
content: 「她走了。谢谢你，没让她把心也交出去。」
nemid: map15_xiong_003

@dialog map15_xiong_003
talker: 布熊
content: 「可是人偶还空着。它得有一颗心，\n不然它会一直哭，一直哭。」
nemid: map15_xiong_004

@dialog map15_xiong_004
talker: 布熊
content: 「我这儿有一颗。是主人给我缝的。」
nemid: map15_xiong_help

@dialog map15_xiong_help
talker: 布熊
content: 我的心可以给它。可是……\n你能先帮我一个忙吗？

@options map15_xiong_help
1: 什么忙？
2: 把糖给它
3: 以后再说

@dialog map15_xiong_007
talker: 布熊
content: 「主人以前，每天都给我一块糖。」
nemid: map15_xiong_008

@dialog map15_xiong_008
talker: 布熊
content: 「最后一次了。我想再尝一尝，甜是什么味道。」

@dialog map15_xiong_no_suger
content: 我翻遍了口袋，一块糖也没有。\n布熊失望地垂下了头。

@dialog map15_xiong_have_suger
content: 我打开铁皮罐，拿出一块方糖，\n放在布熊的嘴边。
nemid: map15_xiong_have_suger_2

@dialog map15_xiong_have_suger_2
content: 失去了
thingid: suger
nemid: map15_xiong_have_suger_3

@dialog map15_xiong_have_suger_3
talker: 布熊
content: 「……好甜啊。」
nemid: map15_xiong_have_suger_4

@dialog map15_xiong_have_suger_4
content: 它拆开胸口的线，从里面掏出一颗布做的心，\n放进我的手里。
nemid: map15_xiong_have_suger_5

@dialog map15_xiong_have_suger_5
content: 得到了
thingid: xiong_heart
nemid: map15_xiong_have_suger_6

@dialog map15_xiong_have_suger_6
content: 布熊慢慢地歪倒在墙边，再也没有动。
state: delete_xiong1

# Lock 2: the rabbit's clock opens at "23", the riddle's bedtime.
@dialog map15_tuzi
content: 一只布兔子怀里抱着一只钟，\n钟面上没有指针。
nemid: map15_tuzi_2

@dialog map15_tuzi_2
content: 钟底下有一个小小的拨盘，\n要拨两个数字。
state: map15_time

@dialog map15_tuzi_right
content: 钟里咔哒响了一声。
nemid: map15_tuzi_right_2

@dialog map15_tuzi_right_2
content: 兔子的肚子慢慢裂开，掉出来两张纸。
nemid: map15_note1

@dialog map15_note1
content: 「小棠，别把心放进人偶里。爸爸宁愿你\n一直是个小鬼魂，也要你还是你。」
nemid: map15_note1_get

@dialog map15_note1_get
content: 得到了
thingid: note
nemid: map15_note2

@dialog map15_note2
content: 「大熊的心是布做的，人偶分不出来。\n拿它去骗人偶吧。这是爸爸最后能为你做的。」
nemid: map15_note2_get

@dialog map15_note2_get
content: 得到了
thingid: note
nemid: map15_tuzi_right_3

@dialog map15_tuzi_right_3
content: 兔子软软地倒了下去，\n变成了一团棉花。
state: delete_tuzi

@dialog map15_tuzi_wrong
content: 拨盘又转回了原处。\n兔子的纽扣眼睛，好像眨了一下。

@dialog map15_wanouxiong
content: 一只巴掌大的小布熊，背后有一个小小的发条。\n要拧一拧吗？

@options map15_wanouxiong
1: 拧一拧
2: 凑近看看它
3: 放回原处

@dialog map15_wanouxiong_1_1
content: 发条咔咔地转了几圈，小熊的肚子里\n传出几个零零落落的音，又停了。
nemid: map15_wanouxiong_1_2

@dialog map15_wanouxiong_1_2
content: 好像少了一支曲子。

@dialog map15_wanouxiong_3_1
content: 我把乐谱摊在小熊面前，拧紧了发条。
nemid: map15_wanouxiong_3_2

@dialog map15_wanouxiong_3_2
content: 叮叮咚咚……是一支摇篮曲。\n黑暗里，女孩的哼歌声跟着唱了起来。
nemid: map15_wanouxiong_3_3
sound: item_get.mp3

@dialog map15_wanouxiong_3_3
content: 曲子停了。\n小熊的脑袋，骨碌一下掉了下来。
nemid: map15_wanouxiong_3_4
sound: thud.mp3
state: savestate_xiong_head

@dialog map15_wanouxiong_3_4
content: 它的脖子里塞着一张纸。
nemid: map15_wanouxiong_note

@dialog map15_wanouxiong_note
content: 「这支曲子，是我写给小棠的。小棠说，\n蛾子听见它，就会飞回来。」——唐守义
nemid: map15_wanouxiong_note_b

@dialog map15_wanouxiong_note_b
content: 纸的背面，是爸爸后来添上的字：\n「宁宁也有一支。蛾子认得曲子，就认得回家的路。」
nemid: map15_wanouxiong_note_get

@dialog map15_wanouxiong_note_get
content: 得到了
thingid: note
nemid: map15_wanouxiong_3_5

@dialog map15_wanouxiong_3_5
content: 小熊不见了。\n地上只剩下一小撮棉絮。
state: delete_wanouxiong

@dialog map15_wanouxiong_2
content: 小熊的玻璃眼珠，在黑暗里亮了一下。

@dialog map15_zhutai
content: 墙上钉着一个空烛台，积满了蜡油。

@use map15_zhutai lazhu map15_zhutai_lazhu_1

# The candle is not used up: the writing needs it again on every visit.
@dialog map15_zhutai_lazhu_1
content: 我把蜡烛插在烛台上，点着了。
nemid: map15_zhutai_lazhu_2
sound: match.mp3
state: show_tips

@dialog map15_zhutai_lazhu_2
content: 烛光一晃，对面墙上浮出了一行字。

@dialog map15_zimi
content: 墙上歪歪扭扭地写着：\n「小兔子几点睡觉？」
nemid: map15_zimi_2

@dialog map15_zimi_2
content: 「一天有二十四个钟头。\n它总在只剩最后一个钟头的时候睡下。」

@npc map15_girl
resource_row: 4
resource_column: 1
isonce_action: 1

@npc map15_xiong1
resource_row: 1
resource_column: 1
isonce_action: 1

@npc map15_tuzi
resource_row: 1
resource_column: 1
isonce_action: 1

@npc map15_wanouxiong
resource_row: 1
resource_column: 1
isonce_action: 1

@npc map15_zimi
resource_row: 1
resource_column: 1
isshow: 1
