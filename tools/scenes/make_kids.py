#!/usr/bin/env python3
"""Writes the kid figures of every couple: the 3D figure Game/Prefabs/Kid/3D/Baby<Id> for scenes and
the 2D figure Game/Prefabs/Kid/2D/Baby<Id>Ui for interface cards, plus the family figures the
couples' _specialId names and the default kid (BabyEur) shown for a couple without a figure.

    tools/scenes/make_kids.py [assets folder]

A kid is a small round baby in a blend of its parents' colours (make_couples.py's kid_color)
with big eyes: its first parent gives it ears and a nose, its second the crown of its head (horns,
a comb, a tuft), its eyes, its markings and its feet. Both figures come from one list of parts: the
3D one draws the parts as meshes, the 2D one projects them onto the card, front on, back to front.
Kids face the camera (-z), not the arrow. Standard library only; byte-identical on every run.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content  # noqa: E402
import make_couples  # noqa: E402
from make_monsters import BLACK, EYE_WHITE, PINKISH, WHITE, box, capsule, cone, cylinder, r, sphere  # noqa: E402

FOLDER_3D = "Game/Prefabs/Kid/3D/"
FOLDER_2D = "Game/Prefabs/Kid/2D/"

# The baby's frame: a round body sitting on y = 0 and a big head on it, the face towards -z.
HEAD = (0, 40, 0)
HEAD_D = 36
BODY = (0, 14, 0)
BODY_D = 28
CHEEK = "#FF9EAF"
# Segments of the round parts: the figures are small on screen and the renderer is software.
SEG = 10
SEG_SMALL = 8

FACE_FORWARD = [-90, 0, 0]  # a cone or cylinder pointing out of the face
POINT_DOWN = [180, 0, 0]


def on_head(x, y, lift=0.0):
    """A point on the front of the head above (x, y), lift units out of it."""
    hx, hy, _ = HEAD
    radius = HEAD_D / 2
    inside = max(0.0, radius * radius - (x - hx) ** 2 - (y - hy) ** 2)
    return [x, y, -math.sqrt(inside) - lift]


def on_body(x, y, lift=0.0):
    bx, by, _ = BODY
    radius = BODY_D / 2
    inside = max(0.0, radius * radius - (x - bx) ** 2 - (y - by) ** 2)
    return [x, y, -math.sqrt(inside) - lift]


def both(make):
    """A pair of parts mirrored across the figure: make(side) for side -1 and 1."""
    return [p for side in (-1, 1) for p in make(side)]


def lighter(color, t=0.35):
    return make_couples.blend(color, WHITE, t)


def darker(color, t=0.3):
    return make_couples.blend(color, BLACK, t)


# -------------------------------------------------------------------------------------------------
# What each kind passes on. Ears and noses come from the first parent; crowns, eyes, markings and
# feet from the second. Each returns a list of parts; body is the kid's own colour.
# -------------------------------------------------------------------------------------------------


def cone_ears(color, inner=None, tilt=20, size=12):
    def make(side):
        parts = [cone(size, size, [side * 10, 55, 1], color, [0, 0, -side * tilt], SEG_SMALL)]
        if inner:
            parts.append(cone(size * 0.5, size * 0.6, [side * 10, 54.5, -2.5], inner, [0, 0, -side * tilt], SEG_SMALL))
        return parts
    return lambda body: both(make)


def side_ears(color, length=14, width=6, droop=80):
    return lambda body: both(lambda side: [
        capsule(width, length, [side * 19, 44, 1], color or body, [0, 0, side * droop], SEG_SMALL)])


def round_ears(color, inner):
    return lambda body: both(lambda side: [
        sphere(12, [side * 12, 55, 1], color or body, SEG_SMALL),
        sphere(6, [side * 12.5, 55.5, -4.5], inner, SEG_SMALL)])


def wing_ears(color, length=16, width=8, spread=30, y=16):
    """Little wings or flippers at the body's sides, in the place of ears."""
    return lambda body: both(lambda side: [
        capsule(width, length, [side * 15, y, 1], color or body, [0, 0, side * spread], SEG_SMALL)])


