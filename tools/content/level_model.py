"""The designer's model of the game: its formulas (enemy scaling, coin rewards, recruit prices, unit stats),
an army that spends every coin on recruits, and a level's rating against such an army.

make_levels.py builds the levels with it, balance_table.py draws each level's demand with it. An estimate,
not the game: the autoplay simulator measures the real thing.
"""

import csv
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "resources", "Levels")
MAX_LEVEL = 55
CELLS = 15            # board cells assumed by the model (see docs/content.md)
STEP = 0.6            # seconds per Interval / SpawnTimeScale step
ROAD_LENGTH = 12.0    # world units of road an enemy walks, about (maps 1 to 3: 12.6 to 20)
ROAD_SHARE = {1: 1.0, 2: 0.85, 3: 0.8}  # the army's damage that meets a road's enemies, by the map's roads

# Chapters as the game knows them: (first level, last level).
CHAPTERS = [(1, 5), (6, 10), (11, 20), (21, 30), (31, 40), (41, 50), (51, 60)]

# Enemy kinds (must match resources/CSV/Imports/Enemy.csv).
GRUNT, RUNNER, BRUTE, SHIELD, BAT, GRYPHON, CRAB, SERPENT = 1, 2, 3, 4, 5, 6, 7, 8
OGRE, WYVERN, KRAKEN, OVERLORD = 20, 21, 22, 23


def chapter_of(level):
    for i, (first, last) in enumerate(CHAPTERS):
        if first <= level <= last:
            return i + 1
    return len(CHAPTERS)


def chapter_levels(chapter):
    first, last = CHAPTERS[chapter - 1]
    return first, min(last, MAX_LEVEL)


def is_boss_level(level):
    return level == MAX_LEVEL or any(level == last for _, last in CHAPTERS)


def nearest(x):
    return int(round(x))  # Python rounds halves to even, like the game


def enemy_hp(base_hp, lv, player_level):
    a = nearest(base_hp * (lv - 1) * 0.5 * 1.1 ** (lv - 1))
    h = base_hp + a
    return h + (player_level * 0.02 + 1.5) * math.ceil(h / 100 * player_level)


def enemy_coins(level):
    return nearest((level - 1) * 0.125 * (level * 0.001 + 1.01)) + 2


def recruit_price(count):
    return nearest((count - 1) / 1.9 * (count * 0.01 + 1.23)) + 1


def read_csv(name):
    with open(os.path.join(ROOT, "resources", "CSV", "Imports", name + ".csv"), newline="") as f:
        rows = [r for r in csv.reader(f) if r and not r[0].startswith("#")]
    titles = rows[0]
    return {int(r[0]): dict(zip(titles, r)) for r in rows[1:]}


SOLDIERS = read_csv("Soldier")
ENEMIES = read_csv("Enemy")


def is_boss(kind):
    return ENEMIES[kind]["SoldierType"] == "Boss"


def flies_or_swims(kind):
    return ENEMIES[kind]["MoveType"] != "Land"


def stack_dps(kind, lv):
    s = SOLDIERS[kind]
    atk, speed = float(s["Atk"]), float(s["AtkSpeed"])
    units = 2 ** (lv - 1)
    per_unit = int(atk) if lv == 1 else nearest(1.5 ** (lv - 1) * atk * 1.25 / units)
    if lv > 1:
        speed *= 1.15 ** (lv - 1)
    dps = units * per_unit * speed
    if s["AttackType"] == "Aoe":
        dps *= 1.5  # waves arrive in groups
    return dps


class Army:
    """Spends every coin on recruits (at most CELLS stacks) and merges whenever two equal stacks exist."""

    def __init__(self, rng):
        self.rng = rng
        self.stacks = []  # [kind, lv]
        self.recruited = 0
        self.pool = [k for k, s in SOLDIERS.items() if s["AscensionLv"] == "1"]
        self.guided = [1, 1, 21, 1]

    def recruit(self):
        kind = self.guided[self.recruited] if self.recruited < len(self.guided) else self.rng.choice(self.pool)
        self.recruited += 1
        self.stacks.append([kind, 1])
        self.merge()

    def merge(self):
        merged = True
        while merged:
            merged = False
            for i in range(len(self.stacks)):
                for j in range(i + 1, len(self.stacks)):
                    a, b = self.stacks[i], self.stacks[j]
                    if a != b:
                        continue
                    ascension = int(SOLDIERS[a[0]]["AscensionId"])
                    if a[1] >= 3 and ascension <= 0:
                        continue
                    del self.stacks[j]
                    if a[1] < 3:
                        a[1] += 1
                    else:
                        a[0], a[1] = ascension, 1
                    merged = True
                    break
                if merged:
                    break

    def spend(self, coins):
        while len(self.stacks) < CELLS:
            price = recruit_price(self.recruited + 1)
            if price > coins:
                break
            coins -= price
            self.recruit()
        return coins

    def dps(self):
        return sum(stack_dps(k, lv) for k, lv in self.stacks)

    def ranged_dps(self):
        return sum(stack_dps(k, lv) for k, lv in self.stacks if SOLDIERS[k]["AttackPattern"] == "Ranged")


