#!/usr/bin/env python3
"""Checks that engine/ and game/ include only what their layer may see.

    tools/check_layers.py [project root]

The engine never includes the game. A game folder includes its own files and the game folders
below it in the layer order that docs/ARCHITECTURE.md gives on its `Layer order (lowest first):`
line; files directly in game/ (main.cpp) wire everything together and may include anything.
Prints one line per breach and exits 1 when there is any.
"""
import os
import re
import sys

ORDER_PREFIX = "Layer order (lowest first):"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".cpp")


def read_layer_order(architecture_path):
    """The folder names of the layer-order line, lowest first; raises ValueError without one."""
    lines = []
    with open(architecture_path, encoding="utf-8") as doc:
        lines = [line.strip() for line in doc if line.startswith(ORDER_PREFIX)]
    if len(lines) != 1:
        raise ValueError(f"{architecture_path}: needs exactly one line starting with '{ORDER_PREFIX}', "
                         f"found {len(lines)}")
    names = [name.strip() for name in lines[0][len(ORDER_PREFIX):].split(",")]
    if not all(names):
        raise ValueError(f"{architecture_path}: the layer order has an empty name")
    return names


def sources(root, top):
    """Project-relative paths of the .h/.cpp files under root/top, in a stable order."""
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def includes(root, path):
    """(line number, included path) for every quoted include of the file."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def game_folder(path):
    """'flight' for game/flight/Bow.h; None for a file directly in game/ or outside it."""
    pieces = path.split("/")
    return pieces[1] if len(pieces) > 2 and pieces[0] == "game" else None


def breaches(root, order):
    """Every breach of the layering as a printable line."""
    rank = {name: index for index, name in enumerate(order)}
    found = []
    for path in sources(root, "engine"):
        for number, target in includes(root, path):
            if target.startswith("game/"):
                found.append(f"{path}:{number}: the engine includes {target} (the engine never sees the game)")

    unplaced = set()
    for path in sources(root, "game"):
        own = game_folder(path)
        if own is None:
            continue
        if own not in rank:
            unplaced.add(own)
            continue
        for number, target in includes(root, path):
            other = game_folder(target)
            if other is None or other == own:
                continue
            if other not in rank:
                unplaced.add(other)
            elif rank[other] > rank[own]:
                found.append(f"{path}:{number}: game/{own} includes game/{other} ({other} is above {own})")
    for name in sorted(unplaced):
        found.append(f"game/{name}: not in the layer order of docs/ARCHITECTURE.md (place it in the layer order)")
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        order = read_layer_order(os.path.join(root, "docs", "ARCHITECTURE.md"))
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 1
    found = breaches(root, order)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
