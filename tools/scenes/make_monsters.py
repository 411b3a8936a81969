#!/usr/bin/env python3
"""Writes the monster templates, assets/Game/Monsters/<Name>.json.

    tools/scenes/make_monsters.py [assets folder]

Each monster is a creature of our own built from a few dozen primitives: a body, a head, eyes whose
pupils follow the arrow, and the ears, horns, tails and markings that tell it apart. They stand on
y = 0 and face the arrow (-x); their width runs across the screen (z). The list that orders them
and sets their distances is assets/Data/ZK_MonstersData.json; the ID, kind and voice live here
with the look. Standard library only; the output is byte-identical on every run.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

BLACK = "#1B1B1F"
WHITE = "#FFFFFF"
EYE_WHITE = "#F7F9FC"
PINKISH = "#FF8FA3"


def r(v):
    return round(v, 2)


def part(shape, size, position, color, rotation=None, segments=None):
    p = {"shape": shape, "size": [r(v) for v in size], "position": [r(v) for v in position], "color": color}
    if rotation:
        p["rotation"] = rotation
    if segments:
        p["segments"] = segments
    return p


def sphere(d, position, color, segments=None):
    return part("sphere", [d, d, d], position, color, segments=segments)


def capsule(w, h, position, color, rotation=None, segments=None):
    return part("capsule", [w, h, w], position, color, rotation, segments)


def cylinder(w, h, position, color, rotation=None, segments=None):
    return part("cylinder", [w, h, w], position, color, rotation, segments)


def cone(w, h, position, color, rotation=None, segments=None):
    return part("cone", [w, h, w], position, color, rotation, segments)


def box(size, position, color, rotation=None):
    return part("box", size, position, color, rotation)




class Look:
    """A creature's parts and where its eyes sit, plus the box the arrow meets."""

    def __init__(self):
        self.parts = []
        self.eyes = []  # (centre, radius)
        self.size = [0, 0, 0]  # the collider box: depth (x), height, width (z)

    def add(self, *parts):
        self.parts.extend(parts)

    def eye(self, centre, radius):
        # The white sits just behind the pupil's path, so the pupil always shows in front of it.
        self.parts.append(sphere(2 * radius, centre, EYE_WHITE, 14))
        self.eyes.append((centre, radius))


def face_eyes(look, head, head_d, spread=0.36, height=0.1, size=0.27):
    """Two eyes on the front of a round head centred at head."""
    hx, hy, hz = head
    radius = head_d * size / 2
    for side in (-1, 1):
        look.eye([hx - head_d * 0.4, hy + head_d * height, hz + side * head_d * spread], radius)


ALONG_X = [0, 0, 90]  # a capsule or cylinder lying along the flight line


def legs(look, length, half_length, spread_z, thickness, color, hoof=None):
    """Four legs under a body lying along the flight line."""
    for x in (-half_length, half_length):
        for z in (-spread_z, spread_z):
            look.add(cylinder(thickness, length, [x, length / 2, z], color, segments=10))
            if hoof:
                look.add(cylinder(thickness * 1.1, length * 0.12, [x, length * 0.06, z], hoof, segments=10))


def quadruped(body_color, length, girth, leg_length, head_d, head_color=None, leg_color=None, hoof=None,
              head_lift=0.55):
    """A four-legged creature facing the arrow: the body along the flight line behind its head,
    the head in front, raised a little above the back."""
    look = Look()
    body_y = leg_length + girth * 0.42
    look.add(capsule(girth, length, [0, body_y, 0], body_color, ALONG_X, 16))
    legs(look, leg_length + girth * 0.1, length * 0.32, girth * 0.3, girth * 0.28, leg_color or body_color, hoof)
    head = [-length * 0.5 - head_d * 0.1, body_y + girth * head_lift, 0]
    look.add(sphere(head_d, head, head_color or body_color, 16))
    look.size = [length + head_d * 0.6, head[1] + head_d / 2, max(girth, head_d) * 1.15]
    return look, head, body_y


def upright(body_color, width, height, belly=None):
    """A creature standing up: one tall round body, the face high on its front."""
    look = Look()
    look.add(capsule(width, height, [0, height / 2, 0], body_color, segments=18))
    if belly:
        look.add(capsule(width * 0.78, height * 0.7, [-width * 0.14, height * 0.4, 0], belly, segments=16))
    look.size = [width, height, width]
    return look


