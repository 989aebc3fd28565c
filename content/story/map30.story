# map30 — the dream: the way home. The door at the end is the dream's judgement.

@dialog map30.tmx
content: 一条小路，一直通到家门口。\n门缝里透出暖黄色的光。
nemid: map30_zb_2

@dialog map30_zb_2
content: 我闻到了红烧肉的味道。\n是妈妈做的。

@dialog map30_men
content: 门后面有人在笑。\n爸爸、妈妈，还有宁宁。
nemid: map30_men_2

@dialog map30_men_2
content: 只要推开这扇门……
