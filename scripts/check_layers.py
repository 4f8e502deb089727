#!/usr/bin/env python3
"""Checks the program's layer order (HACKING.md, "Layers").

Reads every #include "..." of the program's sources and fails when a file
includes a file of a higher layer, or when the includes close a cycle between
modules (a header and its source are one module).

usage: check_layers.py [SOURCE_DIR]   check the tree (default: this checkout)
       check_layers.py --self-test    check the checker on small trees
       check_layers.py --libraries LIB...
                                      the layer libraries, lowest first: no
                                      library uses a symbol that only a higher
                                      one defines (exit 77 without nm)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

LAYERS = ["platform", "base", "decoders", "dispatchers", "run modes", "program control"]

# The layer of a file is its top-level folder. Tests (any tests/ folder),
# tools and fuzz targets are not part of the program and are not checked.
LAYER_OF_FOLDER = {
    "platform": 0,
    "base": 1,
    "decode": 2,
    "dispatch": 3,
    "modes": 4,
    "app": 5,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    if "/tests/" in path:
        return None
    return LAYER_OF_FOLDER.get(path.split("/")[0])


def program_files(root):
    files = []
    for top in sorted(LAYER_OF_FOLDER):
        for dirpath, dirnames, names in os.walk(os.path.join(root, top)):
            dirnames[:] = sorted(d for d in dirnames if d != "tests")
            for n in sorted(names):
                if n.endswith((".h", ".cpp")):
                    files.append(os.path.relpath(os.path.join(dirpath, n), root).replace(os.sep, "/"))
    return files


def module_of(path):
    return os.path.splitext(path)[0]


def cycles(edges):
    """Strongly connected components with more than one module (Tarjan)."""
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
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                found.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def check(root):
    """The list of faults of the tree at root."""
    faults = []
    edges = {}
    for path in program_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        here = layer_of(path)
        for target in INCLUDE.findall(text):
            there = layer_of(target)
            if there is None:
                continue  # not a program file (tests' helpers, generated files)
            if there > here:
                faults.append("upward include: %s (%s) -> %s (%s)"
                              % (path, LAYERS[here], target, LAYERS[there]))
            a, b = module_of(path), module_of(target)
            if a != b:
                edges.setdefault(a, set()).add(b)
    for comp in cycles(edges):
        faults.append("include cycle between modules: " + ", ".join(comp))
    return faults


def self_test():
    """Trees with one known fault each, and a sound one."""
    cases = [
        ("sound", {"base/a.h": "", "decode/x.cpp": '#include "base/a.h"\n',
                   "app/m.cpp": '#include "decode/x.h"\n#include "platform/p.h"\n'}, 0),
        ("upward", {"base/a.cpp": '#include "modes/d.h"\n', "modes/d.h": ""}, 1),
        ("diag stays low", {"base/diag.cpp": '#include "app/options.h"\n'}, 1),
        ("dispatcher above decoders", {"dispatch/interp.cpp": '#include "decode/w.h"\n',
                                       "decode/w.cpp": '#include "dispatch/interp.h"\n'}, 2),
        ("cycle in a layer", {"modes/a.cpp": '#include "modes/b.h"\n',
                              "modes/b.cpp": '#include "modes/a.h"\n'}, 1),
        ("header and source are one module", {"modes/a.cpp": '#include "modes/a.h"\n',
                                              "modes/a.h": ""}, 0),
        ("tests are not checked", {"base/tests/t.cpp": '#include "app/x.h"\n'}, 0),
        ("other folders are not checked", {"tools/t.cpp": '#include "app/x.h"\n'}, 0),
        ("folder cycle", {"decode/a.cpp": '#include "dispatch/b.h"\n'}, 1),
    ]
    failed = 0
    for name, files, want in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            got = check(root)
        if len(got) != want:
            failed += 1
            print("FAIL self-test %s: %d faults, want %d: %s" % (name, len(got), want, got))
    return failed


def nm(args):
    out = subprocess.run(["nm", "-C"] + args, capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def check_libraries(libs):
    """Faults of the libraries of the layers, lowest first."""
    home = {}
    for layer, lib in enumerate(libs):
        for line in nm(["-g", "--defined-only", lib]):
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[1] in "TDBRVW":
                home.setdefault(parts[2], layer)
    faults = []
    for layer, lib in enumerate(libs):
        for line in nm(["-u", lib]):
            symbol = line.strip()[2:] if line.strip().startswith("U ") else line.strip()
            if home.get(symbol, layer) > layer:
                faults.append("%s uses %s of %s" % (os.path.basename(lib), symbol,
                                                    os.path.basename(libs[home[symbol]])))
    return sorted(set(faults))


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return 1 if self_test() else 0
    if len(argv) > 1 and argv[1] == "--libraries":
        if not shutil.which("nm"):
            print("nm not found: library check skipped")
            return 77
        faults = check_libraries(argv[2:])
        for f in faults:
            print(f)
        print("%d uses of a higher layer's symbols" % len(faults))
        return 1 if faults else 0
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for f in faults:
        print(f)
    upward = sum(1 for f in faults if f.startswith("upward"))
    print("%d upward includes, %d include cycles" % (upward, len(faults) - upward))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
