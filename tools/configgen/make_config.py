#!/usr/bin/env python3
"""Writes the configuration tables under res/config/.

The tables are data the game ships; this script is where their content is decided, so a
change of prices or texts is a change here followed by a run (the output is committed).
levelConfig.json and the level layouts are written by the level generator (tools/levelgen);
the help texts the level rows point at (tipWord 1201 on) are written here.

    python3 tools/configgen/make_config.py
"""
import json
import os

from constell_tips import constell_tip_rows

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "res", "config")
NULL = "null"

SIGNS = [
    # name, dates, element, planet, colour, number, stone, symbol, trait, strength, weakness, match, motto
    ("白羊座", "3月21日-4月19日", "火象", "火星", "红色", "5", "红宝石", "公羊", "热情冲动，勇往直前",
     "勇敢、坦率、行动力强", "急躁、缺乏耐心", "狮子座", "我要第一个冲上去！"),
    ("金牛座", "4月20日-5月20日", "土象", "金星", "绿色", "6", "祖母绿", "公牛", "踏实稳重，享受生活",
     "可靠、有耐心、重感情", "固执、不爱改变", "处女座", "慢慢来，比较快。"),
    ("双子座", "5月21日-6月21日", "风象", "水星", "黄色", "3", "玛瑙", "双胞胎", "机智灵活，好奇心强",
     "聪明、幽默、善于沟通", "善变、三分钟热度", "天秤座", "世界那么大，我想都看看。"),
    ("巨蟹座", "6月22日-7月22日", "水象", "月亮", "银色", "2", "珍珠", "螃蟹", "温柔顾家，感情细腻",
     "体贴、忠诚、保护欲强", "敏感、容易多虑", "天蝎座", "家是最温暖的港湾。"),
    ("狮子座", "7月23日-8月22日", "火象", "太阳", "金色", "1", "橄榄石", "狮子", "自信大方，天生领袖",
     "慷慨、热情、有担当", "好面子、爱逞强", "射手座", "舞台的中央属于我。"),
    ("处女座", "8月23日-9月22日", "土象", "水星", "灰色", "7", "蓝宝石", "少女", "细心严谨，追求完美",
     "认真、勤劳、善于分析", "挑剔、容易焦虑", "摩羯座", "细节决定成败。"),
    ("天秤座", "9月23日-10月23日", "风象", "金星", "粉色", "8", "蛋白石", "天平", "优雅和谐，追求平衡",
     "公正、有品位、人缘好", "犹豫不决", "水瓶座", "美好的事物值得等待。"),
    ("天蝎座", "10月24日-11月22日", "水象", "冥王星", "深红色", "9", "黄玉", "蝎子", "神秘深沉，意志坚定",
     "执着、洞察力强、重承诺", "多疑、占有欲强", "双鱼座", "认定的事就坚持到底。"),
    ("射手座", "11月23日-12月21日", "火象", "木星", "紫色", "4", "绿松石", "半人马", "乐观自由，热爱冒险",
     "开朗、真诚、视野开阔", "粗心、不喜约束", "白羊座", "出发吧，远方在召唤！"),
    ("摩羯座", "12月22日-1月19日", "土象", "土星", "黑色", "10", "石榴石", "山羊", "沉稳务实，目标明确",
     "踏实、负责、有毅力", "过于严肃", "金牛座", "一步一个脚印向山顶攀登。"),
    ("水瓶座", "1月20日-2月18日", "风象", "天王星", "蓝色", "11", "紫水晶", "持水者", "独立创新，想法独特",
     "博爱、理性、富有创意", "我行我素", "双子座", "与众不同才有趣。"),
    ("双鱼座", "2月19日-3月20日", "水象", "海王星", "海蓝色", "12", "海蓝宝石", "双鱼", "浪漫善良，富有想象",
     "温柔、有同情心、艺术感强", "容易逃避现实", "巨蟹座", "梦想是心灵的翅膀。"),
]

# The twelve palaces of the endless mode, in order.
PALACES = [s[0].replace("座", "宫") for s in SIGNS]

