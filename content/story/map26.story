# map26 — the dream: the living room ten years ago, on a summer afternoon. No item atlas.

@dialog map26.tmx
content: ……阳光。
nemid: map26_zb_2

@dialog map26_zb_2
content: 我站在家里的客厅。沙发是新的，\n电视开着，正在放动画片。
nemid: map26_zb_3

@dialog map26_zb_3
content: 这是十年前的夏天。

@dialog map26_mama
talker: 妈妈
content: 「安安，带妹妹出去玩，别走远了。」
nemid: map26_mama_2

@dialog map26_mama_2
content: 厨房里传来切菜的声音。\n我喊了一声「妈」，没有人答应。

@dialog map26_tv
content: 动画片里，一只小熊在林子里找它的妹妹。\n它找啊找，一直找不到。

@dialog map26_jingzi
content: 镜子的那一边，是那间小木屋。

@dialog map26_note1
content: 桌上摊着宁宁的图画本。\n最新的一张画没有订牢，我把它取了下来。
nemid: map26_note1_b

@dialog map26_note1_b
content: 「今天的作业：画你最喜欢的人。」\n她画的是我。画上的我，牵着她的手。
nemid: map26_note1_get

@dialog map26_note1_get
content: 得到了
thingid: note
