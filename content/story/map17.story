# map17 — the frozen pond. Ending 2: the girl's own heart went into the doll.
# Auto mode; at its end the map is built, I walk onto the ice, jump, and it breaks.

@dialog map17_1
content: 人偶牵着我的手，从后门走了出去。
nemid: map17_2

@dialog map17_2
content: 它的手是暖的。
nemid: map17_3

@dialog map17_3
talker: 小棠
content: 「大哥哥，你陪我玩吧。」
nemid: map17_4

@dialog map17_4
content: 我想把手抽回来，可怎么也抽不动。
nemid: map17_5

@dialog map17_5
content: 林子边有一片小小的湖，湖面结着冰。\n明明是夏天。
nemid: map17_6

@dialog map17_6
talker: 小棠
content: 「我们去冰上跳格子。一直玩，一直玩。」
nemid: 0

# Shown once the ice has broken, while the screen is still on the pond.
@dialog map17_13
content: 冰裂开了。冰下面挤满了人偶，\n一个个睁着眼睛，朝我伸出了手。
