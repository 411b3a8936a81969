#!/usr/bin/env python3
"""Writes the window templates under assets/ZK_Resources/Windows/, and the run's completion view,
its bounce icons and the flying coins under assets/ZK_Resources/UI/ (they share the game window's
coin and skiper marks and its currency panel).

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


# The upgrade buttons: a column in the lower left corner, above the power line and clear of the bow,
# short enough to stay under the balances of a landscape window.

UPGRADE_SIZE = (300, 120)
UPGRADE_LEFT = 20      # from the left edge
UPGRADE_BOTTOM = 262   # above the power line
UPGRADE_GAP = 10
UPGRADE_KINDS = [      # top to bottom: name, view component, caption, face colour
    ("Power", "ZK_PowerImprovementView", "POWER", "#E65100"),
    ("Bounce", "ZK_BounceImprovementView", "BOUNCE", "#2E7D32"),
    ("Income", "ZK_IncomeImprovementView", "INCOME", "#1565C0"),
]
LOCK_FACE = "#37474FF2"
LOCK_LINE_OPEN_Y = -44   # ZK_ImprovementView::LockLineOpenY: the gauge's foot
LOCK_LINE_SPAN = 88     # ZK_ImprovementView::LockLineSpan: foot to head


def upgrade_y(index):
    """The centre of the index-th button from the top of the column."""
    rows = len(UPGRADE_KINDS)
    return UPGRADE_BOTTOM + UPGRADE_SIZE[1] / 2 + (rows - 1 - index) * (UPGRADE_SIZE[1] + UPGRADE_GAP)


def upgrade_base(caption):
    """The open button: the step over the price, or over the coin offer when it is unaffordable."""
    price = obj("Improve", stretch(), children=[
        coin_icon(at((0, 0), (46, 46), (40, 32))),
        label("Cost", at((0, 0), (220, 56), (178, 32)), text("0", 44, CLOUD, MIDDLE_LEFT, bold=True))])
    offer = later(obj("Reward", stretch(), children=[
        panel("AdsIcon", at((0, 0), (64, 40), (44, 32)), image(CLOUD, 12, raycast=False), children=[
            label("Mark", stretch(), text("AD", 26, INK, bold=True))]),
        skiper_icon(at((0, 0), (46, 46), (40, 32)), "SkipersIcon", 30, 23),
        label("Plus", at((0, 0), (30, 52), (80, 32)), text("+", 40, SUN, bold=True)),
        coin_icon(at((0, 0), (40, 40), (114, 32))),
        label("Value", at((0, 0), (150, 52), (216, 32)), text("0", 40, SUN, MIDDLE_LEFT, bold=True))]))
    return obj("Base", stretch(), children=[
        label("Step", at((0, 1), (270, 52), (150, -32)), text(caption + " (1)", 40, CLOUD, MIDDLE_LEFT, bold=True)),
        price, offer])


def lock_line():
    """The lock's gauge: a mark that slides down its track as the lock opens; it glows while it
    moves (its animator's speed)."""
    glow = {"name": "Glow", "loop": True, "tracks": [{"target": "Glow", "property": "scale", "keys": [
        {"time": 0, "value": (0.8, 0.8, 1)}, {"time": 0.5, "value": (1.25, 1.25, 1)},
        {"time": 1.0, "value": (0.8, 0.8, 1)}]}]}
    return obj("Line", at((1, 0.5), (40, 12), (-34, LOCK_LINE_OPEN_Y + LOCK_LINE_SPAN)),
               comp("Animator", clips=[glow]), children=[
                   panel("Glow", stretch((10, 10)), image("#FFD54F66", 11, raycast=False)),
                   panel("Mark", stretch(), image(SUN, 6, raycast=False))])


def padlock(placement):
    return obj("Padlock", placement, children=[
        panel("Shackle", at((0.5, 1), (34, 34), (0, -14)), image("#CFD8DC", 17, raycast=False), children=[
            panel("Hole", stretch((-14, -14), (0, -4)), image(LOCK_FACE, 10, raycast=False))]),
        panel("Body", at((0.5, 0), (46, 34), (0, 17)), image("#CFD8DC", 8, raycast=False), children=[
            panel("Key", at((0.5, 0.5), (8, 14), (0, 0)), image(LOCK_FACE, 4, raycast=False))])])


def upgrade_lock(caption):
    """The locked look: the caption, a padlock and the gauge whose mark shows how far it is open."""
    return later(panel("Lock", stretch(), image(LOCK_FACE, 32, raycast=False), children=[
        label("Name", at((0, 1), (220, 52), (126, -32)), text(caption, 40, "#B0BEC5", MIDDLE_LEFT, bold=True)),
        padlock(at((0, 0), (56, 56), (48, 34))),
        label("Locked", at((0, 0), (150, 46), (156, 32)), text("LOCKED", 30, "#B0BEC5", MIDDLE_LEFT, bold=True)),
        panel("Track", at((1, 0.5), (10, LOCK_LINE_SPAN + 12), (-34, LOCK_LINE_OPEN_Y + LOCK_LINE_SPAN / 2)),
              image("#FFFFFF40", 5, raycast=False)),
        lock_line()]))


def upgrade_button(index):
    name, view, caption, face = UPGRADE_KINDS[index]
    fields = dict(_group=".", _basePanel="Base", _stepView="Base/Step", _costView="Base/Improve/Cost",
                  _rewardView="Base/Reward/Value", _improvePanel="Base/Improve", _rewardPanel="Base/Reward",
                  _adsIcon="Base/Reward/AdsIcon", _skipersIcon="Base/Reward/SkipersIcon")
    children = [upgrade_base(caption)]
    if name != "Power":  # power is never locked
        fields.update(_lockPanel="Lock", _lockLine="Lock/Line")
        children.append(upgrade_lock(caption))
    return push_button(name + " Button", at((0, 0), UPGRADE_SIZE, (UPGRADE_LEFT + UPGRADE_SIZE[0] / 2, upgrade_y(index))),
                       image(face, 32), comp("CanvasGroup"), comp(view, **fields), children=children)


def finger(name, index):
    """A hand beside a button, pointing at it, on a dark disc so it reads over sky, grass and bow."""
    return later(panel(name, at((0, 0), (124, 124), (UPGRADE_LEFT + UPGRADE_SIZE[0] + 74, upgrade_y(index))),
                       image(HINT_PILL, 62, raycast=False), children=[
                           label("Hand", stretch((0, 0), (0, 6)), text("\u261a", 120, SUN, bold=True))]))


def upgrades():
    fingers = obj("Fingers", stretch(), children=[
        finger(name, index) for index, (name, _, _, _) in enumerate(UPGRADE_KINDS)])
    return obj("Upgrades", stretch(),
               comp("ZK_ImprovementReminder", _finger1="Fingers/Income", _finger2="Fingers/Power",
                    _finger3="Fingers/Bounce"),
               children=[upgrade_button(i) for i in range(len(UPGRADE_KINDS))] + [fingers])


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
             _restartButton="Restart", _pauseButton="Pause", _adsButton="Buttons/Ads Button In Start Panel"),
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
                corner_button("Ads Button In Start Panel", -110, CORAL, "No Ads", CLOUD),
                caption_button("Shop Button", at((1, 1), (240, 100), (-160, -505)), SUN, 50.0, "Shop", 44, INK,
                               comp("ZK_ShopButton", _showBounceEffect=True)),
                upgrades()]),
            obj("Reminder", at((0.5, 0.62), (760, 120), (0, 0)), comp("CanvasGroup"), children=[
                panel("Pill", stretch(), image(HINT_PILL, 60, raycast=False)),
                label("Label", stretch(), text("Pull back and let go!", 56, CLOUD, bold=True))]),
            skip_panel(),
            later(corner_button("Restart", -250, CLOUD, "Again", INK)),
            later(corner_button("Pause", -390, CLOUD, "Pause", INK)),
            currency_panel(),
            skipers_spend_effect(),
            anchors(),
            label("DebugLabel", at((0, 0), (400, 60), (220, 40)), text("demo build", 36, CLOUD))])


