# map38 — the moth lake. Ningning stands at the water. Without the music box she does not know
# me (ending 5); with it she remembers, and the light takes her home.

@dialog map38.tmx
content: 林子尽头，传来很轻的水声。\n前面的树缝里，有白色的东西在一闪一闪。
nemid: map38_zb_2

@dialog map38_zb_2
content: 水声那边，好像站着一个小小的人影。

# Ending 5, in auto mode.
@dialog map38_talk_1
content: 她背对着我，站在水边。
nemid: map38_talk_2

@dialog map38_talk_2
talker: 我
content: 「……宁宁？」
nemid: map38_talk_3

@dialog map38_talk_3
content: 她慢慢地转过身来。\n她的脸，白得像蛾子的翅膀。
nemid: map38_talk_4

@dialog map38_talk_4
talker: 宁宁
content: 「你是谁？」
nemid: map38_talk_5

@dialog map38_talk_5
talker: 我
content: 「是我啊，哥哥。我来找你了。」
nemid: sister_backward#map38_talk_6

@dialog map38_talk_6
talker: 宁宁
content: 「我不认识你。我哥哥……早就回家了。」
nemid: map38_talk_7

@dialog map38_talk_7
content: 她一步一步退进了湖里，\n变成了一只白色的蛾子。
nemid: map38_talk_8

@dialog map38_talk_8
content: 蛾子们一齐飞起来，又一齐落下。\n我再也分不出，哪一只是她。
nemid: 0

# The true talk, in auto mode: the music box, the apology, the light.
@dialog map38_true_talk_1
content: 她背对着我，站在水边。
nemid: map38_true_talk_2

@dialog map38_true_talk_2
talker: 我
content: 「……宁宁？」
nemid: map38_true_talk_3

@dialog map38_true_talk_3
content: 她慢慢地转过身来。\n她的脸，白得像蛾子的翅膀。
nemid: map38_true_talk_4

@dialog map38_true_talk_4
talker: 宁宁
content: 「你是谁？」
nemid: map38_true_talk_5

@dialog map38_true_talk_5
content: 我没有回答。\n我打开了八音盒。
nemid: map38_true_talk_6
sound: item_get.mp3

@dialog map38_true_talk_6
content: 叮叮咚咚……是《灯蛾谣》。\n爸爸写给她的那支歌。
nemid: map38_true_talk_7

@dialog map38_true_talk_7
talker: 宁宁
content: 「……小灯蛾，飞呀飞……」
nemid: player_forward#map38_true_talk_8

@dialog map38_true_talk_8
talker: 我
content: 「对不起。那天，我没有来找你。」
nemid: map38_true_talk_9

@dialog map38_true_talk_9
talker: 我
content: 「我数到一百，就跑回家了。\n我骗了所有人，说是你自己走丢的。」
nemid: map38_true_talk_10

@dialog map38_true_talk_10
talker: 宁宁
content: 「……哥哥？」
nemid: map38_true_talk_11

@dialog map38_true_talk_11
talker: 宁宁
content: 「我等了你好久好久。」
nemid: map38_true_talk_12

@dialog map38_true_talk_12
talker: 我
content: 「我知道。我来了。」
nemid: map38_true_talk_13

@dialog map38_true_talk_13
talker: 我
content: 「爸爸让我告诉你，他没有怪你。\n我们回家吧。」
nemid: light#

@dialog map38_true_talk_21
talker: 宁宁
content: 「哥哥，你看，天快亮了。」
nemid: map38_true_talk_22

@dialog map38_true_talk_22
content: 她变成了一只小小的白蛾子，\n绕着我飞了一圈。
nemid: map38_true_talk_23

@dialog map38_true_talk_23
content: 然后，朝着天亮的地方飞去了。
nemid: change_map39#

@npc map38_sister
resource_row: 2
resource_column: 3

@npc map38_light
resource_row: 1
resource_column: 4
isshow: 1
