#!/usr/bin/env python3
"""Writes the start-up scenes and the game master template.

    tools/scenes/make_startup.py [assets folder]

Edit the layout here and rerun the script rather than editing the JSON; tools/check_generated.py
fails when the two disagree. Standard library only.
"""
from content import *  # noqa: F401,F403 (the building blocks are this file's vocabulary)


def screen_camera():
    """The start-up screens draw only their canvas; the camera just clears to the sky."""
    return obj("Main Camera",
               comp("Camera", projection="orthographic", orthographicSize=5.0, clear="color", clearColor=SKY),
               tag="MainCamera", position=(0, 0, -10))


def portrait_canvas():
    """A start-up screen drawn for a portrait phone: the sky fills any window, and the column of
    title, bow and words stays whole and centred (see column()), so nothing overlaps in landscape."""
    return comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5, expand=True)


def column(*children):
    return obj("Column", at((0.5, 0.5), (1080, 1920), (0, 0)), children=list(children))


def splash_canvas():
    return obj("SplashCanvas", portrait_canvas(), children=[
        obj("Backdrop", stretch((0, 0), (0, 0)), children=[
            use("ZK_Resources/UI/SkyBackdrop")]),
        column(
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
                use("ZK_Resources/UI/BowMark")]))])


def splash():
    return {"objects": [
        obj(
            "LevelMaster",
            comp(
                "LevelMasterSplash",
                _introScene="ZK_Intro",
                _iosScene="ZK_Initialize",
                _androidScene="ZK_Initialize")),
        screen_camera(),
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
    return obj("InitializeCanvas", portrait_canvas(), children=[
        obj("Backdrop", stretch((0, 0), (0, 0)), children=[
            use("ZK_Resources/UI/SkyBackdrop")]),
        column(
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
                            scale=(0.7, 0.7, 1))])]))])


def initialize():
    return {"objects": [
        obj("LevelMaster", comp("LevelMasterInitialize")),
        screen_camera(),
        initialize_canvas()]}


def agreement_panel():
    return obj(
        "AgreementPanel",
        comp("LevelAgreementUi"),
        # Expand: the title, the card and OK are placed by fractions of the height and must not
        # meet on a landscape or a narrow screen.
        comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5, expand=True),
        children=[
            sky(stretch()),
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
        screen_camera(),
        agreement_panel()]}


# The opening: three lines of story while a bow draws and lets an arrow fly, then the game.

HIDDEN = (0, 0, 1)  # scale of a piece that has not appeared yet
SHOWN = (1, 1, 1)
STORY_LINE_TIMES = {"Line1": (0.5, 0.72, 0.88), "Line2": (1.8, 2.02, 2.18), "Line3": (3.3, 3.52, 3.68)}
RELEASE = 2.3  # seconds into the story: the string snaps back and the arrow leaves the bow
# The dots the arrow leaves behind, with the second each pops in.
TRAIL = [((436.4, 749.4), 2.571), ((539.9, 791.2), 2.792), ((648.2, 818.2), 3.013),
         ((759.2, 829.8), 3.234), ((870.7, 825.9), 3.455), ((980.6, 806.6), 3.676)]


