#!/usr/bin/env python3
"""Writes the monsters matching screen, assets/ZK_Resources/UI/MonstersMatching.json, and the
monsters' interface icons, assets/ZK_Resources/UI/MonsterIcons/<Monster>.png.

    tools/scenes/make_matching.py [assets folder]

The screen is a full-screen canvas over the run: the monster just shot on the left, the chosen
partner on the right with a heart between, the kid rarities the shot monster can still give, a
grid of partner slots (one per monster that can come before another in the list: 15 for 16
monsters), the create and skip buttons and the two tutorial hints. The component finds its parts
by the paths given in its fields, so renaming an object means renaming the path too.

The icons are painted here from flat shapes (a face per monster on a soft disc), supersampled so
their edges stay smooth; make_monsters.py names them in each monster's Icon. Standard library only;
a rerun writes identical bytes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "textures"))

from content import *  # noqa: F401,F403,E402 (the building blocks are this file's vocabulary)
from make_windows import VIEW_DIM, CAPTION, HINT_PILL, hint, later  # noqa: E402
from generate_textures import write_png  # noqa: E402

ICONS = "ZK_Resources/UI/MonsterIcons/"

# The rarity colours of game/ui/Palette.h, Usual to Epic: each indicator's face and its rim.
RARITIES = [
    ("Usual", "_neutral", "#9CCC65", "#558B2F"),
    ("Cool", "_cool", "#42A5F5", "#1565C0"),
    ("Super", "_super", "#AB47BC", "#6A1B9A"),
    ("Rare", "_rary", "#FF9800", "#E65100"),
    ("Epic", "_epic", "#E53935", "#FFD54F"),
]

HEART = "#FF5C8A"       # the love between the two monsters
FRAME = "#FFD54F"       # the chosen partner's frame
SLOT = "#FFFFFF26"      # a partner slot with no monster yet
BACKING = "#FFFFFF33"   # the soft disc a monster icon stands on
MADE = "#43A047"        # the kid-made badge

# Partner slots: enough for the longest list prefix (the last of 16 monsters pairs with 15).
PARTNERS = 15
COLUMNS = 5
CELL = 170
STEP = 190


# The icons.

def hexa(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def ellipse(cx, cy, rx, ry, colour, angle=0.0):
    """A filled ellipse in icon units (0..100, y up), turned by angle degrees."""
    return ("ellipse", cx, cy, rx, ry, hexa(colour), math.radians(angle))


def circle(cx, cy, r, colour):
    return ellipse(cx, cy, r, r, colour)


def triangle(points, colour):
    return ("triangle", points, hexa(colour))


def eyes(y, spread, size, pupil="#263238", x=50):
    """Two eyes looking up and to the right, at the arrow, as everything in the game does."""
    made = []
    for side in (-1, 1):
        made.append(circle(x + side * spread, y, size, "#FFFFFF"))
        made.append(circle(x + side * spread + size * 0.25, y + size * 0.2, size * 0.55, pupil))
    return made


def face(colour, ears=(), extra=(), eye_y=56, spread=13, size=8, pupil="#263238"):
    """A round head with ears behind it, its eyes, and what makes the kind (snout, beak, horn)."""
    return list(ears) + [circle(50, 48, 30, colour)] + eyes(eye_y, spread, size, pupil) + list(extra)


ICON_LOOKS = {
    "Sheep": ("#CFE8FF", face("#F4F1EA", ears=[circle(x, y, 12, "#F4F1EA") for x, y in
                                             ((26, 66), (40, 76), (60, 76), (74, 66), (22, 48), (78, 48))],
                              extra=[ellipse(50, 36, 13, 10, "#3E3A39"), circle(50, 38, 3, "#F4F1EA")])),
    "Pig": ("#FFE0E8", face("#F7A8B8", ears=[triangle(((24, 64), (34, 86), (42, 70)), "#E88AA0"),
                                               triangle(((76, 64), (66, 86), (58, 70)), "#E88AA0")],
                            extra=[ellipse(50, 36, 12, 9, "#E88AA0"), circle(46, 36, 2.5, "#A84F66"),
                                   circle(54, 36, 2.5, "#A84F66")])),
    "Chicken": ("#FFF3C4", face("#FFFDF5", ears=[circle(44, 80, 7, "#E53935"), circle(54, 82, 7, "#E53935")],
                                extra=[triangle(((42, 42), (58, 42), (50, 30)), "#FFA000"),
                                       ellipse(50, 24, 4, 6, "#E53935")])),
    "Cow": ("#E0F2E9", face("#FFFFFF", ears=[ellipse(20, 62, 12, 6, "#4A3B30", 20),
                                               ellipse(80, 62, 12, 6, "#4A3B30", -20),
                                               triangle(((30, 70), (34, 88), (40, 72)), "#EDE6D6"),
                                               triangle(((70, 70), (66, 88), (60, 72)), "#EDE6D6")],
                            extra=[ellipse(36, 70, 9, 6, "#4A3B30", 15), ellipse(50, 32, 16, 10, "#F7B6C2"),
                                   circle(44, 32, 2.5, "#8C4A57"), circle(56, 32, 2.5, "#8C4A57")])),
    "Penguin": ("#D6ECFF", face("#23262E", extra=[ellipse(50, 42, 20, 18, "#FFFFFF"),
                                                  triangle(((44, 42), (56, 42), (50, 32)), "#FFA000")],
                                eye_y=56)),
    "Owl": ("#F1E4D3", face("#8D6E63", ears=[triangle(((24, 62), (26, 90), (40, 72)), "#6D4C41"),
                                               triangle(((76, 62), (74, 90), (60, 72)), "#6D4C41")],
                            extra=[triangle(((45, 46), (55, 46), (50, 36)), "#FFB300"),
                                   ellipse(50, 26, 16, 8, "#D7C2A6")], spread=14, size=10)),
    "Bear": ("#F0DEC9", face("#7B4A2D", ears=[circle(26, 72, 11, "#7B4A2D"), circle(74, 72, 11, "#7B4A2D"),
                                                circle(26, 72, 6, "#C4946B"), circle(74, 72, 6, "#C4946B")],
                             extra=[ellipse(50, 36, 13, 10, "#C4946B"), ellipse(50, 40, 5, 3.5, "#2B1A10")])),
    "Zebra": ("#E8E8E8", face("#FFFFFF", ears=[ellipse(32, 78, 6, 12, "#FFFFFF", 20),
                                                 ellipse(68, 78, 6, 12, "#FFFFFF", -20),
                                                 ellipse(50, 80, 5, 10, "#212121")],
                              extra=[ellipse(28, 52, 3, 10, "#212121", 20), ellipse(72, 52, 3, 10, "#212121", -20),
                                     ellipse(50, 70, 10, 2.5, "#212121"), ellipse(50, 33, 14, 10, "#424242"),
                                     circle(45, 33, 2, "#9E9E9E"), circle(55, 33, 2, "#9E9E9E")])),
    "Tiger": ("#FFE7C7", face("#F28C28", ears=[circle(26, 72, 10, "#F28C28"), circle(74, 72, 10, "#F28C28"),
                                                 circle(26, 72, 5, "#F7E7CE"), circle(74, 72, 5, "#F7E7CE")],
                              extra=[ellipse(50, 36, 14, 10, "#F7E7CE"), ellipse(50, 40, 4, 3, "#4E342E"),
                                     ellipse(23, 48, 7, 2.2, "#3E2723", -10), ellipse(77, 48, 7, 2.2, "#3E2723", 10),
                                     ellipse(50, 72, 2.2, 6, "#3E2723")])),
    "Octopus": ("#FCE4EC", [ellipse(x, 22, 6, 14, "#BA68C8", a) for x, a in ((24, -25), (38, -10), (50, 0), (62, 10), (76, 25))]
                + [ellipse(50, 52, 30, 32, "#BA68C8")] + eyes(54, 12, 8)
                + [ellipse(50, 38, 6, 4, "#8E24AA"), circle(34, 70, 3, "#E1BEE7"), circle(64, 74, 4, "#E1BEE7")]),
    "Elephant": ("#E3E8EE", face("#9EA7B3", ears=[ellipse(18, 52, 16, 22, "#8E97A3"), ellipse(82, 52, 16, 22, "#8E97A3")],
                                 extra=[ellipse(50, 26, 7, 16, "#9EA7B3"), ellipse(36, 28, 3, 8, "#EDE6D6", 30),
                                        ellipse(64, 28, 3, 8, "#EDE6D6", -30)])),
    "Giraffe": ("#FFF4D6", face("#F2C14E", ears=[ellipse(40, 84, 3, 9, "#6B4A2B"), ellipse(60, 84, 3, 9, "#6B4A2B"),
                                                   circle(40, 92, 4, "#6B4A2B"), circle(60, 92, 4, "#6B4A2B"),
                                                   ellipse(22, 64, 10, 5, "#F2C14E", 25),
                                                   ellipse(78, 64, 10, 5, "#F2C14E", -25)],
                                extra=[circle(30, 40, 5, "#B7791F"), circle(70, 62, 4, "#B7791F"),
                                       ellipse(50, 34, 14, 9, "#E6A93A"), circle(45, 34, 2, "#6B4A2B"),
                                       circle(55, 34, 2, "#6B4A2B")])),
    "Unicorn": ("#F3E5F5", face("#FBF7FF", ears=[triangle(((44, 74), (56, 74), (50, 98)), "#FFD54F"),
                                                   ellipse(30, 74, 6, 11, "#FBF7FF", 25),
                                                   ellipse(70, 74, 6, 11, "#FBF7FF", -25),
                                                   ellipse(22, 56, 8, 16, "#CE93D8", 15)],
                                extra=[ellipse(50, 34, 14, 9, "#F8BBD0"), circle(45, 34, 2, "#AD6F8B"),
                                       circle(55, 34, 2, "#AD6F8B")])),
    "Cyclops": ("#E6F4D7", [triangle(((36, 72), (44, 72), (40, 90)), "#FFF3E0"),
                            triangle(((56, 72), (64, 72), (60, 90)), "#FFF3E0"),
                            circle(50, 48, 30, "#7CB342"), circle(50, 56, 13, "#FFFFFF"),
                            circle(54, 59, 7, "#263238"), ellipse(50, 32, 14, 4, "#33691E")]),
    "Dragon": ("#DDF3E8", face("#2E9E6B", ears=[triangle(((26, 64), (22, 92), (40, 72)), "#F5E6A8"),
                                                  triangle(((74, 64), (78, 92), (60, 72)), "#F5E6A8")],
                               extra=[ellipse(50, 32, 16, 10, "#5CC08E"), circle(44, 34, 2.2, "#1F7A52"),
                                      circle(56, 34, 2.2, "#1F7A52")], pupil="#4A148C")),
    "Cat": ("#ECEFF1", face("#9E9E9E", ears=[triangle(((22, 60), (26, 90), (44, 74)), "#8A8A8A"),
                                               triangle(((78, 60), (74, 90), (56, 74)), "#8A8A8A")],
                            extra=[triangle(((46, 42), (54, 42), (50, 37)), "#F48FB1"),
                                   ellipse(30, 36, 10, 1.2, "#616161", 8), ellipse(70, 36, 10, 1.2, "#616161", -8)],
                            pupil="#33691E")),
}

ICON_SIZE = 160  # pixels; drawn at up to 300 reference units, 150 on a phone
SAMPLES = 3      # per axis and pixel


def inside(shape, x, y):
    if shape[0] == "ellipse":
        _, cx, cy, rx, ry, _, angle = shape
        dx, dy = x - cx, y - cy
        c, s = math.cos(angle), math.sin(angle)
        u, v = dx * c + dy * s, -dx * s + dy * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    (ax, ay), (bx, by), (cx, cy) = shape[1]
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def bounds(shape):
    if shape[0] == "ellipse":
        r = max(shape[3], shape[4])
        return shape[1] - r, shape[2] - r, shape[1] + r, shape[2] + r
    xs = [p[0] for p in shape[1]]
    ys = [p[1] for p in shape[1]]
    return min(xs), min(ys), max(xs), max(ys)


def paint_icon(backdrop, shapes):
    """The icon's pixels: a soft disc of the backdrop colour with the face on it, painted in order
    on a transparent square; coverage counted per sample, so edges are smooth."""
    n = ICON_SIZE * SAMPLES
    unit = n / 100.0
    layers = [circle(50, 50, 49, backdrop)] + shapes
    canvas = [[None] * n for _ in range(n)]
    for shape in layers:
        x0, y0, x1, y1 = bounds(shape)
        colour = shape[-2] if shape[0] == "ellipse" else shape[2]
        for py in range(max(0, int((100 - y1) * unit)), min(n, int((100 - y0) * unit) + 1)):
            y = 100 - (py + 0.5) / unit
            row = canvas[py]
            for px in range(max(0, int(x0 * unit)), min(n, int(x1 * unit) + 1)):
                if inside(shape, (px + 0.5) / unit, y):
                    row[px] = colour
    pixels = []
    area = SAMPLES * SAMPLES
    for y in range(ICON_SIZE):
        out = []
        for x in range(ICON_SIZE):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                row = canvas[y * SAMPLES + sy]
                for sx in range(SAMPLES):
                    c = row[x * SAMPLES + sx]
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                out.append((r // a, g // a, b // a, 255 * a // area))
            else:
                out.append((0, 0, 0, 0))
        pixels.append(out)
    return pixels


# The screen.

def centred(size, position=(0, 0)):
    return at((0.5, 0.5), size, position)


def disc(name, placement, color, radius, *more, active=None, children=None):
    return panel(name, placement, image(color, radius, raycast=False), *more, active=active, children=children)


def heart(position):
    """Two round lobes over a square turned on its point."""
    point = disc("Point", centred((92, 92), (0, -16)), HEART, 8)
    point["rotation"] = [0, 0, 45]
    return obj("Heart", centred((150, 150), position), children=[
        point,
        disc("LobeL", centred((70, 70), (-30, 18)), HEART, 35),
        disc("LobeR", centred((70, 70), (30, 18)), HEART, 35)])


def pair_row():
    """The shot monster on the left, the chosen partner on the right on its backing."""
    left = obj("Left", centred((340, 340), (-300, 560)), children=[
        disc("Backing", stretch(), BACKING, 170),
        panel("Icon", stretch((-30, -30)), image(CLOUD, 150, raycast=False, keepProportions=True))])
    right = obj("Right", centred((340, 340), (300, 560)), children=[
        disc("Slot", stretch(), SLOT, 170, children=[
            label("Ask", stretch(), text("?", 160, "#FFFFFF80", bold=True))]),
        panel("Back", stretch(), image(FRAME, 170, raycast=False)),
        panel("Front", stretch((-30, -30)), image(CLOUD, 150, raycast=False, keepProportions=True))])
    return [left, heart((0, 560)), right]


def rarity_row():
    """One place per rarity, Usual to Epic; this screen switches on the single or the multiple
    form of those the shot monster can still give."""
    made = [label("Caption", centred((900, 60), (0, 400)), text("KIDS TO FIND", 44, CAPTION, bold=True))]
    for i, (name, _, face_colour, rim) in enumerate(RARITIES):
        x = (i - 2) * 190

        def gem(count=None):
            """The rarity's round gem on its rim, with how many are left written on it."""
            inner = [disc("Shine", centred((28, 28), (-16, 18)), "#FFFFFFAA", 14)]
            if count:
                inner.append(label("Count", stretch(), text(count, 52, CLOUD, bold=True)))
            return [disc("Rim", centred((120, 120), (0, 20)), rim, 60, children=[
                        disc("Face", centred((96, 96)), face_colour, 48, children=inner)]),
                    label("Name", centred((180, 50), (0, -70)), text(name, 36, CLOUD, bold=True))]

        made.append(later(obj(name, centred((180, 190), (x, 290)), comp("CanvasGroup"), children=gem())))
        made.append(later(obj(name + "Multiple", centred((180, 190), (x, 290)), children=gem("x2"))))
    return made