EARS = {
    "Sheep": side_ears("#3A3A40", 16, 6, 65),
    "Pig": cone_ears("#F58CA4"),
    "Chicken": wing_ears("#F3EEDD"),
    "Cow": side_ears(WHITE),
    "Penguin": wing_ears("#23262E", 18, 7, 25, 14),
    "Owl": cone_ears("#6D4C41", tilt=25, size=9),
    "Bear": round_ears("#7B4A2D", "#C4946B"),
    "Zebra": cone_ears(WHITE, BLACK, tilt=15, size=10),
    "Tiger": cone_ears("#F28C28", "#F7E7CE"),
    "Octopus": lambda body: both(lambda side: [
        capsule(7, 18, [side * 16, 8, -2], "#8A4BC9", [0, 0, side * 25], SEG_SMALL),
        sphere(6, [side * 20, 0, -3], "#B98AE6", SEG_SMALL)]),
    "Elephant": lambda body: both(lambda side: [
        cylinder(24, 3, [side * 19, 43, 3], "#B7A0AE", [90, side * 20, 0], SEG)]),
    "Giraffe": side_ears("#F2C14E", 12, 5, 70),
    "Unicorn": cone_ears("#FBF7FF", "#F3C6E8", tilt=15, size=10),
    "Cyclops": round_ears("#7CB342", "#9CCC65"),
    "Dragon": lambda body: both(lambda side: [
        box([14, 18, 2], [side * 21, 24, 6], "#1F7A52", [0, 0, -side * 35])]),
    "Cat": cone_ears("#9E9E9E", PINKISH, tilt=15),
    "Eur": round_ears(None, "#F2B8A0"),
}


def snout(color, nostrils, width=11, depth=5):
    return lambda body: [cylinder(width, depth, on_head(0, 34, 1), color, FACE_FORWARD, SEG),
                         *both(lambda side: [sphere(2.5, on_head(side * 2.2, 34, 3.6), nostrils, SEG_SMALL)])]


def muzzle(color, nose=None, width=12):
    parts = lambda body: [sphere(width, on_head(0, 33, -3), color, SEG)]  # noqa: E731
    if nose is None:
        return parts
    return lambda body: parts(body) + [sphere(4.5, on_head(0, 36, 1.5), nose, SEG_SMALL)]


def beak(color, down=False):
    if down:
        return lambda body: [cone(5, 7, on_head(0, 34, 0.5), color, POINT_DOWN, SEG_SMALL)]
    return lambda body: [cone(6, 7, on_head(0, 35, 2), color, FACE_FORWARD, SEG_SMALL)]


NOSES = {
    "Sheep": muzzle("#3A3A40", "#1B1B1F", 10),
    "Pig": snout("#F58CA4", "#B8566F"),
    "Chicken": lambda body: beak("#FFB020")(body) + [capsule(3, 5, on_head(0, 29, 0.5), "#E53935", segments=SEG_SMALL)],
    "Cow": snout("#F5B3BF", "#C96F86", 13, 4),
    "Penguin": beak("#FF9E1B"),
    "Owl": beak("#FFB300", down=True),
    "Bear": muzzle("#C4946B", BLACK),
    "Zebra": snout("#3A3A40", BLACK, 11, 4),
    "Tiger": muzzle("#F7E7CE", "#D85C7A"),
    "Octopus": lambda body: [sphere(6, on_head(0, 32, 0), "#B98AE6", SEG_SMALL),
                             sphere(3, on_head(0, 32, 2.5), "#6A2FA0", SEG_SMALL)],
    "Elephant": lambda body: [capsule(6, 14, on_head(0, 31, 3), "#9EA7B3", [-25, 0, 0], SEG_SMALL),
                              *both(lambda side: [cone(3, 6, on_head(side * 5, 30, 1), "#F6F1E4",
                                                       [0, 0, side * 150], SEG_SMALL)])],
    "Giraffe": snout("#E8B040", "#6B4A2B", 12, 4),
    "Unicorn": muzzle("#F3E9FF", "#E7A6C9"),
    "Cyclops": lambda body: [box([12, 2, 2], on_head(0, 31, 0), "#33691E"),
                             box([2.5, 2.5, 2], on_head(3, 30, 0.6), WHITE)],
    "Dragon": snout("#2E9E6B", "#0F4F33", 12, 5),
    "Cat": lambda body: [*both(lambda side: [sphere(7, on_head(side * 3, 33, -1), WHITE, SEG_SMALL)]),
                         sphere(3.5, on_head(0, 35, 1), PINKISH, SEG_SMALL),
                         *both(lambda side: [box([9, 0.8, 0.8], on_head(side * 9, 33, 1), WHITE,
                                                 [0, 0, side * 10])])],
    "Eur": lambda body: [sphere(4, on_head(0, 35, 0.5), darker(body, 0.08), SEG_SMALL)],
}


