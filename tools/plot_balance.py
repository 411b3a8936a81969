#!/usr/bin/env python3
"""Draws a built-in player's session as one picture: distance, wallet and kids over the runs.

    python3 tools/plot_balance.py BALANCE.csv OUT.png

`longshot --headless --balance N --balance-plot OUT.png` writes the table and runs this script.
The table has the columns run, distance, wallet, kids, upgrades (upgrades counted from the first
run). On any failure the script prints one line saying why and exits non-zero.
"""
import csv
import sys

COLUMNS = ("run", "distance", "wallet", "kids", "upgrades")
# Runs averaged in the distance's trend line, as the report's blocks.
BLOCK = 10


def fail(message):
    print(f"plot_balance: {message}", file=sys.stderr)
    sys.exit(1)


def read_table(path):
    """The table's columns as lists of ints, by name."""
    try:
        with open(path, newline="", encoding="utf-8") as file:
            rows = list(csv.DictReader(file))
    except OSError as error:
        fail(f"cannot read {path}: {error.strerror}")
    columns = {name: [] for name in COLUMNS}
    for number, row in enumerate(rows, start=2):
        for name in COLUMNS:
            try:
                columns[name].append(int(row[name]))
            except (KeyError, TypeError, ValueError):
                fail(f"{path}:{number}: no whole number in column {name}")
    return columns


def trend(values):
    """The mean of each value and the BLOCK - 1 before it."""
    out = []
    for i in range(len(values)):
        window = values[max(0, i - BLOCK + 1) : i + 1]
        out.append(sum(window) / len(window))
    return out


def main(argv):
    if len(argv) != 3:
        fail("usage: plot_balance.py BALANCE.csv OUT.png")
    try:
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        from matplotlib.ticker import MaxNLocator
    except ImportError:
        fail("matplotlib is missing (install python3-matplotlib)")
    table = read_table(argv[1])
    runs = table["run"]

    figure, (distance, wallet, kids) = plt.subplots(3, 1, sharex=True, figsize=(8, 9))
    figure.suptitle(f"Balance over {len(runs)} runs")
    distance.plot(runs, table["distance"], ".", color="#7a9cc6", label="a run")
    distance.plot(runs, trend(table["distance"]), "-", color="#1f4e8c", label=f"mean of {BLOCK}")
    distance.set_ylabel("distance")
    distance.legend(loc="upper left")
    wallet.plot(runs, table["wallet"], "-", color="#c99a1c", label="wallet")
    wallet.set_ylabel("coins after the run")
    upgrades = wallet.twinx()
    upgrades.step(runs, table["upgrades"], where="post", color="#6b8e23", label="upgrades bought")
    upgrades.set_ylabel("upgrades bought")
    wallet.legend(loc="upper left")
    upgrades.legend(loc="upper right")
    kids.step(runs, table["kids"], where="post", color="#c2185b")
    kids.set_ylabel("kids owned")
    kids.set_xlabel("run")
    for axes in (distance, wallet, kids):
        axes.grid(True, alpha=0.3)
        axes.set_ylim(bottom=0)
    # Runs, kids and upgrades come whole; a count still at nought keeps a scale up to one.
    for axis in (kids.xaxis, kids.yaxis, upgrades.yaxis):
        axis.set_major_locator(MaxNLocator(integer=True))
    kids.set_ylim(0, max([1] + table["kids"]) + 0.5)
    upgrades.set_ylim(0, max([1] + table["upgrades"]) + 0.5)
    figure.tight_layout()
    try:
        figure.savefig(argv[2], dpi=100)
    except OSError as error:
        fail(f"cannot write {argv[2]}: {error.strerror}")


if __name__ == "__main__":
    main(sys.argv)
