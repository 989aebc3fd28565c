# map39 — dawn in the front yard: the true end. The father says goodbye without a word;
# then this last talk, and the "final" layer.

@dialog map39_talk_1
content: 天亮了。
nemid: map39_talk_2

@dialog map39_talk_2
content: 井口的横梁上，停着一只白色的蛾子。
nemid: map39_talk_3

@dialog map39_talk_3
content: 爸爸走的时候，没有回头。\n可我知道，他在笑。
nemid: map39_talk_4

@dialog map39_talk_4
content: 我在院子里站了很久，\n把那支歌从头到尾哼了一遍。
nemid: map39_talk_5

@dialog map39_talk_5
content: 小灯蛾，飞呀飞，\n飞过黑黑的林子，飞回家。
nemid: 0

# The father is drawn from his own character sheet; the row only has to exist.
@npc father

# Pieces that draw the eye answer with a line of their own.
@dialog map39_pot
content: 红漆花盆里，枯枝底下\n冒出了一点点新绿。
