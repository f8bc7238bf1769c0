#!/usr/bin/env python3
"""Every path of the repository that a map names exists.

    tools/docs/check_paths.py [FILE ...]     (default: docs/ARCHITECTURE.md and the modules' README.md)

A path is a word that starts with one of the repository's top folders (app/, engine/, game/, ...), as in
"game/battle/wave.cpp", "game/ui/ui_kit" (its .h and .cpp) or "game/ui/dialogs"; a trailing "/", "*" or "{a,b}.h" choice is understood.
Exit 1 and list them when some do not exist.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOPS = ("app", "bench", "cmake", "docs", "engine", "game", "play", "resources", "scripts", "tests", "tools")
WORD = re.compile(r"(?<![\w./-])((?:%s)/[\w./{},*-]*[\w}*/])" % "|".join(TOPS))


def candidates(word):
    """The concrete paths a word stands for ("a/{b,c}.h" is two)."""
    choice = re.search(r"\{([^}]*)\}", word)
    if not choice:
        return [word]
    return [p for option in choice.group(1).split(",")
            for p in candidates(word[:choice.start()] + option + word[choice.end():])]


def exists(path):
    path = path.rstrip("/")
    if "*" in path:
        return any(ROOT.glob(path))
    # "game/ui/ui_kit" names the pair ui_kit.h and ui_kit.cpp.
    return any((ROOT / (path + ending)).exists() for ending in ("", ".h", ".cpp"))


def default_files():
    files = [ROOT / "docs/ARCHITECTURE.md"]
    for top in ("engine", "game", "app", "tools"):
        files += sorted((ROOT / top).rglob("README.md"))
    return files


def main(argv):
    files = [Path(a) for a in argv] or default_files()
    missing = []
    for file in files:
        shown = file.resolve().relative_to(ROOT) if file.resolve().is_relative_to(ROOT) else file
        for number, line in enumerate(file.read_text().splitlines(), 1):
            for word in WORD.findall(line):
                for path in candidates(word.rstrip(".,;:")):
                    if not exists(path):
                        missing.append(f"{shown}:{number}: {path}")
    for entry in missing:
        print(entry + " does not exist")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
