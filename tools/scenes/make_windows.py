#!/usr/bin/env python3
"""Writes the window templates under assets/ZK_Resources/Windows/.

    tools/scenes/make_windows.py [assets folder]

Each window is a full-screen canvas whose root carries the window component; the component finds
its buttons and views by the paths given in its fields, so renaming an object means renaming the
path too. Edit the layout here and rerun the script rather than editing the JSON;
tools/check_generated.py fails when the two disagree. Standard library only.
"""
from content import *  # noqa: F401,F403 (the building blocks are this file's vocabulary)

PALE_BLUE = "#E3F2FD"   # the face of secondary buttons and setting rows
CLOUD_GLASS = "#FFFFFFD9"  # a white face the run stays visible through
NIGHT_GLASS = "#1B2A4199"  # a dark face behind white numbers
HALF_WHITE = "#FFFFFF80"


def dim():
    """The shade over the game behind a modal window; it also takes the touches meant for it."""
    return panel("Dim", stretch(), image("#26323899"))


def later(made, active_before_children=False):
    """Marks an object that starts hidden until its window shows it. The game window's file has
    the flag after the object's children, one of them before; kept as it is."""
    if not active_before_children:
        made["active"] = False
        return made
    children = made.pop("children")
    made["active"] = False
    made["children"] = children
    return made


# The agreement window: shown on the first launch, before anything else.

def agreement_panel():
    links_y = 300
    return panel("Panel", at((0.5, 0.5), (920, 900), (0, 0)), image(CLOUD, 48), children=[
        label("Heading", at((0.5, 1), (840, 120), (0, -110)), text("Before we play", 84, INK, bold=True)),
        label("Body", at((0.5, 1), (800, 260), (0, -320)),
              text("We care about your privacy. Please read our Privacy Policy and Terms of Use.", 48,
                   "#455A64", wrap=True)),
        caption_button("PrivacyPolicy", at((0.5, 0), (390, 110), (-205, links_y)), PALE_BLUE, 55.0,
                       "Privacy Policy", 44, LINK),
        caption_button("TermsOfUse", at((0.5, 0), (390, 110), (205, links_y)), PALE_BLUE, 55.0,
                       "Terms of Use", 44, LINK),
        caption_button("OK", at((0.5, 0), (560, 160), (0, 110)), GRASS, 80.0, "OK", 80, CLOUD)])


def window_agreement():
    return obj("ZK_WindowAgreement", comp("Canvas"),
               comp("ZK_WindowAgreement", _okButton="Panel/OK", _privacyButton="Panel/PrivacyPolicy",
                    _termsButton="Panel/TermsOfUse"),
               children=[dim(), agreement_panel()])


# The game window: the run's own interface over the world.

def corner_button(name, y, color, words, text_color):
    """One of the buttons stacked down the top right corner."""
    return caption_button(name, at((1, 1), (240, 110), (-160, y)), color, 55.0, words, 44, text_color)


def skip_panel():
    return obj("Skip", at((0.5, 0.8), (900, 140), (0, 0)), active=False, children=[
        caption_button("Ask", at((0.5, 0.5), (420, 120), (0, 0)), CLOUD_GLASS, 60.0, "Skip level?", 48, INK),
        later(caption_button("Yes", at((0.5, 0.5), (300, 120), (-170, 0)), GRASS, 60.0, "Yes", 52, CLOUD)),
        later(caption_button("No", at((0.5, 0.5), (300, 120), (170, 0)), CORAL, 60.0, "No", 52, CLOUD))])


def marker(name, anchor_y):
    """An empty point the game window places a passing message at."""
    return obj(name, at((0.5, anchor_y), (10, 10), (0, 0)))


def anchors():
    dive_hint = obj("Dive", at((0.5, 0.3), (520, 120), (0, 0)), children=[
        panel("Hint", stretch((0, 0), (0, 0)), image("#1B2A41B0", 60, raycast=False), children=[
            label("Label", stretch((0, 0), (0, 0)), text("HOLD TO DIVE", 56, CLOUD, bold=True))])])
    return obj("Anchors", stretch(), children=[
        later(dive_hint, active_before_children=True),
        marker("Space", 0.7),
        marker("Combo5", 0.75),
        marker("Combo10", 0.78),
        marker("FindMimik", 0.6)])


HINT_PILL = "#1B2A41CC"  # behind white hints over the bright world: well above 4.5:1