# -------------------------------------------------------------------------------------------------
# The creatures. Each returns its Look; the monster's numbers are in MONSTERS below.
# -------------------------------------------------------------------------------------------------


def sheep():
    look = Look()
    wool = "#F4F1EA"
    body_y = 30
    for x, y, z, d in ((14, 0, 0, 34), (0, 6, 0, 38), (-14, 0, 0, 34), (-6, 12, -6, 26), (8, 12, 6, 26),
                       (0, -6, 4, 30)):
        look.add(sphere(d, [x, body_y + y, z], wool, 14))
    legs(look, 22, 12, 8, 5, "#3A3A40")
    head = [-30, body_y + 14, 0]
    look.add(capsule(20, 26, head, "#3A3A40", segments=14))
    look.add(sphere(16, [-27, body_y + 26, 0], wool, 12))  # the tuft on top
    for side in (-1, 1):
        look.add(capsule(5, 14, [-28, body_y + 18, side * 12], "#3A3A40", [side * 60, 0, 0], 8))  # ears
        look.eye([-39, body_y + 16, side * 5.5], 3.6)
    look.size = [76, 66, 44]
    return look


def pig():
    look, head, body_y = quadruped("#F7A8B8", 50, 42, 14, 34, hoof="#C96F86", head_lift=0.3)
    hx, hy, hz = head
    look.add(cylinder(14, 8, [hx - 17, hy - 3, hz], "#F58CA4", [0, 0, 90], 14))  # the snout
    for side in (-1, 1):
        look.add(sphere(3, [hx - 21.2, hy - 2, hz + side * 3], "#B8566F", 8))  # its nostrils
        look.add(cone(12, 12, [hx - 2, hy + 17, hz + side * 10], "#F58CA4", [side * 25, 0, 0], 10))  # ears
    face_eyes(look, head, 34, spread=0.28, height=0.14, size=0.22)
    # A curly tail over the back end.
    for y, x in ((0, 0), (4, 3), (1, 6)):
        look.add(sphere(5, [30 + x, body_y + 14 + y, 0], "#F58CA4", 8))
    return look


def chicken():
    look = upright("#FFFDF5", 44, 62, belly="#FFF3D6")
    head = [-6, 66, 0]
    look.add(sphere(30, head, "#FFFDF5", 16))
    look.add(cone(10, 12, [-22, 64, 0], "#FFB020", [0, 0, 90], 10))  # the beak
    look.add(capsule(6, 10, [-18, 56, 0], "#E53935", segments=8))  # the wattle
    for i, y in enumerate((81, 84, 81)):
        look.add(sphere(9, [-4 + 4 * i, y, 0], "#E53935", 10))  # the comb
    for side in (-1, 1):
        look.add(capsule(10, 30, [0, 34, side * 24], "#F3EEDD", [side * 25, 0, 0], 12))  # wings
        look.add(cylinder(3, 14, [0, 4, side * 9], "#FFB020", segments=8))  # legs
        look.add(box([12, 2, 4], [-4, 1, side * 9], "#FFB020"))  # feet
    face_eyes(look, head, 30, spread=0.3, height=0.12, size=0.26)
    look.size = [44, 86, 56]
    return look


def cow():
    look, head, body_y = quadruped(WHITE, 66, 46, 26, 34, hoof="#4A3B30", head_lift=0.35)
    hx, hy, hz = head
    for x, y, z, d in ((12, 10, -14, 22), (-14, -2, 16, 20), (-8, 16, 6, 18), (26, 14, 10, 14)):
        look.add(sphere(d, [x, body_y + y, z], BLACK, 12))  # patches
    look.add(capsule(20, 26, [hx - 13, hy - 8, hz], "#F5B3BF", [0, 0, 90], 14))  # the muzzle
    for side in (-1, 1):
        look.add(cone(6, 16, [hx + 2, hy + 17, hz + side * 12], "#F2E6C9", [side * 35, 0, 0], 8))  # horns
        look.add(capsule(7, 16, [hx + 2, hy + 8, hz + side * 19], WHITE, [side * 80, 0, 0], 10))  # ears
    face_eyes(look, head, 34, spread=0.3, height=0.14, size=0.24)
    look.add(cylinder(3, 26, [40, body_y, 0], WHITE, [0, 0, -25], 8))  # the tail
    look.add(sphere(7, [45, body_y - 12, 0], BLACK, 8))
    look.add(sphere(12, [8, 28, 0], "#F5B3BF", 10))  # the udder
    return look


