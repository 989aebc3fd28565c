# map14 — the doll's room. Fog until the doll has limbs; dark once it has a body.

@dialog map14.tmx
content: 屋子里全是雾，雾是冷的。\n正中间的椅子上，坐着一个人偶。
nemid: map14_zb_2

@dialog map14_zb_2
content: 它和小女孩一般大。\n没有手，没有脚，没有身子，也没有头。
nemid: map14_zb_3

@dialog map14_zb_3
content: 只有一条小小的白裙子，\n空空地搭在椅背上。

# The doll asks for what it still lacks; "%s" is that part.
@dialog map14_renou
content: 人偶静静地坐在椅子上。
nemid: map14_renou02

@dialog map14_renou02
content: 它身上还缺着%s，好像在等人递过去什么。\n要把手伸过去吗？

@options map14_renou02
1: 伸过去
2: 不了
3: 往后退

# Which part I hold decides which of these it asks; the limbs come with a trap.
@dialog map15_girl_option1
content: 人偶的嘴动了：「手脚。」\n它要的，是谁的手脚？

@options map15_girl_option1
1: 我的
2: 她的
3: 缩回手

# My own limbs: what the doll does with them, then death.
@dialog map15_girl_option1_1
content: 「你的。」人偶伸出两只没有手的袖子，\n抱住了我的胳膊。
nemid: map15_girl_option1_1b

@dialog map15_girl_option1_1b
content: 我的手指一根一根地变凉、变硬，\n关节咔哒咔哒地响，像上了弦的木头。
nemid: map15_girl_option1_dead

@dialog map15_girl_option1_dead
state: dusi

# My empty hand: the doll takes what is held out to it, then death.
@dialog map14_renou_empty
content: 我手里什么也没有。\n人偶空空的袖口，一下子咬住了我的手。
nemid: map14_renou_empty_b

@dialog map14_renou_empty_b
content: 它要的东西，我没有给它。\n所以它自己拿了。
nemid: map14_renou_empty_dead

@dialog map14_renou_empty_dead
state: dusi

@dialog map15_girl_option2
content: 人偶在等它的身子。\n要把女孩的躯干放上去吗？

@options map15_girl_option2
1: 等一等
2: 放上去
3: 缩回手

@dialog map15_girl_option3
content: 人偶没有脸的地方，正对着我。\n要把女孩的头放上去吗？

@options map15_girl_option3
1: 等一等
2: 放上去
3: 缩回手

@dialog map15_girl_option4
content: 人偶的胸口空着一个洞，洞里有很轻的哭声。\n要把女孩的心放进去吗？

@options map15_girl_option4
1: 等一等
2: 放进去
3: 缩回手

@dialog map15_girl_option5
content: 人偶的胸口空着一个洞。\n要把布熊的心放进去吗？

@options map15_girl_option5
1: 等一等
2: 放进去
3: 缩回手

@dialog map15_lose_sizhi
content: 我把它轻轻放了上去。
nemid: map15_lose_sizhi_1

# The part is chosen by the code, from what the doll still lacks.
@dialog map15_lose_sizhi_1
content: 失去了
thingid: body_sizhi
nemid: map15_lose_sizhi_2

@dialog map15_lose_sizhi_2
content: 人偶轻轻地动了一下。
sound: creak.mp3

# The finished doll speaks by itself; both hearts bring it here.
@dialog map14_renou_last
content: 人偶慢慢地抬起了头。
nemid: map14_renou_last_2

@dialog map14_renou_last_2
content: 黑暗里传来一声很轻的笑。\n白裙子的下摆，轻轻晃了晃。
nemid: map14_renou_last_3

@dialog map14_renou_last_3
talker: 人偶
content: 「谢谢你。」
nemid: map14_renou_last_4

@dialog map14_renou_last_4
content: 它摊开手心。\n里面是一小包用糖纸包着的药丸。
nemid: map14_renou_last_5

