# map18 — ending 3, on a black screen: into the forest knowing too little.

@dialog end3_1
content: 我从后门走进了林子。
nemid: end3_2

@dialog end3_2
content: 林子里黑得什么都看不见。\n我不知道该往哪儿走。
nemid: end3_3

@dialog end3_3
content: 爸爸留下的那些纸，我没有找全。\n我不认得那些树，也不认得那些熊。
nemid: end3_4

@dialog end3_4
content: 我走了很久很久。
nemid: end3_5

@dialog end3_5
content: 身后有脚步声，一直跟着我。\n我停下来，它也停下来。
nemid: end3_6

@dialog end3_6
content: 后来的事，我就不记得了。
nemid: 0