def penguin():
    look = upright("#23262E", 46, 74, belly=WHITE)
    look.add(sphere(40, [0, 74, 0], "#23262E", 16))
    look.add(sphere(30, [-8, 72, 0], WHITE, 14))  # the face
    look.add(cone(10, 14, [-24, 68, 0], "#FF9E1B", [0, 0, 90], 10))  # the beak
    for side in (-1, 1):
        look.add(capsule(10, 38, [2, 40, side * 25], "#23262E", [side * 18, 0, 0], 12))  # flippers
        look.add(box([16, 4, 10], [-6, 2, side * 10], "#FF9E1B"))  # feet
        look.add(sphere(10, [-18, 66, side * 11], "#FFB3C1", 10))  # cheeks
    for side in (-1, 1):
        look.eye([-21, 78, side * 7], 4.2)
    look.size = [46, 94, 60]
    return look


def owl():
    look = upright("#8D6E63", 56, 70, belly="#D7C2A6")
    for i in range(3):
        look.add(box([2, 3, 26 - 5 * i], [-25, 26 + 10 * i, 0], "#A1887F"))  # breast bars
    look.add(sphere(50, [0, 76, 0], "#8D6E63", 16))
    for side in (-1, 1):
        look.add(sphere(24, [-12, 78, side * 11], "#EFE2C8", 14))  # the face discs
        look.add(cone(10, 18, [0, 104, side * 16], "#6D4C41", [side * 20, 0, 0], 10))  # ear tufts
        look.add(capsule(14, 46, [4, 40, side * 29], "#6D4C41", [side * 10, 0, 0], 12))  # wings
        look.add(box([10, 3, 4], [-8, 1.5, side * 10], "#FFB300"))  # talons
        look.eye([-23, 79, side * 11], 6.5)
    look.add(cone(8, 12, [-24, 68, 0], "#FFB300", [0, 0, 180], 8))  # the beak, pointing down
    look.size = [56, 108, 70]
    return look


def bear():
    look = upright("#7B4A2D", 60, 84, belly="#C4946B")
    look.add(sphere(48, [0, 94, 0], "#7B4A2D", 16))
    look.add(sphere(22, [-20, 88, 0], "#C4946B", 12))  # the muzzle
    look.add(sphere(9, [-31, 91, 0], BLACK, 10))  # the nose
    for side in (-1, 1):
        look.add(sphere(16, [0, 116, side * 19], "#7B4A2D", 12))  # ears
        look.add(sphere(9, [-4, 117, side * 19], "#C4946B", 10))
        look.add(capsule(18, 44, [-4, 54, side * 33], "#6B3E24", [side * 20, 0, 0], 12))  # arms
        look.add(capsule(22, 26, [-2, 12, side * 16], "#6B3E24", segments=12))  # legs
        look.eye([-21, 101, side * 10], 4.2)
    look.size = [60, 118, 84]
    return look


def zebra():
    look, head, body_y = quadruped(WHITE, 62, 38, 34, 24, leg_color=WHITE, hoof=BLACK, head_lift=0.9)
    hx, hy, hz = head
    for i in range(6):
        x = -24 + i * 10
        look.add(cylinder(39.2, 3.2, [x, body_y, 0], BLACK, ALONG_X, 16))  # stripes ringing the body
    look.add(cylinder(12, 30, [hx + 6, hy - 14, 0], WHITE, [0, 0, 25], 12))  # the neck
    for i in range(3):
        look.add(cylinder(12.6, 2.4, [hx + 9 - 3 * i, hy - 22 + 7 * i, 0], BLACK, [0, 0, 25], 12))
    look.add(box([4, 24, 4], [hx + 11, hy - 8, 0], BLACK, [0, 0, 25]))  # the mane
    look.add(capsule(14, 22, [hx - 12, hy - 6, hz], "#3A3A40", [0, 0, 80], 12))  # the muzzle
    for side in (-1, 1):
        look.add(cone(6, 12, [hx, hy + 13, hz + side * 7], WHITE, [side * 15, 0, 0], 8))  # ears
    face_eyes(look, head, 24, spread=0.34, height=0.16, size=0.28)
    look.add(cylinder(3, 22, [36, body_y, 0], BLACK, [0, 0, -30], 8))  # the tail
    return look


