#!/usr/bin/env python3
"""Writes the interface templates under assets/ZK_Resources/UI/.

    tools/scenes/make_interface.py [assets folder]

Edit the layout here and rerun the script rather than editing the JSON; tools/check_generated.py
fails when the two disagree. Standard library only.
"""
from content import *  # noqa: F401,F403 (the building blocks are this file's vocabulary)


def arrow():
    return obj("Arrow", at((0.5, 0.5), (480, 80), (55, 0)), children=[
        panel(
            "FeatherTopShadow",
            at((0.5, 0.5), (90, 26), (-180.0, 10)),
            image("#0288D166", 13, raycast=False),
            rotation=(0, 0, -32)),
        panel(
            "FeatherBottomShadow",
            at((0.5, 0.5), (90, 26), (-180.0, -26)),
            image("#0288D166", 13, raycast=False),
            rotation=(0, 0, 32)),
        panel("ShaftShadow", at((0.5, 0.5), (400, 18), (-4, -8)), image("#0288D166", 9, raycast=False)),
        panel(
            "FeatherTop",
            at((0.5, 0.5), (90, 26), (-180.0, 18)),
            image(CORAL, 13, raycast=False),
            rotation=(0, 0, -32)),
        panel(
            "FeatherBottom",
            at((0.5, 0.5), (90, 26), (-180.0, -18)),
            image(CORAL, 13, raycast=False),
            rotation=(0, 0, 32)),
        panel("Shaft", at((0.5, 0.5), (400, 18), (-4, 0)), image(CLOUD, 9, raycast=False)),
        panel(
            "Head",
            at((0.5, 0.5), (62, 62), (186.0, 0)),
            image(CORAL, 12, raycast=False),
            rotation=(0, 0, 45))])


def bow_mark():
    return obj("BowMark", stretch((0, 0), (0, 0)), children=[
        panel(
            "ShadowLimb0",
            at((0.5, 0.5), (100.8, 36), (-22.361280422646743, -258.67288505934954)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 34.2)),
        panel(
            "ShadowLimb1",
            at((0.5, 0.5), (100.8, 36), (26.69747286309908, -216.9206133598667)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 46.6)),
        panel(
            "ShadowLimb2",
            at((0.5, 0.5), (100.8, 36), (65.64610948356574, -165.6076795962828)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 59.0)),
        panel(
            "ShadowLimb3",
            at((0.5, 0.5), (100.8, 36), (92.66746353006147, -107.12811144198605)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 71.4)),
        panel(
            "ShadowLimb4",
            at((0.5, 0.5), (100.8, 36), (106.50084175012518, -44.21029907505948)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 83.8)),
        panel(
            "ShadowLimb5",
            at((0.5, 0.5), (100.8, 36), (106.50084175012518, 20.21029907505948)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 96.2)),
        panel(
            "ShadowLimb6",
            at((0.5, 0.5), (100.8, 36), (92.66746353006147, 83.12811144198605)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 108.6)),
        panel(
            "ShadowLimb7",
            at((0.5, 0.5), (100.8, 36), (65.64610948356574, 141.6076795962828)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 121.0)),
        panel(
            "ShadowLimb8",
            at((0.5, 0.5), (100.8, 36), (26.69747286309908, 192.9206133598667)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 133.4)),
        panel(
            "ShadowLimb9",
            at((0.5, 0.5), (100.8, 36), (-22.361280422646743, 234.67288505934954)),
            image("#0288D166", 18.0, raycast=False),
            rotation=(0, 0, 145.8)),
        panel(
            "StringTop",
            at((0.5, 0.5), (301.3, 8), (-112.07926558211638, 132.44213892883903)),
            image(CLOUD, 4.0, raycast=False),
            rotation=(0, 0, -115.41)),
        panel(
            "StringBottom",
            at((0.5, 0.5), (301.3, 8), (-112.07926558211638, -132.44213892883903)),
            image(CLOUD, 4.0, raycast=False),
            rotation=(0, 0, 115.41)),
        panel(
            "StringRest",
            at((0.5, 0.5), (8, 538), (-49.158531164232755, 0)),
            image(CLOUD, 4, raycast=False),
            scale=(0, 0, 1)),
        panel(
            "Limb0",
            at((0.5, 0.5), (100.8, 36), (-22.361280422646743, -246.67288505934954)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 34.2)),
        panel(
            "Limb1",
            at((0.5, 0.5), (100.8, 36), (26.69747286309908, -204.9206133598667)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 46.6)),
        panel(
            "Limb2",
            at((0.5, 0.5), (100.8, 36), (65.64610948356574, -153.6076795962828)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 59.0)),
        panel(
            "Limb3",
            at((0.5, 0.5), (100.8, 36), (92.66746353006147, -95.12811144198605)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 71.4)),
        panel(
            "Limb4",
            at((0.5, 0.5), (100.8, 36), (106.50084175012518, -32.21029907505948)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 83.8)),
        panel(
            "Limb5",
            at((0.5, 0.5), (100.8, 36), (106.50084175012518, 32.21029907505948)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 96.2)),
        panel(
            "Limb6",
            at((0.5, 0.5), (100.8, 36), (92.66746353006147, 95.12811144198605)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 108.6)),
        panel(
            "Limb7",
            at((0.5, 0.5), (100.8, 36), (65.64610948356574, 153.6076795962828)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 121.0)),
        panel(
            "Limb8",
            at((0.5, 0.5), (100.8, 36), (26.69747286309908, 204.9206133598667)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 133.4)),
        panel(
            "Limb9",
            at((0.5, 0.5), (100.8, 36), (-22.361280422646743, 246.67288505934954)),
            image(SUN, 18.0, raycast=False),
            rotation=(0, 0, 145.8)),
        panel("Grip", at((0.5, 0.5), (48, 124), (110.0, 0)), image("#FFB300", 24, raycast=False)),
        panel(
            "TipTop",
            at((0.5, 0.5), (44, 44), (-49.158531164232755, 264.88427785767806)),
            image("#FFB300", 22, raycast=False)),
        panel(
            "TipBottom",
            at((0.5, 0.5), (44, 44), (-49.158531164232755, -264.88427785767806)),
            image("#FFB300", 22, raycast=False)),
        arrow()])


