#!/usr/bin/env python3
"""Writes the start-up scenes and the game master template.

    tools/scenes/make_startup.py [assets folder]

Edit the layout here and rerun the script rather than editing the JSON; tools/check_generated.py
fails when the two disagree. Standard library only.
"""
from content import *  # noqa: F401,F403 (the building blocks are this file's vocabulary)


def splash_canvas():
    return obj("SplashCanvas", comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5), children=[
        obj("Backdrop", stretch((0, 0), (0, 0)), children=[
            use("ZK_Resources/UI/SkyBackdrop")]),
        obj("Logo", at((0.5, 0.66), (1000, 200), (0, 0)), children=[
            use("ZK_Resources/UI/TitleLogo")]),
        obj("Tagline", at((0.5, 0.66), (900, 80), (0, -150)), children=[
            label(
                "Shadow",
                at((0.5, 0.5), (900, 80), (0, -6)),
                text("How far can you shoot?", 48, "#0288D199", bold=True)),
            label(
                "Face",
                at((0.5, 0.5), (900, 80), (0, 0)),
                text("How far can you shoot?", 48, CLOUD, bold=True))]),
        obj("Mark", at((0.5, 0.39), (560, 580), (-40, 0)), rotation=(0, 0, 12), children=[
            use("ZK_Resources/UI/BowMark")])])


def splash():
    return {"objects": [
        obj(
            "LevelMaster",
            comp(
                "LevelMasterSplash",
                _introScene="ZK_Intro",
                _iosScene="ZK_Initialize",
                _androidScene="ZK_Initialize")),
        obj(
            "Main Camera",
            comp("Camera", projection="orthographic", orthographicSize=5.0, clear="color", clearColor=SKY),
            tag="MainCamera",
            position=(0, 0, -10)),
        splash_canvas()]}


def intro():
    return {"objects": [
        obj(
            "LevelMaster",
            comp(
                "LevelMasterIntro",
                _skipButton="/Skip/Ask",
                _skipButtonYes="/Skip/Yes",
                _skipButtonNo="/Skip/No",
                _androidScene="ZK_Initialize",
                _iosScene="ZK_Initialize",
                _startDelay=5.0)),
        # The intro's file was laid out by hand with its leaves on one line; kept so.
        obj("Skip", children=[
            OneLine(obj("Ask")),
            OneLine(obj("Yes", active=False)),
            OneLine(obj("No", active=False))])]}


