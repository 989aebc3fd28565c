# map37 — the forest edge once the forest has changed. No item atlas.

@dialog map37.tmx
content: 林子边也亮了。\n树梢上停满了白色的蛾子。

@dialog map37_yifu
content: 那件撕破的雨衣上，停满了白色的蛾子。\n它们安安静静的，像是睡着了。