@dialog map14_renou_last_5
content: 得到了
thingid: map14_tangyao
nemid: map14_renou_last_6

@dialog map14_renou_last_6
content: 它抬起手，指了指屋子后面那扇小门。\n门开了，林子里的风灌了进来。
sound: wind.mp3

@dialog map14_note1
content: 地板上有一张纸，被雾打湿了。
nemid: map14_note1_b

@dialog map14_note1_b
content: 「人偶有了头，就会一直盯着门口。\n没有那支曲子，谁也走不出这间屋子。」
nemid: map14_note1_c

@dialog map14_note1_c
content: 「曲子就放在它看得见的地方。\n是我写给小棠的摇篮曲。」——唐守义
nemid: map14_note1_get

@dialog map14_note1_get
content: 得到了
thingid: note

@dialog map14_note4
content: 雾散了。墙边的小桌上露出一张纸。
nemid: map14_note4_b

@dialog map14_note4_b
content: 「小棠说，要给，就先给手脚。\n手脚最不要紧，反正她哪儿也去不了。」
nemid: map14_note4_get

@dialog map14_note4_get
content: 得到了
thingid: note

@dialog map14_note3
content: 黑暗里，我摸到了一张纸。
nemid: map14_note3_b

@dialog map14_note3_b
content: 「她说，然后给身子。身子好冷，\n给了人偶，她就不会冷了。」
nemid: map14_note3_get

@dialog map14_note3_get
content: 得到了
thingid: note

@dialog map14_note2
content: 墙边的小桌上，又多了一张纸。
nemid: map14_note2_b

@dialog map14_note2_b
content: 「再然后是头。她说头给出去以后，\n她就不会哭了，连哭是什么都会忘掉。」
nemid: map14_note2_c

@dialog map14_note2_c
content: 「最后是心。我求她留下心。\n心留着，她就还是小棠。」
nemid: map14_note2_get

@dialog map14_note2_get
content: 得到了
thingid: note

@dialog map14_yuepu
content: 人偶正对着的小桌上，放着一卷发黄的乐谱。\n封底上有一行小字，是人偶师的笔迹。
nemid: map14_yuepu_warning

@dialog map14_yuepu_warning
content: 「别让她把心也给出去。\n心给了，就再也要不回来了，谁也救不了她。」
nemid: map14_yuepu_q

@dialog map14_yuepu_q
content: 要把乐谱捡起来吗？

@options map14_yuepu_q
1: 捡起来
2: 看看人偶
3: 先不管它

@dialog map14_yuepu_2
content: 人偶的头，慢慢转向了门口。

# The second threshold, told before the back door: twenty-four pages to know the forest.
@dialog map14_houmen
content: 屋子后面有一扇小门，门缝里吹进林子的风。\n门外面，就是北山的林子。
nemid: map14_houmen_2

@dialog map14_houmen_2
content: 门框上用指甲刻着几行字，是爸爸的字：\n「林子里的路，我记了二十四页才认得。」
nemid: map14_houmen_3

@dialog map14_houmen_3
content: 「少一页，都会在里面转到天亮。」

@npc map14_renou
resource_row: 1
resource_column: 1

@npc map14_note2
resource_row: 1
resource_column: 1
isshow: 1

@npc map14_note3
resource_row: 1
resource_column: 1
isshow: 1

@npc map14_note4
resource_row: 1
resource_column: 1
isshow: 1

@npc map14_yuepu
resource_row: 1
resource_column: 1
isshow: 1
isremove_on_get: 1

# The hall door while the doll has its head and the score is not in my hands: nothing beside the
# door to examine, so the door itself says why I cannot leave.
@dialog body_head_barrier
content: 我刚一迈步，背后就传来咯吱咯吱的声音。\n人偶的头，一直跟着我转到了门口。
nemid: body_head_barrier_2

@dialog body_head_barrier_2
content: 它不让我走。\n……那张纸上说，没有那支曲子，谁也走不出这间屋子。