def pace(kind):
    """Enemies faster than a grunt spend less time in the soldiers' reach: their hit points count as many
    times over as they outpace it (slower ones count once: they bunch up rather than give time)."""
    return max(1.0, float(ENEMIES[kind]["MoveSpeed"]) / float(ENEMIES[GRUNT]["MoveSpeed"]))


def hit_points(kind, lv, level):
    return enemy_hp(float(ENEMIES[kind]["Hp"]), lv, level)


def level_duration(roads):
    """Seconds from the start to the last enemy's end of its walk; `roads` is, per road, its waves as
    (Interval, [kind, ...])."""
    longest = 0.0
    for road in roads:
        t = 0.0
        for interval, wave in road:
            t += interval * STEP
            t += sum(float(ENEMIES[k]["SpawnTimeScale"]) * STEP for k in wave)
        slowest = min(float(ENEMIES[k]["MoveSpeed"]) for _, wave in road for k in wave) / 10.0
        t += ROAD_LENGTH / slowest  # the last enemy's walk down the road
        longest = max(longest, t)
    return longest


class Rating:
    """A level's demand on an army: the enemies' hit points per second of the level over the share of the
    army's damage per second that meets them. Air and sea hit points count as many times over as the
    army's damage exceeds its ranged damage, since only ranged soldiers reach them."""

    def __init__(self, level, road_count, army):
        self.level = level
        self.dps = army.dps() * 0.5 * ROAD_SHARE[road_count]  # idling between targets, overkill, travel
        self.reach = army.dps() / max(army.ranged_dps(), 1e-9)
        self.army_dps = army.dps()

    def effective_hp(self, kind, lv):
        hp = hit_points(kind, lv, self.level) * pace(kind)
        return hp * self.reach if flies_or_swims(kind) else hp

    def ratio(self, enemies, duration):
        """`enemies`: (kind, lv) pairs."""
        return sum(self.effective_hp(k, lv) for k, lv in enemies) / duration / self.dps


def read_layout(level):
    with open(os.path.join(LEVELS, f"{level}.json")) as f:
        return json.load(f)


def layout_enemies(data):
    return [(e["EnemyId"], e["Lv"]) for s in data["Spawnings"] for w in s["Waves"] for e in w["Enemies"]]


def layout_ratio(level, data, army):
    """The rating of a written level against `army` (maps 1, 2 and 3 have 1, 2 and 3 roads)."""
    roads = [[(w["Interval"], [e["EnemyId"] for e in w["Enemies"]]) for w in s["Waves"]] for s in data["Spawnings"]]
    return Rating(level, data["BattlefieldId"], army).ratio(layout_enemies(data), level_duration(roads))


# A level's demand is the model's army (in level-1 recruits) that would meet it at this rating. Measured:
# over the levels where at least 5 of seeds 1-100 lost the first try, the demand is on average the
# median seed's army.
EVEN_RATIO = 0.78


def start_army(rng):
    """The army of a first start (three free recruits) and its coins."""
    army = Army(rng)
    for _ in range(3):
        army.recruit()
    return army, 10


def demands(layouts, rng):
    """{level: (recruits of the model's army, the level's demand in recruits)} for written layouts
    ({level: layout}, in order), the model's army spending each level's win coins before the next."""
    army, coins = start_army(rng)
    result = {}
    for level in sorted(layouts):
        coins = army.spend(coins)
        ratio = layout_ratio(level, layouts[level], army)
        result[level] = (army.recruited, army.recruited * ratio / EVEN_RATIO)
        coins += len(layout_enemies(layouts[level])) * enemy_coins(level)
    return result