# The privilege of each group (the group's number is the first sign of today's group).
PRIVILEGES = {
    1: "今日特权：闯关失败可免费重试一次！",
    2: "今日特权：每关开局免费赠送一个火球！",
    3: "今日特权：每关开局免费赠送一个流星！",
    4: "今日特权：每关开局免费赠送一根魔法棒！",
}


def write(name, rows):
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(rows, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- items and packs
def prop(pid, ptype, pack, name, desc, icon, coin=NULL, diamond=NULL, discount=NULL):
    return {"propId": pid, "propType": ptype, "propPack": pack, "propName": name, "propDesc": desc,
            "propIcon": icon, "coinPrice": coin, "diamondPrice": diamond, "discountNum": discount}


def prop_rows():
    rows = [
        prop(10001, 1, NULL, "火球", "发射一颗火球，烧毁沿途的所有泡泡。", "icon_skill_1", diamond=20),
        prop(10002, 1, NULL, "冰箭", "射出一支冰箭，击碎一整行泡泡。", "icon_skill_2", diamond=20),
        prop(10003, 1, NULL, "魔法棒", "把下一颗泡泡变成彩虹泡泡，可与任意颜色消除。", "icon_skill_3", diamond=25),
        prop(10004, 1, NULL, "流星", "召唤流星雨，随机击落场上的泡泡。", "icon_skill_4", diamond=25),
        prop(10005, 1, NULL, "熔岩球", "开局获得一颗熔岩球，爆炸范围更大。", "icon_skill_5", coin=500, diamond=5),
        prop(10006, 1, NULL, "精灵", "开局召唤精灵，帮你瞄准更远的位置。", "icon_skill_6", diamond=8),
        prop(10007, 1, NULL, "步数加五", "开局增加5次发射机会。", "icon_skill_7", coin=600, diamond=6),
        prop(20001, 2, "50001:10,50003:1,50002:3,10003:3", "新手礼包", "新手专享：体力药水和魔法棒。",
             "icon_gift_1", diamond=60, discount=5),
        prop(20002, 2, "10001:2,10002:2,10003:2,10004:2", "道具礼包", "四种闯关道具各2个。", "icon_gift_2",
             diamond=150, discount=8),
        prop(20003, 2, "10001:5", "火球礼包", "5个火球，一次带够。", "icon_gift_3", diamond=100, discount=8),
        prop(20004, 2, "10002:5", "冰箭礼包", "5支冰箭，一次带够。", "icon_gift_4", diamond=100, discount=8),
        prop(20005, 2, "10003:5", "魔法棒礼包", "5根魔法棒，一次带够。", "icon_gift_5", diamond=125, discount=8),
        prop(20006, 2, "10004:5", "流星礼包", "5个流星，一次带够。", "icon_gift_6", diamond=125, discount=8),
        prop(20007, 2, "10005:3,10006:3,10007:3", "开局礼包", "三种开局道具各3个。", "icon_gift_7",
             coin=5000, discount=8),
        prop(20008, 2, "50002:3", "体力礼包", "3瓶中体力药水。", "icon_gift_8", diamond=50, discount=8),
        prop(20009, 2, "10001:3,10004:3", "火焰流星包", "火球和流星各3个。", "icon_gift_9", diamond=120,
             discount=9),
        prop(20010, 2, "10002:3,10003:3", "冰霜魔法包", "冰箭和魔法棒各3个。", "icon_gift_10", diamond=120,
             discount=9),
        prop(20011, 2, "10005:5,10007:5", "冲关礼包", "熔岩球和步数加五各5个。", "icon_gift_11", coin=8000),
        prop(20012, 2, "50003:2,10001:2", "周末礼包", "大体力药水2瓶，火球2个。", "icon_gift_12", diamond=180,
             discount=8),
        prop(20013, 2, "10001:10,10002:10,10003:10,10004:10", "豪华礼包", "四种闯关道具各10个。",
             "icon_gift_13", diamond=600, discount=7),
        prop(20014, 2, "10001:3,10002:3,10003:3", "限时道具包", "火球、冰箭和魔法棒各3个，限时供应。", "icon_gift_14",
             diamond=80),
        prop(20015, 2, "10001:3,10002:3,10003:3,10004:3,50003:1", "限时礼包", "48小时限时特惠，错过不再有！",
             "icon_gift_15", diamond=200, discount=5),
        prop(20016, 2, "10001:2,10002:2,10003:2,10004:2,50002:2", "超值礼包", "闯关必备，超值组合。",
             "icon_gift_16", diamond=160, discount=8),
        prop(40001, 4, 5000, "金币袋", "获得5000金币。", "icon_coin_pack", diamond=50),
        prop(50001, 1, NULL, "小体力药水", "恢复1点体力。", "icon_eng_1", diamond=5),
        prop(50002, 1, NULL, "中体力药水", "恢复5点体力。", "icon_eng_2", diamond=20),
        prop(50003, 1, NULL, "大体力药水", "恢复30点体力。", "icon_eng_3", diamond=100),
        prop(50004, 1, NULL, "无限体力", "一小时内闯关不消耗体力。", "icon_eng_4", diamond=60),
    ]
    return rows


# ---------------------------------------------------------------- texts
def tip_words():
    t = {}
    t[1001] = "确定"
    t[1002] = "取消"
    t[1003] = "领取"
    t[1004] = "已领取"
    t[1005] = "购买成功"
    t[1006] = "购买失败"
    t[1007] = "体力不足，是否补充体力？"
    t[1008] = "金币不足，是否前往商店？"
    t[1009] = "钻石不足，是否前往商店？"
    t[1010] = "恭喜过关！"
    t[1011] = "闯关失败"
    t[1012] = "再来一次"
    t[1013] = "下一关"
    t[1014] = "返回"
    t[1015] = "设置"
    t[1016] = "音效"
    t[1017] = "音乐"
    t[1018] = "推送通知"
    t[1019] = "退出游戏"
    t[1020] = "今日已签到"
    t[1021] = "签到成功"
    t[1022] = "关卡目标"
    t[1023] = "消除顶部指定数量的泡泡即可过关！"
    t[1024] = "解救所有被困的小动物即可过关！"
    t[1025] = "击碎转盘上的泡泡，解救中心的星神！"
    t[1026] = "打败所有的怪兽即可过关！"
    t[1027] = "星座"
    for i, s in enumerate(SIGNS, start=1):
        t[1027 + i] = s[0]
        t[1039 + i] = f"{s[0]}（{s[1]}）：{s[8]}。守护星{s[3]}，幸运色{s[4]}。"
    t[1100] = "好友"
    t[1101] = "邮件"
    t[1102] = "排行榜"
    t[1103] = "暂无数据"
    t[1104] = "赠送体力成功"
    t[1105] = "今天已经赠送过了"
    t[1106] = "添加好友成功"
    t[1107] = "转盘每天可免费转一次"
    t[1108] = "答对了！"
    t[1109] = "答错了，再接再厉！"
    t[1110] = "月卡剩余天数："
    t[1138] = "网络连接失败，请检查网络后再领取奖励。"
    t[1141] = "新手礼包只能领取一次，快来领取吧！"
    t[1142] = "网络连接失败，请检查网络设置后重试。"
    t[1143] = "服务器繁忙，请稍后再试。"
    t[1144] = "数据同步失败，请稍后再试。"
    t[1145] = "数据同步"
    t[1146] = "服务器上有你的游戏进度，将使用服务器上的数据。"
    t[1150] = "火球之后不能使用流星哦！"
    for sign in range(1, 13):
        group = (sign - 1) % 4 + 1
        t[1151 + sign] = PRIVILEGES[group]
    t[1164] = "星神：这颗流星送给你！点一点下面发光的流星按钮，关键时刻它能帮你扭转局面。"
    t[1165] = "星神：使用道具可以帮你渡过难关。"
    t[1166] = "星神：别忘了，开局前挑选的加步和天使，能让闯关轻松很多哦！"
    t[1167] = "无尽模式"
    t[1168] = "本周排名"
    t[1169] = "十二宫"
    for i, name in enumerate(PALACES, start=1):
        t[1169 + i] = f"恭喜通过{name}！"
        t[1183 + i] = name
    t[1182] = "挑战十二宫，赢取丰厚奖励！"
    t[1183] = "暂停"
    for i, text in enumerate(LEVEL_HELP, start=1201):
        t[i] = text
    return [{"tipId": k, "tipText": v} for k, v in sorted(t.items())]


# Help texts of the levels that introduce something; the level rows (tools/levelgen) point at
# them by tipText, in this order from 1201, and each has its picture help_N.png.
LEVEL_HELP = [
    "拖动手指瞄准，松开发射泡泡。三个或以上同色泡泡相连就会消除！",
    "利用墙壁反弹，可以把泡泡打到难以直接击中的位置。",
    "失去支撑的泡泡会掉落，掉进下方的口袋可以获得额外分数。",
    "小鸡被困在泡泡里了！让它周围的泡泡掉落，就能解救它。",
    "转盘会随着击中而旋转，打掉外圈的泡泡，解救中心的星神。",
    "蛇夫来了！用和它颜色相同的泡泡击中它，打错颜色它会变色。",
    "闪电泡泡：在它旁边放一个泡泡，就能消除它所在的一整行。",
    "炸弹泡泡：在它旁边放一个泡泡，就会炸掉周围一圈泡泡。",
    "问号泡泡会在碰到泡泡时变成随机颜色，颜色相同就一起消除。",
    "石头泡泡不会被消除，让它掉落或用闪电、炸弹打掉它。",
    "小狗占三个格子，让托住它的泡泡掉落就能救出它。",
    "木桶泡泡挡住去路，它不能消除，只能让它掉落。",
    "流浪泡泡掉落后会飞回泡泡堆，要和同色泡泡一起消除它。",
    "老鹰占七个格子，打通它上方的泡泡，让它掉下来！",
    "贪吃怪会吃掉打中它的泡泡，喂它三次它就会吃撑消失。",
    "怪兽每三步会召唤新的泡泡，尽快让它掉落！",
    "连续消除可以触发连击，连击越多分数越高！",
    "过关后剩余的步数会变成奖励泡泡，落进口袋得分。",
]


# Item-introduction levels: the first win gives the item and its tutorial follows.
LEVEL_REWARDS = {4: 10001, 6: 10002, 9: 10003, 12: 10004, 16: 10005, 20: 10006, 25: 10007,
                 35: 50002, 50: 20003, 75: 20004, 100: 20005, 125: 20006, 150: 50003, 180: 20013}


def level_reward_rows():
    return [{"LvId": 10000 + lv, "propId": pid} for lv, pid in sorted(LEVEL_REWARDS.items())]


def story_rows():
    rows = []

    def line(level, moment, text, prop_id=0):
        rows.append({"levelId": 10000 + level, "tipIndex": moment, "tipText": text, "propId": prop_id})

    # Level 1: the map story, the start, and the first win.
    line(1, 0, "星神：欢迎来到星座世界！十二星座的守护者被邪恶的怪兽困住了。")
    line(1, 0, "星神：只有你能用魔法泡泡打破封印，快去解救他们吧！")
    line(1, 2, "星神：瞄准同色的泡泡发射，三个相连就会消除。")
    line(1, 3, "星神：干得漂亮！继续前进，更多的星座在等着你。")
    line(2, 2, "星神：试试让泡泡撞墙反弹，打到更远的位置。")
    line(3, 2, "星神：打掉上面的泡泡，下面的泡泡就会全部掉落！")
    line(4, 4, "星神：我送你一个火球，点击这里使用它！", 10001)
    line(4, 3, "星神：火球威力巨大，关键时刻记得使用哦。")
    line(6, 4, "星神：冰箭能击碎一整行泡泡，点击这里试试！", 10002)
    line(8, 0, "星神：前方有小动物被困在泡泡里，去救救它们吧！")
    line(8, 2, "星神：消除小动物周围的泡泡，就能解救它。")
    line(9, 4, "星神：魔法棒能把泡泡变成彩虹色，点击这里！", 10003)
    line(12, 4, "星神：流星雨可以随机击落泡泡，点击这里召唤！", 10004)
    line(15, 0, "星神：星神被困在转盘中心，我们需要你的帮助！")
    line(15, 2, "星神：击中转盘会让它旋转，击碎泡泡救出星神。")
    line(15, 3, "星神：谢谢你救了我！星光会一直守护你。")
    line(22, 0, "星神：小心！蛇夫出现了，它守着这片星空。")
    line(22, 2, "星神：用和蛇夫颜色相同的泡泡击中它，直到打败它！")
    line(30, 0, "星神：你已经走得很远了，第一座星域就在眼前。")
    line(30, 3, "星神：第一星域已经解放，新的旅程开始了！")
    for level in range(31, 181, 30):
        line(level, 0, f"星神：欢迎来到第{(level - 1) // 30 + 1}星域，这里的泡泡更加狡猾。")
        line(level, 2, "星神：仔细观察，找到最好的发射角度。")
    line(180, 3, "星神：你解救了所有的星座守护者，你就是真正的星座英雄！")
    # A level's rows stand together: sort by level, keeping each level's order.
    rows.sort(key=lambda r: r["levelId"])
    return rows


# ---------------------------------------------------------------- daily features
def star_gift_rows():
    rows = []
    items = [10001, 10002, 10003, 10004, 10005, 10006, 10007, 50002]
    for i in range(1, 37):
        row = {"starId": i, "needStarNum": i * 15, "coin": 500 * i if i % 2 else NULL,
               "diamond": 10 + 2 * i if i % 2 == 0 else NULL, "propId": items[(i - 1) % len(items)],
               "num": 1 + i // 12}
        rows.append(row)
    return rows


def sign_rows():
    rows = []
    items = ["10001:1", "10002:1", "10003:1", "10004:1", "50001:2", "50002:1", "10005:1", "10007:1"]
    offers = [20003, 20004, 20005, 20006, 20008, 20009, 20010]
    for day in range(1, 29):
        week_end = day % 7 == 0
        gift = NULL
        if day % 2 == 0 or week_end:
            entries = [items[(day // 2) % len(items)]]
            if week_end:
                entries.append("50004:1" if day == 28 else "50003:1")
            gift = ";".join(entries)
        rows.append({"signNum": day, "giftCoin": 200 + 50 * day if day % 2 else NULL,
                     "giftDiamond": 20 * (day // 7) if week_end else (5 if day % 3 == 0 else NULL),
                     "giftProps": gift, "buyProps": offers[(day - 1) % len(offers)]})
    return rows


def seven_day_rows():
    gifts = ["4:1000,50001:2", "3:20,10001:1", "4:2000,10002:1", "3:30,10003:1", "4:3000,10004:1",
             "3:50,50002:2", "3:100,4:5000,10001:2,10002:2,10003:2,10004:2,50003:1"]
    return [{"sevenDayId": i, "giftProps": g} for i, g in enumerate(gifts, start=1)]


def wheel_rows():
    # 4 gold, 3 diamonds, else an item.
    segs = [(4, 500), (10001, 1), (3, 10), (50001, 2), (4, 1000), (10002, 1), (3, 30), (10004, 1), (4, 2000),
            (50002, 1)]
    return [{"showId": i, "propId": p, "propNum": n} for i, (p, n) in enumerate(segs, start=1)]


def week_race_rows():
    return [{"rank": 1, "propPack": "3:300,10001:5,10002:5,10003:5,10004:5"},
            {"rank": 2, "propPack": "3:200,10001:3,10002:3,10003:3"},
            {"rank": 3, "propPack": "3:100,10001:2,10002:2"}]


def total_race_rows():
    # Here 4 stands for diamonds and 3 for gold.
    stages = [(2000, 3, 2000), (5000, 10001, 2), (10000, 4, 20), (20000, 10002, 3), (40000, 3, 10000),
              (70000, 10003, 3), (110000, 4, 50), (160000, 20013, 1)]
    return [{"stageId": i, "needRecord": r, "propId": p, "propNum": n} for i, (r, p, n) in enumerate(stages, start=1)]


def award12_rows():
    rows = []
    for i, name in enumerate(PALACES, start=1):
        pack = [f"4:{500 * i}"]
        if i % 2 == 0:
            pack.append(f"3:{5 * i}")
        pack.append(f"{10000 + (i - 1) % 4 + 1}:{1 + i // 4}")
        if i % 3 == 0:
            pack.append("50002:1")
        if i == 12:
            pack.append("10005:2")
        rows.append({"stage": i, "propPack": ",".join(pack), "desc": f"通过{name}可获得丰厚奖励"})
    return rows


def qa_rows():
    bank = [
        ("白羊座的守护星是哪颗？", "火星", "金星", "水星", "木星", "A"),
        ("金牛座属于哪种元素？", "火象", "土象", "风象", "水象", "B"),
        ("双子座的象征是什么？", "公牛", "天平", "双胞胎", "螃蟹", "C"),
        ("巨蟹座的守护星是？", "太阳", "土星", "海王星", "月亮", "D"),
        ("狮子座的日期是？", "7月23日-8月22日", "6月22日-7月22日", "8月23日-9月22日", "3月21日-4月19日", "A"),
        ("处女座属于哪种元素？", "风象", "土象", "水象", "火象", "B"),
        ("天秤座的象征是什么？", "蝎子", "山羊", "天平", "少女", "C"),
        ("天蝎座的守护星是？", "火星", "木星", "金星", "冥王星", "D"),
        ("射手座的象征是什么？", "半人马", "持水者", "公羊", "双鱼", "A"),
        ("摩羯座的日期是？", "11月23日-12月21日", "12月22日-1月19日", "1月20日-2月18日", "2月19日-3月20日", "B"),
        ("水瓶座属于哪种元素？", "火象", "土象", "风象", "水象", "C"),
        ("双鱼座的守护星是？", "月亮", "土星", "天王星", "海王星", "D"),
        ("黄道十二星座中第一个星座是？", "白羊座", "金牛座", "双鱼座", "摩羯座", "A"),
        ("下面哪个是火象星座？", "巨蟹座", "狮子座", "天秤座", "金牛座", "B"),
        ("下面哪个是水象星座？", "双子座", "处女座", "天蝎座", "射手座", "C"),
        ("下面哪个是风象星座？", "白羊座", "摩羯座", "双鱼座", "水瓶座", "D"),
        ("每个星座在黄道上大约占多少度？", "30度", "45度", "15度", "60度", "A"),
        ("金牛座的守护星是？", "火星", "金星", "太阳", "木星", "B"),
        ("4月1日出生的人是什么星座？", "双鱼座", "金牛座", "白羊座", "双子座", "C"),
        ("10月30日出生的人是什么星座？", "天秤座", "射手座", "处女座", "天蝎座", "D"),
        ("12月25日出生的人是什么星座？", "摩羯座", "射手座", "水瓶座", "双鱼座", "A"),
        ("6月1日出生的人是什么星座？", "金牛座", "双子座", "巨蟹座", "狮子座", "B"),
        ("狮子座的守护星是？", "月亮", "火星", "太阳", "土星", "C"),
        ("水瓶座的象征是什么？", "双鱼", "山羊", "公牛", "持水者", "D"),
        ("摩羯座的象征是什么？", "山羊", "公羊", "公牛", "狮子", "A"),
        ("双鱼座属于哪种元素？", "风象", "水象", "土象", "火象", "B"),
        ("处女座的守护星是？", "金星", "火星", "水星", "木星", "C"),
        ("射手座的守护星是？", "土星", "冥王星", "海王星", "木星", "D"),
        ("游戏中，一次闯关消耗多少体力？", "5点", "1点", "10点", "3点", "A"),
        ("游戏中，体力最多可以存多少点？", "20点", "30点", "50点", "100点", "B"),
    ]
    return [{"id": i, "question": q, "chooseA": a, "chooseB": b, "chooseC": c, "chooseD": d, "answer": ans}
            for i, (q, a, b, c, d, ans) in enumerate(bank, start=1)]


def main():
    os.makedirs(OUT, exist_ok=True)
    props = prop_rows()
    write("propInfo.json", props)
    write("propInfoIos.json", props)
    write("propInfoOv.json", props)
    write("starGift.json", star_gift_rows())
    write("tipWord.json", tip_words())
    write("signInfo.json", sign_rows())
    write("levelReward.json", level_reward_rows())
    write("storyTip.json", story_rows())
    write("constellTip.json", constell_tip_rows())
    write("qa.json", qa_rows())
    write("noNeedWord.json", [])
    write("wheel.json", wheel_rows())
    write("weekRaceAward.json", week_race_rows())
    write("totalRaceAward.json", total_race_rows())
    write("award12.json", award12_rows())
    write("sevenDayGift.json", seven_day_rows())


if __name__ == "__main__":
    main()
