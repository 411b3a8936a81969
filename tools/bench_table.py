#!/usr/bin/env python3
"""Turns Google Benchmark's JSON output into the one table scripts/bench prints.

    python3 tools/bench_table.py RESULTS.json [MORE.json ...]

Each row is a figure the player feels: the project's benchmark, the floor it is held against (the
same work done the plainest way, measured in the same run), their ratio, the goal and whether it
is met. A benchmark that did not run (left out by a filter, skipped, not written yet) shows as
"not measured"; it never stops the table.
"""
import json
import sys
from dataclasses import dataclass
from typing import Optional

# Seconds in one of each unit a figure may be shown in or a counter may be named with.
SECONDS = {"ns": 1e-9, "us": 1e-6, "µs": 1e-6, "ms": 1e-3, "s": 1.0}
NOT_MEASURED = "not measured"


@dataclass(frozen=True)
class Measure:
    """One number out of one benchmark: its wall time per iteration ("time") or a counter. A counter
    named with a unit suffix (engine_us, save_p90_ms) is in that unit; any other has none."""

    benchmark: str
    value: str = "time"


@dataclass(frozen=True)
class Row:
    figure: str
    project: Measure
    floor: Optional[Measure] = None
    unit: str = "ms"  # what the project and floor columns, and an absolute goal, are given in
    ratio_max: Optional[float] = None  # project / floor at most this
    at_most: Optional[float] = None  # project at most this, in unit
    at_least: Optional[float] = None  # project at least this, in unit


FRAME_MS = 16.7  # one frame at 60 Hz

ROWS = [
    Row("physics step mid-flight", Measure("BM_PhysicsStepMidFlight", "engine_us"),
        Measure("BM_PhysicsStepMidFlight", "bullet_us"), unit="µs", ratio_max=1.3),
    Row("headless frame mid-run, bouncers and monster live", Measure("BM_MidFlightFrame"),
        Measure("BM_MidFlightFrameWithoutBouncers"), unit="µs"),
    Row("physics frame, 200 resting bodies", Measure("BM_EngineOverBareBullet200", "engine_us"),
        Measure("BM_EngineOverBareBullet200", "bullet_us"), unit="µs"),
] + [
    Row(f"rendered frame mid-flight, {samples} sample(s)", Measure(f"BM_FrameMidFlight/samples:{samples}"),
        Measure(f"BM_FrameClearOnly/samples:{samples}"), at_most=8.0)
    for samples in (4, 1)
] + [
    Row("game screen frame, three kids paying into the piggy bank", Measure("BM_GameScreenFarmPaying", "frame_us"),
        Measure("BM_GameScreenFarmEmpty", "frame_us"), unit="µs"),
    Row("offline calculation, longest absence", Measure("BM_OfflineLongestAbsence"),
        Measure("BM_OfflineLongestAbsenceArithmetic"), unit="µs"),
    Row("new try", Measure("BM_NewTry"), Measure("BM_NewTryParse"), at_most=5.0, ratio_max=3.0),
    Row("new try inside a played session", Measure("BM_NewTryInSession"), Measure("BM_NewTryInSessionParse"),
        at_most=5.0, ratio_max=3.0),
    Row("save, median call", Measure("BM_SaveGold", "save_p50_ms"), Measure("BM_SaveGold", "overwrite_p50_ms")),
    # A save runs inside a frame: even a slow one must not cost the player a frame.
    Row("save, 90th percentile call", Measure("BM_SaveGold", "save_p90_ms"),
        Measure("BM_SaveGold", "overwrite_p90_ms"), at_most=FRAME_MS),
] + [
    Row(f"player speed, {runs} runs (game s / wall s)", Measure(f"BM_AutoplayRuns/{runs}", "speed"), unit="",
        at_least=500.0)
    for runs in (10, 100, 1000)
] + [
    # A long session must not slow down: its last hundred runs against its first hundred.
    Row("1,000-run session, last 100 runs", Measure("BM_AutoplayRuns/1000", "last_100_ms"),
        Measure("BM_AutoplayRuns/1000", "first_100_ms"), ratio_max=1.1),
]