def tiger():
    look, head, body_y = quadruped("#F28C28", 64, 40, 22, 36, hoof="#F7E7CE", head_lift=0.35)
    hx, hy, hz = head
    for i in range(5):
        look.add(cylinder(40.8, 3.6, [-20 + i * 10, body_y, 0], BLACK, ALONG_X, 16))  # stripes round the body
    look.add(sphere(18, [hx - 14, hy - 8, hz], "#F7E7CE", 12))  # the muzzle
    look.add(sphere(6, [hx - 22, hy - 4, hz], "#D85C7A", 8))  # the nose
    for side in (-1, 1):
        look.add(cone(12, 11, [hx, hy + 17, hz + side * 11], "#F28C28", [side * 20, 0, 0], 10))  # ears
        look.add(box([2, 10, 3], [hx - 17, hy + 10, hz + side * 9], BLACK, [side * 20, 0, 0]))  # brow stripes
    face_eyes(look, head, 36, spread=0.28, height=0.18, size=0.22)
    look.add(capsule(5, 40, [44, body_y + 14, 0], "#F28C28", [0, 0, -30], 8))  # the tail, curling up
    look.add(sphere(6, [54, body_y + 31, 0], BLACK, 8))
    return look


def octopus():
    look = Look()
    head = [0, 70, 0]
    look.add(sphere(66, head, "#9C5BD6", 18))
    look.add(sphere(16, [-26, 54, 0], "#B98AE6", 12))  # the mouth
    for i in range(8):
        z = -36 + i * 10.3
        x = -14 if i % 2 == 0 else 10
        look.add(capsule(12, 48, [x, 24, z], "#8A4BC9", [(z / 36) * 22, 0, 0], 10))  # arms
        look.add(sphere(10, [x, 2, z * 1.15], "#B98AE6", 8))  # curled tips
    for z, y in ((-18, 92), (16, 96), (4, 84)):
        look.add(sphere(7, [-30, y, z], "#C8A2F0", 8))  # spots
    for side in (-1, 1):
        look.eye([-28, 72, side * 12], 8)
    look.size = [66, 104, 82]
    return look


def elephant():
    look, head, body_y = quadruped("#9EA7B3", 70, 58, 26, 46, leg_color="#8E97A3", hoof="#EDE6D6", head_lift=0.25)
    hx, hy, hz = head
    look.add(capsule(13, 40, [hx - 18, hy - 20, hz + 2], "#9EA7B3", [0, 0, 14], 12))  # the trunk
    look.add(capsule(10, 12, [hx - 22, hy - 42, hz + 2], "#8E97A3", [0, 0, 60], 10))
    for side in (-1, 1):
        look.add(cylinder(40, 4, [hx + 2, hy + 2, hz + side * 24], "#B7A0AE", [90, 0, side * 10], 16))  # ears
        look.add(cone(6, 18, [hx - 20, hy - 12, hz + side * 10], "#F6F1E4", [0, 0, 120], 8))  # tusks
    face_eyes(look, head, 46, spread=0.28, height=0.16, size=0.18)
    look.add(cylinder(4, 22, [44, body_y, 0], "#8E97A3", [0, 0, -20], 8))  # the tail
    return look


