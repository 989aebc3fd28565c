# map28 — the dream: her room on that afternoon. No item atlas.

@dialog map28.tmx
content: 宁宁的房间。被子是新的，\n窗外的太阳正往下落。

@dialog map28_yigui
content: 衣柜里传出咯咯的笑声。
nemid: map28_yigui_2

@dialog map28_yigui_2
talker: 宁宁
content: 「哥哥，来找我呀！」
nemid: map28_yigui_3

@dialog map28_yigui_3
content: 我拉开柜门。她的衣服挂得整整齐齐，\n只少了那条白裙子。她今天穿着它出的门。

@dialog map28_jingzi
content: 梳妆台上的小镜子里，\n照出来的我，没有脸。
nemid: map28_jingzi_q

@dialog map28_jingzi_q
content: 镜子里的人，嘴唇一张一合。\n它在说什么？

@options map28_jingzi_q
1: 把镜子扣下
2: 凑近去听
3: 转过身去

@dialog map28_jingzi_1
content: 我把镜子扣在了桌上。

# The fright's line stays on the box while the room shakes; then the face.
@dialog map28_jingzi_2
content: 镜子里的人，慢慢地张开了嘴——\n它的嘴里没有舌头，只有一只眼睛。
state: shake_dead_eye

@dialog map28_note1
content: 床头贴着一张画：一个小女孩躲在树后面，\n一个男孩背对着她，跑远了。
nemid: map28_note1_b

@dialog map28_note1_b
content: 画的背面写着：\n「哥哥为什么不来找我？」
nemid: map28_note1_get

@dialog map28_note1_get
content: 得到了
thingid: note
