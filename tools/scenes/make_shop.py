#!/usr/bin/env python3
"""Writes the shop: its data asset (Data/ZK_Shop: what each pack holds), the shop window
(ZK_Resources/Windows/ZK_WindowShop) and the VIP membership's pop-up with its button on the game
screen (ZK_Resources/UI/OfferVipMembership, placed in the game scene by make_full_game.py).

    tools/scenes/make_shop.py [assets folder]

Prices are not here: the store's price configuration (Config/Prices) holds them by product id,
and the slots show them when they start. Each slot object is named after its product id, so the
built-in player and the tests find a pack by the id they buy. Standard library only.
"""
from content import *  # noqa: F401,F403 (the building blocks are this file's vocabulary)
from make_windows import COIN_GOLD, COIN_RIM, coin_icon, dim, skiper_icon

# What the packs hold. Coins are counted in power upgrade steps: a pack is worth the next N steps
# from wherever the player stands, so it never becomes pocket money.
COIN_PACKS = [("shop_pack_gold_1", 3, 0.5), ("shop_pack_gold_2", 8, 0.5), ("shop_pack_gold_3", 15, 0.5),
              ("shop_pack_gold_4", 30, 0.5)]
SKIPER_PACKS = [("shop_pack_skipers_1", 10, 0.5), ("shop_pack_skipers_2", 30, 0.5),
                ("shop_pack_skipers_3", 75, 0.5), ("shop_pack_skipers_4", 200, 0.5)]
SPECIAL_PACKS = [("shop_pack_special_1_v2", 5, 15, 0.6), ("shop_pack_special_2_v2", 12, 40, 0.6),
                 ("shop_pack_special_3_v2", 25, 100, 0.7)]
NO_ADS = "shop_pack_ads_v2"
VIP = "shop_vip_membership_v2"
VIP_COIN_STEPS = 20
VIP_DAILY_SKIPERS = 10
VIP_KID = "UnicornDragon"  # an Epic couple of Data/ZK_Couples: the rarest kind of kid
VIP_SALE = 0.5

SHOP_DATA = "Data/ZK_Shop"

CREAM = "#FFF8E1"        # the shop's paper
AMBER = "#FFB300"        # the header band
AMBER_DEEP = "#FF8F00"   # section captions
CARD = CLOUD
CARD_EDGE = "#FFE082"    # the soft frame round a card
STRIKE = "#90A4AE"       # the old price and its line
VIOLET = "#5E35B1"       # the membership
VIOLET_SOFT = "#EDE7F6"


def small_skiper_icon(placement):
    """The skipers' mark at the size of a line of text."""
    return skiper_icon(placement, size=34, radius=26)


def large_coin_icon(placement):
    """A coin as a pack's picture: round, its rim and face scaled to the size."""
    return panel("Icon", placement, image(COIN_RIM, 44, raycast=False), children=[
        panel("Face", stretch((-18, -18)), image(COIN_GOLD, 35, raycast=False))])


def large_skiper_icon(placement):
    """The skipers' mark as a pack's picture."""
    return skiper_icon(placement, size=56, radius=44)


# Pieces of a card. Heights are from the card's top (negative) or foot (positive).

def price_pill(foot, width, size=36):
    """The price the pack sells for, on a green pill along the card's foot."""
    return panel("Price", at((0.5, 0), (width, 72), (0, foot + 36)), image(GRASS, 36, raycast=False), children=[
        label("Value", stretch(), text("-", size, CLOUD, bold=True))])


def last_price(foot, width):
    """The price before the discount, crossed out."""
    return label("LastPrice", at((0.5, 0), (width, 40), (0, foot + 20)), text("-", 30, STRIKE, bold=True), children=[
        panel("Strike", at((0.5, 0.5), (width * 0.6, 4), (0, 0)), image(STRIKE, raycast=False))])


def sale_badge(size):
    """The discount, on a coral tag in the card's top right corner."""
    return panel("Sale", at((1, 1), size, (-size[0] / 2 - 10, -size[1] / 2 - 10)), image(CORAL, size[1] / 2, raycast=False),
                 children=[label("Value", stretch(), text("-", 28, CLOUD, bold=True))])


