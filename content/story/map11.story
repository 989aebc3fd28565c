# map11 — the lane outside the wall. No item atlas, no sprites.

@dialog map11.tmx
content: 我没有走向车子。
nemid: map11_zb_2

@dialog map11_zb_2
content: 爸爸的信里说，别在天黑以后进林子。\n可天早就黑了，而他一直在林子里。

@dialog map11_car
content: 我的车。钥匙就在口袋里。\n……再等等。

@dialog map11_note1
content: 墙上贴着一张寻人启事，\n被雨泡得只剩下一半。
nemid: map11_note1_b

@dialog map11_note1_b
content: 「许宁，女，七岁，身穿白色连衣裙……\n有知情者请联系许长河。」
nemid: map11_note1_c

@dialog map11_note1_c
content: 底下还有一行手写的小字：\n「她不是自己走的。」
nemid: map11_note1_get

@dialog map11_note1_get
content: 得到了
thingid: note

# The old bus stop's notice: how to get past the bear.
@dialog map11_note2
content: 站牌上钉着一块木牌，字是用红漆写的。
nemid: map11_note2_b

@dialog map11_note2_b
content: 「果园里有熊，夜里莫进。\n实在要过，就吹鸟哨——熊怕布谷。」
nemid: map11_note2_c

@dialog map11_note2_c
content: 「布谷一叫，熊以为天亮了，\n就回山里睡觉去了。」
nemid: map11_note2_d

@dialog map11_note2_d
content: 木牌背后塞着一张纸，\n是有人把这几句话抄了下来。
nemid: map11_note2_get

@dialog map11_note2_get
content: 得到了
thingid: note