def hint(name, placement, words, size, color=CLOUD):
    """A message over the world: bold text on a dark pill, readable on grass and sky alike."""
    return panel(name, placement, image(HINT_PILL, 50, raycast=False), children=[
        label("Label", stretch(), text(words, size, color, bold=True))])


def landing_screen():
    """The payoff of a landing while the game has no completion view: the distance pops up, "NEW
    BEST" when the record fell, and a tap anywhere tries again. All of it sits in the lower half:
    the landing view shows the arrow in the upper half (ZK_Camera::LandingArrowHeight)."""
    return obj("Landing", stretch(),
               comp("ZK_LandingScreen", _panel="Panel", _pop="Panel/Pop", _distance="Panel/Pop/Distance/Value",
                    _newBestView="Panel/Pop/NewBest", _tapHint="Panel/Pop/TapHint", _tapArea="Panel/TapArea"),
               children=[
        obj("Panel", stretch(), children=[
            push_button("TapArea", stretch(), image("#00000026")),
            obj("Pop", stretch(), children=[
            obj("Distance", at((0.5, 0.5), (640, 230), (0, -270)), children=[
                panel("Pill", stretch(), image(HINT_PILL, 80, raycast=False)),
                label("Value", stretch(), text("0", 170, CLOUD, bold=True))]),
            hint("NewBest", at((0.5, 0.5), (560, 120), (0, -60)), "NEW BEST!", 72, SUN),
            hint("TapHint", at((0.5, 0.5), (620, 110), (0, -470)), "Tap to try again", 52)])])])


COIN_GOLD = "#FFC107"   # the coin's face
COIN_RIM = "#F57F17"    # the coin's rim, dark enough to read against the pill
SKIPER_FACE = "#7E57C2" # the skipers' own colour, apart from everything the run shows
WALLET_PILL = NIGHT_GLASS


def coin_icon(placement):
    """A coin: a darker rim round a golden face."""
    return panel("Icon", placement, image(COIN_RIM, 32, raycast=False), children=[
        panel("Face", stretch((-14, -14)), image(COIN_GOLD, 25, raycast=False))])


def skiper_icon(placement, name="Icon", size=44, radius=32):
    """The skipers' mark: a fast-forward sign on a violet disc."""
    return panel(name, placement, image(SKIPER_FACE, radius, raycast=False), children=[
        label("Mark", stretch((0, 0), (3, 2)), text("\u00bb", size, CLOUD, bold=True))])


def balance(name, y, icon):
    """One balance under the try counter: its icon, then the number, left aligned so it grows
    to the right; wide enough for the longest amount ("18446.7D")."""
    return panel(name, at((0, 1), (330, 96), (205, y)), image(WALLET_PILL, 48, raycast=False), children=[
        icon(at((0, 0.5), (64, 64), (48, 0))),
        label("Value", stretch((-110, 0), (40, 2)), text("0", 52, CLOUD, alignment=MIDDLE_LEFT, bold=True))])


def currency_panel():
    """The coins and skipers balances, stacked down the top left corner below the try counter,
    clear of the distance in the middle and the buttons on the right."""
    return obj("Currency", stretch(),
               comp("ZK_CurrencyPanel", _showReceivingCurrency=True, _coinsView="Coins", _skipersView="Skipers"),
               children=[balance("Coins", -250, coin_icon), balance("Skipers", -362, skiper_icon)])


def skipers_spend_effect():
    """The pop over the middle of the screen when skipers are spent: rays turning behind the
    icon. Transparent and untouchable until a spend."""
    rays = obj("Light", at((0.5, 0.5), (420, 420), (0, 0)), children=[
        panel("RayA", stretch(), image("#FFF59D66", 40, raycast=False)),
        panel("RayB", stretch(), image("#FFF59D66", 40, raycast=False), rotation=[0, 0, 45])])
    return obj("SkipersEffect", at((0.5, 0.6), (420, 420), (0, 0)),
               comp("CanvasGroup", alpha=0.0, blocksRaycasts=False),
               comp("ZK_SkipersSpendEffect", _skipers="Skipers", _light="Light"),
               children=[rays, skiper_icon(at((0.5, 0.5), (200, 200), (0, 0)), "Skipers", 130, 100)])


