#!/usr/bin/env python3
"""Writes the love cut scene and its pieces:

    assets/Scenes/ZK_SexCutScene.json               the scene the matching screen opens
    assets/ZK_Resources/UI/NewBabyView.json         the new-kid card
    assets/ZK_Resources/UI/FadeAfterSexScene.json   the veil the game scene lifts on the way back
    assets/ZK_Resources/CutScene/LoveEffect.json    the hearts thrown in front of the camera

    tools/scenes/make_cut_scene.py [assets folder]

The stage: the two monsters stand side by side on a stretch of the right one's biome, the camera
looks at them along the world's x axis from about a thousand units away (they are giants), and the
kid appears close in front of the camera. Standard library only; the output is byte-identical on
every run.
"""
import json
import os

from content import *  # noqa: F401,F403 (the interface building blocks)
import make_full_game
import make_monsters
import make_windows

# The rarity colours of game/ui/Palette.h (RarityUsual .. RarityEpic), with the names the card
# shows, in rarity order.
RARITIES = [
    ("Usual", "USUAL", "#9CCC65"),
    ("Cool", "COOL", "#42A5F5"),
    ("Super", "SUPER", "#AB47BC"),
    ("Rare", "RARE", "#FF9800"),
    ("Epic", "EPIC", "#E53935"),
]

LOVE_EFFECT = "ZK_Resources/CutScene/LoveEffect"
NEW_BABY_VIEW = "ZK_Resources/UI/NewBabyView"
FADE_AFTER = "ZK_Resources/UI/FadeAfterSexScene"

# Monster ids run up to the highest one made; ids without a monster hold nulls.
MONSTER_IDS = range(max(m[1] for m in make_monsters.MONSTERS) + 1)
FIGURES = {m[1]: m[0] for m in make_monsters.MONSTERS}
VOICES = {m[1]: m[3] for m in make_monsters.MONSTERS}

# Where the pair stands, and where the camera looks at it from.
STAGE_X = 1300
PAIR_SPREAD_Z = 85  # each partner's distance from the middle line
CAMERA = [640, 130, 0]
CAMERA_PITCH = 3
FIELD_OF_VIEW = 60

HEART_PINK = "#FF6F91"
HEART_RED = "#FF3D6B"
HEART_PALE = "#FFC2D4"


def fade(*colors):
    return {"keys": [{"time": t, "color": c} for t, c in colors]}


def curve(*values):
    return {"keys": [{"time": t, "value": v} for t, v in values]}


