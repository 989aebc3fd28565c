# map09 — the backyard: the swing, and the crow that keeps the shed shut.

# The crow watches from the shed roof; while it sits there the shed door will not move.
@dialog map09.tmx
content: 后院。宁宁的秋千还立在院子里，\n木头架子被雨泡得发黑。
nemid: map09_zb_2
state: savestate_map09_bird_condition

@dialog map09_zb_2
content: 棚屋的屋顶上蹲着一只乌鸦，\n一动不动地盯着我。
sound: crow.mp3

@dialog map09_qiuqian
content: 宁宁的秋千。坐板已经朽了，\n两根麻绳倒还结实。
nemid: map09_qiuqian_2
state: savestate_map09_qiuqian

@dialog map09_qiuqian_2
content: 我把麻绳解了下来。\n坐板掉在地上，空荡荡地晃了两下。
nemid: map09_qiuqian_3
sound: creak.mp3

@dialog map09_qiuqian_3
content: 得到了
thingid: masheng

@dialog map09_note1
content: 秋千的柱子上刻着字。
nemid: map09_note1_b

@dialog map09_note1_b
content: 「宁宁和哥哥　永远是好朋友」\n刻得歪歪扭扭，一半是我刻的，一半是她刻的。
nemid: map09_note1_c

@dialog map09_note1_c
content: 底下还有一行新刻的，刀口很深：\n「是你丢下了她」
nemid: map09_note1_d
sound: stinger.mp3

# A carving is no page: I take a rubbing of it.
@dialog map09_note1_d
content: 我把一张纸按在柱子上，\n用铅笔把那几行字拓了下来。
nemid: map09_note1_get

@dialog map09_note1_get
content: 得到了
thingid: note

@npc map09_bird
resource_row: 2
resource_column: 3
playanim_flag: 1
animcount: -1
isonce_action: 1