def initialize_canvas():
    return obj("InitializeCanvas", comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5), children=[
        obj("Backdrop", stretch((0, 0), (0, 0)), children=[
            use("ZK_Resources/UI/SkyBackdrop")]),
        obj("Logo", at((0.5, 0.66), (1000, 200), (0, 0)), children=[
            use("ZK_Resources/UI/TitleLogo")]),
        obj("Mark", at((0.5, 0.435), (560, 580), (-32, 0)), rotation=(0, 0, 12), scale=(0.8, 0.8, 1), children=[
            use("ZK_Resources/UI/BowMark")]),
        obj("Loading", at((0.5, 0.25), (600, 140), (0, 0)), children=[
            label(
                "LoadingShadow",
                at((0.5, 0.5), (400, 120), (-60, -8)),
                text("Loading", 84, SKY_DEEP, bold=True)),
            label(
                "LoadingText",
                at((0.5, 0.5), (400, 120), (-60, 0)),
                text("Loading", 84, CLOUD, bold=True)),
            obj(
                "Dots",
                at((0.5, 0.5), (160, 40), (166, -20), (0, 0.5)),
                comp(
                    "Animator",
                    clips=[{"name": "Pulse", "loop": True, "tracks": [{"target": "Dot0", "property": "scale", "keys": [{"time": 0, "value": (0.7, 0.7, 1)}, {"time": 0.0, "value": (0.7, 0.7, 1)}, {"time": 0.2, "value": (1.3, 1.3, 1)}, {"time": 0.4, "value": (0.7, 0.7, 1)}, {"time": 1.2, "value": (0.7, 0.7, 1)}]}, {"target": "Dot1", "property": "scale", "keys": [{"time": 0, "value": (0.7, 0.7, 1)}, {"time": 0.2, "value": (0.7, 0.7, 1)}, {"time": 0.4, "value": (1.3, 1.3, 1)}, {"time": 0.6, "value": (0.7, 0.7, 1)}, {"time": 1.2, "value": (0.7, 0.7, 1)}]}, {"target": "Dot2", "property": "scale", "keys": [{"time": 0, "value": (0.7, 0.7, 1)}, {"time": 0.4, "value": (0.7, 0.7, 1)}, {"time": 0.6, "value": (1.3, 1.3, 1)}, {"time": 0.8, "value": (0.7, 0.7, 1)}, {"time": 1.2, "value": (0.7, 0.7, 1)}]}]}]),
                children=[
                    panel(
                        "Dot0",
                        at((0, 0.5), (38, 38), (19, 0)),
                        image(CLOUD, 19, raycast=False),
                        scale=(0.7, 0.7, 1)),
                    panel(
                        "Dot1",
                        at((0, 0.5), (38, 38), (77, 0)),
                        image(CLOUD, 19, raycast=False),
                        scale=(0.7, 0.7, 1)),
                    panel(
                        "Dot2",
                        at((0, 0.5), (38, 38), (135, 0)),
                        image(CLOUD, 19, raycast=False),
                        scale=(0.7, 0.7, 1))])])])


def initialize():
    return {"objects": [
        obj("LevelMaster", comp("LevelMasterInitialize")),
        obj(
            "Main Camera",
            comp("Camera", projection="orthographic", orthographicSize=5.0, clear="color", clearColor=SKY),
            tag="MainCamera",
            position=(0, 0, -10)),
        initialize_canvas()]}