def biome_of(monster_id):
    """Each monster's own stretch of world: the biome of the run's list in which it is met, by its
    place in the list (four entries a biome)."""
    with open(os.path.join(ROOT_DATA, "ZK_WorldData.json")) as source:
        biomes = json.load(source)["Biomes"]
    order = [e["MonsterTemplate"] for e in make_monsters.list_entries()]
    name = "Game/Monsters/" + FIGURES[monster_id]
    index = order.index(name) if name in order else 0
    return biomes[min(index // 4, len(biomes) - 1)]


ROOT_DATA = os.path.join(make_full_game.ROOT, "Data")


# The hearts.

def hearts(name, position, rate, size, speed, color, radius, seed, **more):
    """A stream of hearts rising and fading, tinted by `color`. Looping until the kid comes; then
    the scene stops their emission and those out finish their flight."""
    system = comp(
        "ParticleSystem", playOnAwake=True, looping=True, duration=1.0, rate=rate, maxParticles=120,
        lifetime=(1.6, 2.6), speed=speed, size=size, startColor=color,
        colorOverLife=fade((0, color + "00"), (0.15, color), (0.7, color), (1, color + "00")),
        sizeOverLife=curve((0, 0.5), (0.3, 1), (1, 0.8)), gravity=(0, 10, 0), shape="sphere", radius=radius,
        worldSpace=True, texture="Textures/Heart", seed=seed)
    system.update(more)
    return obj(name, system, position=position, active=False)


def love_effect():
    """The burst of hearts in front of the camera when the kid appears (made at (0, -10, 25) in
    the camera's space, so it rises from the bottom of the view)."""
    return obj("LoveEffect", comp(
        "ParticleSystem", playOnAwake=True, looping=False, duration=0.8, rate=20,
        bursts=[{"time": 0, "count": 36}], maxParticles=80, lifetime=(1.4, 2.2), speed=(4, 9), size=(0.9, 1.8),
        startColor=HEART_PINK, colorOverLife=fade((0, "#FFFFFF"), (0.2, HEART_PINK), (1, HEART_RED + "00")),
        sizeOverLife=curve((0, 0.4), (0.25, 1), (1, 0.9)), gravity=(0, 2, 0), shape="cone", angle=40, radius=3,
        worldSpace=False, texture="Textures/Heart", seed=8301),
        comp("DestroyByTime", _time=3.5), rotation=[-90, 0, 0])


def love_effects():
    """Hearts around the pair: three in front of them, one behind."""
    y = 120
    return [
        hearts("FrontLove", [STAGE_X - 160, y, 0], 14, (24, 40), (25, 45), HEART_PINK, 90, 8311),
        hearts("FrontLove1", [STAGE_X - 200, y - 40, -PAIR_SPREAD_Z], 8, (18, 30), (20, 35), HEART_PALE, 60, 8312),
        hearts("FrontLove2", [STAGE_X - 200, y - 40, PAIR_SPREAD_Z], 8, (18, 30), (20, 35), HEART_RED, 60, 8313),
        hearts("BackLove", [STAGE_X + 80, y + 40, 0], 10, (24, 40), (20, 35), HEART_PINK, 140, 8314, additive=True),
    ]


# The kid's surroundings, in the camera's space.

def back_effects():
    """The glow behind the kid, one per rarity in its colour: a soft disc and sparkles."""
    made = []
    for i, (name, _, color) in enumerate(RARITIES):
        made.append(obj(name, position=[0, -2, 70], active=False, children=[
            obj("Glow", comp("SpriteRenderer", texture="Textures/Soft", color=color, size=[42, 42], additive=True,
                             fog=False)),
            obj("Sparkles", comp(
                "ParticleSystem", playOnAwake=True, looping=True, duration=1.0, rate=18, maxParticles=60,
                lifetime=(0.8, 1.4), speed=(2, 5), size=(0.6, 1.4), startColor="#FFFFFF",
                colorOverLife=fade((0, "#FFFFFF00"), (0.3, color), (1, color + "00")), shape="sphere", radius=16,
                worldSpace=False, texture="Textures/Soft", additive=True, seed=8320 + i))]))
    return made


def camera():
    return obj(
        "Main Camera",
        comp("Camera", projection="perspective", fieldOfView=FIELD_OF_VIEW, nearClip=1, farClip=5000,
             clear="color", clearColor="#FFD6E0"),
        tag="MainCamera", position=CAMERA, rotation=[CAMERA_PITCH, 90, 0],
        children=[obj("BackEffects", children=back_effects())])


def figures(side):
    """The run's monster templates by id, all inactive; the scene shows the pair's two."""
    made = []
    for monster_id in MONSTER_IDS:
        if monster_id in FIGURES:
            made.append({"name": FIGURES[monster_id], "template": "Game/Monsters/" + FIGURES[monster_id],
                         "active": False})
    return obj(side, position=[STAGE_X, 0, PAIR_SPREAD_Z if side == "Left" else -PAIR_SPREAD_Z],
               rotation=[0, 0, 0], children=made)


def figure_refs(side):
    return [side + "/" + FIGURES[i] if i in FIGURES else None for i in MONSTER_IDS]


# The interface.

def new_kid_label():
    """ "NEW KID!" over the scene, for scene events; popped in and out by its two clips."""
    def key(t, *value):
        return {"time": t, "value": list(value)}

    clips = [
        {"name": "NewBabyAnimation", "loop": False, "tracks": [
            {"target": "", "property": "scale", "keys": [key(0, 0, 0, 1), key(0.25, 1.15, 1.15, 1), key(0.4, 1, 1, 1)]}]},
        {"name": "NewBabyAnimationBack", "loop": False, "tracks": [
            {"target": "", "property": "scale", "keys": [key(0, 1, 1, 1), key(0.2, 1.1, 1.1, 1), key(0.6, 0, 0, 1)]}]},
    ]
    return label("NewKidLabel", at((0.5, 0.78), (900, 160), (0, 0)), text("NEW KID!", 110, CLOUD, bold=True),
                 comp("Animator", clips=clips, defaultClip="NewBabyAnimation", unscaledTime=True), active=False)


def coin_layer():
    """The coin burst's layer over the whole canvas; the coins fly to the target sitting on the
    coin counter's icon (make_windows' currency panel, placed the same way)."""
    return obj("CoinLayer", stretch(), children=[
        obj("CoinTarget", at((0, 1), (64, 64), (88, -250)))])


def canvas():
    # The whole reference always fits, so the card stands whole in a landscape window too.
    return obj("Canvas", comp("Canvas", sortingOrder=20, expand=True), children=[
        make_windows.currency_panel(),
        new_kid_label(),
        coin_layer(),
        obj("Cards", stretch()),
        panel("Fade", stretch(), image("#000000", raycast=False),
              comp("CanvasGroup", alpha=0.0, interactable=False, blocksRaycasts=False))])


def controller():
    return obj(
        "CutScene",
        comp(
            "ZK_SexCutScene", _startChunks=10, _chunkSize=550, _lastPositionX=300, _leftMonsterID=0,
            _rightMonsterID=1, _monstersData="Data/ZK_MonstersData",
            _biomes=[biome_of(i) if i in FIGURES else None for i in MONSTER_IDS],
            _leftMonsters=figure_refs("Left"), _rightMonsters=figure_refs("Right"),
            voices=[VOICES.get(i, "") for i in MONSTER_IDS],
            _fog="Haze", _light="Light", _fade="/Canvas/Fade", _loveEffect=LOVE_EFFECT,
            _frontLoveSexEffect="FrontLove", _frontLoveSexEffect1="FrontLove1", _frontLoveSexEffect2="FrontLove2",
            _backLoveSexEffect="BackLove",
            _backEffects=["/Main Camera/BackEffects/" + r[0] for r in RARITIES],
            _newKidLabel="/Canvas/NewKidLabel", _coinTemplate=make_windows.FLYING_COIN,
            _coinsFlyAimationCurve=curve((0, 1), (1, 0)), _coinsFlyTarget="/Canvas/CoinLayer/CoinTarget",
            _newBabyView=NEW_BABY_VIEW, _canvas="/Canvas/Cards",
            # The figures of tools/scenes/make_kids.py stand 60 tall; 15 fills the view at 40.
            _kidScale=0.25),
        children=[
            # The first child takes the chunks.
            obj("Chunks"),
            figures("Right"),
            figures("Left"),
            # The warm glow over the pair that brightens when the kid comes.
            obj("Light", comp("SpriteRenderer", texture="Textures/Soft", color="#8C6A4A", size=[900, 700],
                              additive=True, fog=False),
                position=[STAGE_X + 150, 160, 0], rotation=[0, 90, 0]),
            # Haze where the stretch of world ends, in the biome's fog colour.
            obj("Haze", comp("SpriteRenderer", texture="Textures/Soft", color="#FFFFFF", size=[9000, 1400],
                             fog=False),
                position=[4200, 0, 0], rotation=[0, 90, 0]),
            *love_effects()])


def scene():
    settings, physics, sun = (next(o for o in make_full_game.scene()["objects"] if o["name"] == name)
                              for name in ("GameSettings", "Physics", "Sun"))
    return {"objects": [
        settings,
        physics,
        sun,
        obj("World Look", comp("RenderSettings", ambientColor="#B59AA8", fog=True, fogColor="#FFD6E0",
                               fogStart=700, fogEnd=3600)),
        camera(),
        controller(),
        canvas(),
    ]}


# The new-kid card.

def light_rays():
    """The rays turning behind the kid: three soft bars crossing at the middle."""
    return obj("Light", at((0.5, 0.5), (760, 760), (0, 40)), children=[
        panel("Ray%d" % i, at((0.5, 0.5), (760, 150), (0, 0)), image("#FFFFFF2E", 75, raycast=False),
              rotation=[0, 0, 60 * i]) for i in range(3)])


def rarity_panel(name, caption, color):
    return panel(name, stretch(), image(color, 60, raycast=False), active=False, children=[
        light_rays(),
        panel("Shine", at((0.5, 1), (740, 150), (0, -110)), image("#FFFFFF33", 75, raycast=False), children=[
            label("Rarity", stretch(), text(caption, 96, CLOUD, bold=True))])])


def new_baby_view():
    return obj(
        "NewBabyView", stretch(),
        comp("ZK_NewBabyView", _income="Main/Income/Value", _container="Main/Kid", _mainPanel="Main",
             _collectGroup="Main/Collect", _backPanel="Back",
             _rarityPanels=["Main/" + r[0] for r in RARITIES]),
        children=[
            panel("Back", stretch(), image("#1A0A14", raycast=True)),
            obj("Main", at((0.5, 0.5), (840, 1180), (0, 20)), children=[
                *[rarity_panel(*r) for r in RARITIES],
                obj("Kid", at((0.5, 0.5), (520, 520), (0, 40))),
                panel("Income", at((0.5, 0), (560, 130), (0, 300)), image("#00000040", 65, raycast=False),
                      children=[
                          make_windows.coin_icon(at((0, 0.5), (80, 80), (75, 0))),
                          label("Value", stretch((-150, 0), (40, 0)), text("", 72, CLOUD, bold=True))]),
                caption_button("Collect", at((0.5, 0), (520, 150), (0, 110)), CLOUD, 75.0, "COLLECT", 64, GRASS_DEEP,
                               comp("CanvasGroup"))])])


def fade_after_sex_scene():
    """The game scene's black veil, clear unless the player comes back from the cut scene."""
    return obj("FadeAfterSexScene", comp("Canvas", sortingOrder=95),
               comp("CanvasGroup", alpha=0.0, interactable=False, blocksRaycasts=False),
               comp("ZK_FadeAfterSexScene", _fade="."),
               children=[panel("Black", stretch(), image("#000000", raycast=False))])


def main():
    write("Scenes/ZK_SexCutScene.json", scene())
    write(NEW_BABY_VIEW + ".json", new_baby_view())
    write(FADE_AFTER + ".json", fade_after_sex_scene())
    write(LOVE_EFFECT + ".json", love_effect())


if __name__ == "__main__":
    main()