def track(target, prop, *keys):
    """One animated property: keys are (seconds, value) pairs."""
    return {"target": target, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


def pop_in(target, appear, peak, settle, overshoot):
    """Grows from nothing at appear, overshoots to the given scale at peak and settles at 1."""
    return track(target, "scale", (0, HIDDEN), (appear, HIDDEN), (peak, (overshoot, overshoot, 1)),
                 (settle, (1.0, 1.0, 1)))


def swap_at_release(target, before, after):
    return track(target, "scale", (0, before), (RELEASE, before), (2.31, after))


def story_clip():
    tracks = [
        pop_in("Story/Bow", 0.1, 0.32, 0.48, 1.12),
        pop_in("Story/Line1", *STORY_LINE_TIMES["Line1"], 1.12),
        # The bow tilts up to aim, holds, and recoils a little when it lets go.
        track("Story/Bow", "rotation", (0, (0, 0, 0)), (0.9, (0, 0, 0)), (2.0, (0, 0, 34.0)),
              (RELEASE, (0, 0, 34.0)), (2.55, (0, 0, 28.0)), (2.9, (0, 0, 32.0))),
        swap_at_release("Story/Bow/BowMark/Arrow", SHOWN, HIDDEN),
        pop_in("Story/Line2", *STORY_LINE_TIMES["Line2"], 1.12),
        swap_at_release("Story/Bow/BowMark/StringTop", SHOWN, HIDDEN),
        swap_at_release("Story/Bow/BowMark/StringBottom", SHOWN, HIDDEN),
        swap_at_release("Story/Bow/BowMark/StringRest", HIDDEN, SHOWN),
        swap_at_release("Story/FlyingArrow", HIDDEN, SHOWN),
        # The flying arrow turns from climbing to falling along its arc.
        track("Story/FlyingArrow", "rotation", (0, (0, 0, 34.0)), (RELEASE, (0, 0, 34.0)), (4.4, (0, 0, -42.0))),
        pop_in("Story/Line3", *STORY_LINE_TIMES["Line3"], 1.12),
    ]
    tracks += [pop_in(f"Story/Trail{i}", appear, round(appear + 0.15, 3), round(appear + 0.3, 3), 1.3)
               for i, (_, appear) in enumerate(TRAIL)]
    return {"name": "Story", "loop": False, "tracks": tracks}


def trail_dot(index, position):
    return panel(f"Trail{index}", at((0, 0), (26, 26), position), image("#FFFFFFCC", 13, raycast=False),
                 scale=HIDDEN)


def flying_arrow():
    """The arrow after release, drawn from rounded bars with a soft shadow under each; the pivot far
    below the arrow makes its rotation swing it along an arc."""
    shadow = "#0288D166"
    return obj("FlyingArrow", at((0, 0), (440, 80), (787.1, 70.3), (0.5, -9.5)), rotation=(0, 0, 34.0),
               scale=HIDDEN, children=[
        obj("ArrowShape", at((0.5, 0.5), (440, 80), (0, 0)), children=[
            panel("FeatherTopShadow", at((0.5, 0.5), (90, 26), (-180.0, 10)), image(shadow, 13, raycast=False),
                  rotation=(0, 0, -32)),
            panel("FeatherBottomShadow", at((0.5, 0.5), (90, 26), (-180.0, -26)), image(shadow, 13, raycast=False),
                  rotation=(0, 0, 32)),
            panel("ShaftShadow", at((0.5, 0.5), (400, 18), (-4, -8)), image(shadow, 9, raycast=False)),
            panel("FeatherTop", at((0.5, 0.5), (90, 26), (-180.0, 18)), image(CORAL, 13, raycast=False),
                  rotation=(0, 0, -32)),
            panel("FeatherBottom", at((0.5, 0.5), (90, 26), (-180.0, -18)), image(CORAL, 13, raycast=False),
                  rotation=(0, 0, 32)),
            panel("Shaft", at((0.5, 0.5), (400, 18), (-4, 0)), image(CLOUD, 9, raycast=False)),
            panel("Head", at((0.5, 0.5), (62, 62), (186.0, 0)), image(CORAL, 12, raycast=False),
                  rotation=(0, 0, 45))])])


def story_line(name, anchor_y, height, words, face_color, **more):
    """A line of the story: white (or sun) text over a deep-sky shadow 7 pixels lower."""
    size = (1000, height)
    return obj(name, at((0.5, anchor_y), size, (0, 0)), scale=HIDDEN, children=[
        label("Shadow", at((0.5, 0.5), size, (0, -7)), text(words, 84, SKY_DEEP, bold=True, **more)),
        label("Face", at((0.5, 0.5), size, (0, 0)), text(words, 84, face_color, bold=True, **more))])


def opening_canvas():
    return obj(
        "OpeningCanvas",
        # The story keeps the portrait column it was drawn for, so a landscape window neither
        # squeezes the lines together nor runs the arrow's flight through them.
        portrait_canvas(),
        comp("Animator", clips=[story_clip()]),
        children=[
            obj("Backdrop", stretch((0, 0), (0, 0)), children=[use("ZK_Resources/UI/SkyBackdrop")]),
            obj("Story", at((0.5, 0.5), (1080, 1920), (0, 0)), children=[
                *(trail_dot(i, position) for i, (position, _) in enumerate(TRAIL)),
                obj("Bow", at((0, 0), (560, 580), (290.0, 700.0)), scale=HIDDEN, children=[
                    use("ZK_Resources/UI/BowMark")]),
                flying_arrow(),
                story_line("Line1", 0.86, 134, "Draw the bow\u2026", CLOUD),
                story_line("Line2", 0.78, 134, "let go\u2026", CLOUD),
                story_line("Line3", 0.665, 260, "and see how far\nit flies!", SUN, wrap=True, line_spacing=1.1)])])


def opening():
    return {"objects": [
        obj("Opening", comp("ZK_Opening", _length=6.0)),
        screen_camera(),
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
