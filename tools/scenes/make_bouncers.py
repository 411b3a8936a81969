#!/usr/bin/env python3
"""Writes the bouncer templates under assets/Game/Bouncers/: the kinds, their spawners and effects.

    tools/scenes/make_bouncers.py [assets folder]

Every look is built from the engine's primitive parts. Instances of one template share its meshes
(the renderer caches a mesh per parts list), so a chunk full of slimes costs a few meshes, and the
segment counts stay low: the game renders on a CPU rasteriser. Standard library only.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import comp, obj, write  # noqa: E402

FOLDER = "Game/Bouncers"
LIT = {"color": "#FFFFFF", "lit": True}

# When each kind first appears, in distance units along the run. Slimes are everywhere from the
# first chunk; the others come in one after another short of where the first monster stands (about
# 2,600): a first shot flies 1,600 to 3,800 and every bounce lengthens it, so balloons (500) and
# mushrooms (900) come into the first runs, geysers (1,300) and bombs (1,700) with a fair shot, and
# portals (2,200) once a shot carries to the monster.
START = {"Balloon": 500, "Mashroom": 900, "Geyser": 1300, "Bomb": 1700, "Portal": 2200}

# Bouncers sit on and over the flight line (the ground strip under it is 22 wide), so the arrow
# that passes them meets them and the player sees it did.
LANE_Z = 8


def part(shape, size, position, color, rotation=None, segments=None):
    p = {"shape": shape, "size": [round(v, 3) for v in size], "position": [round(v, 3) for v in position],
         "color": color}
    if rotation:
        p["rotation"] = rotation
    if segments:
        p["segments"] = segments
    return p


def mesh(parts, material=None, blend_shapes=None):
    fields = {"parts": parts, "material": material or LIT}
    if blend_shapes:
        fields["blendShapes"] = blend_shapes
    return comp("MeshRenderer", **fields)


def zone_box(size, center):
    return comp("BoxCollider", isTrigger=True, center=center, size=size)


def still_body():
    """A kinematic body: the bouncer's zone then meets the other bouncers' fixed zones (a bomb's
    blast, a slime standing on a mushroom), which two fixed zones never do."""
    return comp("Rigidbody", isKinematic=True, useGravity=False)


def burst(name, color, count, speed, size, lifetime, gravity=-60, scale=None, radius=2.0, extra=None,
          destroy_after=None, additive=False):
    """A one-shot particle burst that removes itself. Glows (sparks, fire) add light; drops and
    shreds are painted, so they still show over a bright meadow."""
    system = comp("ParticleSystem", playOnAwake=True, looping=False, duration=0.3, rate=0,
                  bursts=[{"time": 0, "count": count}], maxParticles=count + 8, lifetime=lifetime,
                  speed=speed, size=size, startColor=color,
                  colorOverLife={"keys": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]},
                  sizeOverLife={"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.3}]},
                  gravity=[0, gravity, 0], shape="sphere", radius=radius, additive=additive)
    children = []
    for more in extra or []:
        children.append(more)
    made = obj(name, system, comp("DestroyByTime", _time=destroy_after or (lifetime[1] + 0.5)),
               scale=scale, children=children or None)
    return made


# Effects.

def effects():
    out = {}
    # In front of the camera, two units from it: small and quick, a shower of confetti over the view.
    out["Effects/BalloonPop"] = burst("BalloonPop", "#FFE27A", 40, [0.6, 1.6], [0.04, 0.1], [0.5, 1.0], gravity=-1.5,
                                      radius=0.2, destroy_after=3.5, additive=True)
    out["Effects/PortalFlash"] = burst("PortalFlash", "#C58BFF", 48, [0.5, 1.4], [0.05, 0.12], [0.6, 1.2],
                                       gravity=0, radius=0.3, destroy_after=3.5, additive=True)
    out["Effects/BalloonShreds"] = burst("BalloonShreds", "#FF6B8B", 26, [25, 60], [2, 4], [0.4, 0.8])
    out["Effects/BombBlast"] = burst("BombBlast", "#FF9A3C", 60, [60, 160], [8, 18], [0.4, 0.9], gravity=20,
                                     radius=8, additive=True, extra=[burst("Smoke", "#5A5A5A", 24, [15, 40], [14, 26],
                                                            [0.8, 1.4], gravity=10, radius=10)])
    out["Effects/MashroomPuff"] = burst("MashroomPuff", "#F7E6C4", 28, [20, 55], [2.5, 5], [0.3, 0.7])
    out["Effects/GeyserSpray"] = burst("GeyserSpray", "#BDEBFF", 30, [30, 80], [2, 5], [0.4, 0.8])
    for color, look in SLIME_COLORS.items():
        # The splash a blown-up slime leaves: made at 150 times this scale.
        out["Effects/SlimeSplash" + color] = burst("SlimeSplash" + color, look["body"], 30, [4, 10], [1, 2.2],
                                                   [0.4, 0.9], gravity=-6, scale=[0.04, 0.04, 0.04], radius=0.3)
        out["Effects/SlimeDrops" + color] = burst("SlimeDrops" + color, look["body"], 18, [15, 40], [1.5, 3],
                                                  [0.3, 0.6])
    return out


# Slimes.

SLIME_COLORS = {
    "Green": {"body": "#6FE36A", "shade": "#4CC24A"},
    "Blue": {"body": "#5EC8FF", "shade": "#3BA4E0"},
    "Pink": {"body": "#FF8FD0", "shade": "#E56AB3"},
    "Purple": {"body": "#B68CFF", "shade": "#9168E0"},
}


def slime_parts(look):
    # A dome half in the ground, a paler belly, and two eyes looking back along the flight line (the
    # model is turned 60 to 120 degrees about y; its -z faces back then).
    return [
        part("sphere", [24, 24, 24], [0, 0, 0], look["body"], segments=14),
        part("sphere", [22, 22, 22], [0, -2.5, 0.8], look["shade"], segments=12),
        part("sphere", [4, 4, 4], [3.5, 10, -3], "#FFFFFF", segments=6),
        part("sphere", [5, 6, 4], [-4.5, 6, -9.5], "#FFFFFF", segments=8),
        part("sphere", [5, 6, 4], [4.5, 6, -9.5], "#FFFFFF", segments=8),
        part("sphere", [2.4, 3, 2], [-4.5, 6, -11.2], "#1B1B2F", segments=6),
        part("sphere", [2.4, 3, 2], [4.5, 6, -11.2], "#1B1B2F", segments=6),
        part("sphere", [1, 1, 1], [-3.8, 7, -12.1], "#FFFFFF", segments=4),
        part("sphere", [1, 1, 1], [5.2, 7, -12.1], "#FFFFFF", segments=4),
    ]


def slime(name, big):
    scale = 1.8 if big else 1.0
    models = [obj(color, mesh(slime_parts(look)), active=(i == 0)) for i, (color, look) in enumerate(SLIME_COLORS.items())]
    return obj(name,
               comp("ZK_Slime", _hitEffect=f"{FOLDER}/Effects/SlimeDropsGreen",
                    _models=["Look/" + color for color in SLIME_COLORS], _isBigSlime=big,
                    _explosionEffects=[f"{FOLDER}/Effects/SlimeSplash{color}" for color in SLIME_COLORS],
                    _hitEffects=[f"{FOLDER}/Effects/SlimeDrops{color}" for color in SLIME_COLORS],
                    _look="Look"),
               zone_box([30 * scale, 16 * scale, 30], [0, 8 * scale, 0]),
               children=[obj("Look", scale=[scale, scale, scale], children=models)])


# Mushrooms.

def mashroom_model(name, cap, spots, active):
    """The spawner stands it 12 above the chunk's origin: the foot reaches down to the ground. Parts
    are round spheres, so the cap is a sphere in an object flattened to a dome, its white spots on
    its surface; the pale rim of gills hides the dome's underside."""
    stem = mesh([part("cylinder", [7, 22, 7], [0, -1, 0], "#F6EFE0", segments=10),
                 part("cylinder", [31, 1.2, 31], [0, 11.4, 0], "#EADBC0", segments=14)])
    dome = [part("sphere", [32, 32, 32], [0, 0, 0], cap, segments=14)]
    for i in range(spots):
        turn = 2 * math.pi * i / spots + 0.4
        tilt = math.radians(48)
        dome.append(part("sphere", [6, 6, 6], [15.6 * math.sin(tilt) * math.cos(turn), 15.6 * math.cos(tilt),
                                                15.6 * math.sin(tilt) * math.sin(turn)], "#FFFFFF", segments=6))
    dome.append(part("sphere", [7, 7, 7], [0, 15.4, 0], "#FFFFFF", segments=6))
    return obj(name, stem, active=active, children=[obj("Cap", mesh(dome), position=[0, 12, 0], scale=[1, 0.55, 1])])


