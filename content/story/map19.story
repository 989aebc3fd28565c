# map19 — the edge of the dark forest: two faceless ones on patrol.

@dialog map19.tmx
content: 林子里黑极了。\n我只看得见脚下的一小块地。
nemid: map19_zb_2

@dialog map19_zb_2
content: 远处有东西在走来走去。\n它们没有脸。
nemid: map19_zb_3
sound: whisper.mp3

@dialog map19_zb_3
content: ……千万别让它们碰到我。

@dialog map19_note1
content: 树枝上挂着一件撕破的雨衣，是大人穿的。\n口袋里有一张纸。
nemid: map19_note1_b

@dialog map19_note1_b
content: 「第三天。搜救队里又少了一个人。\n他说看见一个小女孩，就追进了林子。」
nemid: map19_note1_c

@dialog map19_note1_c
content: 「他们都没有脸了。他们还在找，\n可他们已经忘了自己在找谁。」
nemid: map19_note1_get

@dialog map19_note1_get
content: 得到了
thingid: note

# All five faceless ones share one sheet: down, left, right, up.
@npc map19_guih_1
resource_name: guih
resource_row: 4
resource_column: 3

@npc map19_guih_2
resource_name: guih
resource_row: 4
resource_column: 3

# A faceless one has touched me (on any of the dark paths): said before the end.
@dialog guih_touch
content: 一只冰冷的手，搭上了我的肩膀。\n它没有脸，可我知道，它一直在看我。