def giraffe():
    look, head, body_y = quadruped("#F2C14E", 52, 36, 52, 22, hoof="#6B4A2B", head_lift=0.4)
    hx, hy, hz = head
    # A long neck lifts the head high above the body.
    neck_top = [hx - 6, hy + 60, 0]
    look.add(cylinder(13, 66, [hx - 2, hy + 28, 0], "#F2C14E", [0, 0, 6], 12))
    look.add(sphere(24, neck_top, "#F2C14E", 14))
    look.add(capsule(14, 16, [neck_top[0] - 12, neck_top[1] - 4, neck_top[2]], "#E8B040", [0, 0, 80], 10))
    look.parts = [p for p in look.parts if p["position"] != [r(v) for v in head]]  # the head moved up the neck
    for x, y, z, d in ((-12, 8, -17, 12), (6, -4, -17, 11), (16, 10, 17, 10), (-20, -6, 16, 10), (0, 16, 8, 12),
                       (-8, 10, 17, 9), (10, 6, -16, 9)):
        look.add(sphere(d, [x, body_y + y, z], "#A0612B", 10))  # patches
    for y in (20, 40, 60):
        look.add(sphere(6, [hx - 7, hy + y, 0], "#A0612B", 8))  # and up the neck
    for side in (-1, 1):
        look.add(cylinder(3, 12, [neck_top[0] + 2, neck_top[1] + 14, neck_top[2] + side * 5], "#A0612B", segments=8))
        look.add(sphere(5, [neck_top[0] + 2, neck_top[1] + 20, neck_top[2] + side * 5], "#6B4A2B", 8))  # horns
        look.add(capsule(5, 12, [neck_top[0] + 4, neck_top[1] + 8, neck_top[2] + side * 12], "#F2C14E",
                         [side * 70, 0, 0], 8))  # ears
    face_eyes(look, neck_top, 24, spread=0.3, height=0.12, size=0.26)
    look.add(cylinder(3, 22, [32, body_y, 0], "#A0612B", [0, 0, -20], 8))  # the tail
    look.size = [70, neck_top[1] + 22, 42]
    return look


def unicorn():
    look, head, body_y = quadruped("#FBF7FF", 58, 38, 34, 26, hoof="#C9A8E8", head_lift=0.85)
    hx, hy, hz = head
    look.add(cylinder(13, 26, [hx + 6, hy - 12, 0], "#FBF7FF", [0, 0, 25], 12))  # the neck
    look.add(capsule(15, 22, [hx - 12, hy - 5, hz], "#F3E9FF", [0, 0, 80], 12))  # the muzzle
    look.add(cone(6, 26, [hx - 6, hy + 22, hz], "#FFD54F", [0, 0, 20], 10))  # the horn
    mane = ["#FF80AB", "#B388FF", "#80D8FF", "#B9F6CA"]
    for i, c in enumerate(mane):
        look.add(sphere(10, [hx + 8 + i * 3, hy + 6 - i * 8, 0], c, 10))  # the mane
        look.add(sphere(9, [32 + i * 3, body_y + 8 - i * 5, 0], c, 10))  # the tail
    for side in (-1, 1):
        look.add(cone(6, 12, [hx + 1, hy + 14, hz + side * 8], "#FBF7FF", [side * 15, 0, 0], 8))  # ears
    face_eyes(look, head, 26, spread=0.34, height=0.16, size=0.3)
    return look


def cyclops():
    look = upright("#7CB342", 60, 96, belly="#9CCC65")
    look.add(box([4, 8, 40], [-29, 34, 0], "#795548"))  # the belt
    look.add(box([40, 22, 56], [0, 24, 0], "#8D6E63"))  # the hide around its waist
    for side in (-1, 1):
        look.add(capsule(18, 52, [0, 62, side * 36], "#7CB342", [side * 22, 0, 0], 12))  # arms
        look.add(capsule(22, 26, [0, 12, side * 15], "#689F38", segments=12))  # legs
        look.add(sphere(12, [0, 100, side * 30], "#7CB342", 10))  # ears
    look.add(cone(10, 18, [2, 104, 0], "#EDE6D6", segments=10))  # one short horn
    look.add(box([3, 5, 26], [-29, 62, 0], "#33691E"))  # the grin
    look.add(box([3, 4, 4], [-30, 60, 7], WHITE))  # a tooth
    look.eye([-26, 80, 0], 12)
    look.size = [60, 112, 94]
    return look


def dragon():
    look = Look()
    green, belly, wing = "#2E9E6B", "#F5E6A8", "#1F7A52"
    look.add(capsule(52, 70, [0, 44, 0], green, segments=18))  # the body, sitting up
    look.add(capsule(38, 50, [-12, 40, 0], belly, segments=16))
    head = [-4, 92, 0]
    look.add(sphere(42, head, green, 16))
    look.add(capsule(24, 30, [-20, 86, 0], green, [0, 0, 80], 12))  # the snout
    for side in (-1, 1):
        look.add(sphere(4, [-34, 90, side * 5], "#0F4F33", 8))  # nostrils
        look.add(cone(8, 22, [4, 116, side * 12], "#F5E6A8", [side * 25, 0, -20], 10))  # horns
        # Wings: two panels spread behind the shoulders.
        look.add(box([3, 44, 40], [10, 78, side * 42], wing, [side * 30, 0, 0]))
        look.add(box([3, 30, 26], [10, 100, side * 60], wing, [side * 50, 0, 0]))
        look.add(capsule(16, 28, [-4, 14, side * 20], green, segments=12))  # legs
        look.add(capsule(12, 30, [-14, 52, side * 26], green, [side * 30, 0, 0], 10))  # arms
        look.eye([-20, 100, side * 10], 5)
    for i in range(4):
        look.add(cone(8, 10, [12, 60 + i * 14, 0], "#F5C542", [0, 0, -90], 8))  # spikes down the back
    look.add(capsule(14, 60, [10, 12, -40], green, [60, 0, 0], 12))  # the tail
    look.add(cone(12, 14, [12, 4, -70], "#F5C542", [90, 0, 0], 8))
    look.size = [52, 126, 100]
    return look


