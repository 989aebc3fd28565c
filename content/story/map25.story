# map25 — the east wood, the other side: Ningning's toy bear.

@dialog map25.tmx
content: 东边的这一头，有一条小溪。\n溪水是倒着流的。

@dialog map25_shu
content: 这一边的树开满了白花，\n花瓣一片片飞起来，又落回枝头。

@dialog xiaoxiong
content: 蕨叶底下躺着一只旧布熊，少了一只眼睛。\n是团团。宁宁走到哪儿都抱着它。
nemid: xiaoxiong_q

@dialog xiaoxiong_q
content: 要把它带走吗？

@options xiaoxiong_q
1: 带走
2: 看看它的眼睛
3: 让它躺着吧

@dialog xiaoxiong_2
content: 团团剩下的那只眼睛，望着北边。

@dialog map25_note1
content: 溪边的石头上，用小石子摆着几个字。
nemid: map25_note1_b

@dialog map25_note1_b
content: 「哥哥　我在这里」
nemid: map25_note1_c

@dialog map25_note1_c
content: 石子上已经长满了青苔。
nemid: map25_note1_d

# Pebbles are no page: I copy the words down.
@dialog map25_note1_d
content: 我把这几个字抄在一张纸上，\n叠好，揣进了口袋。
nemid: map25_note1_get

@dialog map25_note1_get
content: 得到了
thingid: note

@npc xiaoxiong
resource_row: 1
resource_column: 1
isremove_on_get: 1
