# map31 — ending 4, on a black screen: I sat down at the dream's table.

@dialog end4_1
content: 我坐了下来。
nemid: end4_2

@dialog end4_2
content: 饭很香。妈妈在笑，爸爸也在笑。
nemid: end4_3

@dialog end4_3
talker: 宁宁
content: 「哥哥，明天还陪我玩捉迷藏吗？」
nemid: end4_4

@dialog end4_4
talker: 我
content: 「陪。天天都陪。」
nemid: end4_5

@dialog end4_5
content: 窗外的天一直是黄昏，从来不会黑。
nemid: end4_6

@dialog end4_6
content: 我再也没有醒过来。
nemid: delay

# After the silence: what happens far away while I sleep.
@dialog end4_8
content: ……很远很远的地方，有一盏油灯灭了。
nemid: end4_9

@dialog end4_9
content: 湖边，一只白色的蛾子等了很久，\n飞走了。
nemid: 0