def partner_slot(i):
    """A partner: its frame (the slot's Image, lit when chosen), the button on it, and the button's
    first child, the badge of a kid already made."""
    row, column = divmod(i, COLUMNS)
    x = (column - (COLUMNS - 1) / 2) * STEP
    y = 10 - row * STEP
    badge = later(disc("Made", at((1, 1), (64, 64), (-14, -14)), MADE, 32, children=[
        label("Mark", stretch(), text("\u2713", 44, CLOUD, bold=True))]))
    partner = push_button("Partner %d" % i, stretch((-20, -20)),
                          image(SLOT, 75, keepProportions=True),
                          comp("ZK_MonstersMatchingIcon"), children=[badge])
    return panel("Slot %d" % i, centred((CELL, CELL), (x, y)), image(FRAME, 85, raycast=False),
                 children=[partner])


def matching_screen():
    fields = {"_showDuration": 0.4, "_hideDuration": 0.3, "_newKidLabel": "Column/NewKid",
              "_monstersButtons": ["Column/Partners/Slot %d/Partner %d" % (i, i) for i in range(PARTNERS)],
              "_monstersData": "Data/ZK_MonstersData",
              "_leftImage": "Column/Left/Icon", "_rightFrontImage": "Column/Right/Front",
              "_rightBackImage": "Column/Right/Back",
              "_createButton": "Column/Create", "_close": "Column/Skip",
              "_tutorialElements": ["Column/HintPick", "Column/HintCreate"]}
    for name, field, _, _ in RARITIES:
        fields[field] = "Column/Rarities/" + name
        fields[field + "Duble"] = "Column/Rarities/" + name + "Multiple"
    fields.update(_background="Background", _clickHandler="Background")
    column = obj("Column", centred((1080, 1920)), children=[
        label("Title", centred((1000, 120), (0, 830)), text("MAKE A KID", 96, CLOUD, bold=True)),
        *pair_row(),
        obj("Rarities", centred((1000, 500), (0, 0)), children=rarity_row()),
        later(hint("HintPick", centred((620, 90), (0, 150)), "Pick a partner", 48)),
        obj("Partners", centred((1000, 600), (0, 0)), children=[partner_slot(i) for i in range(PARTNERS)]),
        later(hint("HintCreate", centred((620, 90), (0, -540)), "Now tap Create", 48)),
        caption_button("Create", centred((620, 170), (0, -690)), GRASS, 85.0, "CREATE", 72, CLOUD),
        caption_button("Skip", centred((360, 110), (0, -860)), "#FFFFFF33", 55.0, "Skip", 48, CLOUD),
        later(hint("NewKid", centred((620, 110), (0, 700)), "NEW KID!", 64, SUN))])
    return obj(
        "MonstersMatching",
        # The whole column always fits, so a landscape window shows every partner.
        comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5, expand=True, sortingOrder=48),
        comp("CanvasGroup", alpha=0.0, interactable=False, blocksRaycasts=False),
        comp("ZK_MonstersMatching", **fields),
        comp("ZK_MatchingKids"),
        children=[panel("Background", stretch(), image(VIEW_DIM), comp("ClickHandler")), column])


def main():
    write("ZK_Resources/UI/MonstersMatching.json", matching_screen())
    folder = os.path.join(assets_folder(), ICONS)
    os.makedirs(folder, exist_ok=True)
    for name, (backdrop, shapes) in ICON_LOOKS.items():
        write_png(os.path.join(folder, name + ".png"), ICON_SIZE, ICON_SIZE, paint_icon(backdrop, shapes))


if __name__ == "__main__":
    main()
