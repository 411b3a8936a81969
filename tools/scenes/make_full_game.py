#!/usr/bin/env python3
"""Writes assets/Scenes/ZK_FullGame.json, the run's scene.

    tools/scenes/make_full_game.py [assets folder]

The layout is easier to keep right as code: the camera rig, the bow and the touch area depend on
each other's numbers. Standard library only; the output is byte-identical on every run.
"""
import json
import math
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# The far range's picture stands 440 high for the 256 rows it is painted on; the clear rows cut
# from its top (tools/textures/generate_textures.py, MOUNTAINS_CUT = 56) leave 200, and the sprite
# keeps its foot on the ground and its scale.
MOUNTAINS_HEIGHT = 440 * (256 - 56) / 256
BOW_Y = 10.0  # the bow's height above the ground
ARROW_REST_X = 0.9  # the loaded arrow's centre along the flight line, at rest and at a full draw
ARROW_FULL_DRAW_X = -1.4
ARROW_HALF_LENGTH = 1.5  # from the centre of Game/Arrow/Arrow to its nock
BOW_TURN = 26  # degrees the bow and the loaded arrow are turned off the flight line
BOW_CANT = 12  # degrees the bow leans about the arrow, as an archer tilts it
BOW_ARC_RADIUS = 2.8  # the limbs' arc: radius, and degrees from the grip to each tip
BOW_ARC_SWEEP = 62
BOW_LIMB_SEGMENTS = 7  # capsules per limb: enough for a smooth curve, few enough to stay cheap


def mesh(parts, lit=True, **extra):
    renderer = {"type": "MeshRenderer", "parts": parts, "material": {"color": "#FFFFFF", "lit": lit}}
    renderer.update(extra)
    return renderer


def bow_arc(radius, sweep, limb_segments):
    """Points along one limb of the bow, grip first: a circular arc in the xy plane bulging
    towards +x, its tips on x = 0 where the string runs."""
    centre = -radius * math.cos(math.radians(sweep))
    points = []
    for i in range(limb_segments + 1):
        angle = math.radians(sweep * i / limb_segments)
        points.append((centre + radius * math.cos(angle), radius * math.sin(angle)))
    return points


def bow_parts():
    """The menus' cartoon bow in 3D: golden limbs of short capsules along an arc (the capsules'
    round ends hide the joints), an amber grip and tips, a white string. Built in the model's own
    frame: x along the arrow, the string at x = 0 where the loaded arrow's nock sits."""
    limb, grip, tip, string = "#FFD54F", "#FFB300", "#FFB300", "#FFFFFF"
    points = bow_arc(BOW_ARC_RADIUS, BOW_ARC_SWEEP, BOW_LIMB_SEGMENTS)
    parts = [{"shape": "capsule", "size": [0.62, 1.3, 0.62], "position": [round(points[0][0], 3), 0, 0],
              "color": grip, "segments": 12}]
    for side in (1, -1):
        for i in range(len(points) - 1):
            (x0, y0), (x1, y1) = points[i], points[i + 1]
            y0, y1 = side * y0, side * y1
            length = math.hypot(x1 - x0, y1 - y0)
            # Thick at the grip, thinner towards the tips.
            thickness = round(0.46 - 0.12 * i / (len(points) - 2), 3)
            angle = math.degrees(math.atan2(-(x1 - x0), y1 - y0))
            parts.append({"shape": "capsule", "size": [thickness, round(length + thickness, 3), thickness],
                          "position": [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0],
                          "rotation": [0, 0, round(angle, 2)], "color": limb, "segments": 10})
        parts.append({"shape": "sphere", "size": [0.5, 0.5, 0.5],
                      "position": [round(points[-1][0], 3), round(side * points[-1][1], 3), 0],
                      "color": tip, "segments": 10})
    tip_height = points[-1][1]
    parts.append({"shape": "box", "size": [0.08, round(2 * tip_height, 3), 0.08], "position": [0, 0, 0],
                  "color": string})
    return parts