def cat():
    look, head, body_y = quadruped("#9E9E9E", 50, 32, 22, 32, leg_color="#8A8A8A", head_lift=0.55)
    hx, hy, hz = head
    for i in range(3):
        look.add(cylinder(32.8, 3.2, [-10 + 12 * i, body_y, 0], "#616161", ALONG_X, 14))  # tabby stripes
    look.add(sphere(13, [hx - 12, hy - 6, hz], WHITE, 10))  # the muzzle
    look.add(sphere(5, [hx - 18, hy - 2, hz], PINKISH, 8))  # the nose
    for side in (-1, 1):
        look.add(cone(12, 14, [hx, hy + 18, hz + side * 10], "#9E9E9E", [side * 15, 0, 0], 8))  # ears
        look.add(cone(6, 8, [hx - 2, hy + 17, hz + side * 10], PINKISH, [side * 15, 0, 0], 8))
        look.add(box([1, 1, 14], [hx - 17, hy - 6, hz + side * 10], WHITE, [side * 10, 0, 0]))  # whiskers
    face_eyes(look, head, 32, spread=0.3, height=0.16, size=0.26)
    look.add(capsule(6, 44, [30, body_y + 20, 0], "#8A8A8A", [0, 0, -20], 8))  # the tail, held up
    return look


# The monsters: name, ID, kind, voice clip, look, full height in world units. IDs 7 and 10 are left
# out: those monsters show only once shot somewhere else than a run. They are giants: the arrow
# comes down from a few hundred units, and a monster it meets must reach up to it.
MONSTERS = [
    ("Sheep", 0, "Sheep", "voice_Sheep", sheep, 175),
    ("Pig", 1, "Pig", "voice_Pig", pig, 190),
    ("Chicken", 2, "Chicken", "voice_Chicken", chicken, 180),
    ("Cow", 3, "Cow", "voice_Cow", cow, 200),
    ("Penguin", 4, "Penguin", "voice_Penguin", penguin, 190),
    ("Owl", 5, "Owl", "voice_Owl", owl, 200),
    ("Bear", 6, "Bear", "voice_Bear", bear, 215),
    ("Zebra", 8, "Zebra", "voice_Zebra", zebra, 205),
    ("Tiger", 9, "Tiger", "voice_Tiger", tiger, 200),
    ("Octopus", 11, "Octopus", "voice_Octopus", octopus, 205),
    ("Elephant", 12, "ZK_Elephant", "voice_Elephant", elephant, 230),
    ("Giraffe", 13, "ZK_Giraffe", "voice_Giraffe", giraffe, 260),
    ("Unicorn", 14, "Unicorn", "voice_Unicorn", unicorn, 220),
    ("Cyclops", 15, "Cyclops", "voice_Cyclops", cyclops, 245),
    ("Dragon", 16, "ZK_Dragon", "voice_Dragon", dragon, 260),
    ("Cat", 17, "Cat", "voice_Cat", cat, 180),
]

# The run's list (authored by hand: the order, distances and camera shifts are game design). A
# template carries its own entry's numbers too, for the copy the game scene places itself.
LIST = os.path.join(ROOT, "Data", "ZK_MonstersData.json")


def list_entries():
    with open(LIST) as source:
        return json.load(source)["Monsters"]


