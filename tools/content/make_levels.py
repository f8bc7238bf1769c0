#!/usr/bin/env python3
"""Writes resources/Levels/1.json ... 55.json from the level plan below, and prints the curve.

The plan is a handful of numbers per chapter; everything else follows from them and from the game's own
formulas (enemy scaling, coin rewards, recruit prices, unit stats), so tuning means editing the tables at
the top and running this again:

    python3 tools/content/make_levels.py            # writes the levels, prints the curve
    python3 tools/content/make_levels.py --check    # prints only

The army model is an estimate for the designer, not the game: it spends every coin on recruits (cell limit
CELLS), merges whenever two equal stacks exist, and rates a level by the ratio of the enemies' hit points
per second of the level to the army's damage per second. The autoplay simulator measures the real thing.
"""

import csv
import json
import math
import os
import random
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "resources", "Levels")
MAX_LEVEL = 55
CELLS = 15            # board cells assumed by the model (see docs/content.md)
STEP = 0.6            # seconds per Interval / SpawnTimeScale step
ROAD_LENGTH = 12.0    # world units of road an enemy walks, about (maps 1 to 3: 12.6 to 20)
BOSS_BURST = 0.4      # a boss's hit points per second of its walk over the army's damage per second, at most
ROAD_SHARE = {1: 1.0, 2: 0.85, 3: 0.8}  # the army's damage that meets a road's enemies, by the map's roads
GAP_STRETCH = 2       # a level's gap between waves is at most this many times its chapter's

# Chapters as the game knows them: (first level, last level).
CHAPTERS = [(1, 5), (6, 10), (11, 20), (21, 30), (31, 40), (41, 50), (51, 60)]

# Enemy kinds (must match resources/CSV/Imports/Enemy.csv).
GRUNT, RUNNER, BRUTE, SHIELD, BAT, GRYPHON, CRAB, SERPENT = 1, 2, 3, 4, 5, 6, 7, 8
OGRE, WYVERN, KRAKEN, OVERLORD = 20, 21, 22, 23

# Per chapter: the ordinary mix (kind, weight), waves per road, enemies per wave at the chapter's start
# and end, the steps between a road's waves (its first wave always waits 3), and the boss of the chapter's
# last level; `ease` lowers the chapter's target where the autoplay found it harder than modelled.
CHAPTER_PLAN = {
    1: dict(mix=[(GRUNT, 5), (RUNNER, 2)], waves=(2, 3), per_wave=(3, 5), gap=10, boss=OGRE),
    2: dict(mix=[(GRUNT, 4), (RUNNER, 2), (BRUTE, 1), (BAT, 1)], waves=(3, 3), per_wave=(4, 5), gap=10, boss=OGRE),
    3: dict(mix=[(GRUNT, 3), (RUNNER, 2), (BRUTE, 2), (BAT, 2), (SHIELD, 1)], waves=(3, 4), per_wave=(4, 5), gap=11, boss=WYVERN),
    4: dict(mix=[(GRUNT, 4), (RUNNER, 2), (BRUTE, 2), (BAT, 1), (GRYPHON, 1), (CRAB, 1)], waves=(3, 4), per_wave=(4, 5), gap=14, boss=KRAKEN,
            ease=0.03),  # the first three-road chapter, with an army of few stacks to spread over the roads
    5: dict(mix=[(GRUNT, 4), (RUNNER, 3), (BRUTE, 2), (SHIELD, 1), (GRYPHON, 1), (CRAB, 1)], waves=(4, 4), per_wave=(5, 6), gap=22, boss=WYVERN, ease=0.02),
    6: dict(mix=[(GRUNT, 3), (RUNNER, 3), (BRUTE, 2), (SHIELD, 1), (BAT, 1), (GRYPHON, 1), (SERPENT, 1)], waves=(4, 5), per_wave=(4, 5), gap=16, boss=KRAKEN),
    7: dict(mix=[(GRUNT, 3), (RUNNER, 3), (BRUTE, 2), (SHIELD, 1), (GRYPHON, 1), (CRAB, 1), (SERPENT, 1)], waves=(4, 5), per_wave=(5, 5), gap=15, boss=OVERLORD),
}

# The difficulty target: enemy hit points per second over army damage per second. It rises within a
# chapter, peaks at the boss level and eases at the start of the next chapter.
def target_ratio(level):
    chapter = chapter_of(level)
    first, last = CHAPTERS[chapter - 1]
    last = min(last, MAX_LEVEL)
    t = 0.0 if last == first else (level - first) / (last - first)
    base = 0.19 + 0.05 * min(1.0, (level - 1) / 40.0)  # the campaign slowly asks more of the army
    ratio = base + 0.08 * t - CHAPTER_PLAN[chapter].get("ease", 0.0)
    if is_boss_level(level):
        ratio += 0.0
    return ratio