def nock_at_rest():
    """Where the loaded arrow's nock sits in the bow's frame: half an arrow back from its centre,
    along the turned arrow."""
    turn = math.radians(BOW_TURN)
    return [round(ARROW_REST_X - ARROW_HALF_LENGTH * math.cos(turn), 3), 0,
            round(-ARROW_HALF_LENGTH * math.sin(turn), 3)]


def draw_pull_in_model():
    """The full draw's pull of the nock (back along the flight line) in the bow model's frame: the
    inverse of the model's rotation (turn about y after cant about x) applied to it."""
    x, y, z = ARROW_FULL_DRAW_X - ARROW_REST_X, 0.0, 0.0
    turn, cant = math.radians(BOW_TURN), math.radians(BOW_CANT)
    # Undo the turn of -BOW_TURN about y, then the cant of -BOW_CANT about x.
    x, z = x * math.cos(turn) + z * math.sin(turn), -x * math.sin(turn) + z * math.cos(turn)
    y, z = y * math.cos(cant) - z * math.sin(cant), y * math.sin(cant) + z * math.cos(cant)
    return x, y, z


def bow():
    parts = bow_parts()
    grip_x = round(bow_arc(BOW_ARC_RADIUS, BOW_ARC_SWEEP, BOW_LIMB_SEGMENTS)[0][0], 3)
    # A full draw pulls the nock back along the flight line (MinPos to MaxPos). In the turned and
    # canted model that pull is mostly along its x, which bending the limbs about the grip follows
    # (the tips come in a little); the rest is sideways, which the whole bow follows so the string
    # stays on the nock.
    pull = draw_pull_in_model()
    bend = round(1 - pull[0] / grip_x, 3)
    draw = {"name": "Draw", "scale": [bend, 0.88, 1.0], "offset": [0, round(pull[1], 3), round(pull[2], 3)],
            "pivot": [grip_x, 0, 0]}
    return {
        "name": "Bow",
        "position": [0, BOW_Y, 0],
        "components": [{
            "type": "ZK_Bow",
            "_bowMesh": "Model",
            "_arrowContainer": "ArrowContainer",
            "_minPos": "MinPos",
            "_maxPos": "MaxPos",
            "_arrowTemplate": "Game/Arrow/Arrow",
            "_rayDistance": 400,
            # Drag lengths are measured on the camera's near plane (1 unit away: 0.54 units tall).
            # Below 0.02 (about 36 pixels) nothing draws; 0.18 (about a third of the screen) is
            # the full draw.
            "_tapSize": 0.02,
            "_tapScale": -6.25,
            "_upgradeEffect": "UpgradeEffect",
            "_bowModelTransform": "Model",
        }],
        "children": [
            # Bow and loaded arrow are turned together away from the flight line, as an archer holds
            # them, so the camera behind sees the arrow's length and the bow's curve instead of their
            # ends. Only the look turns: the shot's direction comes from the tuning, and the arrow
            # model takes its flight heading from its speed once it flies. The model's origin is the
            # nock, on the arrow's line; canting the bow about that line keeps the nock on the string.
            {"name": "Model", "position": nock_at_rest(),
             "rotation": [-BOW_CANT, -BOW_TURN, 0], "components": [mesh(parts, blendShapes=[draw])]},
            {"name": "ArrowContainer", "position": [ARROW_REST_X, 0, 0], "rotation": [0, -BOW_TURN, 0]},
            {"name": "MinPos", "position": [ARROW_REST_X, 0, 0]},
            {"name": "MaxPos", "position": [ARROW_FULL_DRAW_X, 0, 0]},
            {"name": "UpgradeEffect", "components": [{
                "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.6,
                "bursts": [{"time": 0, "count": 40}], "lifetime": [0.5, 0.8], "speed": [3, 7], "size": [0.2, 0.45],
                "startColor": "#FFE27A", "shape": "sphere", "radius": 1.5, "additive": True,
                "gravity": [0, -2, 0]}]},
            {"name": "Stand", "position": [0, -BOW_Y / 2 - 1.4, 0], "components": [mesh([
                {"shape": "cylinder", "size": [0.5, BOW_Y - 2.6, 0.5], "color": "#6B4226"},
                {"shape": "box", "size": [2.4, 0.5, 2.4], "position": [0, -(BOW_Y - 2.6) / 2, 0], "color": "#7D7466"},
            ])]},
        ],
    }


