#!/usr/bin/env python3
"""Paints the game's few pictures into assets/Textures/ as PNG files.

    tools/textures/generate_textures.py [assets folder]

Standard library only; deterministic, so a rerun writes identical bytes.
  Mountains  the far range behind the world (three layered ridges, a band of transparent sky)
  Soft       a soft round dot for particles
  Heart      a white heart with soft edges, for the love cut scene's particles (tinted per effect)
  SkyGradient  the start-up screens' sky, deep at the top and pale towards the horizon, stretched
             over the whole screen
"""
import math
import os
import random
import struct
import sys
import zlib

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
OUT = os.path.join(ASSETS, "Textures")


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def ridge(rng, width, base, amplitude, roughness):
    """Heights (0..1 from the bottom) of a ridge line across the picture."""
    points = [base + rng.uniform(-amplitude, amplitude) for _ in range(9)]
    heights = []
    for x in range(width):
        t = x / (width - 1) * (len(points) - 1)
        i = min(int(t), len(points) - 2)
        f = t - i
        f = f * f * (3 - 2 * f)
        h = points[i] * (1 - f) + points[i + 1] * f
        h += roughness * (math.sin(x * 0.05) * 0.5 + math.sin(x * 0.013 + 1.7) + math.sin(x * 0.11 + 0.3) * 0.25)
        heights.append(h)
    return heights


# Rows of clear sky cut from the top of the mountains picture, of the 256 it is painted on.
MOUNTAINS_CUT = 56


def mountains():
    width, height = 1024, 256
    rng = random.Random(7)
    # Light greys, tinted by the scene's fog colour when drawn: the farther the ridge, the closer
    # to the fog itself, so the range melts into the haze.
    layers = [  # far to near: (base, amplitude, roughness, colour)
        (0.72, 0.14, 0.03, (250, 250, 252)),
        (0.55, 0.12, 0.025, (222, 226, 234)),
        (0.36, 0.10, 0.02, (192, 198, 212)),
    ]
    ridges = [(ridge(rng, width, b, a, r), c) for b, a, r, c in layers]
    pixels = []
    for y in range(height):
        v = 1 - y / (height - 1)  # 0 at the bottom
        row = []
        for x in range(width):
            colour, alpha = (0, 0, 0), 0
            for heights, c in ridges:
                if v <= heights[x]:
                    # Snow on the far peaks, a lighter rim just under each ridge line.
                    shade = 1.0 + 0.18 * max(0.0, 1 - (heights[x] - v) * 40)
                    colour = tuple(min(255, int(ch * shade)) for ch in c)
                    alpha = 255
            # A long fade at the bottom: the foot of the range turns to the haze itself (white, which
            # the fog tint makes the fog colour) and then clear, so the far ground cuts it without a seam.
            if alpha and v < 0.6:
                f = v / 0.6
                haze = f * f * (3 - 2 * f)
                colour = tuple(int(255 + (ch - 255) * haze) for ch in colour)
                if v < 0.3:
                    alpha = int(255 * v / 0.3)
            row.append((*colour, alpha))
        pixels.append(row)
    # The sky above the highest peak is clear; the rows of it are cut off (two kept, so the filter
    # above the peaks still reads clear), so the renderer does not blend a band of nothing over the
    # sky. The scene's sprite keeps its foot and scale: see make_full_game.py.
    assert not any(a for row in pixels[:MOUNTAINS_CUT + 2] for *_, a in row)
    pixels = pixels[MOUNTAINS_CUT:]
    write_png(os.path.join(OUT, "Mountains.png"), width, height - MOUNTAINS_CUT, pixels)


def soft():
    size = 64
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - (size - 1) / 2, y - (size - 1) / 2) / (size / 2)
            a = max(0.0, 1 - d) ** 2
            row.append((255, 255, 255, int(255 * a)))
        pixels.append(row)
    write_png(os.path.join(OUT, "Soft.png"), size, size, pixels)


def heart():
    # The classic heart curve (x² + y² − 1)³ − x²y³ ≤ 0, sampled 4 × 4 per pixel for smooth edges.
    size, samples = 64, 4
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = 0
            for sy in range(samples):
                for sx in range(samples):
                    u = ((x + (sx + 0.5) / samples) / size - 0.5) * 2.6
                    v = (0.5 - (y + (sy + 0.5) / samples) / size) * 2.6 + 0.15
                    if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                        inside += 1
            row.append((255, 255, 255, int(round(255 * inside / samples ** 2))))
        pixels.append(row)
    write_png(os.path.join(OUT, "Heart.png"), size, size, pixels)


def sky_gradient():
    # Tall enough that the linear filter between rows is finer than a screen's 8-bit steps, so the
    # sky has no visible bands even at 1080x1920; four wide so the filter never reaches an edge.
    width, height = 4, 512
    top, pale = (0x4F, 0xC3, 0xF7), (0x8E, 0xDA, 0xFA)  # the palette's sky and the old lowest band
    # Pale up to the hills' tops, deepening to the plain sky at 0.65 of the height and plain above,
    # where the clouds and the title sit on the colour they always had.
    low, high = 0.1, 0.65
    pixels = []
    for y in range(height):
        v = 1 - (y + 0.5) / height  # 0 at the bottom
        f = min(1.0, max(0.0, (v - low) / (high - low)))
        f = f * f * (3 - 2 * f)
        colour = tuple(int(round(p + (t - p) * f)) for p, t in zip(pale, top))
        pixels.append([(*colour, 255)] * width)
    write_png(os.path.join(OUT, "SkyGradient.png"), width, height, pixels)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        OUT = os.path.join(sys.argv[1], "Textures")
    os.makedirs(OUT, exist_ok=True)
    mountains()
    soft()
    heart()
    sky_gradient()
