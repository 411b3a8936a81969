#!/usr/bin/env python3
"""Runs tools/bench_table.py on made-up Google Benchmark output and reads back its table."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bench_table.py")


def run(name, time_unit="ms", real_time=1.0, **counters):
    return {"name": name, "run_name": name, "run_type": "iteration", "real_time": real_time,
            "cpu_time": real_time, "time_unit": time_unit, **counters}


def table_of(*documents, raw=None):
    """The table's rows by figure, each a dict of its cells, for the given JSON documents (and one
    file holding `raw` as it is, when given)."""
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for i, document in enumerate(documents):
            paths.append(os.path.join(folder, f"{i}.json"))
            with open(paths[-1], "w", encoding="utf-8") as out:
                json.dump({"context": {}, "benchmarks": document}, out)
        if raw is not None:
            paths.append(os.path.join(folder, "raw.json"))
            with open(paths[-1], "w", encoding="utf-8") as out:
                out.write(raw)
        done = subprocess.run([sys.executable, SCRIPT, *paths], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(done.stderr)
    lines = [line for line in done.stdout.splitlines() if line.startswith("| ")]
    header = [cell.strip() for cell in lines[0].strip("|").split("|")]
    rows = {}
    for line in lines[1:]:
        cells = dict(zip(header, (cell.strip() for cell in line.strip("|").split("|"))))
        rows[cells["figure"]] = cells
    return header, rows


class BenchTableTest(unittest.TestCase):
    def test_the_columns(self):
        header, _ = table_of([])
        self.assertEqual(header, ["figure", "floor", "project", "ratio", "goal", "met"])

    def test_met_not_met_and_missing(self):
        # (figure, runs, expected cells)
        cases = [
            ("physics step mid-flight", [run("BM_PhysicsStepMidFlight", engine_us=120.0, bullet_us=100.0)],
             {"floor": "100 µs", "project": "120 µs", "ratio": "1.20×", "goal": "≤ 1.3× floor", "met": "yes"}),
            ("physics step mid-flight", [run("BM_PhysicsStepMidFlight", engine_us=177.0, bullet_us=100.0)],
             {"ratio": "1.77×", "met": "no"}),
            # Within its time but not its ratio: both goals must hold.
            ("new try", [run("BM_NewTry", real_time=4.0), run("BM_NewTryParse", real_time=1.0)],
             {"project": "4.00 ms", "floor": "1.00 ms", "ratio": "4.00×", "goal": "≤ 5 ms and ≤ 3× floor", "met": "no"}),
            # Times in another unit are shown in the row's.
            ("new try", [run("BM_NewTry", "us", 2500.0), run("BM_NewTryParse", "us", 1000.0)],
             {"project": "2.50 ms", "ratio": "2.50×", "met": "yes"}),
            ("rendered frame mid-flight, 4 sample(s)", [run("BM_FrameMidFlight/samples:4", real_time=9.5), run("BM_FrameClearOnly/samples:4")],
             {"project": "9.50 ms", "goal": "≤ 8 ms", "met": "no"}),
            # An absolute goal is judged without its floor.
            ("rendered frame mid-flight, 4 sample(s)", [run("BM_FrameMidFlight/samples:4", "us", 6000.0)],
             {"project": "6.00 ms", "floor": "not measured", "ratio": "—", "met": "yes"}),
            # A ratio goal is not judged without its floor.
            ("new try", [run("BM_NewTry", real_time=1.0)], {"ratio": "—", "met": "not measured"}),
            ("new try", [], {"project": "not measured", "floor": "not measured", "met": "not measured"}),
            # Run options in the name do not hide the benchmark, and 10 is not 100.
            ("player speed, 10 runs (game s / wall s)",
             [run("BM_AutoplayRuns/10/iterations:2", speed=812.0), run("BM_AutoplayRuns/100", speed=300.0)],
             {"project": "812", "floor": "—", "goal": "≥ 500", "met": "yes"}),
            ("player speed, 100 runs (game s / wall s)",
             [run("BM_AutoplayRuns/10/iterations:2", speed=812.0), run("BM_AutoplayRuns/100", speed=300.0)],
             {"project": "300", "met": "no"}),
            ("player speed, 1000 runs (game s / wall s)", [run("BM_AutoplayRuns/10", speed=812.0)],
             {"project": "not measured", "met": "not measured"}),
            ("physics step mid-flight",
             [{**run("BM_PhysicsStepMidFlight", engine_us=1.0, bullet_us=1.0), "error_occurred": True,
               "error_message": "no scene"}],
             {"project": "not measured", "met": "not measured"}),
            # A counter the benchmark does not report yet.
            ("save, 90th percentile call", [run("BM_SaveGold", save_p90_ms=3.0)],
             {"project": "3.00 ms", "floor": "not measured", "met": "yes"}),
        ]
        for figure, runs, expected in cases:
            with self.subTest(figure=figure, runs=[r["name"] for r in runs]):
                _, rows = table_of(runs)
                cells = rows[figure]
                self.assertEqual({key: cells[key] for key in expected}, expected)

    def test_repetitions_are_read_at_their_median(self):
        runs = [run("BM_NewTry", real_time=9.0)]
        runs += [{**run("BM_NewTry_" + name, real_time=value), "run_name": "BM_NewTry", "run_type": "aggregate",
                  "aggregate_name": name} for name, value in [("mean", 6.0), ("median", 2.0), ("stddev", 3.0)]]
        _, rows = table_of(runs)
        self.assertEqual(rows["new try"]["project"], "2.00 ms")

    def test_results_split_over_files_and_a_broken_file_still_make_a_table(self):
        _, rows = table_of([run("BM_NewTry", real_time=2.0)], [run("BM_NewTryParse", real_time=1.0)],
                           raw='{"benchmarks": [')
        self.assertEqual((rows["new try"]["ratio"], rows["new try"]["met"]), ("2.00×", "yes"))


if __name__ == "__main__":
    unittest.main()