def camera():
    return {
        "name": "Camera Outer",
        "children": [{
            "name": "Main Camera",
            "tag": "MainCamera",
            # Behind and a little above the bow, looking down the flight line (+x).
            "position": [-15, BOW_Y + 2.6, 0],
            "rotation": [4, 90, 0],
            "components": [
                {"type": "Camera", "projection": "perspective", "fieldOfView": 30, "nearClip": 1,
                 "farClip": 2600, "clear": "color", "clearColor": "#8FD8FF"},
                {"type": "ZK_Camera", "_minHeightLookTowardsEarth": 20, "_maxHeightLookTowardsEarth": 900,
                 "_minAngleLookTowardsEarth": -4, "_maxAngleLookTowardsEarth": -22,
                 "_slimeDropEffect": "."},
                {"type": "ZK_CameraEffects", "_slimeDropEffect": "SlimeDrop", "_goldCoinShower": "GoldShower"},
            ],
            "children": [
                {"name": "SlimeDrop", "position": [0, 6, 12], "components": [{
                    "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.8,
                    "bursts": [{"time": 0, "count": 60}], "lifetime": [0.9, 1.3], "speed": [1, 4], "size": [0.3, 0.6],
                    "startColor": "#7CFF6B", "shape": "sphere", "radius": 4, "gravity": [0, -9, 0]}]},
                {"name": "GoldShower", "position": [0, 6, 12], "components": [{
                    "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1.0,
                    "bursts": [{"time": 0, "count": 80}], "lifetime": [1.0, 1.5], "speed": [1, 3], "size": [0.25, 0.5],
                    "startColor": "#FFD84A", "shape": "sphere", "radius": 4, "gravity": [0, -8, 0], "additive": True}]},
            ],
        }],
    }


def start_ground_patches():
    """Shades of grass on the ground under the bow, as the meadow chunks have them (see
    tools/scenes/make_chunks.py): a few flat boxes just over the top, kept off the flight line."""
    rng = random.Random(5)
    colors = ["#4E9B3C", "#6CBB4E", "#8CC657", "#469038"]
    patches = []
    for _ in range(7):
        w, d = rng.uniform(50, 160), rng.uniform(40, 180)
        x = rng.uniform(-312.5 + w / 2, 312.5 - w / 2)
        z = rng.choice([-1, 1]) * rng.uniform(20 + d / 2, 450 - d / 2)
        patches.append({"shape": "box", "size": [round(w, 2), 2, round(d, 2)],
                        "position": [round(x, 2), 19.15, round(z, 2)], "color": rng.choice(colors)})
    return patches


def world():
    return {
        "name": "World",
        "components": [{"type": "ZK_EndlessWorld", "_QV_world": "Data/ZK_WorldData", "_ZK_world": "Data/ZK_WorldData",
                        "_chunkSize": 550, "_startChunks": 10, "_chunksContainer": "Chunks"}],
        "children": [
            {"name": "Chunks"},
            # Under the bow and behind it, up to where the first chunk starts (x = 25).
            {"name": "StartGround", "position": [-287.5, -20, 0], "components": [
                mesh([{"shape": "box", "size": [625, 40, 900], "color": "#7A5234"},
                      {"shape": "box", "size": [625, 2, 900], "position": [0, 19, 0], "color": "#5DAE45"},
                      *start_ground_patches()]),
                {"type": "BoxCollider", "size": [625, 40, 900]},
                {"type": "ZK_Ground"},
            ]},
        ],
    }


