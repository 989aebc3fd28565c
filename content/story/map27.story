# map27 — the dream breaks: I remembered, so the door opened onto the night forest.

@dialog map27.tmx
content: 门后面不是家。
nemid: map27_zb_2

@dialog map27_zb_2
content: 是夜里的林子。一条白色的小路，\n是蛾子铺成的，一直铺到湖边。
nemid: map27_zb_3

@dialog map27_zb_3
content: 我醒了。\n……又好像还没有。

@dialog map27_lu
content: 蛾子们一动不动地停在地上，\n给我让出了一条路。