def horns(color, height=10, width=5, tilt=30, x=8):
    return lambda body: both(lambda side: [cone(width, height, [side * x, 56, 0], color, [0, 0, -side * tilt], SEG_SMALL)])


CROWNS = {
    "Sheep": lambda body: [sphere(12, [-5, 56, -3], "#F4F1EA", SEG), sphere(12, [5, 56, -3], "#F4F1EA", SEG),
                           sphere(13, [0, 59, 1], "#F4F1EA", SEG)],
    "Chicken": lambda body: [sphere(7, [x, y, 0], "#E53935", SEG_SMALL) for x, y in ((-4, 57), (0, 59.5), (4, 57))],
    "Cow": horns("#F2E6C9"),
    "Zebra": lambda body: [box([3, 7, 12], [0, 57, -1], BLACK)],
    "Tiger": lambda body: [box([2, 6, 2], on_head(x, 52, -0.6), BLACK, [0, 0, -x * 4]) for x in (-4, 0, 4)],
    "Giraffe": lambda body: both(lambda side: [
        cylinder(3, 8, [side * 5, 60, 0], "#A0612B", [0, 0, -side * 10], SEG_SMALL),
        sphere(5, [side * 5.8, 64, 0], "#6B4A2B", SEG_SMALL)]),
    "Unicorn": lambda body: [cone(6, 16, [0, 62, -6], "#FFD54F", [-20, 0, 0], SEG_SMALL),
                             *[sphere(8, [x, y, 4], c, SEG_SMALL) for x, y, c in
                               ((-7, 55, "#FF80AB"), (-3, 58, "#B388FF"), (3, 58, "#80D8FF"), (7, 55, "#B9F6CA"))]],
    "Cyclops": lambda body: [cone(7, 10, [0, 59, 0], "#EDE6D6", segments=SEG_SMALL)],
    # A curl of tentacle on top.
    "Octopus": lambda body: [capsule(5, 8, [x, 58 + y, 0], "#8A4BC9", [0, 0, a], SEG_SMALL)
                             for x, y, a in ((-2, 0, 30), (2.5, 2, -40))],
    # A baby elephant's tuft of hair.
    "Elephant": lambda body: [cylinder(1.6, 7, [x, 59, 0], "#6F7885", [0, 0, -x * 8], SEG_SMALL) for x in (-2, 0, 2)],
    "Dragon": horns("#F5E6A8", 12, 5, 25, 9),
    "Eur": lambda body: [sphere(6, [0, 58, -2], "#8D5A3B", SEG_SMALL), sphere(4, [3, 60, -3], "#8D5A3B", SEG_SMALL)],
}


def band(y, height, color):
    """A ring round the body at height y, just wider than the body there."""
    bx, by, _ = BODY
    across = 2 * math.sqrt((BODY_D / 2) ** 2 - (y - by) ** 2) + 0.6
    return cylinder(r(across), height, [bx, y, 0], color, segments=SEG)


def stripes(color, count=3):
    return lambda body: [band(BODY[1] - 6 + 6 * i, 2, color) for i in range(count)]


def spots(color, places, d=6):
    return lambda body: [sphere(d, on_body(x, y, -1.5), color, SEG_SMALL) for x, y in places]


def belly(color, d=20):
    return lambda body: [sphere(d, on_body(0, 12, -d * 0.42), color, SEG)]


MARKINGS = {
    "Sheep": spots("#F4F1EA", ((-8, 20), (8, 20), (0, 7), (-10, 9), (10, 9)), 9),
    "Pig": lambda body: belly("#F9C0CC", 18)(body) + [sphere(4, [x, 12 + y, 14], "#F58CA4", SEG_SMALL)
                                                       for x, y in ((0, 0), (2, 2), (4, 0))],  # and a curly tail
    "Chicken": belly("#FFF3D6"),
    "Cow": spots(BLACK, ((-7, 18), (8, 9), (5, 21))),
    "Penguin": belly(WHITE, 22),
    "Owl": lambda body: belly("#D7C2A6")(body) + [box([10 - 2 * i, 1.2, 1], on_body(0, 8 + 4 * i, 0.2), "#A1887F")
                                                 for i in range(3)],
    "Bear": belly("#C4946B"),
    "Zebra": stripes(BLACK),
    "Tiger": stripes(BLACK),
    "Octopus": lambda body: [sphere(5, on_head(x, y, -1.2), "#C8A2F0", SEG_SMALL) for x, y in ((-11, 50), (12, 48))],
    "Giraffe": spots("#A0612B", ((-7, 18), (7, 10), (2, 22), (-9, 7))),
    "Unicorn": spots("#FFD54F", ((0, 12),), 4),
    "Cyclops": lambda body: [band(8, 5, "#8D6E63")],
    "Dragon": belly("#F5E6A8"),
    "Cat": stripes("#616161", 2),
}