def effects():
    # The dust of a shot: a puff of air where the bow lets go, and earth thrown up where the arrow
    # strikes. Each system has its own seed, so adding or moving one never changes another's look.
    def fade(*colors):
        return {"keys": [{"time": t, "color": c} for t, c in colors]}

    def curve(*values):
        return {"keys": [{"time": t, "value": v} for t, v in values]}

    return {
        "name": "Shot Effects",
        "components": [{"type": "ZK_ShotDust", "_releasePuff": "ReleasePuff", "_landingBurst": "LandingBurst"}],
        "children": [
            {"name": "ReleasePuff", "components": [{
                "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.4,
                "bursts": [{"time": 0, "count": 36}], "maxParticles": 48, "lifetime": [0.3, 0.55],
                "speed": [2, 6], "size": [0.4, 0.9], "startColor": "#F4F7FB",
                "colorOverLife": fade((0, "#FFFFFFE6"), (1, "#E6EEF500")),
                "sizeOverLife": curve((0, 0.6), (1, 1.6)), "shape": "sphere", "radius": 0.6,
                "gravity": [0, 1.5, 0], "unscaledTime": True, "seed": 7101}]},
            # Its cone points up (+z turned onto +y): the earth flies up and falls back.
            {"name": "LandingBurst", "rotation": [-90, 0, 0], "components": [{
                "type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.6,
                "bursts": [{"time": 0, "count": 46}], "maxParticles": 60, "lifetime": [0.5, 0.9],
                "speed": [6, 14], "size": [0.3, 0.75], "startColor": "#8B5E34",
                "colorOverLife": fade((0, "#FFFFFF"), (0.6, "#B0A090"), (1, "#80706000")),
                "sizeOverLife": curve((0, 1), (1, 0.5)), "shape": "cone", "angle": 35, "radius": 0.8,
                "gravity": [0, -30, 0], "unscaledTime": True, "seed": 7102}]},
        ],
    }


def monsters():
    # The run's monsters: the spawner shows the list's entries from index 2 on; the first target
    # (the list's entry 1) waits in the scene, at half its full size, ahead of the bow where it runs
    # off once the arrow flies (tools/scenes/make_monsters.py makes the templates).
    return {
        "name": "Monsters",
        "components": [{"type": "ZK_MonsterSpawner", "_QV_monstersData": "Data/ZK_MonstersData",
                        "_targetMonster": "Pig"}],
        "children": [{"name": "Pig", "template": "Game/Monsters/Pig", "position": [1300, 0, 0],
                      "scale": [0.5, 0.5, 0.5]}],
    }


def touch_area():
    # The whole screen below the windows: a press anywhere draws the bow.
    return {
        "name": "Touch Area",
        "components": [{"type": "Canvas", "sortingOrder": -10}],
        "children": [{
            "name": "Area",
            "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                 "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
                {"type": "Image", "color": "#00000000", "raycastTarget": True},
                {"type": "ClickHandler"},
            ],
        }],
    }


def coin_maker_farm():
    # The coin maker farm and its offline income, on one object.
    # _activeOnStep: the built-in player (--autoplay 20 --seed 5) stands at power 10 + bounce 8
    # after run 5 and at 12 + 8 after run 6, so 20 opens the farm in its first handful of runs
    # while a first-time player still meets it only after a few upgrades of each.
    # The offline steps: a good run pays 400-450 coins (runs 4 and 19 of that player: 438, 455).
    # A usual early farm is one Cool kid, 2 coins every 45 s offline (160 an hour); hour steps
    # with divisors 1, 1, 1, 1.5, 1.5, 2, 2, 3 make eight hours worth 5.7 hours, about 900 coins:
    # two good runs. The steps past eight hours (divisor 4) add little, and twelve are the cap.
    return {"name": "CoinMakerFarm", "components": [
        {"type": "ZK_OfflineCoinMakerFarm", "_duration": 28800.0, "_reductionStep": 3600.0,
         "_reductionMultipliers": [1.0, 1.0, 1.0, 1.5, 1.5, 2.0, 2.0, 3.0, 4.0, 4.0, 4.0, 4.0]},
        {"type": "ZK_CoinMakerFarm", "_activeOnStep": 20, "_couples": "Data/ZK_Couples"}]}