def eye_node(name, centre, radius):
    """A pupil on its eye's surface. CharacterLookAt turns the node about z: the pupil (along the
    node's +y) then faces the point looked at; turned by 90 it looks straight at the arrow."""
    return {
        "name": name, "position": [r(v) for v in centre], "rotation": [0, 0, 90],
        "components": [{"type": "MeshRenderer", "parts": [
            sphere(radius * 1.2, [0, radius * 0.62, 0], BLACK, 12),
            sphere(radius * 0.4, [radius * 0.25, radius * 1.1, radius * 0.15], WHITE, 8),
        ], "material": {"color": "#FFFFFF", "lit": True}}],
    }


def clips(height):
    """The idle bob while it runs and stands, and the love wobble once shot (or complete)."""
    bob = round(height * 0.04, 2)

    def key(t, *value):
        return {"time": t, "value": list(value)}

    idle = {"name": "Idle", "loop": True, "tracks": [
        {"target": "Model", "property": "position", "keys": [key(0, 0, 0, 0), key(0.35, 0, bob, 0), key(0.7, 0, 0, 0)]},
        {"target": "Model", "property": "scale", "keys": [key(0, 1, 1, 1), key(0.35, 0.97, 1.04, 0.97), key(0.7, 1, 1, 1)]},
    ]}
    love = {"name": "Love", "loop": True, "tracks": [
        {"target": "Model", "property": "scale", "keys": [key(0, 1, 1, 1), key(0.25, 1.08, 0.92, 1.08),
                                                          key(0.5, 0.96, 1.06, 0.96), key(0.75, 1, 1, 1)]},
        {"target": "Model", "property": "rotation", "keys": [key(0, 0, 0, 0), key(0.375, 6, 0, 0), key(0.75, 0, 0, 0)]},
    ]}
    return [idle, love]


def template(name, monster_id, kind, voice, build, height, index, entry):
    look = build()
    k = height / look.size[1]  # the look is built at its own size; the body takes it to full height
    depth, width = look.size[0] * k, look.size[2] * k
    eyes = [eye_node("Eye%d" % (i + 1), c, rad) for i, (c, rad) in enumerate(look.eyes)]
    look_at = {"type": "CharacterLookAt", "_eye1": "Eye1"}
    if len(eyes) > 1:
        look_at["_eye2"] = "Eye2"
    return {
        "name": name,
        "components": [
            {"type": "ZK_Monster", "ID": monster_id, "Icon": "ZK_Resources/UI/MonsterIcons/" + name, "_fogTransform": "Fog", "_monsterVoice": voice,
             "StopMovingDistance": entry["StopMovingDistance"], "StopCameraDistance": entry["StopCameraDistance"],
             "CameraPosAfterShotShift": entry["CameraPosAfterShotShift"], "ScaleIfShooted": entry["ScaleIfShooted"],
             "OffsetXArrow": entry["OffsetXArrow"], "Type": kind, "MaxChildrenCount": index},
            {"type": "BoxCollider", "size": [r(depth), r(height), r(width)], "center": [0, r(height / 2), 0]},
            {"type": "Animator", "parameters": [{"name": "Love", "value": False}], "clips": clips(height),
             "transitions": [{"from": "", "to": "Love", "conditions": [{"parameter": "Love", "value": True}]}]},
            {"type": "ZK_MonsterGaze", "_eyes": "Model/Body/Eyes"},
        ],
        "children": [
            {"name": "Model", "children": [{
                "name": "Body", "scale": [r(k)] * 3,
                "components": [{"type": "MeshRenderer", "parts": look.parts, "material": {"color": "#FFFFFF", "lit": True}}],
                "children": [{"name": "Eyes", "components": [look_at], "children": eyes}],
            }]},
            # Dust kicked up around its feet while it runs; it slides into the ground once it stands.
            {"name": "Fog", "position": [r(-depth / 2 - 6), r(height * 0.2), 0], "rotation": [0, 90, 0],
             "components": [{"type": "SpriteRenderer", "texture": "Textures/Soft",
                             "size": [r(width * 1.9), r(height * 0.55)], "color": "#FFFFFF", "fog": False}]},
        ],
    }


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else ROOT, "Game", "Monsters")
    os.makedirs(folder, exist_ok=True)
    entries = {e["MonsterTemplate"]: (i, e) for i, e in enumerate(list_entries())}
    for name, monster_id, kind, voice, build, height in MONSTERS:
        index, entry = entries["Game/Monsters/" + name]
        with open(os.path.join(folder, name + ".json"), "w") as out:
            json.dump(template(name, monster_id, kind, voice, build, height, index, entry), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
