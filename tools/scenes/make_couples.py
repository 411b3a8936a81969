#!/usr/bin/env python3
"""Writes the couples list, assets/Data/ZK_Couples.json: one couple for every two monsters of the
run's list, each with the kid's colour and its rarity.

    tools/scenes/make_couples.py [assets folder]

The monsters and their order come from make_monsters.py (its MONSTERS table and the run's list,
assets/Data/ZK_MonstersData.json), so a monster added there gets its couples here on the next run.
A couple's id is its two monsters' names, the one met first leading ("SheepPig"); saves keep that
text, so a monster is never renamed once shipped. Standard library only; the output is
byte-identical on every run.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_monsters  # noqa: E402 (found beside this file)

RARITIES = ["Usual", "Cool", "Super", "Rare", "Epic"]

# Where a pair's weighted position (see rarity) crosses into the next rarity.
RARITY_STEPS = (4.5, 8, 10.5, 12.5)

# Families of monsters that look alike. A couple of two members shares the family's figure when it
# has none of its own (the couple's _specialId); the first family holding both parents wins.
FAMILIES = [
    ("Farm", {"Sheep", "Pig", "Chicken", "Cow"}),
    ("Bird", {"Chicken", "Penguin", "Owl"}),
    ("Savanna", {"Zebra", "Tiger", "Elephant", "Giraffe"}),
    ("Magic", {"Unicorn", "Cyclops", "Dragon"}),
]


def ordered_monsters():
    """(name, kind) of every monster in the run's list order; the index is where the player meets it."""
    by_template = {"Game/Monsters/" + m[0]: m for m in make_monsters.MONSTERS}
    return [(by_template[e["MonsterTemplate"]][0], by_template[e["MonsterTemplate"]][2])
            for e in make_monsters.list_entries()]


def pairs():
    """Every two monsters of the list, (earlier index, later index), grouped by the later one: the
    couples a monster brings are formed with the monsters listed before it."""
    count = len(ordered_monsters())
    return [(j, i) for i in range(1, count) for j in range(i)]


def rarity(j, i):
    """How rare the kid of the monsters at list positions j < i is. The later a pair is met, the
    rarer: the position weighs the later monster twice and the earlier once, and a few pairs step
    up or down one rarity so neighbours on the list do not all read the same."""
    level = (2 * i + j) / 3
    tier = sum(level >= step for step in RARITY_STEPS)
    shuffle = (i * 7 + j * 13) % 9
    if shuffle == 0:
        tier += 1
    elif shuffle == 4:
        tier -= 1
    return RARITIES[max(0, min(len(RARITIES) - 1, tier))]


def family(a, b):
    for name, members in FAMILIES:
        if a in members and b in members:
            return name
    return ""


def main_color(name):
    """A monster's own colour: the one its parts cover the most of (its eyes left out)."""
    build = next(m[4] for m in make_monsters.MONSTERS if m[0] == name)
    covered = {}
    for p in build().parts:
        if p["color"] == make_monsters.EYE_WHITE:
            continue
        w, h, d = p["size"]
        covered[p["color"]] = covered.get(p["color"], 0) + w * h * d
    return max(covered, key=lambda c: (covered[c], c))


def rgb(hex_color):
    return [int(hex_color[k:k + 2], 16) for k in (1, 3, 5)]


def hex_of(channels):
    return "#" + "".join("%02X" % max(0, min(255, round(c))) for c in channels)


def blend(a, b, t=0.5):
    """The colour t of the way from a to b."""
    return hex_of([x + (y - x) * t for x, y in zip(rgb(a), rgb(b))])


def kid_color(a, b):
    """The kid's body: half of each parent, lifted a little towards white so a kid of two dark
    parents still reads as a baby."""
    return blend(blend(main_color(a), main_color(b)), "#FFFFFF", 0.1)


def child_color(a, b):
    """The couple's colour, which the kids collection paints behind the kid's card: a pastel of
    the kid's body, so the figure stands out on it."""
    return blend(kid_color(a, b), "#FFFFFF", 0.45)


def couples():
    monsters = ordered_monsters()
    made = []
    for j, i in pairs():
        (first, kind1), (second, kind2) = monsters[j], monsters[i]
        made.append({"name": first + second, "_type1": kind1, "_type2": kind2,
                     "_childColor": child_color(first, second), "_specialId": family(first, second),
                     "_rarity": rarity(j, i)})
    return made


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else make_monsters.ROOT, "Data")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "ZK_Couples.json"), "w") as out:
        out.write('{"type": "ZK_Couples", "_coupleList": [\n')
        out.write(",\n".join(" " + json.dumps(c) for c in couples()))
        out.write("\n]}\n")


if __name__ == "__main__":
    main()
