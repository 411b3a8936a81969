#!/usr/bin/env python3
"""Writes the window templates under assets/ZK_Resources/Windows/.

    tools/scenes/make_windows.py [assets folder]

Edit the layout here and rerun the script rather than editing the JSON; tools/check_generated.py
fails when the two disagree. Standard library only.
"""
from content import *  # noqa: F401,F403 (the building blocks are this file's vocabulary)


def panel_part():
    return panel("Panel", at((0.5, 0.5), (920, 900), (0, 0)), image("#FFFFFF", 48), children=[
        label(
            "Heading",
            at((0.5, 1), (840, 120), (0, -110)),
            text("Before we play", 84, "#263238", bold=True)),
        label(
            "Body",
            at((0.5, 1), (800, 260), (0, -320)),
            text(
                "We care about your privacy. Please read our Privacy Policy and Terms of Use.",
                48,
                "#455A64",
                wrap=True)),
        push_button("PrivacyPolicy", at((0.5, 0), (390, 110), (-205, 300)), image("#E3F2FD", 55.0), children=[
            label("Label", stretch(), text("Privacy Policy", 44, "#1E88E5", bold=True))]),
        push_button("TermsOfUse", at((0.5, 0), (390, 110), (205, 300)), image("#E3F2FD", 55.0), children=[
            label("Label", stretch(), text("Terms of Use", 44, "#1E88E5", bold=True))]),
        push_button("OK", at((0.5, 0), (560, 160), (0, 110)), image("#7CD65A", 80.0), children=[
            label("Label", stretch(), text("OK", 80, "#FFFFFF", bold=True))])])


def window_agreement():
    return obj(
        "ZK_WindowAgreement",
        comp("Canvas"),
        comp(
            "ZK_WindowAgreement",
            _okButton="Panel/OK",
            _privacyButton="Panel/PrivacyPolicy",
            _termsButton="Panel/TermsOfUse"),
        children=[
        panel("Dim", stretch(), image("#26323899")),
        panel_part()])


def skip():
    return obj("Skip", at((0.5, 0.8), (900, 140), (0, 0)), active=False, children=[
        push_button("Ask", at((0.5, 0.5), (420, 120), (0, 0)), image("#FFFFFFD9", 60.0), children=[
            label("Label", stretch(), text("Skip level?", 48, "#263238", bold=True))]),
        {
            "name": "Yes",
            "components": [at((0.5, 0.5), (300, 120), (-170, 0)), image("#7CD65A", 60.0), button()],
            "children": [
                label("Label", stretch(), text("Yes", 52, "#FFFFFF", bold=True))],
            "active": False},
        {
            "name": "No",
            "components": [at((0.5, 0.5), (300, 120), (170, 0)), image("#FF7043", 60.0), button()],
            "children": [
                label("Label", stretch(), text("No", 52, "#FFFFFF", bold=True))],
            "active": False}])


def window_game():
    return obj(
        "ZK_WindowGame",
        comp("Canvas"),
        comp(
            "ZK_WindowGame",
            _buttonsGroup="Buttons",
            _reminderGroup="Reminder",
            _poweLineView="Buttons/PowerLine/Fill",
            _skipPanel="Skip",
            _skipButton="Skip/Ask",
            _skipButtonYes="Skip/Yes",
            _skipButtonNo="Skip/No",
            _diveInfo="Anchors/Dive",
            _spaceInfo="Anchors/Space",
            _combo5View="Anchors/Combo5",
            _combo10View="Anchors/Combo10",
            _findMimikView="Anchors/FindMimik",
            _hideIfFullGame=["DebugLabel"],
            _tryQuantityView="Tries/Count",
            _restartButton="Restart",
            _pauseButton="Pause",
            _adsButton="Buttons/NoAds"),
        children=[
        panel("Tries", at((0, 1), (220, 120), (150, -110)), image("#FFFFFFD9", 60, raycast=False), children=[
            label("Count", stretch(), text("0", 64, "#263238", bold=True))]),
        obj("Distance", at((0.5, 1), (420, 130), (0, -120)), comp("ZK_DistanceCounter", _view="Value"), children=[
            panel("Panel", stretch((0, 0), (0, 0)), image("#1B2A4199", 65, raycast=False)),
            label("Value", stretch((0, 0), (0, 4)), text("0", 84, "#FFFFFF", bold=True))]),
        obj("Buttons", stretch(), comp("CanvasGroup"), children=[
            panel(
                "PowerLine",
                at((0.5, 0), (700, 44), (0, 220)),
                image("#FFFFFF80", 22, raycast=False),
                comp("CanvasGroup", alpha=0.0, blocksRaycasts=False),
                children=[
                    panel("Fill", stretch(), image("#FFD54F", 22, raycast=False, fillMethod=1, fillAmount=0.0))]),
            push_button("NoAds", at((1, 1), (240, 110), (-160, -110)), image("#FF7043", 55.0), children=[
                label("Label", stretch(), text("No Ads", 44, "#FFFFFF", bold=True))])]),
        obj("Reminder", at((0.5, 0.62), (900, 120), (0, 0)), comp("CanvasGroup"), children=[
            label("Label", stretch(), text("Pull back and let go!", 56, "#FFFFFF", bold=True))]),
        skip(),
        {
            "name": "Restart",
            "components": [at((1, 1), (240, 110), (-160, -250)), image("#FFFFFF", 55.0), button()],
            "children": [
                label("Label", stretch(), text("Again", 44, "#263238", bold=True))],
            "active": False},
        {
            "name": "Pause",
            "components": [at((1, 1), (240, 110), (-160, -390)), image("#FFFFFF", 55.0), button()],
            "children": [
                label("Label", stretch(), text("Pause", 44, "#263238", bold=True))],
            "active": False},
        obj("Anchors", stretch(), children=[
            {
                "name": "Dive",
                "components": [at((0.5, 0.3), (520, 120), (0, 0))],
                "active": False,
                "children": [
                    panel("Hint", stretch((0, 0), (0, 0)), image("#1B2A41B0", 60, raycast=False), children=[
                        label("Label", stretch((0, 0), (0, 0)), text("HOLD TO DIVE", 56, "#FFFFFF", bold=True))])]},
            obj("Space", at((0.5, 0.7), (10, 10), (0, 0))),
            obj("Combo5", at((0.5, 0.75), (10, 10), (0, 0))),
            obj("Combo10", at((0.5, 0.78), (10, 10), (0, 0))),
            obj("FindMimik", at((0.5, 0.6), (10, 10), (0, 0)))]),
        label("DebugLabel", at((0, 0), (400, 60), (220, 40)), text("demo build", 36, "#FFFFFF"))])