def scene():
    return {"objects": [
        {"name": "GameSettings", "components": [{"type": "ZK_GameSettings", "_QV_GameSettings": "Data/ZK_GameSettingsData",
                                                 "_ZK_GameSettings": "Data/ZK_GameSettingsData"}]},
        {"name": "Physics", "components": [{"type": "PhysicsSettings", "gravity": [0, -60, 0]}]},
        {"name": "Sun", "rotation": [50, 60, 0], "components": [{"type": "Light", "color": "#FFF6E0", "intensity": 1.0}]},
        {"name": "World Look", "components": [{"type": "RenderSettings", "ambientColor": "#8A9BB5", "fog": True,
                                               "fogColor": "#8FD8FF", "fogStart": 250, "fogEnd": 1700}]},
        camera(),
        world(),
        monsters(),
        bow(),
        # Well inside the camera's far clip (2600) even when the view tilts at the top of a climb:
        # a range cut by the far plane ends in a hard line instead of fading into the fog. Its foot
        # stands on the ground's level, where the far ground (fog-coloured) meets it: the picture's
        # foot is pure haze, so the ground's end leaves no line across the horizon.
        {"name": "Background", "position": [2000, MOUNTAINS_HEIGHT / 2, 0], "rotation": [0, 90, 0], "components": [
            {"type": "SpriteRenderer", "texture": "Textures/Mountains", "size": [3385, MOUNTAINS_HEIGHT], "fog": False,
             "color": "#FFFFFF"},
            {"type": "ZK_Background", "_takeFogColor": True}]},
        touch_area(),
        # The combo counter, its label and sounds live with the run, not with the window manager.
        {"name": "Combo", "template": "ZK_Resources/UI/ComboView"},
        # The end of the run, and the coins a bounce throws to the counter.
        {"name": "CompletedGameView", "template": "ZK_Resources/UI/CompletedGameView"},
        {"name": "MonstersMatching", "template": "ZK_Resources/UI/MonstersMatching"},
        {"name": "CoinFly", "template": "ZK_Resources/UI/CoinFly"},
        {"name": "FadeAfterSexScene", "template": "ZK_Resources/UI/FadeAfterSexScene"},
        # The shop's grants and the membership's pop-up (tools/scenes/make_shop.py).
        {"name": "Purchases", "components": [{"type": "ZK_PurchasesAccrual"}]},
        {"name": "OfferVipMembership", "template": "ZK_Resources/UI/OfferVipMembership"},
        {"name": "Level", "components": [
            {"type": "ZK_LevelMaster", "_camera": "/Camera Outer/Main Camera", "_ground": "/World"},
            # Step 1 shoots at 1.15; each step adds less than the one before, 1.42 at the boss gate's 8.
            {"type": "ZK_PowerImprovement", "_startPowerUpMultiplier": 1.0, "_powerPercentageRollback": 0.15},
            {"type": "ZK_BounceImprovement"},
            {"type": "ZK_IncomeImprovement"},
        ]},
        effects(),
        coin_maker_farm(),
        {"name": "CoinMaker", "template": "ZK_Resources/UI/CoinMaker"},
        {"name": "OfflineCoinMakerView", "template": "ZK_Resources/UI/OfflineCoinMakerView"},
    ]}


if __name__ == "__main__":
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else ROOT, "Scenes")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "ZK_FullGame.json")
    with open(path, "w") as out:
        json.dump(scene(), out, indent=1)
        out.write("\n")