# The completion view: the end of a run, over the game window.

VIEW_DIM = "#0D1B2AD9"      # the shade the results stand on: white and gold read well above it
VIEW_CARD = "#FFFFFF1F"     # the soft card behind the bounce icons
CAPTION = "#B0BEC5"         # small captions over the shade
SANDWICH = "ZK_Resources/UI/Sandwich/"
FLYING_COIN = "ZK_Resources/UI/FlyingCoin"


def disc(name, placement, color, radius, rotation=None, scale=None):
    """One flat shape of an icon: a rounded rectangle, a circle when radius is half its size."""
    return panel(name, placement, image(color, radius, raycast=False), rotation=rotation, scale=scale)


def centred(size, position=(0, 0)):
    return at((0.5, 0.5), size, position)


def eyes(y, spread, size, white="#FFFFFF", pupil=INK):
    """Two eyes looking up and to the right, as everything does at the arrow."""
    made = []
    for side, x in (("L", -spread), ("R", spread)):
        made.append(disc("Eye" + side, centred((size, size), (x, y)), white, size / 2))
        made.append(disc("Pupil" + side, centred((size / 2, size / 2), (x + size / 8, y + size / 8)), pupil, size / 4))
    return made


def sandwich_icon(kind, ring, shapes):
    """A bounce icon: the kind drawn from flat shapes on a disc of its own colour, with a white rim
    so stacked icons stay apart."""
    return obj(kind, centred((180, 180)), children=[
        disc("Rim", stretch(), CLOUD, 90),
        disc("Ring", stretch((-16, -16)), ring, 82)] + shapes)