def card(name, size, position, slot, children):
    """A pack: the whole card is its buy button, named after its product id; a soft golden frame
    round a white face that holds what the pack shows."""
    return push_button(name, at((0.5, 1), size, position, pivot=(0.5, 1)), image(CARD_EDGE, 40), slot, children=[
        panel("Face", stretch((-12, -12)), image(CARD, 34, raycast=False), children=children)])


def slot_fields(kind, product, **fields):
    return comp(kind, ShopData=SHOP_DATA, productID=product, _currentPrice="Face/Price/Value",
                _lastPrice="Face/LastPrice", _saleText="Face/Sale/Value", **fields)


def section(name, caption, y, height, cards):
    """A row of the shop: its caption, then its cards; rows fade in one after another."""
    return obj(name, at((0.5, 1), (1000, height), (0, y), pivot=(0.5, 1)), comp("CanvasGroup"), children=[
        label("Caption", at((0.5, 1), (900, 60), (0, -32)), text(caption, 44, AMBER_DEEP, bold=True))] + cards)


def amount(name, top, icon, size, width=280, height=60):
    """A number with its coin or skiper mark before it."""
    return obj(name, at((0.5, 1), (width, height), (0, top - height / 2)), children=[
        icon(at((0, 0.5), (52, 52), (30, 0))),
        label("Value", stretch((-70, 0), (35, 0)), text("0", size, INK, MIDDLE_LEFT, bold=True))])


CARD_TOP = -75  # below the row's caption


def special_card(index, product):
    x = (index - 1) * 330
    fields = slot_fields("ZK_ShopSpecialPack", product, _coinsTitle="Face/Coins/Value",
                         _skipersTitle="Face/Skipers/Value")
    # 380 tall; the face is 356: the sale tag, coins, skipers, the no-ads tag, then the prices.
    return card(product, (310, 380), (x, CARD_TOP), fields, [
        sale_badge((112, 52)),
        amount("Coins", -66, coin_icon, 44),
        amount("Skipers", -130, small_skiper_icon, 44),
        panel("NoAdsTag", at((0.5, 1), (200, 44), (0, -216)), image(CORAL, 22, raycast=False), children=[
            label("Label", stretch(), text("NO ADS", 26, CLOUD, bold=True))]),
        last_price(86, 200),
        price_pill(8, 250)])


def single_card(product, index, count, icon, kind):
    width, gap = 232, 250
    x = (index - (count - 1) / 2) * gap
    fields = slot_fields(kind, product, _title="Face/Amount/Value")
    # 340 tall; the face is 316: the sale tag, the picture, the amount, then the prices.
    return card(product, (width, 340), (x, CARD_TOP), fields, [
        sale_badge((96, 44)),
        obj("Picture", at((0.5, 1), (88, 88), (0, -102)), children=[icon(stretch())]),
        obj("Amount", at((0.5, 1), (200, 56), (0, -176)), children=[
            label("Value", stretch(), text("0", 44, INK, bold=True))]),
        last_price(82, 190),
        price_pill(6, 200, 30)])


def no_ads_section(y):
    """The no-ads pack; its whole section goes once ads are gone."""
    slot = comp("ZK_ShopNoAdsSlot", ShopData=SHOP_DATA, productID=NO_ADS, _currentPrice="Price/Value")
    return obj("NoAdsSection", at((0.5, 1), (1000, 225), (0, y), pivot=(0.5, 1)), comp("CanvasGroup"), children=[
        label("Caption", at((0.5, 1), (900, 60), (0, -32)), text("NO MORE ADS", 44, AMBER_DEEP, bold=True)),
        push_button(NO_ADS, at((0.5, 1), (960, 150), (0, -70), pivot=(0.5, 1)), image(CORAL, 44), slot, children=[
            panel("Mark", at((0, 0.5), (110, 110), (85, 0)), image(CLOUD, 55, raycast=False), children=[
                label("Label", stretch(), text("AD", 40, CORAL, bold=True)),
                panel("Cross", at((0.5, 0.5), (100, 8), (0, 0)), image(INK, 4, raycast=False),
                      rotation=[0, 0, -40])]),
            label("Words", at((0, 0.5), (480, 100), (405, 0)), text("Remove ads forever", 38, CLOUD, MIDDLE_LEFT,
                                                                  bold=True)),
            panel("Price", at((1, 0.5), (250, 90), (-150, 0)), image(GRASS, 45, raycast=False), children=[
                label("Value", stretch(), text("-", 36, CLOUD, bold=True))])])])


