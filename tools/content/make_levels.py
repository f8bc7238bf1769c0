#!/usr/bin/env python3
"""Writes resources/Levels/1.json ... 55.json from the level plan below, and prints the curve.

The plan is a handful of numbers per chapter and a measured correction per level; everything else follows
from them and from the game's own formulas (level_model.py), so tuning means editing the tables at the top
and running this again:

    python3 tools/content/make_levels.py            # writes the levels, prints the curve
    python3 tools/content/make_levels.py --check    # prints only

The model's army spends every coin on recruits and merges every equal pair; a level is rated by the
enemies' hit points per second over the army's damage per second. The autoplay measures the real thing
(balance_table.py), and CALIBRATION carries what it found back into the plan.
"""

import collections
import json
import os
import random
import re
import sys

import check_levels
from level_model import (BAT, BRUTE, CHAPTERS, CRAB, ENEMIES, GRUNT, GRYPHON, KRAKEN, LEVELS, MAX_LEVEL, OGRE,
                         OVERLORD, ROAD_LENGTH, RUNNER, SERPENT, SHIELD, WYVERN, Rating, chapter_levels, chapter_of,
                         enemy_coins, flies_or_swims, hit_points, is_boss, is_boss_level, level_duration, pace,
                         start_army)

BOSS_BURST = 0.4      # a boss's hit points per second of its walk over the army's damage per second, at most
GAP_STRETCH = 2       # a level's gap between waves is at most this many times its chapter's
# A boss level has this many times the waves of its neighbours (the same enemies a second, a longer
# battle). A lost try pays for every enemy not on the field when it ends, and the boss comes last: a lost
# boss try pays nearly the whole crowd, so the next try has the recruits of two levels (an ordinary
# level's loss buys 1 to 3 late in the campaign, too few to turn a close battle).
BOSS_CROWD = 2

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
START, GROWTH, RISE = 0.19, 0.05, 0.08
# Measured with the autoplay on seeds 1-100 (balance_table.py): a level's target is multiplied by its
# factor. The model undervalues the autoplay's placement (it spreads its damage over the roads as the
# enemies need it), single-road levels most (every cell reaches map 1's long road), so the factors are
# about 2 to 5. Found by sweeps: a level went up while fewer seeds lost its first try than the curve asks
# (a few at a chapter's start, more towards its boss) and none needed a fourth, and down while any seed
# needed a fourth. A change to the plan moves these: measure again. A level's response comes in steps (an
# enemy level more for a few enemies; the next base level raises the flyers too): boss 30 went from no
# seed losing its first try to 36 % and six tries in one step of 10 %, boss 50 from 1 % to a wall, so the
# bosses of chapters 6 and 7 stay a step below their peak. Any change also moves the recruits every seed
# draws afterwards, which moves a level's worst seed by luck alone (see docs/content.md).
CALIBRATION = {
    1: 1.000, 2: 1.000, 3: 1.000, 4: 2.367, 5: 2.690,  # chapter 1
    6: 4.799, 7: 4.014, 8: 2.126, 9: 1.449, 10: 2.305,  # chapter 2
    11: 4.835, 12: 2.012, 13: 3.761, 14: 3.524, 15: 4.105, 16: 2.401, 17: 2.001, 18: 2.624, 19: 4.282, 20: 2.787,  # chapter 3
    21: 4.944, 22: 5.192, 23: 4.491, 24: 3.710, 25: 3.769, 26: 2.744, 27: 3.767, 28: 2.549, 29: 2.886, 30: 3.461,  # chapter 4
    31: 4.157, 32: 5.206, 33: 3.051, 34: 4.937, 35: 2.998, 36: 2.159, 37: 3.408, 38: 3.229, 39: 2.834, 40: 3.369,  # chapter 5
    41: 3.372, 42: 2.896, 43: 3.334, 44: 2.082, 45: 1.985, 46: 2.412, 47: 3.366, 48: 3.176, 49: 1.963, 50: 2.979,  # chapter 6
    51: 3.224, 52: 3.224, 53: 1.840, 54: 1.942, 55: 2.047,  # chapter 7
}


def target_ratio(level):
    chapter = chapter_of(level)
    first, last = chapter_levels(chapter)
    t = 0.0 if last == first else (level - first) / (last - first)
    base = START + GROWTH * min(1.0, (level - 1) / 40.0)  # the campaign slowly asks more of the army
    return (base + RISE * t - CHAPTER_PLAN[chapter].get("ease", 0.0)) * CALIBRATION.get(level, 1.0)


def battlefield_of(level):
    """Map 1 has one road, map 2 two, map 3 three."""
    if level <= 7:
        return 1
    if level <= 20:
        return 1 if level % 4 == 3 else 2
    # From chapter 4 on, the breather between three-road levels is map 1's single road.
    return 1 if level % 5 == 2 else 3


# ---- level building

def lerp(a, b, t):
    return a + (b - a) * t


