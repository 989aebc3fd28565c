# map36 — the crossroads once all three trees are passed. No item atlas.

@dialog map36.tmx
content: 路牌上多了一块木板，指向北边。\n北边的那条路，刚才还没有。

@dialog map36_paizi
content: 新多出来的那块木板上，只写着一个字：熊。
