#!/usr/bin/env python3
"""Writes the chunk templates assets/Game/Chunks/<Biome><A|B>.json.

    tools/scenes/make_chunks.py [assets folder]

Every chunk is 550 long (x from -275 to 275 around its origin) and wide enough in z for the chase
camera to see ground to both sides of the flight line. Decorations are scattered from a fixed seed
per chunk, so a rerun writes identical files. Standard library only.
"""
import json
import os
import random
import sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
LENGTH = 550.0
WIDTH = 1400.0

BIOMES = {
    "Meadow": {"soil": "#8B5E34", "top": "#6CC24A", "path": "#86CF5E", "kinds": ["round_tree", "bush", "flowers", "rock"]},
    "Autumn": {"soil": "#7A4E2D", "top": "#C98A3A", "path": "#D49A48", "kinds": ["cone_tree", "round_tree", "bush", "rock"]},
    "Desert": {"soil": "#B07A45", "top": "#E8C27A", "path": "#EDCB88", "kinds": ["cactus", "rock", "mesa"]},
    "Snow": {"soil": "#7C8A99", "top": "#F2F7FB", "path": "#E6EEF5", "kinds": ["pine", "snow_rock", "pine"]},
}

AUTUMN_CROWNS = ["#E8742C", "#F2A33A", "#D9482B", "#F5C542"]
MEADOW_CROWNS = ["#4FAE42", "#5EBF4C", "#3E9A3A"]


def part(shape, size, position, color, rotation=None):
    p = {"shape": shape, "size": [round(v, 2) for v in size], "position": [round(v, 2) for v in position], "color": color}
    if rotation:
        p["rotation"] = rotation
    return p


def decoration(kind, rng):
    s = rng.uniform(0.8, 1.4)
    if kind == "round_tree":
        crown = rng.choice(MEADOW_CROWNS)
        h = 16 * s
        return [part("cylinder", [3 * s, h, 3 * s], [0, h / 2, 0], "#7A4A2A"),
                part("sphere", [18 * s, 16 * s, 18 * s], [0, h + 6 * s, 0], crown)]
    if kind == "cone_tree":
        crown = rng.choice(AUTUMN_CROWNS)
        h = 12 * s
        return [part("cylinder", [3 * s, h, 3 * s], [0, h / 2, 0], "#6B3F22"),
                part("cone", [20 * s, 30 * s, 20 * s], [0, h + 13 * s, 0], crown)]
    if kind == "pine":
        h = 8 * s
        return [part("cylinder", [2.6 * s, h, 2.6 * s], [0, h / 2, 0], "#5A3A24"),
                part("cone", [18 * s, 22 * s, 18 * s], [0, h + 9 * s, 0], "#2F6E4F"),
                part("cone", [13 * s, 16 * s, 13 * s], [0, h + 19 * s, 0], "#3C8560"),
                part("cone", [7 * s, 8 * s, 7 * s], [0, h + 28 * s, 0], "#F4FAFF")]
    if kind == "bush":
        return [part("sphere", [10 * s, 7 * s, 10 * s], [0, 3 * s, 0], rng.choice(MEADOW_CROWNS + ["#8DBF3C"]))]
    if kind == "flowers":
        colors = ["#FF6B8B", "#FFD23F", "#FFFFFF", "#B388FF"]
        return [part("sphere", [2.2, 2.2, 2.2], [rng.uniform(-6, 6), 1.2, rng.uniform(-6, 6)], rng.choice(colors)) for _ in range(5)]
    if kind == "rock":
        return [part("sphere", [9 * s, 6 * s, 8 * s], [0, 2 * s, 0], "#9AA0A6"),
                part("sphere", [5 * s, 4 * s, 5 * s], [6 * s, 1.5 * s, 3 * s], "#B5BAC0")]
    if kind == "snow_rock":
        return [part("sphere", [10 * s, 7 * s, 9 * s], [0, 2 * s, 0], "#8E9AA6"),
                part("sphere", [9 * s, 3 * s, 8 * s], [0, 5 * s, 0], "#F7FBFF")]
    if kind == "cactus":
        h = 14 * s
        return [part("capsule", [3 * s, h, 3 * s], [0, h / 2, 0], "#4E9A52"),
                part("capsule", [2.2 * s, 6 * s, 2.2 * s], [3.5 * s, h * 0.6, 0], "#5AAE5C"),
                part("capsule", [2.2 * s, 5 * s, 2.2 * s], [-3.5 * s, h * 0.45, 0], "#5AAE5C")]
    if kind == "mesa":
        return [part("box", [40 * s, 26 * s, 30 * s], [0, 13 * s, 0], "#C9784A"),
                part("box", [42 * s, 4 * s, 32 * s], [0, 26 * s, 0], "#E39A62")]
    raise ValueError(kind)


def chunk(biome, variant, seed):
    look = BIOMES[biome]
    rng = random.Random(seed)
    terrain = {
        "name": "Terrain",
        "position": [0, -20.0, 0],
        "components": [
            {"type": "MeshRenderer", "parts": [
                part("box", [LENGTH, 40, WIDTH], [0, 0, 0], look["soil"]),
                part("box", [LENGTH, 2, WIDTH], [0, 19.0, 0], look["top"]),
                # A lighter strip under the flight line, so the eye reads where the arrow goes.
                part("box", [LENGTH, 2.2, 22], [0, 19.05, 0], look["path"]),
            ], "material": {"color": "#FFFFFF", "lit": True}},
            {"type": "BoxCollider", "size": [LENGTH, 40, WIDTH]},
            {"type": "ZK_Ground"},
        ],
    }
    children = [terrain]
    # Near decorations on both sides of the flight line, then far hills at the edges.
    count = 40 if variant == "A" else 32
    parts = []
    for _ in range(count):
        side = rng.choice([-1, 1])
        x = rng.uniform(-LENGTH / 2 + 10, LENGTH / 2 - 10)
        # Denser near the flight line, where the chase camera sees them pass.
        z = side * (24 + 400 * rng.random() ** 1.8)
        kind = rng.choice(look["kinds"])
        for p in decoration(kind, rng):
            p["position"] = [round(p["position"][0] + x, 2), p["position"][1], round(p["position"][2] + z, 2)]
            parts.append(p)
    children.append({"name": "Decorations", "components": [
        {"type": "MeshRenderer", "parts": parts, "material": {"color": "#FFFFFF", "lit": True}}]})
    hills = []
    for side in (-1, 1):
        for i in range(2):
            x = rng.uniform(-200, 200)
            w = rng.uniform(220, 360)
            hills.append(part("sphere", [w, rng.uniform(60, 130), rng.uniform(120, 200)],
                              [x, -10, side * rng.uniform(560, 660)], look["top"]))
    children.append({"name": "Hills", "components": [
        {"type": "MeshRenderer", "parts": hills, "material": {"color": "#FFFFFF", "lit": True}}]})
    return {
        "name": biome + variant,
        "components": [{"type": "ZK_Chunk"},
                       {"type": "ZK_ObjectsOnChunkSpawner", "_arrowResourceTemplate": "Game/Pickups/ArrowPickup"}],
        "children": children,
    }


if __name__ == "__main__":
    out_folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else ASSETS, "Game", "Chunks")
    os.makedirs(out_folder, exist_ok=True)
    for index, biome in enumerate(BIOMES):
        for variant in "AB":
            path = os.path.join(out_folder, biome + variant + ".json")
            with open(path, "w") as out:
                json.dump(chunk(biome, variant, index * 2 + (variant == "B")), out, indent=1)
                out.write("\n")
