# map02 — the living room, the hub of the ground floor.

@dialog map02.tmx
content: 客厅里一股潮湿的霉味。\n家具都蒙着白布，像一个个站着不动的人。
nemid: map02_zb_2

@dialog map02_zb_2
content: 「爸爸？」\n我的声音在屋子里转了一圈，没有人回答。

# The grandfather clock stopped at the minute of the call; its weight is hidden upstairs.
@dialog clock1
content: 一座落地钟。钟摆底下的钟锤不见了，\n指针停在十二点十七分。
nemid: clock1_2

@dialog clock1_2
content: 十二点十七分。\n……就是电话打来的时间。

@use clock1 chuizi clock1_chuizi_1

@dialog clock1_chuizi_1
content: 我把钟锤挂回钟摆上，轻轻推了一下。
nemid: clock1_chuizi_2
state: clock_chuizi

@dialog clock1_chuizi_2
content: 咔哒、咔哒……指针自己转了起来，\n一直转到五点整，停住了。
nemid: clock1_chuizi_3
sound: clock_tick.mp3

@dialog clock1_chuizi_3
content: 当——当——当——当——当——\n钟敲了五下。整栋房子都跟着嗡嗡地响。
nemid: clock1_chuizi_4
sound: bell.mp3

@dialog clock1_chuizi_4
content: 失去了
thingid: chuizi
nemid: clock1_chuizi_5

@dialog clock1_chuizi_5
content: 钟的小门被震开了，里面掉出来一张纸。
nemid: map02_note2

@dialog map02_note2
content: 「宁宁每天下午五点放学到家，\n进门第一件事，就是跑去推这座钟的钟摆。」
nemid: map02_note2_b

@dialog map02_note2_b
content: 「她说钟一响，就是在喊：宁宁回来啦。\n那年夏天以后，这座钟再也没响过。」
nemid: map02_note2_get

@dialog map02_note2_get
content: 得到了
thingid: note

@dialog map02_phone
content: 电话机上落满了灰。\n我拿起听筒——没有声音。电话线是断的。
nemid: map02_phone_2

@dialog map02_phone_2
content: 线头发黑，断口很旧。\n它已经断了很多年了。

@dialog map02_photo
content: 全家福。爸爸、妈妈、我，还有宁宁。
nemid: map02_photo_2

@dialog map02_photo_2
content: 宁宁的脸被人用指甲刮掉了，\n一下，一下，刮得很深。
sound: creak.mp3

@dialog map02_note1
content: 桌上摊着一张发黄的旧报纸，日期是十年前的七月。\n有一块被人剪了下来，夹在报纸里。
nemid: map02_note1_b

@dialog map02_note1_b
content: 「本报讯　七岁女童许某于傍晚在北山林边走失，\n搜救队连续搜寻九日，未果。」
nemid: map02_note1_c

@dialog map02_note1_c
content: 「据女童的哥哥（九岁）回忆，\n妹妹是自己走进树林的。」
nemid: map02_note1_get

@dialog map02_note1_get
content: 得到了
thingid: note

# The television is never examined: it switches itself on as I come close.
@npc tv
resource_row: 1
resource_column: 3
playanim_flag: 2
animcount: 1

@npc clock1
resource_row: 1
resource_column: 4

# Pieces that draw the eye answer with a line of their own.
@dialog map02_radio
content: 一台旧收音机。我拧开开关，\n只有沙沙的杂音，像屋外的雨。

@dialog map02_yugang
content: 鱼缸里的水绿得发黑。\n看不见鱼，只有水草在慢慢地晃。

@dialog map02_piano
content: 爸爸的钢琴，琴盖开着。\n琴键上落满了灰，只有中间的几个键是干净的。