# The second parent's feet; the rest take the body's colour a shade darker.
FEET = {"Pig": "#C96F86", "Chicken": "#FFB020", "Cow": "#4A3B30", "Penguin": "#FF9E1B", "Owl": "#FFB300",
        "Zebra": BLACK, "Giraffe": "#6B4A2B", "Unicorn": "#C9A8E8", "Elephant": "#EDE6D6",
        "Octopus": "#8A4BC9"}

# Eyes: two big ones, the owl's ringed in gold, the cyclops' single one.
EYE_RINGS = {"Owl": "#FFB300"}
ONE_EYE = {"Cyclops"}

EUR_SKIN = "#FFD8BF"


def eyes(kind):
    ring = EYE_RINGS.get(kind)

    def one(x, y, d):
        parts = [sphere(d, on_head(x, y, -d * 0.3), EYE_WHITE, SEG)]
        if ring:
            parts.append(sphere(d * 0.78, on_head(x, y, d * 0.1), ring, SEG_SMALL))
        parts.append(sphere(d * 0.62, on_head(x, y - 0.5, d * 0.22), BLACK, SEG_SMALL))
        parts.append(sphere(d * 0.22, on_head(x + d * 0.12, y + 1.5, d * 0.5), WHITE, SEG_SMALL))
        return parts

    if kind in ONE_EYE:
        return one(0, 45, 16)  # a little higher, clear of the nose
    return one(-7, 43, 11) + one(7, 43, 11)


def kid_parts(first, second, body):
    """Every part of the kid of first and second (kinds by monster name), its body in body. The
    2D figure draws them in this order, after those behind the figure's middle."""
    if first not in EARS or first not in NOSES:
        sys.exit("make_kids.py: %s has no ears or nose in EARS and NOSES yet" % first)
    parts = [
        *both(lambda side: [capsule(8, 12, [side * 13, 16, -2], body, [0, 0, side * 35], SEG_SMALL)]),
        sphere(BODY_D, list(BODY), body, 12),
        *both(lambda side: [sphere(10, [side * 7, 3, -5], FEET.get(second, darker(body, 0.12)), SEG_SMALL)]),
        *MARKINGS.get(second, lambda b: [])(body),
        sphere(HEAD_D, list(HEAD), body, 14),
        *EARS[first](body),
        *CROWNS.get(second, lambda b: [])(body),
        *both(lambda side: [sphere(6, on_head(side * 11, 36, -2.2), CHEEK, SEG_SMALL)]),
        *eyes(second),
        *NOSES[first](body),
    ]
    return parts


# -------------------------------------------------------------------------------------------------
# The 3D figure.
# -------------------------------------------------------------------------------------------------


# The figure's height in the world: the cut scene shows it some 35 units in front of its camera.
FIGURE_HEIGHT = 18
FIGURE_SCALE = FIGURE_HEIGHT / 64  # the baby's frame is 64 units tall, ears and crown included


def figure_3d(name, parts):
    """A kid figure centred on its root, which bobs gently so it never stands stock-still; the
    model is the baby's frame scaled down to the figure's height."""
    return {
        "name": name,
        "components": [content.OneLine(c) for c in (
            {"type": "CharacterKid"},
            {"type": "CharacterZKKid"},
            {"type": "AnimationSinMove", "_speed": 3.2, "_maxDistance": 0.4, "_axis": [0, 1, 0]},
        )],
        "children": [{
            "name": "Model", "position": content.OneLine([0, r(-FIGURE_HEIGHT / 2), 0]),
            "scale": content.OneLine([r(FIGURE_SCALE)] * 3),
            "components": [
                {"type": "MeshRenderer", "parts": [content.OneLine(p) for p in parts],
                 "material": content.OneLine({"color": "#FFFFFF", "lit": True})},
            ],
        }],
    }


# -------------------------------------------------------------------------------------------------
# The 2D figure: the parts seen from the front, each a rounded image, drawn back to front.
# -------------------------------------------------------------------------------------------------

CARD = 300  # the figure's square, in pixels of the reference resolution
SCALE = 4.0  # pixels per unit of the baby's frame
CENTRE_Y = 32  # the frame's height drawn at the card's centre
OUTLINE = 2.5  # pixels of the darker rim around every part


