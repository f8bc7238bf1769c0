#!/usr/bin/env python3
"""Checks the level layouts for variety, which the game does not ask of a level (it plays any valid one)
but the campaign does: from level 6 on every level mixes at least two enemy kinds, and no level has the
same composition (the kinds and how many of each) as the level before it.

    python3 tools/content/check_levels.py      # exits 1 and names each level that breaks a rule
"""

import collections
import sys

import level_model

MIXED_FROM = 6  # the levels before it teach the basics with one or two kinds


def composition(data):
    return collections.Counter(kind for kind, _ in level_model.layout_enemies(data))


def variety_errors(layouts):
    """`layouts`: {level: layout}; one message per broken rule."""
    errors = []
    for level in sorted(layouts):
        kinds = composition(layouts[level])
        name = f"Levels/{level}.json"
        if level >= MIXED_FROM and len(kinds) < 2:
            errors.append(f"{name}: only enemy kind {next(iter(kinds), '-')}; from level {MIXED_FROM} on a level mixes at least two")
        if level - 1 in layouts and composition(layouts[level - 1]) == kinds:
            errors.append(f"{name}: the same enemies as level {level - 1} ({dict(sorted(kinds.items()))})")
    return errors


def main():
    layouts = {level: level_model.read_layout(level) for level in range(1, level_model.MAX_LEVEL + 1)}
    errors = variety_errors(layouts)
    for e in errors:
        print(e, file=sys.stderr)
    print(f"levels 1-{level_model.MAX_LEVEL}: " + (f"{len(errors)} variety errors" if errors else "varied"))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
