# The item catalogue (`daoju`). Every item starts at num 0; its picture is "<key>.png".
# "note" is the torn pages: each page the player reads adds one, and the endings count them.

@item note 残页

# The house
@item qiaogun 撬棍
@item masheng 麻绳
@item niaoshao 鸟哨
@item liusuan 硫酸
@item map5_muban 木板
@item chuizi 钟锤
@item map08_knife 刻刀
@item youqi 黑漆
@item tongyaoshi 铜钥匙

# The doll house
@item suger 方糖
@item lazhu 蜡烛
@item map14_yuepu 乐谱
@item map14_tangyao 糖药
@item body_sizhi 女孩的四肢
@item body_qugan 女孩的躯干
@item body_head 女孩的头
@item body_heart 女孩的心
@item xiong_heart 布熊的心

# The forest and the hut
@item xiaoxiong 布熊团团
@item heart_key 心形钥匙
@item yinyuehe 八音盒