def rotate(v, degrees):
    """v turned by Euler angles as the engine applies them: z, then x, then y."""
    ax, ay, az = (math.radians(a) for a in degrees)
    x, y, z = v
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return x, y, z


def flat(p):
    """A part as seen from the front: (width, height, angle in degrees, how round) of its outline."""
    w, h, d = p["size"]
    rotation = p.get("rotation", [0, 0, 0])
    shape = p["shape"]
    if shape == "sphere":
        return w, w, 0.0, True
    if shape == "box":
        ex, ey, _ = rotate((w, 0, 0), rotation)
        fx, fy, _ = rotate((0, h, 0), rotation)
        gx, gy, _ = rotate((0, 0, d), rotation)
        across = max(math.hypot(ex, ey), math.hypot(gx, gy) if abs(gx) > abs(ex) else 0)
        return across, max(math.hypot(fx, fy), 0.8), math.degrees(math.atan2(ey, ex)), False
    # Round along an axis: the axis' shadow on the card gives the length, the width stays.
    ax, ay, _ = rotate((0, 1, 0), rotation)
    length = h * math.hypot(ax, ay)
    angle = math.degrees(math.atan2(ay, ax)) - 90
    if shape == "capsule":
        return w, length + w, angle, True
    if shape == "cone":
        w *= 0.75
    if math.hypot(ax, ay) < 0.5:
        return w, w, 0.0, True  # seen end on: a disc
    # A cylinder side on is a band (the stripes round a body); a cone a rounded point.
    return w, length, angle, shape == "cone"


def card_image(name, p, grow, color):
    w, h, angle, round_ = flat(p)
    x, y, _ = p["position"]
    size = [r(w * SCALE + grow), r(h * SCALE + grow)]
    place = content.at((0.5, 0.5), size, [r(x * SCALE), r((y - CENTRE_Y) * SCALE)])
    radius = 999 if round_ else 1.5
    rotation = [0, 0, r(angle)] if abs(angle) > 0.01 else None
    made = content.panel(name, place, content.image(color, radius, raycast=False), rotation=rotation)
    return content.OneLine(made)


def figure_2d(name, parts):
    # What sits behind the figure's middle (ears, wings, tails) first, then the rest as listed.
    order = sorted(range(len(parts)), key=lambda i: (parts[i]["position"][2] <= 0.5, i))
    children = []
    for n, i in enumerate(order):
        p = parts[i]
        if min(flat(p)[:2]) * SCALE < 12:  # whiskers, glints: a rim would swallow them
            children.append(card_image("Part%d" % n, p, 0, p["color"]))
            continue
        children.append(card_image("Rim%d" % n, p, 2 * OUTLINE, darker(p["color"], 0.35)))
        children.append(card_image("Part%d" % n, p, 0, p["color"]))
    # A soft shine on the head and body so the flat figure still reads round.
    for where, d in ((HEAD, HEAD_D), (BODY, BODY_D)):
        shine = sphere(d * 0.35, [where[0] - d * 0.2, where[1] + d * 0.22, 0], WHITE)
        children.append(content.OneLine(content.panel("Shine", content.at((0.5, 0.5), [r(d * 0.35 * SCALE)] * 2, [
            r(shine["position"][0] * SCALE), r((shine["position"][1] - CENTRE_Y) * SCALE)]),
            content.image("#FFFFFF30", 999, raycast=False))))
    root = content.OneLine(content.at((0.5, 0.5), [CARD, CARD], [0, 0]))
    return content.obj(name, root, children=children)


# -------------------------------------------------------------------------------------------------


def kids():
    """(figure name, first parent, second parent, body colour) of every figure to write."""
    monsters = make_couples.ordered_monsters()
    made = []
    for j, i in make_couples.pairs():
        first, second = monsters[j][0], monsters[i][0]
        made.append((first + second, first, second, make_couples.kid_color(first, second)))
    # A family's figure is its first two members' kid.
    for family, members in make_couples.FAMILIES:
        first, second = [name for name, _ in monsters if name in members][:2]
        made.append((family, first, second, make_couples.kid_color(first, second)))
    made.append(("Eur", "Eur", "Eur", EUR_SKIN))
    return made


def main():
    for name, first, second, body in kids():
        parts = kid_parts(first, second, body)
        content.write(FOLDER_3D + "Baby" + name + ".json", figure_3d("Baby" + name, parts))
        content.write(FOLDER_2D + "Baby" + name + "Ui.json", figure_2d("Baby" + name + "Ui", parts))


if __name__ == "__main__":
    main()