def wallet(name, x, icon, information, field):
    return panel(name, at((0.5, 1), (330, 84), (x, -220)), image(WALLET_TEXT_PILL, 42, raycast=False),
                 comp(information, **{field: "Value"}), children=[
        icon(at((0, 0.5), (60, 60), (46, 0))),
        label("Value", stretch((-110, 0), (40, 0)), text("0", 44, CLOUD, MIDDLE_LEFT, bold=True))])


WALLET_TEXT_PILL = "#1B2A41CC"


def shop_rows():
    specials = section("Specials", "SPECIAL PACKS", 0, 470,
                       [special_card(i, product) for i, (product, _, _, _) in enumerate(SPECIAL_PACKS)])
    skipers = section("Skipers", "SKIPERS", -475, 420,
                      [single_card(product, i, len(SKIPER_PACKS), large_skiper_icon, "ZK_ShopSkipersSlot")
                       for i, (product, _, _) in enumerate(SKIPER_PACKS)])
    coins = section("Coins", "COINS", -1130, 420,
                    [single_card(product, i, len(COIN_PACKS), large_coin_icon, "ZK_ShopCoinsSlot")
                     for i, (product, _, _) in enumerate(COIN_PACKS)])
    return [specials, skipers, no_ads_section(-900), coins]


def window_shop():
    rows = shop_rows()
    row_paths = ["Background/Panel/List/" + row["name"] for row in rows]
    # The whole list fits the window, so every section's scroll position is the list's own place.
    return obj("ZK_WindowShop", comp("Canvas", sortingOrder=20, expand=True),
               comp("ZK_WindowShop", _shopData=SHOP_DATA, _noAdsSlot="Background/Panel/List/NoAdsSection/" + NO_ADS,
                    _packsYPos=-280.0, _skipersYPos=-280.0, _adsYPos=-280.0, _coinsYPos=-280.0,
                    _content="Background/Panel/List", _background="Background",
                    _horizontalSlotsList=row_paths, _closeButton="Background/Panel/Header/Close"),
               children=[obj("Background", stretch(), comp("CanvasGroup"), children=[
                   dim(),
                   panel("Panel", at((0.5, 0.5), (1040, 1880), (0, 0)), image(CREAM, 56), children=[
                       panel("Header", at((0.5, 1), (1040, 170), (0, -85)), image(AMBER, 56, raycast=False),
                             children=[
                                 label("Title", at((0.5, 0.5), (600, 120), (0, 0)), text("SHOP", 96, CLOUD, bold=True)),
                                 caption_button("Close", at((1, 0.5), (120, 120), (-85, 0)), CORAL, 60.0, "X", 60,
                                                CLOUD)]),
                       wallet("CoinsInfo", -190, coin_icon, "ZK_ShopCoinsInformation", "_coins"),
                       wallet("SkipersInfo", 190, small_skiper_icon, "ZK_ShopSkipersInformation", "_skipers"),
                       obj("List", at((0.5, 1), (1000, 1550), (0, -280), pivot=(0.5, 1)), children=rows)])])])


# The membership's pop-up and its button on the game screen.

def perk(name, y, words):
    """One line of what the membership gives, ticked."""
    return panel(name, at((0.5, 1), (720, 84), (0, y)), image(VIOLET_SOFT, 42, raycast=False), children=[
        label("Tick", at((0, 0.5), (60, 60), (50, 0)), text("\u2713", 44, GRASS_DEEP, bold=True)),
        label("Words", stretch((-120, 0), (50, 0)), text(words, 40, INK, MIDDLE_LEFT, bold=True))])


