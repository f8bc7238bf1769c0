#!/usr/bin/env python3
"""Plays the whole campaign with the autoplay on many seeds and prints how many tries each level took.

    python3 tools/content/balance_table.py                       # seeds 1-100, the table of docs/content.md
    python3 tools/content/balance_table.py --plot docs/balance.png
    python3 tools/content/balance_table.py --seeds 101-200       # seeds the tuning never saw

Needs the release build (./play builds it). The recruits are random, so the seed is a player: the table
says whether the campaign holds for every player, not only for one. Exits 1 when a level took more than
--max-tries tries (or was a wall) on some seed. The picture needs matplotlib (python3-matplotlib).
"""

import argparse
import concurrent.futures
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile

import level_model

ROOT = level_model.ROOT
GAME = os.path.join(ROOT, "build", "release", "app", "mergefront")
WALL = 99  # tries shown for a level the autoplay gave up on


def seed_range(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def play(game, seed, levels):
    """{level: autoplay result} for one campaign."""
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([game, "--headless", "--data-dir", data, "--autoplay", "--levels", levels,
                              "--seed", str(seed), "--json"], capture_output=True, text=True)
    results = {}
    for line in run.stdout.splitlines():
        r = json.loads(line)
        if r["outcome"] != "win":
            r["tries"] = WALL
        results[r["level"]] = r
    if run.returncode not in (0, 1) or not results:
        sys.exit(f"seed {seed}: the autoplay failed ({run.returncode}): {run.stderr.strip()}")
    return results


def shown(tries):
    return "wall" if tries >= WALL else str(tries)


def first_try_losses(runs, first, last):
    """The share of the levels first..last a seed lost on its first try: for the median seed, and on average."""
    shares = []
    for results in runs.values():
        played = [results[lv] for lv in range(first, last + 1) if lv in results]
        if played:
            shares.append(sum(1 for r in played if r["tries"] > 1) / len(played))
    return (statistics.median(shares), statistics.mean(shares)) if shares else (0.0, 0.0)


def level_rows(runs, demands):
    rows = []
    for level in sorted({lv for results in runs.values() for lv in results}):
        played = [results[level] for results in runs.values() if level in results]
        tries = [r["tries"] for r in played]
        armies = [r["armyValue"] for r in played]
        rows.append(dict(level=level, chapter=level_model.chapter_of(level), boss=level_model.is_boss_level(level),
                         median=statistics.median(tries), worst=max(tries), lost=sum(1 for t in tries if t > 1),
                         seeds=len(played), army=statistics.median(armies), army_low=min(armies),
                         army_high=max(armies), demand=demands.get(level, (0, 0))[1]))
    return rows


def print_table(rows, runs):
    print("level  chapter  tries median  worst  lost first try  army median (min-max)  demand")
    for r in rows:
        print(f"{r['level']:5}{'*' if r['boss'] else ' '} {r['chapter']:7}  {r['median']:12g}  {shown(r['worst']):>5}  "
              f"{r['lost']:6} of {r['seeds']:<4}  {r['army']:11g} ({r['army_low']}-{r['army_high']})"
              f"{'':{max(0, 9 - len(str(r['army_low'])) - len(str(r['army_high'])))}}{r['demand']:6.0f}")
    print("(* boss level; army: level-1 recruits in the stacks that won; demand: the model's army for an even fight)")
    print()
    print("chapter  levels  worst tries per level           levels lost on the first try: median seed, average")
    for chapter in range(1, len(level_model.CHAPTERS) + 1):
        first, last = level_model.chapter_levels(chapter)
        cells = [shown(r["worst"]) for r in rows if r["chapter"] == chapter]
        if cells:
            median, mean = first_try_losses(runs, first, last)
            print(f"{chapter:7}  {first:>2}-{last:<3}  {' '.join(cells):<30}  {median:4.0%}  {mean:4.0%}")
    median, mean = first_try_losses(runs, 1, level_model.MAX_LEVEL)
    print(f"{'all':>7}  1-{level_model.MAX_LEVEL:<3}  {'':30}  {median:4.0%}  {mean:4.0%}"
          f"  ({median * level_model.MAX_LEVEL:.0f} and {mean * level_model.MAX_LEVEL:.1f} levels)")


def plot(rows, path):
    try:
        import matplotlib
    except ImportError:
        sys.path.append("/usr/lib/python3/dist-packages")  # Debian's python3-matplotlib, under another python3
        import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    levels = [r["level"] for r in rows]
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(12, 7.5), sharex=True, gridspec_kw=dict(height_ratios=[1, 1.3]))
    top.bar(levels, [min(r["worst"], 11) for r in rows], color="#f4b6a6", label="worst seed")
    top.bar(levels, [r["median"] for r in rows], color="#c0392b", width=0.5, label="median seed")
    share = top.twinx()
    share.plot(levels, [100 * r["lost"] / r["seeds"] for r in rows], "o-", color="#34495e", markersize=3, linewidth=1,
               label="seeds that lost the first try")
    share.set_ylabel("lost the first try (% of seeds)")
    share.set_ylim(0, max(30, 110 * max(r["lost"] / r["seeds"] for r in rows)))
    share.legend(loc="upper right", fontsize=8)
    top.axhline(3, color="black", linestyle=":", linewidth=1)
    top.text(levels[-1] + 0.6, 3, "3 tries", va="center", fontsize=8)
    top.set_ylabel("tries to win")
    top.set_ylim(0, 11)
    top.legend(loc="upper left", fontsize=8, ncol=2)
    top.set_title("The campaign played by the autoplay on %d seeds" % rows[0]["seeds"])

    bottom.fill_between(levels, [r["army_low"] for r in rows], [r["army_high"] for r in rows], color="#aed6f1",
                        label="army that won (min-max over the seeds)")
    bottom.plot(levels, [r["army"] for r in rows], color="#2471a3", label="army that won (median)")
    bottom.plot(levels, [r["demand"] for r in rows], color="#c0392b", linestyle="--", marker=".", label="the level's demand (model)")
    bottom.set_ylabel("army value (level-1 recruits)")
    bottom.set_xlabel("level")
    bottom.legend(loc="lower right", fontsize=8)
    for ax in (top, bottom):
        for chapter, (first, last) in enumerate(level_model.CHAPTERS, 1):
            if first > levels[-1] or first < levels[0]:
                continue
            ax.axvline(first - 0.5, color="grey", linewidth=0.8)
            if ax is bottom:
                ax.text(first - 0.3, ax.get_ylim()[1] * 0.97, f"ch. {chapter}", fontsize=8, va="top", color="grey")
        for r in rows:
            if r["boss"]:
                ax.axvspan(r["level"] - 0.5, r["level"] + 0.5, color="#fdebd0", zorder=0)
    bottom.set_xlim(levels[0] - 0.7, levels[-1] + 2.5)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    print(f"wrote {path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", default="1-100", help="first-last (default 1-100)")
    parser.add_argument("--levels", default=f"1-{level_model.MAX_LEVEL}")
    parser.add_argument("--jobs", type=int, default=6, help="campaigns played at once")
    parser.add_argument("--max-tries", type=int, default=3, help="the most tries a level may take")
    parser.add_argument("--plot", metavar="FILE.png", help="draws the tries and the army against the demand")
    parser.add_argument("--game", default=GAME)
    args = parser.parse_args()

    seeds = seed_range(args.seeds)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = dict(zip(seeds, pool.map(lambda s: play(args.game, s, args.levels), seeds)))
    layouts = {lv: level_model.read_layout(lv) for lv in range(1, level_model.MAX_LEVEL + 1)}
    demands = level_model.demands(layouts, random.Random(7))
    rows = level_rows(runs, demands)
    print_table(rows, runs)
    if args.plot:
        plot(rows, args.plot)

    worst = max(r["worst"] for r in rows)
    complete = max(len(results) for results in runs.values())
    short = [s for s, results in runs.items() if len(results) < complete]
    over = [f"{s} (level {', '.join(str(lv) for lv, r in sorted(results.items()) if r['tries'] > args.max_tries)})"
            for s, results in sorted(runs.items()) if any(r["tries"] > args.max_tries for r in results.values())]
    print()
    print(f"seeds {args.seeds}: at most {shown(worst)} tries" + (f"; more than {args.max_tries} on seeds {', '.join(over)}" if over else "")
          + (f"; stopped early: {short}" if short else ""))
    return 0 if worst <= args.max_tries and not short else 1


if __name__ == "__main__":
    sys.exit(main())
