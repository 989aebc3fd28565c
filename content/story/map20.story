# map20 — the crossroads in the dark. No item atlas.

@dialog map20.tmx
content: 一块歪倒的路牌，指着三个方向。

@dialog map20_paizi
content: 路牌上写着：西，北，东。
nemid: map20_paizi_2

@dialog map20_paizi_2
content: 每一个方向底下，都有人用刀刻了一个字：\n「树」。是爸爸的字。