def panel_part_2():
    return panel("Panel", at((0.5, 0.5), (900, 1100), (0, 0)), image("#FFFFFF", 48), children=[
        label("Heading", at((0.5, 1), (800, 120), (0, -110)), text("Settings", 84, "#263238", bold=True)),
        panel(
            "Control",
            at((0.5, 1), (760, 130), (0, -290)),
            image("#E3F2FD", 65),
            comp("Toggle", isOn=True, graphic="Knob/On"),
            children=[
                label(
                    "Label",
                    at((0, 0.5), (460, 100), (270, 0)),
                    text("Reverse aim", 52, "#263238", MIDDLE_LEFT, bold=True)),
                panel("Knob", at((1, 0.5), (180, 100), (-120, 0)), image("#B0BEC5", 50, raycast=False), children=[
                    panel("On", stretch(), image("#7CD65A", 50, raycast=False))])]),
        panel(
            "Sound",
            at((0.5, 1), (760, 130), (0, -450)),
            image("#E3F2FD", 65),
            comp("Toggle", isOn=True, graphic="Knob/On"),
            children=[
                label(
                    "Label",
                    at((0, 0.5), (460, 100), (270, 0)),
                    text("Sound", 52, "#263238", MIDDLE_LEFT, bold=True)),
                panel("Knob", at((1, 0.5), (180, 100), (-120, 0)), image("#B0BEC5", 50, raycast=False), children=[
                    panel("On", stretch(), image("#7CD65A", 50, raycast=False))])]),
        panel(
            "Vibro",
            at((0.5, 1), (760, 130), (0, -610)),
            image("#E3F2FD", 65),
            comp("Toggle", isOn=True, graphic="Knob/On"),
            children=[
                label(
                    "Label",
                    at((0, 0.5), (460, 100), (270, 0)),
                    text("Vibration", 52, "#263238", MIDDLE_LEFT, bold=True)),
                panel("Knob", at((1, 0.5), (180, 100), (-120, 0)), image("#B0BEC5", 50, raycast=False), children=[
                    panel("On", stretch(), image("#7CD65A", 50, raycast=False))])]),
        push_button("Home", at((0.5, 0), (480, 150), (0, 200)), image("#7CD65A", 75.0), children=[
            label("Label", stretch(), text("Home", 64, "#FFFFFF", bold=True))]),
        label("Version", at((0.5, 0), (600, 60), (0, 70)), text("Longshot 0.1", 36, "#607D8B"))])


def window_settings():
    return obj(
        "ZK_WindowSettings",
        comp("Canvas"),
        comp(
            "ZK_WindowSettings",
            _root="Panel",
            _homeButton="Panel/Home",
            _ver="Panel/Version",
            _toggleControl="Panel/Control",
            _toggleSound="Panel/Sound",
            _toggleVibro="Panel/Vibro"),
        children=[
        panel("Dim", stretch(), image("#26323899")),
        panel_part_2()])


def main():
    write("ZK_Resources/Windows/ZK_WindowAgreement.json", window_agreement())
    write("ZK_Resources/Windows/ZK_WindowGame.json", window_game(), final_newline=False)
    write("ZK_Resources/Windows/ZK_WindowSettings.json", window_settings())


if __name__ == "__main__":
    main()