def agreement_panel():
    return obj(
        "AgreementPanel",
        comp("LevelAgreementUi"),
        comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5),
        children=[
            panel("Sky", stretch(), image(SKY, raycast=False)),
            panel(
                "SkyBand0",
                rect((0, 0), (1, 0.6), (0.5, 0.5), (0, 0), (0, 0)),
                image("#58C6F8", raycast=False)),
            panel(
                "SkyBand1",
                rect((0, 0), (1, 0.51), (0.5, 0.5), (0, 0), (0, 0)),
                image("#62CAF8", raycast=False)),
            panel(
                "SkyBand2",
                rect((0, 0), (1, 0.42), (0.5, 0.5), (0, 0), (0, 0)),
                image("#6DCEF9", raycast=False)),
            panel(
                "SkyBand3",
                rect((0, 0), (1, 0.32999999999999996), (0.5, 0.5), (0, 0), (0, 0)),
                image("#78D2F9", raycast=False)),
            panel(
                "SkyBand4",
                rect((0, 0), (1, 0.24), (0.5, 0.5), (0, 0), (0, 0)),
                image("#83D6FA", raycast=False)),
            panel(
                "SkyBand5",
                rect((0, 0), (1, 0.15000000000000002), (0.5, 0.5), (0, 0), (0, 0)),
                image("#8EDAFA", raycast=False)),
            panel("CloudA", at((0.2, 0.965), (300, 100), (0, 0)), image("#FFFFFFE6", 50, raycast=False)),
            panel("CloudA2", at((0.26, 0.975), (180, 120), (0, 0)), image("#FFFFFFE6", 60, raycast=False)),
            panel("CloudB", at((0.84, 0.74), (260, 96), (0, 0)), image("#FFFFFFCC", 48, raycast=False)),
            panel("CloudB2", at((0.8, 0.75), (160, 110), (0, 0)), image("#FFFFFFCC", 55, raycast=False)),
            panel("HillBack", at((0.9, 0), (1400, 1400), (0, -330)), image("#66C34A", 700, raycast=False)),
            panel("HillFront", at((0.15, 0), (1700, 1700), (0, -620)), image(GRASS, 850, raycast=False)),
            label(
                "TitleShadow",
                at((0.5, 0.86), (1000, 200), (0, -12)),
                text("LONGSHOT", 150, SKY_DEEP, bold=True)),
            label("Title", at((0.5, 0.86), (1000, 200), (0, 0)), text("LONGSHOT", 150, CLOUD, bold=True)),
            panel(
                "PanelShadow",
                at((0.5, 0.52), (920, 760), (0, -16)),
                image("#0288D155", 48, raycast=False)),
            panel("Panel", at((0.5, 0.52), (920, 760), (0, 0)), image(CLOUD, 48, raycast=False), children=[
                label(
                    "Heading",
                    at((0.5, 1), (840, 120), (0, -110)),
                    text("Before we play", 84, INK, bold=True)),
                label(
                    "Body",
                    at((0.5, 1), (800, 330), (0, -340)),
                    text(
                        "We care about your privacy. Please read our Privacy Policy and Terms of Use. Tap OK to agree and start shooting!",
                        48,
                        "#455A64",
                        wrap=True,
                        line_spacing=1.15)),
                caption_button(
                    "PrivacyPolicy",
                    at((0.5, 0), (390, 110), (-205, 120)),
                    "#E3F2FD",
                    55.0,
                    "Privacy Policy",
                    44,
                    LINK,
                    comp("AgreementButton", _action=1)),
                caption_button(
                    "TermsOfUse",
                    at((0.5, 0), (390, 110), (205, 120)),
                    "#E3F2FD",
                    55.0,
                    "Terms of Use",
                    44,
                    LINK,
                    comp("AgreementButton", _action=2))]),
            panel("OKShadow", at((0.5, 0.2), (620, 180), (0, -14)), image(GRASS_DEEP, 90.0, raycast=False)),
            caption_button(
                "OK",
                at((0.5, 0.2), (620, 180), (0, 0)),
                GRASS,
                90.0,
                "OK",
                88,
                CLOUD,
                comp("AgreementButton", _action=0))])


def agreement():
    return {"objects": [
        obj("LevelMaster", comp("LevelMasterAgreement")),
        obj(
            "Main Camera",
            comp("Camera", projection="orthographic", orthographicSize=5.0, clear="color", clearColor=SKY),
            tag="MainCamera",
            position=(0, 0, -10)),
        agreement_panel()]}


