#!/usr/bin/env python3
"""Writes the chunk templates assets/Game/Chunks/<Biome><A|B>.json.

    tools/scenes/make_chunks.py [assets folder]

Every chunk is 550 long (x from -275 to 275 around its origin) and wide enough in z for the chase
camera to see ground to both sides of the flight line. Decorations are scattered from a fixed seed
per chunk, so a rerun writes identical files. Standard library only.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bouncers import CHUNK_SPAWNERS, GEYSER_SPAWNER  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
LENGTH = 550.0
WIDTH = 1400.0

# Each biome's ground: soil, the grass (or sand, snow) on top, the strip under the flight line,
# and the patches of other shades that break up the top so its size and speed read at a glance.
BIOMES = {
    "Meadow": {"soil": "#8B5E34", "top": "#5DAE45", "path": "#7CC25C",
               "patches": ["#4E9B3C", "#6CBB4E", "#8CC657", "#469038"],
               "kinds": ["round_tree", "bush", "flowers", "rock"], "geysers": "B"},
    "Autumn": {"soil": "#7A4E2D", "top": "#C98A3A", "path": "#D49A48",
               "patches": ["#B8782F", "#D89C4A", "#A86A2C", "#9C8A3A"],
               "kinds": ["cone_tree", "round_tree", "bush", "rock"], "geysers": "AB"},
    "Desert": {"soil": "#B07A45", "top": "#E8C27A", "path": "#EDCB88",
               "patches": ["#DDB268", "#F0CF92", "#D4A45E", "#E2BA74"],
               "kinds": ["cactus", "rock", "mesa"], "geysers": "AB"},
    "Snow": {"soil": "#7C8A99", "top": "#F2F7FB", "path": "#E6EEF5",
             "patches": ["#E2EBF3", "#D5E2EE", "#FFFFFF", "#DCE6EF"],
             "kinds": ["pine", "snow_rock", "pine"]},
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


def ground_patches(colors, rng, count=9, length=LENGTH, width=WIDTH):
    """A few flat patches of other shades on the ground's top: a handful of boxes per chunk, not a
    grid, so the ground varies for next to no drawing. They stand 0.15 above the top (20 above
    the terrain's centre), enough to keep clear of it in the depth buffer out to the fog."""
    patches = []
    for _ in range(count):
        w = rng.uniform(60, 200)
        d = rng.uniform(40, 220)
        # Turned a little so they do not line up into a grid; kept inside the chunk by their
        # half-diagonal, so neighbouring chunks' patches never overlap at the same height.
        reach = math.hypot(w, d) / 2
        x = rng.uniform(-length / 2 + reach, length / 2 - reach)
        z = rng.uniform(-width / 2 + reach, width / 2 - reach)
        patches.append(part("box", [w, 2, d], [x, 19.15, z], rng.choice(colors), [0, round(rng.uniform(-35, 35), 1), 0]))
    return patches


def soil_walls(color, depth=38.0):
    """The four sides of the soil under the grass's 2-thick top, each facing out."""
    y = 19.0 - 1.0 - depth / 2
    return [part("quad", [LENGTH, depth, 1], [0, y, -WIDTH / 2], color),
            part("quad", [LENGTH, depth, 1], [0, y, WIDTH / 2], color, [0, 180, 0]),
            part("quad", [WIDTH, depth, 1], [LENGTH / 2, y, 0], color, [0, -90, 0]),
            part("quad", [WIDTH, depth, 1], [-LENGTH / 2, y, 0], color, [0, 90, 0])]


def clouds(rng, count=5):
    """Clouds at the heights arrows fly, near the flight line, so a shot feels its speed even at
    the top of its climb where the ground is far below. Each is a few low-detail spheres in one
    mesh of its own, so a far cloud takes fewer segments than a near one and one off screen is not
    drawn; they belong to the chunk, so they come and go with it, and have no collider."""
    made = []
    for _ in range(count):
        puffs = []
        x = rng.uniform(-LENGTH / 2 + 40, LENGTH / 2 - 40)
        y = rng.uniform(60, 420)
        # Beside the flight line, never on it: the chase camera is right behind the arrow.
        z = rng.choice([-1, 1]) * rng.uniform(50, 220)
        size = rng.uniform(9, 18)
        for dx, dy, scale in ((0, 0, 1.0), (-0.8, -0.25, 0.7), (0.8, -0.2, 0.75), (0.3, 0.35, 0.6)):
            p = part("sphere", [size * scale * 1.6] * 3, [x + dx * size, y + dy * size, z], "#FFFFFF")
            p["segments"] = 10
            puffs.append(p)
        made.append({"name": "Cloud", "components": [
            {"type": "MeshRenderer", "parts": puffs, "material": {"color": "#FFFFFF", "lit": True}}]})
    return {"name": "Clouds", "children": made}


def chunk(biome, variant, seed):
    look = BIOMES[biome]
    rng = random.Random(seed)
    terrain = {
        "name": "Terrain",
        "position": [0, -20.0, 0],
        "components": [
            {"type": "MeshRenderer", "parts": [
                part("box", [LENGTH, 2.3, 22], [0, 19.15, 0], look["path"]),
                *ground_patches(look["patches"], random.Random(2000 + seed)),
                part("box", [LENGTH, 2, WIDTH], [0, 19.0, 0], look["top"]),
                # The soil shows only at the ground's edges: walls, not a box, so no hidden top
                # is drawn under the grass over the whole chunk.
                *soil_walls(look["soil"]),
            ], "material": {"color": "#FFFFFF", "lit": True}},
            {"type": "BoxCollider", "size": [LENGTH, 40, WIDTH]},
            {"type": "ZK_Ground"},
        ],
    }
    children = [terrain]
    # Near decorations on both sides of the flight line, then far hills at the edges.
    count = 40 if variant == "A" else 32
    groups = {}
    for _ in range(count):
        side = rng.choice([-1, 1])
        x = rng.uniform(-LENGTH / 2 + 10, LENGTH / 2 - 10)
        # Denser near the flight line, where the chase camera sees them pass.
        z = side * (24 + 400 * rng.random() ** 1.8)
        kind = rng.choice(look["kinds"])
        key = (side, abs(z) >= 120, x >= 0)
        for p in decoration(kind, rng):
            p["position"] = [round(p["position"][0] + x, 2), p["position"][1], round(p["position"][2] + z, 2)]
            groups.setdefault(key, []).append(p)
    for key in sorted(groups):
        children.append({"name": "Decorations", "components": [
            {"type": "MeshRenderer", "parts": groups[key], "material": {"color": "#FFFFFF", "lit": True}}]})
    hills = []
    for side in (-1, 1):
        for i in range(2):
            x = rng.uniform(-200, 200)
            w = rng.uniform(220, 360)
            hills.append(part("sphere", [w, rng.uniform(60, 130), rng.uniform(120, 200)],
                              [x, -10, side * rng.uniform(560, 660)], look["top"]))
    for hill in hills:
        children.append({"name": "Hills", "components": [
            {"type": "MeshRenderer", "parts": [hill], "material": {"color": "#FFFFFF", "lit": True}}]})
    # Patches and clouds draw from random streams of their own, so the decorations keep their places.
    children.append(clouds(random.Random(1000 + seed)))
    # Every chunk makes the usual bouncer spawners; geysers are the ground's own, in the biomes with
    # hot springs under them.
    spawners = CHUNK_SPAWNERS + ([GEYSER_SPAWNER] if variant in look.get("geysers", "") else [])
    return {
        "name": biome + variant,
        "components": [{"type": "ZK_Chunk"},
                       {"type": "ZK_ObjectsOnChunkSpawner", "_spawners": spawners,
                        "_arrowResourceTemplate": "Game/Pickups/ArrowPickup"}],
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