def plan_shape(level, rng):
    """Waves per road and the ordinary enemies of each wave (kinds only). The first wave of a level is made of
    the chapter's plainest kind; each level features one of the chapter's other kinds in turn, so that
    neighbouring levels differ."""
    chapter = chapter_of(level)
    plan = CHAPTER_PLAN[chapter]
    first, last = chapter_levels(chapter)
    t = 0.0 if last == first else (level - first) / (last - first)
    waves = int(round(lerp(plan["waves"][0], plan["waves"][1], t)))
    per_wave = int(round(lerp(plan["per_wave"][0], plan["per_wave"][1], t)))
    others = [k for k, _ in plan["mix"][1:]]
    featured = others[(level - first) % len(others)]
    top = max(w for _, w in plan["mix"])
    kinds = [k for k, w in plan["mix"] for _ in range(w + (top if k == featured else 0))]
    roads = battlefield_of(level)
    if roads == 1 and level > 20:
        per_wave *= 2  # a single road carries about as many coins as the levels around it
        waves += 1
    shape = []
    for road in range(roads):
        road_waves = []
        for w in range(waves):
            road_waves.append([plan["mix"][0][0] if w == 0 else rng.choice(kinds) for _ in range(per_wave)])
        shape.append(road_waves)
    if is_boss_level(level):
        # The crowd has its own dice, so that the levels after a boss are drawn as without it.
        crowd = random.Random(level)
        for road_waves in shape:
            road_waves += [[crowd.choice(kinds) for _ in range(per_wave)] for _ in range(waves * (BOSS_CROWD - 1))]
        shape[0][-1].append(plan["boss"])
    return shape


def crowd_size(level):
    """The enemies a boss level has beyond what its neighbours' rule gives it."""
    if not is_boss_level(level):
        return 0
    return sum(len(wave) for road in plan_shape(level, random.Random(0)) for wave in road) * (BOSS_CROWD - 1) // BOSS_CROWD


def enemy_list(shape):
    """Every enemy of the level as (road, wave, index, kind), later waves last."""
    order = [(w, r, i, k) for r, road in enumerate(shape) for w, wave in enumerate(road) for i, k in enumerate(wave)]
    order.sort()
    return [(r, w, i, k) for w, r, i, k in order]


def elusive(kind):
    """Flyers, swimmers and runners: only ranged soldiers reach the first two, and the third is past a
    soldier's reach quickly. A strong one decides a battle by where the army stands and what it is made of,
    which a lost try's recruits hardly change (a level-6 bat last in level 7 cost a seed six tries while
    its army grew by 40 %), so they bring variety, and the slow land kinds carry the level's strength: that
    a few more recruits do beat."""
    return flies_or_swims(kind) or pace(kind) > 1


def raise_order(ordinary, waves):
    """The order in which ordinary enemies go one level up: the middle waves first, then the last, then the
    first. A try is lost where the level is hardest, and a lost try pays for every enemy not yet on the
    field, so a peak in the middle leaves the later waves to pay for the next try."""
    def rank(e):
        w = e[1]
        return (0 if 0 < w < waves - 1 else 1 if w == waves - 1 else 2, w, e[0], e[2])
    return sorted((e for e in ordinary if not elusive(e[3])), key=rank)