def window_game():
    return obj(
        "ZK_WindowGame",
        # The top row spans the design's width: on a narrow phone it shrinks rather than overlap.
        comp("Canvas", fitWidth=True),
        comp("ZK_WindowGame", _buttonsGroup="Buttons", _reminderGroup="Reminder",
             _poweLineView="Buttons/PowerLine/Fill", _skipPanel="Skip", _skipButton="Skip/Ask",
             _skipButtonYes="Skip/Yes", _skipButtonNo="Skip/No", _diveInfo="Anchors/Dive",
             _spaceInfo="Anchors/Space", _combo5View="Anchors/Combo5", _combo10View="Anchors/Combo10",
             _findMimikView="Anchors/FindMimik", _hideIfFullGame=["DebugLabel"], _tryQuantityView="Tries/Count",
             _restartButton="Restart", _pauseButton="Pause", _adsButton="Buttons/NoAds"),
        children=[
            panel("Tries", at((0, 1), (220, 120), (150, -110)), image(CLOUD_GLASS, 60, raycast=False), children=[
                label("Count", stretch(), text("0", 64, INK, bold=True))]),
            obj("Distance", at((0.5, 1), (420, 130), (0, -120)), comp("ZK_DistanceCounter", _view="Value"),
                children=[
                    panel("Panel", stretch((0, 0), (0, 0)), image(NIGHT_GLASS, 65, raycast=False)),
                    label("Value", stretch((0, 0), (0, 4)), text("0", 84, CLOUD, bold=True))]),
            obj("Buttons", stretch(), comp("CanvasGroup"), children=[
                # The draw's power: faded in while the bow is drawn, filled by the tension.
                panel("PowerLine", at((0.5, 0), (700, 44), (0, 220)), image(HALF_WHITE, 22, raycast=False),
                      comp("CanvasGroup", alpha=0.0, blocksRaycasts=False), children=[
                          panel("Fill", stretch(), image(SUN, 22, raycast=False, fillMethod=1, fillAmount=0.0))]),
                corner_button("NoAds", -110, CORAL, "No Ads", CLOUD)]),
            obj("Reminder", at((0.5, 0.62), (760, 120), (0, 0)), comp("CanvasGroup"), children=[
                panel("Pill", stretch(), image(HINT_PILL, 60, raycast=False)),
                label("Label", stretch(), text("Pull back and let go!", 56, CLOUD, bold=True))]),
            skip_panel(),
            later(corner_button("Restart", -250, CLOUD, "Again", INK)),
            later(corner_button("Pause", -390, CLOUD, "Pause", INK)),
            currency_panel(),
            skipers_spend_effect(),
            anchors(),
            landing_screen(),
            label("DebugLabel", at((0, 0), (400, 60), (220, 40)), text("demo build", 36, CLOUD))])


# The settings window.

def setting_row(name, caption, y):
    """A toggle row: its caption on the left, a knob on the right whose green face shows it is on."""
    return panel(name, at((0.5, 1), (760, 130), (0, y)), image(PALE_BLUE, 65),
                 comp("Toggle", isOn=True, graphic="Knob/On"), children=[
        label("Label", at((0, 0.5), (460, 100), (270, 0)), text(caption, 52, INK, MIDDLE_LEFT, bold=True)),
        panel("Knob", at((1, 0.5), (180, 100), (-120, 0)), image("#B0BEC5", 50, raycast=False), children=[
            panel("On", stretch(), image(GRASS, 50, raycast=False))])])


def settings_panel():
    return panel("Panel", at((0.5, 0.5), (900, 1100), (0, 0)), image(CLOUD, 48), children=[
        label("Heading", at((0.5, 1), (800, 120), (0, -110)), text("Settings", 84, INK, bold=True)),
        setting_row("Control", "Reverse aim", -290),
        setting_row("Sound", "Sound", -450),
        setting_row("Vibro", "Vibration", -610),
        caption_button("Home", at((0.5, 0), (480, 150), (0, 200)), GRASS, 75.0, "Home", 64, CLOUD),
        label("Version", at((0.5, 0), (600, 60), (0, 70)), text("Longshot 0.1", 36, INK_SOFT))])


def window_settings():
    return obj("ZK_WindowSettings", comp("Canvas"),
               comp("ZK_WindowSettings", _root="Panel", _homeButton="Panel/Home", _ver="Panel/Version",
                    _toggleControl="Panel/Control", _toggleSound="Panel/Sound", _toggleVibro="Panel/Vibro"),
               children=[dim(), settings_panel()])


def main():
    write("ZK_Resources/Windows/ZK_WindowAgreement.json", window_agreement())
    write("ZK_Resources/Windows/ZK_WindowGame.json", window_game(), final_newline=False)
    write("ZK_Resources/Windows/ZK_WindowSettings.json", window_settings())


if __name__ == "__main__":
    main()
