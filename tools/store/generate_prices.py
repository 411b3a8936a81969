#!/usr/bin/env python3
"""Writes the price configuration, assets/Config/Prices.json: every product the shop sells, with
its title, price, currency and whether it is kept, and how the local store behaves.

    tools/store/generate_prices.py [assets folder]

Prices sit on the app stores' usual price points. Each coin, skiper and special pack also has a
"_sale50" variant, the member's price: half the pack's price, rounded down to a whole cent, so
4.99 becomes 2.49 and 0.99 becomes 0.49, as the stores' own half-price points read. The no-ads pack
and the membership are kept (bought once, restorable) and have no sale variant. Standard library
only; the output is byte-identical on every run.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

CURRENCY = "USD"

# How the local store behaves: seconds from the confirm to the result and from a restore request
# to its answer; a failure code other than 0 fails every purchase; cancelEverything says no to all.
STORE = {"processSeconds": 0.6, "restoreSeconds": 0.8, "failureCode": 0, "cancelEverything": False}

# (id, title, price in cents) of the packs that have a member's price.
PACKS = [
    ("shop_pack_gold_1", "Handful of Coins", 99),
    ("shop_pack_gold_2", "Bag of Coins", 499),
    ("shop_pack_gold_3", "Chest of Coins", 999),
    ("shop_pack_gold_4", "Vault of Coins", 1999),
    ("shop_pack_skipers_1", "Few Skipers", 199),
    ("shop_pack_skipers_2", "Stack of Skipers", 499),
    ("shop_pack_skipers_3", "Crate of Skipers", 999),
    ("shop_pack_skipers_4", "Mountain of Skipers", 4999),
    ("shop_pack_special_1_v2", "Starter Pack", 499),
    ("shop_pack_special_2_v2", "Adventurer Pack", 999),
    ("shop_pack_special_3_v2", "Legend Pack", 1999),
]

# (id, title, price in cents) of the products bought once and kept.
KEPT = [
    ("shop_pack_ads_v2", "No More Ads", 299),
    ("shop_vip_membership_v2", "VIP Membership", 999),
]

SALE_SUFFIX = "_sale50"


def product(product_id, title, cents, kept=False):
    return {"id": product_id, "title": title, "price": cents / 100, "currency": CURRENCY, "kept": kept}


def products():
    made = []
    for product_id, title, cents in PACKS:
        made.append(product(product_id, title, cents))
        made.append(product(product_id + SALE_SUFFIX, title + " (VIP price)", cents // 2))
    for product_id, title, cents in KEPT:
        made.append(product(product_id, title, cents, kept=True))
    return made


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else ROOT, "Config")
    os.makedirs(folder, exist_ok=True)
    document = {"type": "StorePrices", **STORE, "products": products()}
    with open(os.path.join(folder, "Prices.json"), "w") as out:
        out.write('{\n')
        head = [json.dumps(key) + ": " + json.dumps(value) for key, value in document.items() if key != "products"]
        out.write("".join(" " + line + ",\n" for line in head))
        out.write(' "products": [\n')
        out.write(",\n".join("  " + json.dumps(p) for p in document["products"]))
        out.write("\n ]\n}\n")


if __name__ == "__main__":
    main()
