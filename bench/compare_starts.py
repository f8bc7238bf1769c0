#!/usr/bin/env python3
"""Cold and warm starts of two builds side by side: BEFORE_GAME AFTER_GAME BEFORE_MINIMAL AFTER_MINIMAL [ROUNDS].

Each round runs, for each build in turn, a first start on a new data folder (with a new cache folder, so the
content is checked), a second start on it, and mf_minimal_database_read on it, all pinned to the core CORE
(default 11). Prints the medians in ms and each build's ratios. Run it from the source folder (the game
finds its resources there). Times include starting the process from Python, so ratios come out a little
lower than bench_game_process's, whose own figures stay the reference.
"""
import os, subprocess, sys, tempfile, time, statistics, shutil
bins = {"before": sys.argv[1], "after": sys.argv[2]}
minimal = {"before": sys.argv[3], "after": sys.argv[4]}
rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 21
core = os.environ.get("CORE", "11")
res = {}
def run(cmd, env):
    t = time.perf_counter(); subprocess.run(["taskset", "-c", core] + cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True); return (time.perf_counter() - t) * 1000
for r in range(rounds):
    for name in ("before", "after"):
        d = tempfile.mkdtemp(); c = tempfile.mkdtemp()
        env = dict(os.environ, XDG_CACHE_HOME=c)
        res.setdefault((name, "cold"), []).append(run([bins[name], "--headless", "--frames", "0", "--data-dir", d], env))
        res.setdefault((name, "warm"), []).append(run([bins[name], "--headless", "--frames", "0", "--data-dir", d], env))
        res.setdefault((name, "minimal"), []).append(run([minimal[name], d], env))
        shutil.rmtree(d); shutil.rmtree(c)
for k, v in sorted(res.items()):
    print(k, "median %.2f ms" % statistics.median(v))
for name in ("before", "after"):
    m = statistics.median(res[(name, "minimal")])
    print(name, "cold/min %.2f warm/min %.2f" % (statistics.median(res[(name, "cold")]) / m, statistics.median(res[(name, "warm")]) / m))
