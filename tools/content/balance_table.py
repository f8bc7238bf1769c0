#!/usr/bin/env python3
"""Plays the whole campaign with the autoplay on many seeds and prints how many tries each level took.

    python3 tools/content/balance_table.py                 # seeds 1-20, the table of docs/content.md
    python3 tools/content/balance_table.py --seeds 21-40   # a check against seeds the tuning never saw

Needs the release build (./play builds it). The recruits are random, so the seed is a player: the table
says whether the campaign holds for every player, not only for one. Exits 1 when a level took more than
--max-tries tries (or was a wall) on some seed.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = os.path.join(ROOT, "build", "release", "app", "mergefront")
CHAPTERS = [(1, 5), (6, 10), (11, 20), (21, 30), (31, 40), (41, 50), (51, 55)]


def seed_range(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def play(game, seed, levels):
    """{level: tries} for one campaign; a wall counts as 0 tries more than the limit would allow."""
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([game, "--data-dir", data, "--autoplay", "--levels", levels, "--seed", str(seed),
                              "--json"], capture_output=True, text=True)
    tries = {}
    for line in run.stdout.splitlines():
        r = json.loads(line)
        tries[r["level"]] = r["tries"] if r["outcome"] == "win" else None
    if run.returncode not in (0, 1) or not tries:
        sys.exit(f"seed {seed}: the autoplay failed ({run.returncode}): {run.stderr.strip()}")
    return tries


def shown(tries):
    return "wall" if tries is None else str(tries)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", default="1-20", help="first-last (default 1-20)")
    parser.add_argument("--levels", default="1-55")
    parser.add_argument("--jobs", type=int, default=8, help="campaigns played at once")
    parser.add_argument("--max-tries", type=int, default=3, help="the most tries a level may take")
    parser.add_argument("--game", default=GAME)
    args = parser.parse_args()

    seeds = seed_range(args.seeds)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = dict(zip(seeds, pool.map(lambda s: play(args.game, s, args.levels), seeds)))

    def worst(values):
        return None if None in values else max(values)

    print("seed  max tries  at levels           first-try wins")
    for seed, tries in runs.items():
        top = worst(list(tries.values()))
        where = [str(lv) for lv, t in tries.items() if t == top] if top != 1 else ["(none lost)"]
        firsts = sum(1 for t in tries.values() if t == 1)
        print(f"{seed:4}  {shown(top):>9}  {', '.join(where):<18}  {firsts:>3} of {len(tries)}")

    print()
    print("chapter  levels  max tries per level over the seeds")
    for chapter, (first, last) in enumerate(CHAPTERS, 1):
        cells = []
        for level in range(first, last + 1):
            played = [t[level] for t in runs.values() if level in t]
            if played:
                cells.append(shown(worst(played)))
        if cells:
            print(f"{chapter:7}  {first:>2}-{last:<3}  {' '.join(cells)}")

    overall = worst([t for tries in runs.values() for t in tries.values()])
    short = [s for s, tries in runs.items() if len(tries) < len(next(iter(runs.values())))]
    print()
    print(f"seeds {args.seeds}: at most {shown(overall)} tries" + (f"; stopped early: {short}" if short else ""))
    return 0 if overall is not None and overall <= args.max_tries and not short else 1


if __name__ == "__main__":
    sys.exit(main())