def mashroom():
    models = [mashroom_model("Red", "#E53935", 6, True), mashroom_model("Crimson", "#C62828", 5, False)]
    return obj("Mashroom",
               comp("ZK_Mashroom", _explosionEffect=f"{FOLDER}/Effects/MashroomPuff",
                    _hitEffect=f"{FOLDER}/Effects/MashroomPuff", _models=["Body/Red", "Body/Crimson"]),
               still_body(),
               zone_box([32, 20, 30], [0, 10, 0]),
               children=[obj("Body", children=models)])


# Balloons.

BALLOON_COLORS = ["#FF4D5E", "#FFC93C", "#4DA8FF", "#FF7BD5", "#7CE36B"]


def balloon_parts(color):
    return [
        part("sphere", [18, 22, 18], [0, 0, 0], color, segments=14),
        part("sphere", [4, 6, 3], [-4, 5, -6.5], "#FFFFFF", segments=6),
        part("cone", [4, 3, 4], [0, -12, 0], color, rotation=[180, 0, 0], segments=8),
        part("cylinder", [0.5, 28, 0.5], [0, -27, 0], "#F5F5F5", segments=4),
    ]


def balloon():
    models = [obj("Color%d" % i, mesh(balloon_parts(color)), active=(i == 0)) for i, color in enumerate(BALLOON_COLORS)]
    return obj("Balloon",
               comp("ZK_Balloon", _explosionEffect=f"{FOLDER}/Effects/BalloonPop",
                    _hitEffect=f"{FOLDER}/Effects/BalloonShreds",
                    _models=["Models/Color%d" % i for i in range(len(BALLOON_COLORS))], _direction=[0, 0, 1],
                    _speed=6.0,
                    _speedCurver={"keys": [{"time": -15, "value": 3}, {"time": 0, "value": 7}, {"time": 15, "value": 3}]}),
               still_body(),
               # Turned 90 degrees about y by its spawner: the box's x lies across the flight line.
               zone_box([36, 36, 30], [0, 0, 0]),
               children=[obj("Models", children=models)])