def opening_canvas():
    return obj(
        "OpeningCanvas",
        comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5),
        comp(
            "Animator",
            clips=[{"name": "Story", "loop": False, "tracks": [{"target": "Story/Bow", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 0.1, "value": (0, 0, 1)}, {"time": 0.32, "value": (1.12, 1.12, 1)}, {"time": 0.48, "value": (1.0, 1.0, 1)}]}, {"target": "Line1", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 0.5, "value": (0, 0, 1)}, {"time": 0.72, "value": (1.12, 1.12, 1)}, {"time": 0.88, "value": (1.0, 1.0, 1)}]}, {"target": "Story/Bow", "property": "rotation", "keys": [{"time": 0, "value": (0, 0, 0)}, {"time": 0.9, "value": (0, 0, 0)}, {"time": 2.0, "value": (0, 0, 34.0)}, {"time": 2.3, "value": (0, 0, 34.0)}, {"time": 2.55, "value": (0, 0, 28.0)}, {"time": 2.9, "value": (0, 0, 32.0)}]}, {"target": "Story/Bow/BowMark/Arrow", "property": "scale", "keys": [{"time": 0, "value": (1, 1, 1)}, {"time": 2.3, "value": (1, 1, 1)}, {"time": 2.31, "value": (0, 0, 1)}]}, {"target": "Line2", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 1.8, "value": (0, 0, 1)}, {"time": 2.02, "value": (1.12, 1.12, 1)}, {"time": 2.18, "value": (1.0, 1.0, 1)}]}, {"target": "Story/Bow/BowMark/StringTop", "property": "scale", "keys": [{"time": 0, "value": (1, 1, 1)}, {"time": 2.3, "value": (1, 1, 1)}, {"time": 2.31, "value": (0, 0, 1)}]}, {"target": "Story/Bow/BowMark/StringBottom", "property": "scale", "keys": [{"time": 0, "value": (1, 1, 1)}, {"time": 2.3, "value": (1, 1, 1)}, {"time": 2.31, "value": (0, 0, 1)}]}, {"target": "Story/Bow/BowMark/StringRest", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 2.3, "value": (0, 0, 1)}, {"time": 2.31, "value": (1, 1, 1)}]}, {"target": "Story/FlyingArrow", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 2.3, "value": (0, 0, 1)}, {"time": 2.31, "value": (1, 1, 1)}]}, {"target": "Story/FlyingArrow", "property": "rotation", "keys": [{"time": 0, "value": (0, 0, 34.0)}, {"time": 2.3, "value": (0, 0, 34.0)}, {"time": 4.4, "value": (0, 0, -42.0)}]}, {"target": "Line3", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 3.3, "value": (0, 0, 1)}, {"time": 3.52, "value": (1.12, 1.12, 1)}, {"time": 3.68, "value": (1.0, 1.0, 1)}]}, {"target": "Story/Trail0", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 2.571, "value": (0, 0, 1)}, {"time": 2.721, "value": (1.3, 1.3, 1)}, {"time": 2.871, "value": (1.0, 1.0, 1)}]}, {"target": "Story/Trail1", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 2.792, "value": (0, 0, 1)}, {"time": 2.942, "value": (1.3, 1.3, 1)}, {"time": 3.092, "value": (1.0, 1.0, 1)}]}, {"target": "Story/Trail2", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 3.013, "value": (0, 0, 1)}, {"time": 3.163, "value": (1.3, 1.3, 1)}, {"time": 3.313, "value": (1.0, 1.0, 1)}]}, {"target": "Story/Trail3", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 3.234, "value": (0, 0, 1)}, {"time": 3.384, "value": (1.3, 1.3, 1)}, {"time": 3.534, "value": (1.0, 1.0, 1)}]}, {"target": "Story/Trail4", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 3.455, "value": (0, 0, 1)}, {"time": 3.605, "value": (1.3, 1.3, 1)}, {"time": 3.755, "value": (1.0, 1.0, 1)}]}, {"target": "Story/Trail5", "property": "scale", "keys": [{"time": 0, "value": (0, 0, 1)}, {"time": 3.676, "value": (0, 0, 1)}, {"time": 3.826, "value": (1.3, 1.3, 1)}, {"time": 3.976, "value": (1.0, 1.0, 1)}]}]}]),
        children=[
            obj("Backdrop", stretch((0, 0), (0, 0)), children=[
                use("ZK_Resources/UI/SkyBackdrop")]),
            obj("Story", stretch((0, 0), (0, 0)), children=[
                panel(
                    "Trail0",
                    at((0, 0), (26, 26), (436.4, 749.4)),
                    image("#FFFFFFCC", 13, raycast=False),
                    scale=(0, 0, 1)),
                panel(
                    "Trail1",
                    at((0, 0), (26, 26), (539.9, 791.2)),
                    image("#FFFFFFCC", 13, raycast=False),
                    scale=(0, 0, 1)),
                panel(
                    "Trail2",
                    at((0, 0), (26, 26), (648.2, 818.2)),
                    image("#FFFFFFCC", 13, raycast=False),
                    scale=(0, 0, 1)),
                panel(
                    "Trail3",
                    at((0, 0), (26, 26), (759.2, 829.8)),
                    image("#FFFFFFCC", 13, raycast=False),
                    scale=(0, 0, 1)),
                panel(
                    "Trail4",
                    at((0, 0), (26, 26), (870.7, 825.9)),
                    image("#FFFFFFCC", 13, raycast=False),
                    scale=(0, 0, 1)),
                panel(
                    "Trail5",
                    at((0, 0), (26, 26), (980.6, 806.6)),
                    image("#FFFFFFCC", 13, raycast=False),
                    scale=(0, 0, 1)),
                obj("Bow", at((0, 0), (560, 580), (290.0, 700.0)), scale=(0, 0, 1), children=[
                    use("ZK_Resources/UI/BowMark")]),
                obj(
                    "FlyingArrow",
                    at((0, 0), (440, 80), (787.1, 70.3), (0.5, -9.5)),
                    rotation=(0, 0, 34.0),
                    scale=(0, 0, 1),
                    children=[
                        obj("ArrowShape", at((0.5, 0.5), (440, 80), (0, 0)), children=[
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
                            panel(
                                "ShaftShadow",
                                at((0.5, 0.5), (400, 18), (-4, -8)),
                                image("#0288D166", 9, raycast=False)),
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
                            panel(
                                "Shaft",
                                at((0.5, 0.5), (400, 18), (-4, 0)),
                                image(CLOUD, 9, raycast=False)),
                            panel(
                                "Head",
                                at((0.5, 0.5), (62, 62), (186.0, 0)),
                                image(CORAL, 12, raycast=False),
                                rotation=(0, 0, 45))])])]),
            obj("Line1", at((0.5, 0.86), (1000, 134), (0, 0)), scale=(0, 0, 1), children=[
                label(
                    "Shadow",
                    at((0.5, 0.5), (1000, 134), (0, -7)),
                    text("Draw the bow\u2026", 84, SKY_DEEP, bold=True)),
                label(
                    "Face",
                    at((0.5, 0.5), (1000, 134), (0, 0)),
                    text("Draw the bow\u2026", 84, CLOUD, bold=True))]),
            obj("Line2", at((0.5, 0.78), (1000, 134), (0, 0)), scale=(0, 0, 1), children=[
                label(
                    "Shadow",
                    at((0.5, 0.5), (1000, 134), (0, -7)),
                    text("let go\u2026", 84, SKY_DEEP, bold=True)),
                label(
                    "Face",
                    at((0.5, 0.5), (1000, 134), (0, 0)),
                    text("let go\u2026", 84, CLOUD, bold=True))]),
            obj("Line3", at((0.5, 0.665), (1000, 260), (0, 0)), scale=(0, 0, 1), children=[
                label(
                    "Shadow",
                    at((0.5, 0.5), (1000, 260), (0, -7)),
                    text("and see how far\nit flies!", 84, SKY_DEEP, bold=True, wrap=True, line_spacing=1.1)),
                label(
                    "Face",
                    at((0.5, 0.5), (1000, 260), (0, 0)),
                    text("and see how far\nit flies!", 84, SUN, bold=True, wrap=True, line_spacing=1.1))])])


def opening():
    return {"objects": [
        obj("Opening", comp("ZK_Opening", _length=6.0)),
        obj(
            "Main Camera",
            comp("Camera", projection="orthographic", orthographicSize=5.0, clear="color", clearColor=SKY),
            tag="MainCamera",
            position=(0, 0, -10)),
        opening_canvas()]}


def game_master():
    return obj("ZK_GameMaster", OneLine(comp("ZK_GameMaster", _data="Data/ZK_DataBase")))


def main():
    write("Scenes/ZK_Splash.json", splash(), final_newline=False)
    write("Scenes/ZK_Intro.json", intro(), indent=2)
    write("Scenes/ZK_Initialize.json", initialize(), final_newline=False)
    write("Scenes/Agreement.json", agreement())
    write("Scenes/ZK_Opening.json", opening(), final_newline=False)
    write("ZK_Resources/ZK_GameMaster.json", game_master(), indent=2)


if __name__ == "__main__":
    main()