def chapter_of(level):
    for i, (first, last) in enumerate(CHAPTERS):
        if first <= level <= last:
            return i + 1
    return len(CHAPTERS)


def is_boss_level(level):
    return level == MAX_LEVEL or any(level == last for _, last in CHAPTERS)


def battlefield_of(level):
    """Map 1 has one road, map 2 two, map 3 three."""
    if level <= 7:
        return 1
    if level <= 20:
        return 1 if level % 4 == 3 else 2
    # From chapter 4 on, the breather between three-road levels is map 1's single road.
    return 1 if level % 5 == 2 else 3


# ---- the game's formulas (single precision where the game uses it; close enough for planning)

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


# ---- level building

def lerp(a, b, t):
    return a + (b - a) * t


def plan_shape(level, rng):
    """Waves per road and the ordinary enemies of each wave (kinds only)."""
    chapter = chapter_of(level)
    plan = CHAPTER_PLAN[chapter]
    first, last = CHAPTERS[chapter - 1]
    t = 0.0 if last == first else (level - first) / (min(last, MAX_LEVEL) - first)
    waves = int(round(lerp(plan["waves"][0], plan["waves"][1], t)))
    per_wave = int(round(lerp(plan["per_wave"][0], plan["per_wave"][1], t)))
    kinds = [k for k, w in plan["mix"] for _ in range(w)]
    roads = battlefield_of(level)
    if roads == 1 and level > 20:
        per_wave *= 2  # a single road carries about as many coins as the levels around it
        waves += 1
    shape = []
    for road in range(roads):
        road_waves = []
        for w in range(waves):
            # The first wave of a level is made of the chapter's plainest kind.
            road_waves.append([kinds[0] if w == 0 else rng.choice(kinds) for _ in range(per_wave)])
        shape.append(road_waves)
    if is_boss_level(level):
        shape[0][-1].append(plan["boss"])
    return shape


def level_duration(shape, gap):
    longest = 0.0
    for road in shape:
        t = 0.0
        for w, wave in enumerate(road):
            t += (3 if w == 0 else gap) * STEP
            t += sum(float(ENEMIES[k]["SpawnTimeScale"]) * STEP for k in wave)
        slowest = min(float(ENEMIES[k]["MoveSpeed"]) for wave in road for k in wave) / 10.0
        t += ROAD_LENGTH / slowest  # the last enemy's walk down the road
        longest = max(longest, t)
    return longest


def enemy_list(shape):
    """Every enemy of the level as (road, wave, index, kind), later waves last."""
    order = [(w, r, i, k) for r, road in enumerate(shape) for w, wave in enumerate(road) for i, k in enumerate(wave)]
    order.sort()
    return [(r, w, i, k) for w, r, i, k in order]


def pace(kind):
    """Enemies faster than a grunt spend less time in the soldiers' reach: their hit points count as many
    times over as they outpace it (slower ones count once: they bunch up rather than give time)."""
    return max(1.0, float(ENEMIES[kind]["MoveSpeed"]) / float(ENEMIES[GRUNT]["MoveSpeed"]))


def hit_points(kind, lv, level):
    return enemy_hp(float(ENEMIES[kind]["Hp"]), lv, level)