# Parts Google Benchmark adds to a name for how it was run, not what it runs.
RUN_OPTIONS = ("iterations:", "min_time:", "min_warmup_time:", "repeats:", "threads:")
RUN_FLAGS = ("real_time", "manual_time", "process_time")


def base_name(name):
    parts = [p for p in name.split("/") if not p.startswith(RUN_OPTIONS) and p not in RUN_FLAGS]
    return "/".join(parts)


def load_runs(paths):
    """Every usable run, by its name without run options. With repetitions the median stands for
    the benchmark; a run that was skipped or failed counts as not run."""
    runs = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as file:
                document = json.load(file)
        except (OSError, ValueError) as error:
            print(f"bench_table: {path}: {error}", file=sys.stderr)
            continue
        for run in document.get("benchmarks", []):
            if run.get("error_occurred") or run.get("skipped"):
                continue
            name = base_name(run.get("run_name") or run.get("name", ""))
            aggregate = run.get("run_type") == "aggregate"
            if aggregate and run.get("aggregate_name") != "median":
                continue
            if name in runs and not aggregate:
                continue  # the first repetition until its median comes
            runs[name] = run
    return runs


def unit_of_counter(counter):
    suffix = counter.rsplit("_", 1)[-1] if "_" in counter else ""
    return suffix if suffix in SECONDS else ""


def value_of(measure, runs, unit):
    """The measure in the row's unit, or None when its benchmark or counter is missing."""
    run = runs.get(measure.benchmark)
    if run is None:
        return None
    if measure.value == "time":
        raw, raw_unit = run.get("real_time"), run.get("time_unit", "ns")
    else:
        raw, raw_unit = run.get(measure.value), unit_of_counter(measure.value)
    if not isinstance(raw, (int, float)):
        return None
    if raw_unit and unit in SECONDS:
        return raw * SECONDS[raw_unit] / SECONDS[unit]
    return float(raw)


def number(value, unit):
    """A measured value to three significant figures (2.00 ms, 812, 1143 µs)."""
    if value is None:
        return NOT_MEASURED
    text = f"{value:#.3g}".rstrip(".") if abs(value) < 1000 else f"{value:.0f}"
    return f"{text} {unit}" if unit else text


def limit(value, unit):
    return f"{value:g} {unit}" if unit else f"{value:g}"


def goal_text(row):
    goals = []
    if row.at_most is not None:
        goals.append(f"≤ {limit(row.at_most, row.unit)}")
    if row.at_least is not None:
        goals.append(f"≥ {limit(row.at_least, row.unit)}")
    if row.ratio_max is not None:
        goals.append(f"≤ {row.ratio_max:g}× floor")
    return " and ".join(goals) or "—"


def evaluate(row, runs):
    """The row's cells: figure, floor, project, ratio, goal, met."""
    project = value_of(row.project, runs, row.unit)
    floor = value_of(row.floor, runs, row.unit) if row.floor else None
    ratio = project / floor if project is not None and floor else None
    checks = []
    if row.at_most is not None:
        checks.append(None if project is None else project <= row.at_most)
    if row.at_least is not None:
        checks.append(None if project is None else project >= row.at_least)
    if row.ratio_max is not None:
        checks.append(None if ratio is None else ratio <= row.ratio_max)
    if project is None or None in checks:
        met = NOT_MEASURED
    elif not checks:
        met = "—"
    else:
        met = "yes" if all(checks) else "no"
    return [
        row.figure,
        number(floor, row.unit) if row.floor else "—",
        number(project, row.unit),
        f"{ratio:.2f}×" if ratio is not None else "—",
        goal_text(row),
        met,
    ]


def table(rows, runs):
    lines = [["figure", "floor", "project", "ratio", "goal", "met"]] + [evaluate(row, runs) for row in rows]
    widths = [max(len(line[i]) for line in lines) for i in range(len(lines[0]))]

    def show(cells):
        return "| " + " | ".join(cell.ljust(width) for cell, width in zip(cells, widths)) + " |"

    out = [show(lines[0]), "|" + "|".join("-" * (width + 2) for width in widths) + "|"]
    out += [show(line) for line in lines[1:]]
    return "\n".join(out)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    print(table(ROWS, load_runs(argv[1:])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
