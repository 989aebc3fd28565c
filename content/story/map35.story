# map35 — the north wood, the other side.

@dialog map35.tmx
content: 北边的这一头，地上长满了会发光的蘑菇。\n蛾子在蘑菇中间慢慢地飞。

@dialog map35_shu
content: 这一边的树也开满了白花。\n花在轻轻地扇着翅膀。

@dialog map35_mogu
content: 一丛蘑菇，发着淡淡的蓝光，\n闻起来像刚出炉的蛋糕。
nemid: map35_mogu_q

@dialog map35_mogu_q
content: 肚子咕咕地叫了起来。\n尝一小口，应该没事吧？

@options map35_mogu_q
1: 掰一块尝尝
2: 忍住
3: 绕开它们

@dialog map35_mogu_1
content: ……真甜。
nemid: map35_mogu_1b

@dialog map35_mogu_1b
content: 手指尖先亮了起来，接着是整条胳膊。\n蓝光爬满了我的身子，我再也动不了了。
nemid: map35_mogu_dead

@dialog map35_mogu_dead
state: dusi

@dialog map35_mogu_2
content: 一只蛾子落在蘑菇上，\n翅膀一下子就黑了。

@dialog map35_note1
content: 蘑菇中间躺着一个小本子，是宁宁的作业本。\n本子早就泡烂了，只有一页还能揭下来。
nemid: map35_note1_b

@dialog map35_note1_b
content: 「我的理想　一年级　许宁\n我长大了要当一只蛾子，天黑了也能飞回家。」
nemid: map35_note1_get

@dialog map35_note1_get
content: 得到了
thingid: note

@npc map35_fly1
resource_row: 3
resource_column: 3

@npc map35_fly2
resource_row: 2
resource_column: 3