# Bombs.

def bomb():
    body = [
        part("sphere", [22, 22, 22], [0, 0, 0], "#23232B", segments=14),
        part("sphere", [5, 5, 3], [-5, 5, -8.5], "#6B6B7A", segments=6),
        part("cylinder", [8, 4, 8], [0, 12, 0], "#8A8D96", segments=10),
        part("cylinder", [1.2, 8, 1.2], [1.5, 17, 0], "#A0764A", rotation=[0, 0, -20], segments=4),
    ]
    # Two pulses on the whole bomb: a quick swell, and a slow squash.
    shapes = [{"name": "Swell", "scale": [1.12, 1.12, 1.12], "pivot": [0, 0, 0]},
              {"name": "Squash", "scale": [1.08, 0.9, 1.08], "pivot": [0, -11, 0]}]
    spark = comp("ParticleSystem", playOnAwake=True, looping=True, duration=1, rate=30, maxParticles=24,
                 lifetime=[0.15, 0.35], speed=[8, 20], size=[1.2, 2.6], startColor="#FFD54F",
                 colorOverLife={"keys": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FF5A1F00"}]},
                 sizeOverLife={"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}]},
                 gravity=[0, -10, 0], shape="sphere", radius=0.6, additive=True)
    glow = mesh([part("sphere", [4, 4, 4], [0, 0, 0], "#FFB300", segments=6)],
                {"color": "#FFFFFFC0", "transparent": True, "additive": True})
    return obj("Bomb",
               comp("ZK_Bomb", _explosionEffect=f"{FOLDER}/Effects/BombBlast", _hitEffect=f"{FOLDER}/Effects/BombBlast",
                    _flySpeed=22.0, _direction=[0, 1, 0]),
               still_body(),
               comp("SphereCollider", isTrigger=True, radius=24),
               children=[obj("Model", mesh(body, blend_shapes=shapes)),
                         obj("Spark", glow, spark, position=[3, 21.5, 0])])


# Portals.

def portal():
    ring = []
    count = 16
    for i in range(count):
        angle = 2 * math.pi * i / count
        ring.append(part("sphere", [6, 6, 6], [0, 22 * math.cos(angle), 22 * math.sin(angle)],
                         "#8E5CFF" if i % 2 else "#3FE0FF", segments=6))
    glow = mesh([part("cylinder", [40, 1, 40], [0, 0, 0], "#9B5CFF", rotation=[0, 0, 90], segments=16),
                 part("cylinder", [24, 1.2, 24], [0, 0, 0], "#5EE7FF", rotation=[0, 0, 90], segments=12)],
                {"color": "#FFFFFF60", "transparent": True, "doubleSided": True})
    return obj("Portal",
               comp("ZK_Portal", _explosionEffect=f"{FOLDER}/Effects/PortalFlash", _coinMultiplierDuration=6.0),
               still_body(),
               zone_box([16, 48, 48], [0, 0, 0]),
               children=[obj("Ring", mesh(ring), children=[obj("Glow", glow)])])


# Geysers.

def jet(name, height, active):
    column = mesh([part("cylinder", [6, height, 6], [0, height / 2, 0], "#F4FCFF", segments=10),
                   part("cylinder", [11, height * 0.6, 11], [0, height * 0.3, 0], "#9FDFFF", segments=10),
                   part("sphere", [16, 16, 16], [0, height, 0], "#FFFFFF", segments=10)],
                  {"color": "#FFFFFFB0", "transparent": True})
    spray = comp("ParticleSystem", playOnAwake=True, looping=True, duration=1, rate=26 if height > 100 else 14,
                 maxParticles=48, lifetime=[0.5, 0.9], speed=[height * 0.6, height * 1.1], size=[4, 8],
                 startColor="#E8FAFF",
                 colorOverLife={"keys": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]},
                 sizeOverLife={"keys": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.4}]},
                 gravity=[0, -height, 0], shape="cone", radius=2, angle=10)
    return obj(name, column, spray, active=active)


