# map32 — the dream's dinner: I did not remember, so the door opened onto the perfect evening.
# Sitting down at the table is ending 4; the back door leads to the dusk again.

@dialog map32.tmx
content: 门开了。
nemid: map32_zb_2

@dialog map32_zb_2
content: 饭桌上摆满了菜，热气腾腾的。\n爸爸、妈妈、宁宁都坐着，在等我。
nemid: map32_zb_3

@dialog map32_zb_3
talker: 宁宁
content: 「哥哥，快来吃饭呀！」

@dialog map32_baba
content: 爸爸在笑。\n他已经好多年没这样笑过了。

@dialog map32_mama
content: 妈妈往我的碗里夹了一块肉。

@dialog map32_meimei
content: 宁宁七岁，扎着两个小辫子，\n一点都没有长大。
nemid: map32_meimei_2

@dialog map32_meimei_2
content: ……她为什么，一点都没有长大。

@dialog map32_fan
content: 我的椅子空着。只要坐下来，\n就再也不用去想那天的事了。
