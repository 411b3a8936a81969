#!/usr/bin/env python3
"""Writes assets/Scenes/ZK_FullGame.json, the run's scene.

    tools/scenes/make_full_game.py [assets folder]

The layout is easier to keep right as code: the camera rig, the bow and the touch area depend on
each other's numbers. Standard library only; the output is byte-identical on every run.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

BOW_Y = 10.0  # the bow's height above the ground


def mesh(parts, lit=True, **extra):
    renderer = {"type": "MeshRenderer", "parts": parts, "material": {"color": "#FFFFFF", "lit": lit}}
    renderer.update(extra)
    return renderer


def bow():
    # Seen from behind: a tall arc of two limbs around a grip, the string joining the tips.
    limb = "#8A4B22"
    trim = "#F2C14E"
    parts = [
        {"shape": "box", "size": [0.5, 1.2, 0.5], "color": "#5C3317"},
        {"shape": "box", "size": [0.3, 1.5, 0.34], "position": [0.12, 1.3, 0], "rotation": [0, 0, -8], "color": limb},
        {"shape": "box", "size": [0.26, 1.4, 0.3], "position": [0.42, 2.65, 0], "rotation": [0, 0, -18], "color": limb},
        {"shape": "sphere", "size": [0.34, 0.34, 0.34], "position": [0.68, 3.35, 0], "color": trim},
        {"shape": "box", "size": [0.3, 1.5, 0.34], "position": [0.12, -1.3, 0], "rotation": [0, 0, 8], "color": limb},
        {"shape": "box", "size": [0.26, 1.4, 0.3], "position": [0.42, -2.65, 0], "rotation": [0, 0, 18], "color": limb},
        {"shape": "sphere", "size": [0.34, 0.34, 0.34], "position": [0.68, -3.35, 0], "color": trim},
        {"shape": "box", "size": [0.04, 6.7, 0.04], "position": [0.68, 0, 0], "color": "#F4F1E8"},
    ]
    draw = {"name": "Draw", "scale": [1.0, 0.9, 1.0], "offset": [-0.9, 0, 0], "pivot": [0, 0, 0]}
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
            # Canted and turned a little, as an archer holds it, so its curve shows from behind.
            {"name": "Model", "rotation": [-14, 32, 0], "components": [mesh(parts, blendShapes=[draw])]},
            {"name": "ArrowContainer", "position": [0.9, 0, 0]},
            {"name": "MinPos", "position": [0.9, 0, 0]},
            {"name": "MaxPos", "position": [-1.4, 0, 0]},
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
                      {"shape": "box", "size": [625, 2, 900], "position": [0, 19, 0], "color": "#6CC24A"}]),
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
        bow(),
        {"name": "Background", "position": [2600, 200, 0], "rotation": [0, 90, 0], "components": [
            {"type": "SpriteRenderer", "texture": "Textures/Mountains", "size": [4400, 760], "fog": False,
             "color": "#FFFFFF"},
            {"type": "ZK_Background", "_takeFogColor": True}]},
        touch_area(),
        # The combo counter, its label and sounds live with the run, not with the window manager.
        {"name": "Combo", "template": "ZK_Resources/UI/ComboView"},
        {"name": "Level", "components": [
            {"type": "ZK_LevelMaster", "_camera": "/Camera Outer/Main Camera", "_ground": "/World"},
            {"type": "ZK_PowerImprovement"},
        ]},
        effects(),
    ]}


if __name__ == "__main__":
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else ROOT, "Scenes")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "ZK_FullGame.json")
    with open(path, "w") as out:
        json.dump(scene(), out, indent=1)
        out.write("\n")