def slime_icon():
    return sandwich_icon("Slime", "#C8E6C9", [
        disc("Body", centred((130, 96), (0, -14)), "#43A047", 48),
        disc("Top", centred((84, 70), (0, 14)), "#43A047", 35),
        disc("Shine", centred((22, 14), (-30, 20)), "#A5D6A7", 7)] + eyes(-6, 22, 28))


def balloon_icon():
    return sandwich_icon("Balloon", "#FFCDD2", [
        disc("String", centred((4, 46), (0, -58)), INK_SOFT, 2),
        disc("Knot", centred((18, 18), (0, -38)), "#C62828", 3, rotation=[0, 0, 45]),
        disc("Body", centred((96, 110), (0, 10)), "#E53935", 48),
        disc("Shine", centred((18, 30), (-22, 30)), "#FFFFFFB3", 9)])


def train_icon():
    return sandwich_icon("Train", "#BBDEFB", [
        disc("Chimney", centred((20, 34), (-30, 36)), "#37474F", 4),
        disc("Boiler", centred((80, 50), (-12, 6)), "#1E88E5", 14),
        disc("Cabin", centred((44, 74), (32, 18)), "#1565C0", 8),
        disc("Window", centred((24, 24), (32, 30)), "#E3F2FD", 4),
        disc("Base", centred((124, 18), (0, -26)), "#37474F", 6),
        disc("WheelA", centred((32, 32), (-32, -40)), "#263238", 16),
        disc("WheelB", centred((32, 32), (32, -40)), "#263238", 16)])


def portal_icon():
    return sandwich_icon("Portal", "#E1BEE7", [
        disc("Outer", centred((120, 120)), "#8E24AA", 60),
        disc("Middle", centred((86, 86)), "#CE93D8", 43),
        disc("Inner", centred((54, 54)), "#4A148C", 27),
        disc("Spark", centred((16, 16), (18, 18)), CLOUD, 8)])


def bomb_icon():
    return sandwich_icon("Bomb", "#FFE0B2", [
        disc("Fuse", centred((10, 40), (26, 44)), "#8D6E63", 4, rotation=[0, 0, -30]),
        disc("Spark", centred((24, 24), (38, 64)), "#FFB300", 12),
        disc("Cap", centred((30, 20), (16, 32)), "#546E7A", 4, rotation=[0, 0, -30]),
        disc("Body", centred((100, 100), (-6, -10)), "#263238", 50),
        disc("Shine", centred((22, 22), (-28, 14)), "#90A4AE", 11)])


def mushroom_icon():
    spots = [disc("Spot" + str(i), centred((22, 22), (x, y)), CLOUD, 11)
             for i, (x, y) in enumerate(((-32, 22), (4, 38), (36, 18)))]
    return sandwich_icon("Mashroom", "#FFF9C4", [
        disc("Stem", centred((44, 64), (0, -34)), "#FFE0B2", 16),
        disc("Cap", centred((132, 78), (0, 16)), "#D32F2F", 39)] + spots)


def mimic_icon():
    teeth = [disc("Tooth" + str(i), centred((14, 14), (x, 0)), CLOUD, 2, rotation=[0, 0, 45])
             for i, x in enumerate((-36, -12, 12, 36))]
    return sandwich_icon("Mimik", "#D7CCC8", [
        disc("Box", centred((120, 60), (0, -24)), "#8D6E63", 10),
        disc("Lid", centred((120, 44), (0, 28)), "#6D4C41", 16),
        disc("Mouth", centred((112, 16), (0, 2)), "#3E2723", 4)] + teeth + [
        disc("Lock", centred((24, 28), (0, -24)), "#FFC107", 6)])


def satellite_icon():
    return sandwich_icon("Satellite", "#CFD8DC", [
        disc("PanelL", centred((46, 62), (-52, 0)), "#1976D2", 4),
        disc("PanelR", centred((46, 62), (52, 0)), "#1976D2", 4),
        disc("Arm", centred((120, 8)), "#78909C", 4),
        disc("Body", centred((48, 56)), "#ECEFF1", 10),
        disc("Dish", centred((30, 14), (0, 38)), "#90A4AE", 7),
        disc("Antenna", centred((6, 26), (0, 52)), "#607D8B", 3)])


