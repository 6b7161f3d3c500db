#!/usr/bin/env python3
"""The program's include structure: checks it, and draws it.

Every C and C++ file outside the runtime (platform/) and the tests, benchmarks, fuzz targets and
tools belongs to a program. This script reads their #include "..." lines and

  --check   fails (exit status 1) when
              * a program file includes a runtime-internal header: anything of platform/ other
                than the public headers of platform/include/ (the process's own main, app/main.cpp,
                belongs to the runtime and is allowed), or
              * the program's libraries include each other around a circle. A library is a
                program folder, or a subfolder of one that builds its own library (frame/entry,
                detail/window, clipboard/window ...), and
              * the bottom of the program (frame/ and resources/) includes any other program
                library.
  --dot F   writes the dependency graph of the libraries as Graphviz dot to F (no graphviz
            needed); every arrow points from the includer down to what it includes.

Run from anywhere; paths are taken from the repository root.
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Trees that are not program code: the runtime itself, and the code that tests or builds it.
NOT_PROGRAM = {"platform", "tests", "bench", "fuzz", "tools", "build", "docs", "scripts", "cmake", ".git", ".ci"}
RUNTIME_MODULES = {"core", "dos", "gdi", "user", "controls", "shell", "display", "session"}
# Files that belong to the runtime although they live in a program folder.
RUNTIME_FILES = {"app/main.cpp"}
BOTTOM = {"frame", "resources"}
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
PUBLIC_API = "runtime public API (win16/)"


def program_files(root):
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root)
        top = rel.parts[0]
        # build*/ and out/ hold what builds and runs made (build-release/, build-fuzz/ ...).
        if top in NOT_PROGRAM or top.startswith("build") or top == "out":
            continue
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        yield rel


def library_of(rel, root):
    """The library a file belongs to: its deepest folder that has a CMakeLists.txt."""
    parts = rel.parts[:-1]
    for depth in range(len(parts), 0, -1):
        folder = pathlib.Path(*parts[:depth])
        if (root / folder / "CMakeLists.txt").exists():
            return folder.as_posix()
    return parts[0] if parts else "."


def is_internal(include):
    first = include.split("/", 1)[0]
    if first == "platform":
        return not include.startswith("platform/include/")
    return first in RUNTIME_MODULES


def scan(root):
    """(edges {library: {library}}, uses_api {library}, problems [text])."""
    edges, uses_api, problems = {}, set(), []
    for rel in program_files(root):
        lib = library_of(rel, root)
        edges.setdefault(lib, set())
        text = (root / rel).read_text(encoding="utf-8", errors="replace")
        for include in INCLUDE.findall(text):
            if is_internal(include):
                if rel.as_posix() not in RUNTIME_FILES:
                    problems.append(f"{rel.as_posix()}: includes the runtime-internal header \"{include}\"")
                continue
            if include.startswith("win16/"):
                uses_api.add(lib)
                continue
            target = root / include
            if not target.exists():
                target = (root / rel).parent / include
            if not target.exists():
                continue  # a generated or system-style header (<orvrc/...> style names written with quotes)
            target_rel = target.resolve().relative_to(root)
            if target_rel.parts[0] in NOT_PROGRAM:
                continue
            other = library_of(target_rel, root)
            if other != lib:
                edges[lib].add(other)
    return edges, uses_api, problems


def cycles(edges):
    """Strongly connected components of more than one library (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def check(edges, problems):
    for component in cycles(edges):
        problems.append("these libraries include each other around a circle: " + " -> ".join(component))
    for lib in sorted(edges):
        if lib.split("/")[0] in BOTTOM and lib in BOTTOM:
            above = sorted(e for e in edges[lib] if e not in BOTTOM)
            if above:
                problems.append(f"{lib}/ is the bottom of the program but includes {', '.join(above)}")
    return problems


def depth(edges):
    """Each library's height: 0 for one that includes no other library."""
    memo = {}

    def height(v, seen=()):
        if v in memo:
            return memo[v]
        if v in seen:
            return 0  # a cycle; --check reports it
        memo[v] = 1 + max((height(w, seen + (v,)) for w in edges.get(v, ())), default=-1)
        return memo[v]

    return {v: height(v) for v in edges}


def dot(edges, uses_api):
    heights = depth(edges)
    lines = [
        "// Generated by scripts/deps.py --dot; do not edit.",
        "digraph orvantex_program {",
        '  graph [rankdir=TB, fontname="Helvetica", label="Program libraries: every arrow points down, from the includer to what it includes", labelloc=t];',
        '  node [shape=box, fontname="Helvetica", style=filled, fillcolor="#eeeeee"];',
        f'  "{PUBLIC_API}" [fillcolor="#c8d8f0"];',
    ]
    for h in sorted(set(heights.values()), reverse=True):
        names = " ".join(f'"{v}";' for v in sorted(v for v in heights if heights[v] == h))
        lines.append(f"  {{ rank=same; {names} }}")
    for v in sorted(edges):
        for w in sorted(edges[v]):
            lines.append(f'  "{v}" -> "{w}";')
    # Every library uses the public API; one arrow from each bottom library keeps the picture
    # readable (the rest reach it through them).
    for v in sorted(uses_api):
        if not edges.get(v) or v == "app":
            lines.append(f'  "{v}" -> "{PUBLIC_API}" [color="#5577aa"];')
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="fail on an internal include or a cycle")
    parser.add_argument("--dot", metavar="FILE", help="write the graph as Graphviz dot")
    parser.add_argument("--root", default=str(ROOT), help=argparse.SUPPRESS)
    args = parser.parse_args()
    root = pathlib.Path(args.root).resolve()
    edges, uses_api, problems = scan(root)
    if args.dot:
        pathlib.Path(args.dot).write_text(dot(edges, uses_api))
    if args.check:
        problems = check(edges, problems)
        for p in problems:
            print(f"deps: {p}", file=sys.stderr)
        if problems:
            print(f"deps: {len(problems)} problem(s) in the program's structure", file=sys.stderr)
            return 1
        print(f"deps: {len(edges)} program libraries, no cycle, no internal include")
    return 0


if __name__ == "__main__":
    sys.exit(main())