def build(level, army, rng):
    shape = plan_shape(level, rng)
    gap = CHAPTER_PLAN[chapter_of(level)]["gap"]
    # Units idle between targets, overkill, travel; and on a map of several roads each soldier reaches
    # only the roads beside its cell, while every road brings its own enemies.
    dps = army.dps() * 0.5 * ROAD_SHARE[battlefield_of(level)]
    goal = target_ratio(level)
    enemies = enemy_list(shape)
    ordinary = [e for e in enemies if ENEMIES[e[3]]["SoldierType"] != "Boss"]

    # Air and sea enemies are out of the melee soldiers' reach: their hit points count as many times over as
    # the army's damage exceeds its ranged damage.
    reach = army.dps() / max(army.ranged_dps(), 1e-9)

    def effective_hp(e, lv):
        hp = hit_points(e[3], lv, level) * pace(e[3])
        return hp * reach if ENEMIES[e[3]]["MoveType"] != "Land" else hp

    # A boss is one body that must die on its one walk down its one road, however light the level around it,
    # and only the soldiers beside that road reach it: its level is capped so that its hit points over the
    # walk stay within BOSS_BURST of that road's share of the army's damage.
    def boss_burst(e, lv):
        walk = ROAD_LENGTH / (float(ENEMIES[e[3]]["MoveSpeed"]) / 10.0)
        return effective_hp(e, lv) / walk / (army.dps() * 0.5 / battlefield_of(level))

    def boss_level(e, lv):
        while lv > 1 and boss_burst(e, lv) > BOSS_BURST:
            lv -= 1
        return lv

    def levels_for(lv, raised):
        """Enemy levels: the last `raised` ordinary enemies one level up; a boss at the raised level, if it
        keeps within BOSS_BURST."""
        levels = {}
        for n, e in enumerate(ordinary):
            levels[e[:3]] = lv + 1 if n >= len(ordinary) - raised else lv
        for e in enemies:
            if ENEMIES[e[3]]["SoldierType"] == "Boss":
                levels[e[:3]] = boss_level(e, lv + 1)
        return levels

    def ratio_of(levels):
        return sum(effective_hp(e, levels[e[:3]]) for e in enemies) / level_duration(shape, gap) / dps

    # Where even every enemy at level 1 asks more than the target, the level's waves come further apart:
    # the same enemies (and coins) over a longer battle, since the level of an enemy cannot go below 1.
    while gap < GAP_STRETCH * CHAPTER_PLAN[chapter_of(level)]["gap"] and ratio_of(levels_for(1, 0)) > goal:
        gap += 1
    # Where that is not enough either, the heaviest ordinary enemies give way to the chapter's plainest kind,
    # from the last wave back: the same number of enemies (and coins), a lighter mix.
    plain = CHAPTER_PLAN[chapter_of(level)]["mix"][0][0]
    while ratio_of(levels_for(1, 0)) > goal:
        heavy = [e for e in reversed(ordinary) if e[3] != plain]
        if not heavy:
            break
        r, w, i, _ = max(heavy, key=lambda e: effective_hp(e, 1))
        shape[r][w][i] = plain
        enemies = enemy_list(shape)
        ordinary = [e for e in enemies if ENEMIES[e[3]]["SoldierType"] != "Boss"]

    # The base level first, then how many of the last enemies go one level up.
    lv = 1
    while lv < 60 and ratio_of(levels_for(lv + 1, 0)) <= goal:
        lv += 1
    raised = 0
    while raised < len(ordinary) and ratio_of(levels_for(lv, raised + 1)) <= goal:
        raised += 1
    levels = levels_for(lv, raised)
    ratio = ratio_of(levels)
    floor = ratio_of(levels_for(1, 0))  # the lightest this shape can be
    hp = sum(hit_points(e[3], levels[e[:3]], level) for e in enemies)
    air_sea = sum(hit_points(e[3], levels[e[:3]], level) for e in enemies if ENEMIES[e[3]]["MoveType"] != "Land")

    spawnings = []
    for r, road in enumerate(shape):
        waves = []
        for w, wave in enumerate(road):
            waves.append({"Interval": 3 if w == 0 else gap,
                          "Enemies": [{"EnemyId": k, "Lv": levels[(r, w, i)]} for i, k in enumerate(wave)]})
        spawnings.append({"Position": r + 1, "Waves": waves})
    data = {"BattlefieldId": battlefield_of(level), "Spawnings": spawnings}
    count = len(enemies)
    info = dict(level=level, map=battlefield_of(level), gap=gap, enemies=count, lv=lv, raised=raised,
                boss=is_boss_level(level), coins=count * enemy_coins(level), ratio=ratio, goal=goal, floor=floor,
                army=len(army.stacks), recruits=army.recruited, dps=army.dps(), air_sea=air_sea / hp if hp else 0,
                ranged=army.ranged_dps() / max(army.dps(), 1e-9))
    return data, info


def to_text(data):
    """Indented JSON with one enemy per line, so that a level reads (and edits) by hand."""
    text = json.dumps(data, indent=2)
    text = re.sub(r'\{\s*"EnemyId": (\d+),\s*"Lv": (\d+)\s*\}', r'{"EnemyId": \1, "Lv": \2}', text)
    return text + "\n"


def main():
    write = "--check" not in sys.argv
    rng = random.Random(55)  # fixed: the same plan every run
    army = Army(random.Random(7))
    for _ in range(3):
        army.recruit()  # the three free recruits of a first start
    coins = 10
    rows = []
    for level in range(1, MAX_LEVEL + 1):
        coins = army.spend(coins)
        data, info = build(level, army, rng)
        coins += info["coins"]
        rows.append(info)
        if write:
            with open(os.path.join(LEVELS, f"{level}.json"), "w") as f:
                f.write(to_text(data))
    print("| level | map | enemies | gap | enemy Lv (+1 for the last n) | boss | win coins | recruits | stacks | army DPS | target | HP/s : DPS | all at Lv 1 | air+sea HP |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        print(f"| {r['level']} | {r['map']} | {r['enemies']} | {r['gap']} | {r['lv']} (+{r['raised']}) | {'boss' if r['boss'] else ''} | "
              f"{r['coins']} | {r['recruits']} | {r['army']} | {r['dps']:.0f} | {r['goal']:.2f} | {r['ratio']:.2f} | {r['floor']:.2f} | {r['air_sea']:.0%} |")


if __name__ == "__main__":
    main()