def monster_icon():
    return sandwich_icon("Monster", "#F8BBD0", [
        disc("HornL", centred((26, 26), (-34, 44)), "#FFF3E0", 4, rotation=[0, 0, 45]),
        disc("HornR", centred((26, 26), (34, 44)), "#FFF3E0", 4, rotation=[0, 0, 45]),
        disc("Body", centred((116, 112), (0, -6)), "#7B1FA2", 50),
        disc("Eye", centred((50, 50), (0, 10)), CLOUD, 25),
        disc("Pupil", centred((22, 22), (6, 14)), INK, 11),
        disc("Mouth", centred((50, 12), (0, -30)), "#4A148C", 6)])


SANDWICH_ICONS = [slime_icon, balloon_icon, train_icon, portal_icon, bomb_icon, mushroom_icon, mimic_icon,
                  satellite_icon, monster_icon]


def flying_coin():
    """A coin on its way to the counter: the counter's coin, drawn large enough to stay round at
    the 0.6 it flies at."""
    return panel("Coin", centred((100, 100)), image(COIN_RIM, 50, raycast=False), children=[
        panel("Face", stretch((-20, -20)), image(COIN_GOLD, 40, raycast=False)),
        panel("Shine", centred((22, 22), (-16, 16)), image("#FFF8E1", 11, raycast=False))])