def geyser():
    vent = mesh([part("cylinder", [22, 4, 22], [0, 1, 0], "#7D7F86", segments=12),
                 part("cylinder", [12, 4.4, 12], [0, 1.2, 0], "#2C3E50", segments=10),
                 part("sphere", [7, 5, 7], [11, 1, 3], "#9A9CA3", segments=6),
                 part("sphere", [6, 4, 6], [-9, 1, -7], "#8A8C93", segments=6)])
    return obj("Geyser",
               comp("ZK_Geyser", _blowoutColliderSize=[24, 260, 30], _miniBlowoutColliderSize=[20, 50, 30],
                    _blowout="Jet", _miniBlowout="MiniJet", _collider=".", _hitEffect=f"{FOLDER}/Effects/GeyserSpray"),
               still_body(),
               comp("BoxCollider", isTrigger=True, center=[0, 25, 0], size=[20, 50, 30]),
               children=[obj("Vent", vent), jet("MiniJet", 45, True), jet("Jet", 240, False)])


# Spawners: what a chunk's object spawner names.

def spawners():
    air = {"_minZ": -LANE_Z, "_maxZ": LANE_Z}
    return {
        "Spawners/BalloonSpawner": obj("BalloonSpawner", comp("ZK_BalloonSpawner", _startSpawnDistance=START["Balloon"],
                                                             **air, _balloon=f"{FOLDER}/Balloon")),
        "Spawners/BombSpawner": obj("BombSpawner", comp("ZK_BombSpawner", _startSpawnDistance=START["Bomb"], **air,
                                                       _bomb=f"{FOLDER}/Bomb")),
        "Spawners/PortalSpawner": obj("PortalSpawner", comp("ZK_PortalSpawner", _startSpawnDistance=START["Portal"],
                                                           **air, _portal=f"{FOLDER}/Portal")),
        "Spawners/MashroomSpawner": obj("MashroomSpawner", comp("ZK_MashroomSpawner",
                                                               _startSpawnDistance=START["Mashroom"], **air,
                                                               _mashroom=f"{FOLDER}/Mashroom")),
        "Spawners/GeyserSpawner": obj("GeyserSpawner", comp("ZK_GeyserSpawner", _startSpawnDistance=START["Geyser"],
                                                           **air, _geyser=f"{FOLDER}/Geyser")),
        "Spawners/SlimeSpawner": obj("SlimeSpawner", comp("ZK_SlimeSpawner", **air, _bigSlime=f"{FOLDER}/BigSlime",
                                                         _smallSlime=f"{FOLDER}/SmallSlime")),
    }


# The spawners every chunk makes, in this order.
CHUNK_SPAWNERS = [f"{FOLDER}/Spawners/{kind}Spawner" for kind in ("Balloon", "Slime", "Bomb", "Portal", "Mashroom")]
GEYSER_SPAWNER = f"{FOLDER}/Spawners/GeyserSpawner"


def main():
    documents = {"SmallSlime": slime("SmallSlime", False), "BigSlime": slime("BigSlime", True),
                 "Mashroom": mashroom(), "Balloon": balloon(), "Bomb": bomb(), "Portal": portal(),
                 "Geyser": geyser()}
    documents.update(effects())
    documents.update(spawners())
    for relative, document in sorted(documents.items()):
        write(f"{FOLDER}/{relative}.json", document)


if __name__ == "__main__":
    main()