def combo_burst(name, count, speed, size, colour, fade_to, gravity):
    """A burst of particles thrown when the combo reaches a tier: `count` of them (the pool holds
    three bursts), starting `colour` and fading to `fade_to`."""
    return obj(
        name,
        at((0.5, 0.5), (0, 0), (0, 0)),
        comp(
            "ParticleSystem",
            playOnAwake=False,
            looping=False,
            duration=0.6,
            rate=0,
            bursts=[{"time": 0, "count": count}],
            maxParticles=count * 3,
            lifetime=(0.5, 0.9),
            speed=speed,
            size=size,
            startColor=colour,
            colorOverLife={"keys": [{"time": 0, "color": colour}, {"time": 1, "color": fade_to}]},
            sizeOverLife={"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}], "linear": True},
            gravity=gravity,
            shape="sphere",
            radius=60,
            worldSpace=False,
            unscaledTime=True,
            additive=True))


def effects():
    return obj("Effects", at((0.5, 1), (600, 220), (0, -520)), children=[
        combo_burst("Static", 24, (250, 420), (8, 16), "#80FFFF", "#00B8D400", (0, 0, 0)),
        combo_burst("Fire", 36, (200, 380), (14, 26), "#FFAB40", "#DD2C0000", (0, 300, 0)),
        combo_burst("Gold", 44, (300, 520), (10, 20), "#FFE57F", "#FFAB0000", (0, -500, 0)),
        combo_burst("Diamond", 60, (350, 650), (10, 22), "#E3F2FD", "#2979FF00", (0, 0, 0))])


def combo_tier(name, backdrop, colour, rate, sparkle, fade_to):
    """One tier of the combo label: its backdrop, the "X2" text and a sparkle burst that grows
    denser with the tier; the sparkles start at `sparkle` and fade to `fade_to`."""
    return panel(name, stretch((0, 0), (0, 0)), image(backdrop, 70, raycast=False), active=False, children=[
        label("Text", stretch((0, 0), (0, 0)), text("X2", 140, colour, bold=True)),
        obj(
            "Sparkles",
            at((0.5, 0.5), (0, 0), (0, 0)),
            comp(
                "ParticleSystem",
                playOnAwake=True,
                looping=True,
                duration=1.0,
                rate=rate,
                maxParticles=60,
                lifetime=(0.4, 0.8),
                speed=(40, 90),
                size=(4, 9),
                startColor=sparkle,
                colorOverLife={"keys": [{"time": 0, "color": sparkle}, {"time": 1, "color": fade_to}]},
                sizeOverLife={"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}], "linear": True},
                shape="sphere",
                radius=150,
                worldSpace=False,
                unscaledTime=True,
                additive=True))])

def combo_label():
    return obj(
        "Label",
        at((0.5, 1), (600, 220), (0, -520)),
        comp("ZK_ComboCounterView", _comboTexts=["Shout", "Static", "Fire", "Gold", "Diamond"]),
        scale=(0, 0, 1),
        children=[
            combo_tier("Shout", "#263238B3", CLOUD, 6, "#FFFFFFCC", "#FFFFFF00"),
            combo_tier("Static", "#0D2B45CC", "#4DF3FF", 14, "#B2FFFF", "#00E5FF00"),
            combo_tier("Fire", "#3E1A0ECC", "#FF8A1F", 20, "#FFD180", "#FF3D0000"),
            combo_tier("Gold", "#3A2C00CC", "#FFD740", 24, "#FFF59D", "#FFC40000"),
            combo_tier("Diamond", "#0D1B4DCC", "#82B1FF", 30, "#E1F5FE", "#448AFF00")])


def multiplier():
    return obj(
        "Multiplier",
        at((1, 1), (180, 180), (-130, -300)),
        comp("CanvasGroup", alpha=0.0, interactable=False, blocksRaycasts=False),
        comp("ZK_ComboMultiplier", _countdownView="Ring/Fill", _rotator="Rotator"),
        children=[
            panel("Ring", stretch((0, 0), (0, 0)), image("#26323899", 90, raycast=False), children=[
                panel(
                    "Fill",
                    stretch((0, 0), (0, 0)),
                    image(
                        CORAL,
                        90,
                        raycast=False,
                        fillMethod=3,
                        fillOrigin=2,
                        fillAmount=1.0,
                        fillClockwise=False)),
                panel("Hole", at((0.5, 0.5), (136, 136), (0, 0)), image("#263238E6", 68, raycast=False)),
                label("Value", stretch((0, 0), (0, 0)), text("x2", 64, SUN, bold=True))]),
            obj("Rotator", stretch((0, 0), (0, 0)), active=False, children=[
                panel("Spark", at((0.5, 0.5), (34, 34), (79, 0)), image(CLOUD, 17, raycast=False))])])


def combo_view():
    return obj(
        "ComboView",
        comp("Canvas", sortingOrder=30),
        comp("ZK_ComboCounter"),
        comp("ZK_ComboSounds"),
        comp(
            "ZK_ComboEffects",
            _effects=["Effects/Static", "Effects/Fire", "Effects/Gold", "Effects/Diamond"]),
        children=[
        effects(),
        combo_label(),
        multiplier(),
        obj(
            "Inscriptions",
            at((0.5, 1), (600, 220), (0, -520)),
            comp("ZK_InscriptionSpawner", _inscriptionTemplate="ZK_Resources/UI/Inscription", _rarity=0.3))])


def inscription():
    return obj(
        "Inscription",
        at((0.5, 0.5), (640, 160), (0, 0)),
        comp("ZK_Inscription", _inscriptions=["Great", "Awesome", "Wow", "Perfect"]),
        children=[
        label("Great", stretch((0, 0), (0, 0)), text("Great!", 96, CLOUD, bold=True), active=True),
        label("Awesome", stretch((0, 0), (0, 0)), text("Awesome!", 96, SUN, bold=True), active=False),
        label("Wow", stretch((0, 0), (0, 0)), text("Wow!", 96, "#4DF3FF", bold=True), active=False),
        label("Perfect", stretch((0, 0), (0, 0)), text("Perfect!", 96, "#FF8A65", bold=True), active=False)])


def sky_backdrop():
    return obj("SkyBackdrop", stretch((0, 0), (0, 0)), children=[
        sky(stretch((0, 0), (0, 0))),
        panel("CloudA", at((0.2, 0.965), (300, 100), (0, 0)), image("#FFFFFFE6", 50.0, raycast=False)),
        panel("CloudA2", at((0.26, 0.975), (180, 120), (0, 0)), image("#FFFFFFE6", 60.0, raycast=False)),
        panel("CloudB", at((0.84, 0.74), (260, 96), (0, 0)), image("#FFFFFFCC", 48.0, raycast=False)),
        panel("CloudB2", at((0.8, 0.75), (160, 110), (0, 0)), image("#FFFFFFCC", 55.0, raycast=False)),
        panel("CloudC", at((0.88, 0.46), (220, 80), (0, 0)), image("#FFFFFFB3", 40.0, raycast=False)),
        panel("CloudC2", at((0.84, 0.468), (130, 90), (0, 0)), image("#FFFFFFB3", 45.0, raycast=False)),
        panel("HillBack", at((0.9, 0), (1400, 1400), (0, -330)), image("#66C34A", 700, raycast=False)),
        panel("HillFront", at((0.15, 0), (1700, 1700), (0, -620)), image(GRASS, 850, raycast=False))])


def title_logo():
    return obj("TitleLogo", stretch((0, 0), (0, 0)), children=[
        label("TitleShadow", at((0.5, 0.5), (1000, 200), (0, -12)), text("LONGSHOT", 150, SKY_DEEP, bold=True)),
        label("Title", at((0.5, 0.5), (1000, 200), (0, 0)), text("LONGSHOT", 150, CLOUD, bold=True))])


def main():
    write("ZK_Resources/UI/BowMark.json", bow_mark(), final_newline=False)
    write("ZK_Resources/UI/ComboView.json", combo_view())
    write("ZK_Resources/UI/Inscription.json", inscription())
    write("ZK_Resources/UI/SkyBackdrop.json", sky_backdrop())
    write("ZK_Resources/UI/TitleLogo.json", title_logo())


if __name__ == "__main__":
    main()
