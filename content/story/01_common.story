# What several maps share: the save point candle.

@dialog SavePoint
content: 一支白蜡烛静静地烧着，火苗一动也不动。\n要把现在的一切记下来吗？

@options SavePoint
1: 记下来
2: 不用了
3: 转身走开

# While her heart is in my hands every way on ends at the frozen pond: said before a slot is
# written.
@dialog SavePoint_heart
content: 烛火暗了下去。她的心在我手里，一下一下地跳。\n现在记下来，这一格就只剩下人偶那一条路了。
nemid: SavePoint_heart_q

@dialog SavePoint_heart_q
content: 别的格子还留着她把心给我之前的样子。\n还要在这里记下来吗？

@options SavePoint_heart_q
1: 记下来
2: 不记了
3: 转身走开

@dialog SavePoint_2
content: 我盯着烛火看了一会儿。火苗还是一动也不动。

# A candle that never flickers in the draught; its frames live in the shared atlas.
@npc SavePoint
resource_row: 1
resource_column: 4
playanim_flag: 1
animcount: -1