def vip_panel():
    return panel("Panel", at((0.5, 0.5), (900, 1320), (0, 0)), image(CLOUD, 56), children=[
        panel("Header", at((0.5, 1), (900, 170), (0, -85)), image(VIOLET, 56, raycast=False), children=[
            label("Title", at((0.5, 0.5), (640, 110), (-20, 0)), text("VIP MEMBERSHIP", 58, CLOUD, bold=True)),
            push_button("Close", at((1, 0.5), (110, 110), (-75, 0)), image(CORAL, 55), children=[
                label("Label", stretch(), text("X", 56, CLOUD, bold=True))])]),
        obj("Kid", at((0.5, 1), (300, 300), (0, -350))),
        panel("Coins", at((0.5, 1), (720, 84), (0, -560)), image(VIOLET_SOFT, 42, raycast=False), children=[
            coin_icon(at((0, 0.5), (60, 60), (50, 0))),
            label("Value", stretch((-120, 0), (50, 0)), text("0", 44, INK, MIDDLE_LEFT, bold=True))]),
        panel("Skipers", at((0.5, 1), (720, 84), (0, -660)), image(VIOLET_SOFT, 42, raycast=False), children=[
            small_skiper_icon(at((0, 0.5), (60, 60), (50, 0))),
            label("Value", at((0, 0.5), (160, 70), (180, 0)), text("+0", 44, INK, MIDDLE_LEFT, bold=True)),
            label("Words", at((0, 0.5), (330, 70), (460, 0)), text("every day", 40, INK_SOFT, MIDDLE_LEFT))]),
        perk("NoAds", -760, "No more ads"),
        perk("Discount", -860, "Half price on every pack"),
        panel("Sale", at((1, 1), (220, 64), (-150, -230)), image(CORAL, 32, raycast=False), children=[
            label("Value", stretch(), text("-", 34, CLOUD, bold=True))]),
        label("LastPrice", at((0.5, 0), (300, 50), (0, 300)), text("-", 36, STRIKE, bold=True), children=[
            panel("Strike", at((0.5, 0.5), (180, 4), (0, 0)), image(STRIKE, raycast=False))]),
        push_button("Buy", at((0.5, 0), (560, 150), (0, 160)), image(GRASS, 75), children=[
            label("Value", stretch(), text("-", 56, CLOUD, bold=True))]),
        ])


def vip_button():
    """The way into the pop-up on the game screen: beside the shop button at the foot of the top
    right column, on a canvas scaled like the game window's so the two line up on every shape."""
    return obj("VIP Screen", comp("Canvas", sortingOrder=3, fitWidth=True),
               comp("CanvasGroup", ignoreParentGroups=True), active=False, children=[
                   caption_button("VIP Button", at((1, 1), (240, 100), (-420, -505)), VIOLET, 50.0, "VIP", 44,
                                  CLOUD)])


def offer_vip_membership():
    return obj("OfferVipMembership", comp("Canvas", sortingOrder=60, expand=True),
               comp("CanvasGroup", alpha=0.0, interactable=False, blocksRaycasts=True),
               comp("ZK_OfferVipMembership", ShopData=SHOP_DATA, productID=VIP, _currentPrice="Panel/Buy/Value",
                    _lastPrice="Panel/LastPrice", _saleText="Panel/Sale/Value", _coinsTitle="Panel/Coins/Value",
                    _skipersTitle="Panel/Skipers/Value", _kidContainer="Panel/Kid", _openButton="VIP Screen",
                    _close="Panel/Header/Close", _buy="Panel/Buy"),
               children=[dim(), vip_panel(), vip_button()])


# The data asset.

def shop_data():
    return {
        "type": "ZK_Shop",
        "Packs": [{"ID": product, "CoinsReward": steps, "SkipersReward": skipers, "NoAds": True, "Sale": sale}
                  for product, steps, skipers, sale in SPECIAL_PACKS],
        "Skipers": [{"ID": product, "Reward": count, "NoAds": False, "Sale": sale}
                    for product, count, sale in SKIPER_PACKS],
        "Coins": [{"ID": product, "Reward": steps, "NoAds": False, "Sale": sale}
                  for product, steps, sale in COIN_PACKS],
        "VipOfferMembership": {"ID": VIP, "CoinsReward": VIP_COIN_STEPS, "EveryDaySkipersReward": VIP_DAILY_SKIPERS,
                               "Kid": VIP_KID, "NoAds": True, "Sale": VIP_SALE},
        "NoAdsID": NO_ADS,
    }


def main():
    write(SHOP_DATA + ".json", shop_data())
    write("ZK_Resources/Windows/ZK_WindowShop.json", window_shop())
    write("ZK_Resources/UI/OfferVipMembership.json", offer_vip_membership())


if __name__ == "__main__":
    main()
