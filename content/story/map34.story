# map34 — the moth hut, where the father lived last. The lamp, the cabinet, the mirror.

@dialog map34.tmx
content: 一间小木屋。一张床，一张桌子，一盏油灯。
nemid: map34_zb_2

@dialog map34_zb_2
content: 椅背上搭着爸爸的外套。\n……爸爸不在这里。
nemid: map34_zb_3

@dialog map34_zb_3
content: 可他在这里住过很久。

# Read her story to the lamp: with more than twenty-six pages the lamp answers.
@dialog map34_jishiben
content: 桌上摊着爸爸的记事本，\n旁边是一盏没有点着的油灯。
nemid: map34_jishiben_2

@dialog map34_jishiben_2
content: 最后一页写着：\n「把她的事，一页一页念给灯听。」
nemid: map34_jishiben_3

@dialog map34_jishiben_3
content: 「至少要二十七页。少一页，灯都不会亮。\n我拼拼凑凑，怎么也凑不齐。」
nemid: map34_jishiben_4

@dialog map34_jishiben_4
content: 我把一路捡来的纸摊在桌上，\n一页一页，念给那盏灯听。
nemid: map34_jishiben_5
state: listen_note

@dialog map34_jishiben_5
content: 灯没有亮。\n……还不够。她的事，我知道得还不够多。

@dialog jishiben_2
content: 灯芯噗的一声，自己亮了。
nemid: map34_deng_1
sound: note_fy.mp3

@dialog map34_deng_1
content: 屋外的蛾子一只接一只飞了进来，\n围着灯转，越转越多。
nemid: map34_deng_2
state: savestate_map34_jishiben

@dialog map34_deng_2
content: 其中一只白色的，落在了我的手背上，\n轻得像一片雪。
nemid: map34_deng_3

@dialog map34_deng_3
content: 它飞走的时候，我的手心里多了一把小小的钥匙，\n是心的形状。
nemid: map34_deng_4

@dialog map34_deng_4
content: 得到了
thingid: heart_key

@dialog heart_box
content: 一只小柜子，柜门上挂着一把心形的锁。
nemid: heart_box_2

@dialog heart_box_2
content: 锁孔很小，比我的小指头还小。

@use heart_box heart_key heart_key_used_1

@dialog heart_key_used_1
content: 我把心形的钥匙插了进去，轻轻一转。
nemid: heart_key_used_1b
sound: key_open_door.mp3

@dialog heart_key_used_1b
content: 失去了
thingid: heart_key
nemid: heart_key_used_1c

@dialog heart_key_used_1c
content: 柜门开了。\n里面是宁宁的八音盒。
nemid: heart_key_used_1d
state: savestate_open_guizi

@dialog heart_key_used_1d
content: 得到了
thingid: yinyuehe
nemid: heart_key_used_1e

@dialog heart_key_used_1e
content: 八音盒底下压着一张纸。
nemid: map34_note2

@dialog map34_note2
content: 「宁宁最喜欢这个八音盒。一打开，\n就是我写给她的那支《灯蛾谣》。」
nemid: map34_note2_b

@dialog map34_note2_b
content: 「要是有一天你能见到她，安安，\n就放给她听。她会认得的。」
nemid: map34_note2_get

@dialog map34_note2_get
content: 得到了
thingid: note

# The cabinet once it is open.
@dialog heart_key_used_3
content: 柜子空了，\n只剩下一股淡淡的樟脑味。

@dialog map34_note1
content: 床上放着一张叠得整整齐齐的纸。
nemid: map34_note1_b

@dialog map34_note1_b
content: 「安安：我等不到你了。灯亮过一次，\n一只蛾子落在我肩上。我知道，是她。」
nemid: map34_note1_c

@dialog map34_note1_c
content: 「可她不认得我了。她怕我。\n她只记得哥哥。」
nemid: map34_note1_d

@dialog map34_note1_d
content: 「我会想办法给你打个电话。你要是来了，就去湖边，\n告诉她，爸爸没有怪她。」
nemid: map34_note1_e

@dialog map34_note1_e
content: 「也告诉你自己：爸爸也没有怪你。」
nemid: map34_note1_get

@dialog map34_note1_get
content: 得到了
thingid: note

@dialog map34_waitao
content: 爸爸的外套。口袋里有半包烟，\n和一张我小时候的照片。

@dialog map34_jingzi
content: 一面落满灰的穿衣镜，比我还高。
nemid: map34_jingzi_2

@dialog map34_jingzi_2
content: 镜子里，我的身后站着一个很小的人影。\n我回过头——什么也没有。
nemid: map34_jingzi_3

@dialog map34_jingzi_3
content: 镜面摸上去是软的，像水一样。

@npc light
resource_row: 1
resource_column: 4
isshow: 1

@npc heart_box
resource_row: 1
resource_column: 1

# Pieces that draw the eye answer with a line of their own.
@dialog map34_notes
content: 墙上钉着纸页和照片，\n线从一张牵到另一张，缠成一团。
