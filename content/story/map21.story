# map21 — the west wood: the first moth tree. No item atlas.

@dialog map21.tmx
content: 这边的林子更黑。\n前面的小路上，有个东西在走来走去。

# Only with the sugar pill in my mouth does the tree let me through.
@dialog map21_shu
content: 一棵枯死的老树，树皮上爬满了白色的茧。\n茧在轻轻地动，像是在呼吸。
nemid: map21_shu_2

@dialog map21_shu_2
content: 我把一颗糖药含进嘴里。\n甜味底下，是一股说不出的苦。
nemid: map21_shu_3
condition: map14_tangyao

@dialog map21_shu_3
content: 我伸手按在树皮上——\n四周的黑暗，慢慢地合拢了。
nemid: map21_shu_4

# The dark closes in with the box already gone, so the other side's first words can be heard.
@dialog map21_shu_4
content: 0
state: change_map24

@npc map21_guih_1
resource_name: guih
resource_row: 4
resource_column: 3
