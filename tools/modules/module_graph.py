#!/usr/bin/env python3
"""The libraries of the engine and the game, as the build declares them and as the includes use them.

    tools/modules/module_graph.py            the graph as text: each library, its declared dependencies, and
                                             every include that reaches a library it does not depend on
    tools/modules/module_graph.py --dot      the declared graph in Graphviz form
    tools/modules/module_graph.py --folders  the folders that include each other (both ways), inside a library
                                             or across
    tools/modules/module_graph.py --check    exit 1 when the declared graph has a cycle or a source includes
                                             a library its own does not reach through its declarations

A library is one mf_library(...) call: its DIR folders minus its EXCLUDE folders. Link dependencies on
outside packages (SDL, SQLCipher, ...) are left out of the graph.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD_FILES = ["engine/CMakeLists.txt", "game/CMakeLists.txt", "app/CMakeLists.txt"]
CALL = re.compile(r"mf_library\(\s*(\w+)(.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def parse_libraries():
    libraries = {}
    for build_file in BUILD_FILES:
        path = ROOT / build_file
        if not path.exists():
            continue
        text = re.sub(r"#.*", "", path.read_text())
        for name, body in CALL.findall(text):
            words = body.split()
            parts, key = {"DIR": [], "DEPS": [], "EXCLUDE": []}, None
            for word in words:
                if word in parts:
                    key = word
                elif key:
                    parts[key].append(word)
            libraries[name] = {"dirs": parts["DIR"], "exclude": parts["EXCLUDE"], "deps": parts["DEPS"]}
    for lib in libraries.values():
        lib["deps"] = [d for d in lib["deps"] if d in libraries]
    return libraries


def owner_of(path, libraries):
    """The library whose folders hold `path` (the most specific folder wins), or None."""
    best, best_len = None, -1
    for name, lib in libraries.items():
        if any(path.startswith(e + "/") for e in lib["exclude"]):
            continue
        for d in lib["dirs"]:
            if path.startswith(d + "/") and len(d) > best_len:
                best, best_len = name, len(d)
    return best


def reach(name, libraries, memo):
    if name not in memo:
        memo[name] = set()
        for dep in libraries[name]["deps"]:
            memo[name] |= {dep} | reach(dep, libraries, memo)
    return memo[name]


def declared_cycle(libraries):
    state, stack = {}, []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for dep in libraries[name]["deps"]:
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[name] = "done"
        return None

    for name in libraries:
        if name not in state:
            found = visit(name)
            if found:
                return found
    return None


def stray_includes(libraries):
    """(file, included header, its library) for every include outside what the file's library reaches."""
    memo, strays = {}, []
    for name, lib in libraries.items():
        allowed = {name} | reach(name, libraries, memo)
        for d in lib["dirs"]:
            for source in sorted((ROOT / d).rglob("*")):
                if source.suffix not in (".cpp", ".h"):
                    continue
                rel = source.relative_to(ROOT).as_posix()
                if owner_of(rel, libraries) != name:
                    continue
                for header in INCLUDE.findall(source.read_text(errors="replace")):
                    target = owner_of(header, libraries)
                    if target and target not in allowed:
                        strays.append((rel, header, target))
    return strays


def folder_of(path):
    return str(Path(path).parent)


def mutual_folders():
    """Pairs of source folders whose files include each other's headers."""
    uses = {}
    for top in ("engine", "game"):
        for source in (ROOT / top).rglob("*"):
            if source.suffix not in (".cpp", ".h"):
                continue
            here = folder_of(source.relative_to(ROOT).as_posix())
            for header in INCLUDE.findall(source.read_text(errors="replace")):
                there = folder_of(header)
                if there != here and header.split("/")[0] in ("engine", "game"):
                    uses.setdefault(here, set()).add(there)
    return sorted({tuple(sorted((a, b))) for a, outs in uses.items() for b in outs if a in uses.get(b, ())})


def main(argv):
    libraries = parse_libraries()
    if "--folders" in argv:
        pairs = mutual_folders()
        for a, b in pairs:
            print(f"{a} <-> {b}")
        print(f"{len(pairs)} pairs of folders include each other")
        return 0
    if "--dot" in argv:
        print("digraph modules {\n  rankdir=BT;")
        for name, lib in libraries.items():
            for dep in lib["deps"]:
                print(f'  "{name}" -> "{dep}";')
        print("}")
        return 0
    cycle = declared_cycle(libraries)
    strays = stray_includes(libraries)
    if "--check" not in argv:
        for name, lib in libraries.items():
            print(f"{name}: {' '.join(lib['deps']) or '-'}")
        print()
    if cycle:
        print("a cycle in the declared dependencies: " + " -> ".join(cycle))
    for rel, header, target in strays:
        print(f"{rel}: includes {header} of {target}, which its library does not depend on")
    if not cycle and not strays:
        print(f"{len(libraries)} libraries, no cycle, every include declared")
    return 1 if "--check" in argv and (cycle or strays) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