def record_burst(name, x, colour, fade_to):
    """Confetti thrown over the results when a record falls."""
    return obj(name, at((0.5, 1), (0, 0), (x, -420)), comp(
        "ParticleSystem", playOnAwake=False, looping=False, duration=0.8, rate=0,
        bursts=[{"time": 0, "count": 40}], maxParticles=80, lifetime=(0.7, 1.3), speed=(300, 700),
        size=(12, 24), startColor=colour,
        colorOverLife={"keys": [{"time": 0, "color": colour}, {"time": 1, "color": fade_to}]},
        sizeOverLife={"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.3}], "linear": True},
        gravity=(0, -900, 0), shape="sphere", radius=40, worldSpace=False, unscaledTime=True, additive=True))


def view_heading():
    # Below the balances in the top left corner, which stay readable over the shade.
    return obj("Heading", centred((1000, 380), (0, 380)), children=[
        label("Caption", centred((700, 70), (0, 130)), text("DISTANCE", 52, CAPTION, bold=True)),
        label("Distance", centred((900, 210), (0, 10)), text("0", 160, CLOUD, bold=True)),
        later(hint("NewRecord", centred((620, 110), (0, -130)), "NEW RECORD!", 64, SUN))])


def view_combo():
    return panel("Combo", centred((980, 400), (0, -20)), image(VIEW_CARD, 60, raycast=False), children=[
        label("Caption", at((0, 1), (500, 70), (290, -60)), text("BOUNCES", 48, CAPTION, MIDDLE_LEFT, bold=True)),
        label("Quantity", at((1, 1), (300, 124), (-180, -66)), text("", 96, SUN, MIDDLE_RIGHT, bold=True)),
        obj("Content", at((0.5, 0.5), (880, 240), (0, -40)),
            comp("GridLayoutGroup", cellSize=(180, 180), spacing=(-100, -100)))])


def view_collect():
    """The two ways to collect: three times over for a skiper or an ad, or the plain payout."""
    triple = push_button("Triple", centred((820, 210), (0, -450)), image(GRASS, 105), children=[
        label("Caption", at((0, 0.5), (360, 80), (220, 40)), text("COLLECT x3", 44, CLOUD, MIDDLE_LEFT, bold=True)),
        coin_icon(at((0, 0.5), (70, 70), (80, -28))),
        label("Value", at((0, 0.5), (360, 100), (310, -28)), text("0", 80, CLOUD, MIDDLE_LEFT, bold=True)),
        panel("AdsIcon", at((1, 0.5), (150, 110), (-110, 0)), image("#FFFFFF", 30, raycast=False), children=[
            label("Mark", stretch(), text("AD \u25b6", 44, GRASS_DEEP, bold=True))]),
        skiper_icon(at((1, 0.5), (110, 110), (-110, 0)), "SkipersIcon", 70, 55)])
    plain = push_button("Collect", centred((620, 150), (0, -660)), image(CLOUD, 75), comp("CanvasGroup"), children=[
        label("Caption", at((0, 0.5), (280, 80), (180, 0)), text("COLLECT", 44, INK, MIDDLE_LEFT, bold=True)),
        coin_icon(at((1, 0.5), (60, 60), (-250, 0))),
        label("Value", at((1, 0.5), (230, 90), (-95, 0)), text("0", 64, INK, MIDDLE_LEFT, bold=True))])
    restart = caption_button("Restart", centred((560, 140), (0, -835)), CORAL, 70.0, "Next try", 56, CLOUD)
    return [triple, plain, restart]


def completed_game_view():
    view = comp(
        "ZK_CompletedGameView", _showDuration=0.5,
        _newRecord="Column/Heading/NewRecord", _newBestPanel="Column/NewBest",
        _recordEffects=["Effects/Left", "Effects/Middle", "Effects/Right"],
        _comboContent="Column/Combo/Content", _comboQuantityView="Column/Combo/Quantity",
        _distanceView="Column/Heading/Distance", _coinsQuantityView1="Column/Triple/Value",
        _coinsQuantityView2="Column/Collect/Value")
    for make in SANDWICH_ICONS:
        kind = make()["name"]
        field = "_sandwich" + ("Satelite" if kind == "Satellite" else kind) + "Icons"
        view[field] = [SANDWICH + kind]
    view.update(
        _currencyPanel="Currency", _coinTemplate=FLYING_COIN,
        _coinsFlyAimationCurve={"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
        _coinsFlyTarget="Currency/Coins/Icon", _coinsLayer="FlyingCoins",
        _adsIcon="Column/Triple/AdsIcon", _skipersIcon="Column/Triple/SkipersIcon",
        _clickHandler="Background", _background="Background", _tripleButton="Column/Triple",
        _collectButton="Column/Collect", _restartButton="Column/Restart")
    return obj(
        "CompletedGameView",
        # The whole column always fits, so a landscape window shows every result.
        comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5, expand=True, sortingOrder=50),
        comp("CanvasGroup", alpha=0.0, interactable=False, blocksRaycasts=False),
        view,
        children=[
            panel("Background", stretch(), image(VIEW_DIM), comp("ClickHandler")),
            obj("Column", centred((1080, 1920)), children=[
                view_heading(),
                view_combo(),
                later(hint("NewBest", centred((700, 110), (0, -280)), "NEW BEST COMBO!", 64, SUN))] + view_collect()),
            obj("Effects", stretch(), children=[
                record_burst("Left", -300, "#FFD54F", "#FF6F0000"),
                record_burst("Middle", 0, "#4FC3F7", "#0288D100"),
                record_burst("Right", 300, "#FF8A65", "#E6465000")]),
            currency_panel(),
            obj("FlyingCoins", stretch())])


def coin_fly():
    """The run's coins flying from the arrow to the game window's counter."""
    return obj("CoinFly", comp("Canvas", sortingOrder=45),
               comp("ZK_ResourceFlyToUISpawner", _coinTemplate=FLYING_COIN, _layer="Layer"),
               children=[obj("Layer", stretch())])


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
        caption_button("Restore Purchases", at((0.5, 0), (560, 110), (0, 350)), PALE_BLUE, 55.0, "Restore Purchases",
                       44, LINK),
        caption_button("Home", at((0.5, 0), (480, 150), (0, 200)), GRASS, 75.0, "Home", 64, CLOUD),
        label("Version", at((0.5, 0), (600, 60), (0, 70)), text("Longshot 0.1", 36, INK_SOFT))])


def window_settings():
    return obj("ZK_WindowSettings", comp("Canvas"),
               comp("ZK_WindowSettings", _root="Panel", _homeButton="Panel/Home", _ver="Panel/Version",
                    _toggleControl="Panel/Control", _toggleSound="Panel/Sound", _toggleVibro="Panel/Vibro",
                    _restoreButton="Panel/Restore Purchases"),
               children=[dim(), settings_panel()])


def main():
    write("ZK_Resources/Windows/ZK_WindowAgreement.json", window_agreement())
    write("ZK_Resources/Windows/ZK_WindowGame.json", window_game(), final_newline=False)
    write("ZK_Resources/Windows/ZK_WindowSettings.json", window_settings())
    write("ZK_Resources/UI/CompletedGameView.json", completed_game_view())
    write(FLYING_COIN + ".json", flying_coin())
    write("ZK_Resources/UI/CoinFly.json", coin_fly())
    for make in SANDWICH_ICONS:
        icon = make()
        write(SANDWICH + icon["name"] + ".json", icon)


if __name__ == "__main__":
    main()
