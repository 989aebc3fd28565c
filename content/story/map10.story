# map10 — by the car on the village road. Ending 1: I leave before I know enough.
# The scene runs in auto mode: "0" builds the map, "-1" sends the villagers off, "-2" ends it.

@dialog map10_t1
content: 我跑出了大门。
nemid: map10_t2

@dialog map10_t2
content: 雨打在脸上。我连头都没敢回。
nemid: map10_t3

@dialog map10_t3
content: 我跑到车门边。钥匙就在口袋里，\n手抖得怎么也掏不出来。
nemid: 0

@dialog npca_1
talker: 村民
content: 「后半夜了，林子里又有孩子在哭……\n咦，那不是许家那小子？又回来了？」
nemid: npca_2

@dialog npca_2
talker: 老人
content: 「回来做什么。那房子早该拆了。」
nemid: npca_3

@dialog npca_3
talker: 村民
content: 「听说老许上个月进了林子，就再没出来。」
nemid: npca_4

@dialog npca_4
talker: 老人
content: 「跟他闺女一样。……走吧，\n哭声停了，别在这儿待着。」
nemid: -1

@dialog map10_bqtk1
content: 两个人打着手电，往林子那边找过去了。
nemid: map10_bqtk2

@dialog map10_bqtk2
content: 我终于摸出了钥匙，拉开车门，\n又回头看了一眼。
nemid: map10_bqtk3

@dialog map10_bqtk3
content: 二楼宁宁房间的窗户……亮了。
nemid: map10_bqtk4

@dialog map10_bqtk4
content: 一只小小的手贴在玻璃上，\n朝我挥了挥。
nemid: map10_bqtk5
sound: stinger.mp3

@dialog map10_bqtk5
content: 我钻进车里，一脚踩下油门。\n从那以后，我再也没有回来过。
nemid: -2

@npc map10_npc1
resource_row: 2
resource_column: 3

@npc map10_npc2
resource_row: 2
resource_column: 3
