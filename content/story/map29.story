# map29 — the dream: the edge of the forest at dusk, that evening. Here the dream can be
# seen through: looking behind the oak sets "dreame".

@dialog map29.tmx
content: 黄昏。林子边上。\n风吹得树叶沙沙响，跟那天一模一样。

@dialog map29_boy
content: 一个九岁的男孩趴在树干上，捂着眼睛数数。\n是我。
nemid: map29_boy_2

@dialog map29_boy_2
talker: 小时候的我
content: 「九十八，九十九……一百！」
nemid: map29_boy_3

@dialog map29_boy_3
content: 他放下手，往四周看了看。\n林子里，有什么东西响了一下。
nemid: map29_boy_4
sound: creak.mp3

@dialog map29_boy_4
content: 他的脸一下子白了，转身就往家跑。

@dialog map29_shu
content: 林子边上最大的那棵老橡树。\n宁宁就藏在它后面。
nemid: map29_shu_q

@dialog map29_shu_q
content: 那天，我没有去看。\n要绕到树后面去看看吗？

@options map29_shu_q
1: 去看
2: 跑回家
3: 站着不动

@dialog map29_shu_1
content: 我绕到了树后面。
nemid: map29_shu_1b
state: savestate_dreame

@dialog map29_shu_1b
content: 宁宁蹲在树根底下，捂着嘴，憋着笑，\n等着我来找她。
nemid: map29_shu_1c

@dialog map29_shu_1c
content: 她等了很久很久。\n天黑了。我没有来。
nemid: map29_shu_1d

@dialog map29_shu_1d
content: ……是我丢下了她。\n不是她自己走的。是我。
nemid: map29_shu_1e

@dialog map29_shu_1e
content: 树叶一片一片变成了白色的蛾子，\n梦开始碎了。
sound: wind.mp3

@dialog map29_shu_2
content: 我转身往家跑，和那天一模一样。\n身后很安静，什么声音也没有。

@dialog map29_note1
content: 一截老树桩的裂缝里，塞着一只小铁盒。
nemid: map29_note1_b

@dialog map29_note1_b
content: 里面是一张纸条，是宁宁的字：\n「哥哥数到一百就来找我。我不出声。」
nemid: map29_note1_get

@dialog map29_note1_get
content: 得到了
thingid: note