def build(level, army, rng):
    shape = plan_shape(level, rng)
    chapter = CHAPTER_PLAN[chapter_of(level)]
    gap = chapter["gap"]
    roads = battlefield_of(level)
    rating = Rating(level, roads, army)
    goal = target_ratio(level)
    waves = len(shape[0])

    def lists():
        enemies = enemy_list(shape)
        ordinary = [e for e in enemies if not is_boss(e[3])]
        return enemies, ordinary, raise_order(ordinary, waves)

    enemies, ordinary, raising = lists()

    # A boss is one body that must die on its one walk down its one road, however light the level around it,
    # and only the soldiers beside that road reach it: its level is capped so that its hit points over the
    # walk stay within BOSS_BURST of that road's share of the army's damage.
    def boss_level(kind, lv):
        walk = ROAD_LENGTH / (float(ENEMIES[kind]["MoveSpeed"]) / 10.0)
        while lv > 1 and rating.effective_hp(kind, lv) / walk / (rating.army_dps * 0.5 / roads) > BOSS_BURST:
            lv -= 1
        return lv

    def levels_for(lv, raised):
        """Enemy levels: the first `raised` of the raise order one level up; elusive kinds a level below; a
        boss at the raised level, if it keeps within BOSS_BURST."""
        up = {e[:3] for e in raising[:raised]}
        levels = {e[:3]: lv + 1 if e[:3] in up else lv for e in ordinary}
        for e in ordinary:
            if elusive(e[3]):
                levels[e[:3]] = max(1, lv - 1)
        for e in enemies:
            if is_boss(e[3]):
                levels[e[:3]] = boss_level(e[3], lv + 1)
        return levels

    def ratio_of(levels):
        timeline = [[(3 if w == 0 else gap, wave) for w, wave in enumerate(road)] for road in shape]
        return rating.ratio([(e[3], levels[e[:3]]) for e in enemies], level_duration(timeline))

    # Where even every enemy at level 1 asks more than the target, the level's waves come further apart:
    # the same enemies (and coins) over a longer battle, since the level of an enemy cannot go below 1.
    while gap < GAP_STRETCH * chapter["gap"] and ratio_of(levels_for(1, 0)) > goal:
        gap += 1
    # Where that is not enough either, the heaviest ordinary enemies give way to the chapter's plainest kind,
    # from the last wave back (the same number of enemies and coins, a lighter mix), while a quarter of the
    # level is still of other kinds.
    plain = chapter["mix"][0][0]
    while ratio_of(levels_for(1, 0)) > goal:
        heavy = [e for e in reversed(ordinary) if e[3] != plain]
        if len(heavy) <= len(ordinary) // 4:
            break
        r, w, i, kind = max(heavy, key=lambda e: rating.effective_hp(e[3], 1))
        shape[r][w][i] = plain
        enemies, ordinary, raising = lists()

    # The base level first, then how many enemies of the raise order go one level up.
    lv = 1
    while lv < 30 and ratio_of(levels_for(lv + 1, 0)) <= goal:
        lv += 1
    raised = 0
    while raised < len(raising) and ratio_of(levels_for(lv, raised + 1)) <= goal:
        raised += 1
    levels = levels_for(lv, raised)
    hp = sum(hit_points(e[3], levels[e[:3]], level) for e in enemies)
    air_sea = sum(hit_points(e[3], levels[e[:3]], level) for e in enemies if ENEMIES[e[3]]["MoveType"] != "Land")

    spawnings = []
    for r, road in enumerate(shape):
        spawnings.append({"Position": r + 1, "Waves": [
            {"Interval": 3 if w == 0 else gap, "Enemies": [{"EnemyId": k, "Lv": levels[(r, w, i)]} for i, k in enumerate(wave)]}
            for w, wave in enumerate(road)]})
    data = {"BattlefieldId": roads, "Spawnings": spawnings}
    info = dict(level=level, map=roads, gap=gap, enemies=len(enemies), lv=lv, raised=raised,
                boss=is_boss_level(level), coins=len(enemies) * enemy_coins(level), ratio=ratio_of(levels), goal=goal,
                floor=ratio_of(levels_for(1, 0)), army=len(army.stacks), recruits=army.recruited, dps=army.dps(),
                air_sea=air_sea / hp if hp else 0,
                kinds=len(check_levels.composition(data)))
    return data, info


def build_varied(level, army, rng, before):
    """A level whose composition differs from the level before (`before`, or None), drawn again until it does."""
    for _ in range(50):
        data, info = build(level, army, rng)
        if not check_levels.variety_errors({level - 1: before, level: data} if before else {level: data}):
            return data, info
    return data, info  # the check below names it


def to_text(data):
    """Indented JSON with one enemy per line, so that a level reads (and edits) by hand."""
    text = json.dumps(data, indent=2)
    text = re.sub(r'\{\s*"EnemyId": (\d+),\s*"Lv": (\d+)\s*\}', r'{"EnemyId": \1, "Lv": \2}', text)
    return text + "\n"


def main():
    write = "--check" not in sys.argv
    rng = random.Random(55)  # fixed: the same plan every run
    army, coins = start_army(random.Random(7))
    rows, layouts = [], {}
    for level in range(1, MAX_LEVEL + 1):
        coins = army.spend(coins)
        data, info = build_varied(level, army, rng, layouts.get(level - 1))
        # The levels are set for an army without a boss crowd's coins: that surplus is the player's ease
        # after a boss, and the margin that keeps a later level from becoming a wall.
        coins += info["coins"] - crowd_size(level) * enemy_coins(level)
        rows.append(info)
        layouts[level] = data
    print("| level | map | enemies | kinds | gap | enemy Lv (+1 for n) | boss | win coins | recruits | stacks | army DPS | target | HP/s : DPS | all at Lv 1 | air+sea HP |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        print(f"| {r['level']} | {r['map']} | {r['enemies']} | {r['kinds']} | {r['gap']} | {r['lv']} (+{r['raised']}) | {'boss' if r['boss'] else ''} | "
              f"{r['coins']} | {r['recruits']} | {r['army']} | {r['dps']:.0f} | {r['goal']:.2f} | {r['ratio']:.2f} | {r['floor']:.2f} | {r['air_sea']:.0%} |")
    errors = check_levels.variety_errors(layouts)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        return 1
    if write:
        for level, data in layouts.items():
            with open(os.path.join(LEVELS, f"{level}.json"), "w") as f:
                f.write(to_text(data))
    return 0


if __name__ == "__main__":
    sys.exit(main())
