#!/usr/bin/env python3
"""Writes the coin maker's screens:

    assets/ZK_Resources/UI/CoinMaker.json       the game screen's coin maker (button, the three
                                                slot widgets, the piggy bank) and the slot panel
    assets/ZK_Resources/UI/KidRaritySlot.json   the kid card the panel's list and slots are made of
    assets/ZK_Resources/UI/PiggyCoin.json       the coin that flies from a slot into the piggy bank
    assets/ZK_Resources/UI/OfflineCoinMakerView.json   the pop-up paying what the kids earned
                                                while the game was away

    tools/scenes/make_coin_maker.py [assets folder]

The game screen's part stands in a column at the bottom right, clear of the bow in the middle, the
upgrade buttons at the bottom left and the balances and corner buttons at the top; its canvas
scales with the screen's height, so the column keeps its size against the screen in landscape too.
The slot panel is a 1080x1920 column over a dark shade (the whole column always fits): the slots,
the hourly earning and the income level in the upper part, the list of every kid below. Its two
parts slide in from above and below; the positions the panel moves them to are
ZK_CoinMakerSetSlotPanel's (canvas units from the column's top). The components find their parts
by the paths given in their fields, so renaming an object means renaming the path too. Standard
library only; a rerun writes identical bytes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import *  # noqa: F401,F403,E402 (the building blocks are this file's vocabulary)
from make_windows import NIGHT_GLASS, coin_icon, padlock, skiper_icon  # noqa: E402

COIN_MAKER = "ZK_Resources/UI/CoinMaker"
KID_CARD = "ZK_Resources/UI/KidRaritySlot"
PIGGY_COIN = "ZK_Resources/UI/PiggyCoin"
OFFLINE_VIEW = "ZK_Resources/UI/OfflineCoinMakerView"

# The rarity colours of game/ui/Palette.h (RarityFaceHex, RarityRimHex), with the titles a card
# shows, in rarity order: the back panel's field, the object's name, the title, face and rim.
RARITIES = [
    ("_usual", "Usual", "USUAL", "#9CCC65", "#558B2F"),
    ("_cool", "Cool", "COOL", "#42A5F5", "#1565C0"),
    ("_super", "Super", "SUPER", "#AB47BC", "#6A1B9A"),
    ("_rare", "Rare", "RARE", "#FF9800", "#E65100"),
    ("_epic", "Epic", "EPIC", "#E53935", "#FFD54F"),
]

SHADE = "#0D1B2A"          # the panel's backdrop, faded in to full
PART = "#1B2A41F2"         # the panel's two parts
SLOT_FACE = "#FFFFFF1F"    # an empty slot, a kid not made yet
LOCK_FACE = "#263238F2"    # a locked slot
TRACK = "#00000059"        # behind a progress bar
BADGE = "#E53935"          # the new-kids count
PIGGY = "#F48FB1"          # the piggy bank's body
PIGGY_DEEP = "#C2185B"
CAPTION = "#B0BEC5"
EMPTY_WIDGET = "#2B3A52E6"  # an empty slot on the game screen, over the payout text it hides

# The kid card: its size, and how far the 300x300 kid figure is scaled into it.
CARD = (170, 210)
FIGURE_SCALE = 0.46
# A panel slot, authored at the scale a tap leaves it at.
PANEL_SLOT = (210, 250)
PANEL_SLOT_SCALE = 1.2
# The list: five cards a row.
LIST_COLUMNS = 5
LIST_SPACING = 16


# The kid card.

def rarity_back(field, name, title, face, rim):
    """One rarity's background in its face colour with a darker foot, the title first (the back
    panel shows it or not)."""
    return panel(name, stretch(), image(face, 28, raycast=False), active=False, children=[
        label("Title", at((0.5, 1), (160, 34), (0, -22)), text(title, 26, CLOUD, bold=True)),
        panel("Foot", at((0.5, 0), (170, 56), (0, 28)), image(rim + "80", 28, raycast=False))])


def kid_card():
    fields = {r[0]: r[1] for r in RARITIES}
    back = obj("Back", stretch(), comp("ZK_KidRarityBackPanelView", **fields),
               children=[rarity_back(*r) for r in RARITIES])
    used = [
        panel("Used Shade", stretch(), image("#0D1B2AA6", 28, raycast=False), active=False),
        panel("Used Badge", at((0.5, 0.5), (140, 48), (0, 0)), image(GRASS_DEEP, 24, raycast=False), active=False,
              children=[label("Label", stretch(), text("IN SLOT", 26, CLOUD, bold=True))]),
    ]
    return obj("KidRaritySlot", at((0.5, 0.5), CARD, (0, 0)), image("#FFFFFF00", 28), button(),
               comp("ZK_KidRaritySlot", _emptySlot="Empty Slot", _container="Kid", _income="Income/Value",
                    _button=".", _slotUsedElements=["Used Shade", "Used Badge"]),
               children=[
                   back,
                   panel("Empty Slot", stretch(), image(SLOT_FACE, 28, raycast=False), children=[
                       label("Mark", stretch((0, 0), (0, 10)), text("?", 96, "#FFFFFF59", bold=True))]),
                   obj("Kid", at((0.5, 0.5), (300, 300), (0, -4)), scale=[FIGURE_SCALE, FIGURE_SCALE, 1]),
                   panel("Income", at((0.5, 0), (140, 40), (0, 26)), image("#00000059", 20, raycast=False), active=False,
                         children=[
                       coin_icon(at((0, 0.5), (28, 28), (20, 0))),
                       label("Value", stretch((-36, 0), (16, 1)), text("", 26, CLOUD, bold=True))]),
               ] + used)


# The game screen: a column at the bottom right.

COLUMN_RIGHT = 20     # from the screen's right edge
COLUMN_WIDTH = 170
WIDGET = (170, 160)   # a slot widget
PIGGY_SIZE = (170, 170)
BUTTON_SIZE = (170, 150)
COLUMN_BOTTOM = 30
COLUMN_GAP = 15


def column_y(index, height):
    """The centre of the index-th block from the bottom: the piggy bank, slots 3, 2, 1, the button."""
    heights = [PIGGY_SIZE[1], WIDGET[1], WIDGET[1], WIDGET[1], BUTTON_SIZE[1]]
    bottom = COLUMN_BOTTOM + sum(heights[:index]) + COLUMN_GAP * index
    return bottom + height / 2


def in_column(index, size):
    return at((1, 0), size, (-COLUMN_RIGHT - COLUMN_WIDTH / 2, column_y(index, size[1])))


def slot_widget(slot):
    """A slot on the game screen: the kid at work with its progress and payout, or the empty
    button (open look: a plus; locked look: a padlock)."""
    colours = [r[3] for r in RARITIES]
    return panel("Coin Maker Slot %d" % slot, in_column(4 - slot, WIDGET), image(NIGHT_GLASS, 30, raycast=False),
                 comp("ZK_CoinMakerSlot", _id=slot, _line="Track/Line", _incomeValue="Income", _container="Kid",
                      _button="Empty", _backColors=colours, _coinMakerView="/CoinMaker/Game Screen/Coin Maker Button"),
                 children=[
                     obj("Kid", at((0.5, 0.5), (300, 300), (0, 22)), scale=[0.34, 0.34, 1]),
                     label("Income", at((0.5, 0), (160, 36), (0, 40)), text("0", 28, SUN, bold=True)),
                     panel("Track", at((0.5, 0), (140, 14), (0, 16)), image(TRACK, 7, raycast=False), children=[
                         panel("Line", stretch(), image(SUN, 7, raycast=False, fillMethod=1, fillAmount=0.0))]),
                     push_button("Empty", stretch(), image(EMPTY_WIDGET, 30), children=[
                         obj("Open", stretch(), children=[
                             label("Plus", stretch((0, 0), (0, 12)), text("+", 84, "#FFFFFFB3", bold=True)),
                             label("Slot", at((0.5, 0), (160, 34), (0, 24)),
                                   text("SLOT %d" % slot, 24, CAPTION, bold=True))]),
                         obj("Locked", stretch(), active=False, children=[
                             padlock(at((0.5, 0.5), (56, 56), (0, 16))),
                             label("Step", at((0.5, 0), (160, 34), (0, 24)),
                                   text("LV 20" if slot == 2 else "3 HOURS", 24, CAPTION, bold=True))])])])


def coin_maker_button():
    """The way into the slot panel: a little machine with a coin in its mouth, and the badge."""
    return push_button("Coin Maker Button", in_column(4, BUTTON_SIZE), image(SUN, 36), comp("CanvasGroup"),
                       comp("ZK_CoinMakerView", _kidCounterTitle="Badge/Count",
                            _kidCoinIncomePanel="/CoinMaker/CoinMakerSetSlotPanel", _button="."),
                       children=[
                           panel("Machine", at((0.5, 1), (96, 64), (0, -46)), image("#E65100", 16, raycast=False),
                                 children=[panel("Mouth", at((0.5, 0.5), (64, 14), (0, 6)), image(INK, 7, raycast=False)),
                                           coin_icon(at((0.5, 0.5), (40, 40), (0, -12)))]),
                           label("Label", at((0.5, 0), (160, 44), (0, 30)), text("KIDS", 34, INK, bold=True)),
                           panel("Badge", at((1, 1), (56, 56), (-6, -6)), image(BADGE, 28, raycast=False), active=False,
                                 children=[label("Count", stretch(), text("0", 30, CLOUD, bold=True))])])


def piggy_bank():
    """The piggy bank: a pink pig with its coin slot and the amount it holds."""
    slots = ["../Coin Maker Slot %d" % n for n in (1, 2, 3)]
    return push_button("Piggy Bank", in_column(0, PIGGY_SIZE), image("#FFFFFF00", 40),
                       comp("ZK_CoinMakerPiggyBank", _slots=slots, _coinTemplate=PIGGY_COIN, _view="Amount/Value",
                            _coinsFlyAimationCurve={"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
                                                              {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]},
                            _coinsFlyTarget="../Coin Target", _button="."),
                       children=[
        panel("Body", at((0.5, 0.5), (150, 116), (0, 14)), image(PIGGY_DEEP, 58, raycast=False), children=[
            panel("Face", stretch((-10, -10)), image(PIGGY, 53, raycast=False)),
            panel("Slot", at((0.5, 1), (56, 10), (0, -18)), image(PIGGY_DEEP, 5, raycast=False)),
            panel("Snout", at((1, 0.5), (36, 30), (-4, -4)), image(PIGGY_DEEP, 15, raycast=False)),
            panel("Eye", at((0.5, 0.5), (14, 14), (26, 14)), image(INK, 7, raycast=False))]),
        panel("Ear", at((0.5, 0.5), (34, 30), (30, 76)), image(PIGGY_DEEP, 12, raycast=False)),
        panel("Amount", at((0.5, 0), (160, 44), (0, 22)), image(NIGHT_GLASS, 22, raycast=False), children=[
            label("Value", stretch(), text("0", 30, CLOUD, bold=True))])])


def piggy_coin():
    return coin_icon(at((0.5, 0.5), (64, 64), (0, 0)))


def game_screen():
    # Where the coins of an emptied piggy bank fly to: over the coin counter of the game window's
    # balances (make_windows.balance), which the panel of a portrait screen lines up with.
    target = obj("Coin Target", at((0, 1), (64, 64), (88, -250)))
    return obj("Game Screen", comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=1.0, sortingOrder=-5),
               children=[coin_maker_button()] + [slot_widget(n) for n in (1, 2, 3)] + [target, piggy_bank()])


# The offline pop-up.

def offline_view():
    rays = obj("Light", at((0.5, 0.5), (560, 560), (0, 120)), children=[
        panel("Ray%d" % i, at((0.5, 0.5), (560, 110), (0, 0)), image("#FFE08214", 55, raycast=False),
              rotation=[0, 0, 45 * i]) for i in range(4)])
    double_price = [
        panel("AdsIcon", at((0, 0.5), (70, 44), (60, 0)), image(CLOUD, 12, raycast=False), active=False, children=[
            label("Mark", stretch(), text("AD", 28, INK, bold=True))]),
        obj("SkipersIcon", at((0, 0.5), (90, 52), (70, 0)), children=[
            label("One", at((0, 0.5), (36, 52), (18, 0)), text("1", 36, CLOUD, bold=True)),
            skiper_icon(at((1, 0.5), (46, 46), (-26, 0)), "Mark", 32, 23)])]
    card = panel("Card", at((0.5, 0.5), (840, 900), (0, 0)), image(PART, 60, raycast=False), children=[
        rays,
        label("Title", at((0.5, 1), (760, 90), (0, -80)), text("WHILE YOU WERE AWAY", 50, CLOUD, bold=True)),
        label("Caption", at((0.5, 1), (760, 60), (0, -150)), text("your kids made", 36, CAPTION)),
        panel("Piggy", at((0.5, 0.5), (220, 170), (0, 110)), image(PIGGY_DEEP, 80, raycast=False), children=[
            panel("Face", stretch((-14, -14)), image(PIGGY, 73, raycast=False)),
            coin_icon(at((0.5, 0.5), (90, 90), (0, 0)))]),
        panel("Income", at((0.5, 0.5), (600, 120), (0, -70)), image("#00000059", 60, raycast=False), children=[
            label("Value", stretch(), text("+0", 72, SUN, bold=True))]),
        caption_button("Offline OK", at((0.5, 0), (340, 130), (-190, 110)), CLOUD, 65.0, "OK", 56, INK),
        push_button("Offline Double", at((0.5, 0), (340, 130), (190, 110)), image(GRASS, 65), children=[
            label("Label", at((1, 0.5), (190, 130), (-110, 0)), text("x2", 60, CLOUD, bold=True))] + double_price)])
    return obj("OfflineCoinMakerView", stretch(),
               comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5, expand=True, sortingOrder=47),
               comp("CanvasGroup", alpha=0.0, blocksRaycasts=False, interactable=False),
               comp("ZK_OfflineCoinMakerView", _incomeView="Card/Income/Value", _light="Card/Light",
                    _adsIcon="Card/Offline Double/AdsIcon", _skipersIcon="Card/Offline Double/SkipersIcon",
                    _okButton="Card/Offline OK", _doubleButton="Card/Offline Double"),
               children=[panel("Shade", stretch(), image("#0D1B2AD9")), card])


# The slot panel.

def panel_slot(slot, x):
    fields = dict(_coinMakerSetSlotPanel="/CoinMaker/CoinMakerSetSlotPanel", _kidRaritySlotTemplate=KID_CARD,
                  _id=slot, _isLock=slot != 1, _empty="Empty", _fill="Fill", _lock="Lock", _container="Fill/Kid",
                  _line="Fill/Track/Line", _highlight="Highlight", _countdown="Countdown/Value", _button=".")
    lock_children = [
        padlock(at((0.5, 0.5), (64, 64), (0, 50))),
    ]
    if slot == 2:
        lock_children.append(label("Step", at((0.5, 0.5), (190, 70), (0, -30)),
                                   text("INCOME\nLEVEL 20", 26, CAPTION, bold=True, line_spacing=1.1)))
    if slot == 3:
        fields.update(_unlockButton="Lock/Unlock Slot 3", _unlockSkipersIcon="Lock/Unlock Slot 3/Price/SkipersIcon",
                      _unlockAdsIcon="Lock/Unlock Slot 3/Price/AdsIcon")
        lock_children.append(push_button("Unlock Slot 3", at((0.5, 0), (180, 96), (0, 62)), image(GRASS, 26), children=[
            label("Hours", at((0.5, 1), (170, 36), (0, -24)), text("3 HOURS", 26, CLOUD, bold=True)),
            obj("Price", at((0.5, 0), (170, 44), (0, 26)), children=[
                panel("AdsIcon", at((0.5, 0.5), (64, 36), (0, 0)), image(CLOUD, 10, raycast=False), children=[
                    label("Mark", stretch(), text("AD", 24, INK, bold=True))]),
                obj("SkipersIcon", at((0.5, 0.5), (110, 44), (0, 0)), active=False, children=[
                    label("One", at((0, 0.5), (40, 44), (24, 0)), text("1", 32, CLOUD, bold=True)),
                    skiper_icon(at((1, 0.5), (40, 40), (-36, 0)), "Mark", 30, 20)])])]))
    fill = obj("Fill", stretch(), active=False, children=[
        obj("Kid", at((0.5, 0.5), CARD, (0, 12))),
        panel("Track", at((0.5, 0), (170, 16), (0, 12)), image(TRACK, 8, raycast=False), children=[
            panel("Line", stretch(), image(SUN, 8, raycast=False, fillMethod=1, fillAmount=0.0))])])
    children = [
        panel("Highlight", stretch((22, 22)), image("#FFD54FB3", 40, raycast=False), active=False),
        panel("Empty", stretch(), image(SLOT_FACE, 30, raycast=False), children=[
            label("Plus", stretch((0, 0), (0, 30)), text("+", 110, "#FFFFFF8C", bold=True)),
            label("Hint", at((0.5, 0), (200, 40), (0, 40)), text("SLOT %d" % slot, 28, CAPTION, bold=True))]),
        fill,
        panel("Lock", stretch(), image(LOCK_FACE, 30, raycast=False), active=slot != 1, children=lock_children),
    ]
    if slot == 3:
        children.append(panel("Countdown", at((0.5, 1), (170, 44), (0, 30)), image(NIGHT_GLASS, 22, raycast=False),
                              children=[label("Value", stretch(), text("", 28, SUN, bold=True))]))
    else:
        fields.pop("_countdown")
    return push_button("Panel Slot %d" % slot, at((0.5, 0), PANEL_SLOT, (x, 190)), image("#00000040", 30),
                       comp("ZK_CoinMakerSetSlotPanelSlot", **fields), children=children,
                       scale=[PANEL_SLOT_SCALE, PANEL_SLOT_SCALE, 1])


def upper_panel():
    """The slots with the hourly earning and the income level above them, right of the balances."""
    header = obj("Header", at((1, 1), (640, 120), (-340, -60)), children=[
        panel("Earning", at((0, 0.5), (380, 96), (190, 0)), image(NIGHT_GLASS, 48, raycast=False), children=[
            coin_icon(at((0, 0.5), (60, 60), (46, 0))),
            label("Value", stretch((-96, 0), (36, 2)), text("+0\\1h", 40, SUN, MIDDLE_LEFT, bold=True))]),
        panel("Level", at((1, 0.5), (240, 96), (-120, 0)), image(NIGHT_GLASS, 48, raycast=False), children=[
            label("Caption", at((0.5, 1), (220, 30), (0, -24)), text("INCOME LV", 24, CAPTION, bold=True)),
            label("Value", at((0.5, 0), (220, 52), (0, 30)), text("1", 44, CLOUD, bold=True))])])
    slots = panel("Slots", at((0.5, 0), (1040, 380), (0, 190)), image(PART, 44, raycast=False), children=[
        panel_slot(1, -340), panel_slot(2, 0), panel_slot(3, 340)])
    return obj("Upper Panel", at((0.5, 1), (1040, 560), (0, 957)), children=[header, slots])


def bottom_panel():
    cell = CARD
    content = obj("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                  comp("GridLayoutGroup", padding={"left": 0, "right": 0, "top": 8, "bottom": 24},
                       childAlignment=1, fitContent=True, cellSize=cell, spacing=(LIST_SPACING, LIST_SPACING),
                       constraint=1, constraintCount=LIST_COLUMNS))
    viewport = panel("List", rect((0, 0), (1, 1), (0.5, 0.5), (-40, -130), (0, -45)), image("#00000000"),
                     comp("ScrollView", content="Content"), children=[content])
    return panel("Bottom Panel", at((0.5, 1), (1040, 840), (0, -3200)), image(PART, 44, raycast=False), children=[
        obj("Title", at((0, 1), (520, 90), (290, -56)), children=[
            label("Kids", at((0, 0.5), (160, 70), (80, 0)), text("KIDS", 48, CLOUD, MIDDLE_LEFT, bold=True)),
            label("Quantity", at((0, 0.5), (120, 70), (230, 0)), text("0", 48, SUN, MIDDLE_RIGHT, bold=True)),
            label("Max Quantity", at((0, 0.5), (140, 70), (360, 0)), text("/0", 48, CAPTION, MIDDLE_LEFT, bold=True))]),
        label("Hint", at((1, 1), (440, 80), (-250, -56)),
              text("Pick a kid, then tap a slot", 30, CAPTION, MIDDLE_RIGHT, wrap=True)),
        viewport])


def slot_panel():
    close = caption_button("Close Slot Panel", at((1, 1), (120, 120), (-80, -90)), CORAL, 60.0, "\u2715", 56, CLOUD)
    picked = obj("Selected Kid", at((0.5, 1), CARD, (0, -914)), active=False, children=[
        dict(use(KID_CARD), name="Card")])
    return obj("CoinMakerSetSlotPanel", stretch(),
               comp("Canvas", referenceResolution=(1080, 1920), matchWidthOrHeight=0.5, expand=True, sortingOrder=46),
               comp("CanvasGroup", alpha=0.0, blocksRaycasts=False, interactable=False),
               comp("ZK_CoinMakerSetSlotPanel", _container="Backdrop/Column/Bottom Panel/List/Content",
                    _kidRaritySlotTemplate=KID_CARD, _maxQuantity="Backdrop/Column/Bottom Panel/Title/Max Quantity",
                    _quantity="Backdrop/Column/Bottom Panel/Title/Quantity", _selectedKid="Picked/Selected Kid",
                    _selectedKidRaritySlot="Picked/Selected Kid/Card", _earning="Backdrop/Column/Upper Panel/Header/Earning/Value",
                    _upperPanel="Backdrop/Column/Upper Panel", _bottomPanel="Backdrop/Column/Bottom Panel",
                    _backFade="Backdrop", _level="Backdrop/Column/Upper Panel/Header/Level/Value",
                    _buttonCanvasGroup="Buttons", _closeButton="Buttons/Close Slot Panel"),
               children=[
                   # The shade and the two parts come first: the balances are put in as the second
                   # child while the panel is open, over the parts and under the picked kid.
                   panel("Backdrop", stretch(), image(SHADE + "00"), children=[
                       obj("Column", at((0.5, 0.5), (1080, 1920), (0, 0)), children=[upper_panel(), bottom_panel()])]),
                   obj("Buttons", stretch(), comp("CanvasGroup"), children=[close]),
                   obj("Picked", at((0.5, 0.5), (1080, 1920), (0, 0)), children=[picked])])


def coin_maker():
    return obj("CoinMaker", children=[game_screen(), slot_panel()])


if __name__ == "__main__":
    write(KID_CARD + ".json", kid_card())
    write(PIGGY_COIN + ".json", piggy_coin())
    write(OFFLINE_VIEW + ".json", offline_view())
    write(COIN_MAKER + ".json", coin_maker())
