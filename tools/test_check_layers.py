#!/usr/bin/env python3
"""Runs tools/check_layers.py on small made-up trees, one kind of breach at a time."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")
ORDER_LINE = "Layer order (lowest first): base, core, flight\n"


def make_tree(root, files, architecture="# Architecture\n\n## Layers\n\n" + ORDER_LINE):
    os.makedirs(os.path.join(root, "docs"))
    with open(os.path.join(root, "docs", "ARCHITECTURE.md"), "w") as doc:
        doc.write(architecture)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write(text)


def run_checker(files, **tree):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, files, **tree)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines(), done.stderr


# A clean tree that every case below breaks in one place.
CLEAN = {
    "engine/core/Object.h": '#pragma once\n#include <vector>\n#include "engine/core/Ref.h"\n',
    "game/base/Singleton.h": '#include "engine/core/Object.h"\n',
    "game/core/Master.cpp": '#include "game/core/Master.h"\n#include "game/base/Singleton.h"\n',
    "game/flight/Bow.cpp": '#include "game/core/Master.h"\n#include "game/base/Singleton.h"\n',
    "game/main.cpp": '#include "game/flight/Bow.h"\n#include "game/core/Master.h"\n',
}


class LayerCheckTest(unittest.TestCase):
    def test_a_clean_tree_passes_silently(self):
        code, lines, _ = run_checker(CLEAN)
        self.assertEqual((code, lines), (0, []))

    def test_each_breach_is_reported_at_its_line(self):
        cases = [
            ("the engine reaching into the game",
             {"engine/core/Object.h": '#pragma once\n#include "game/core/Master.h"\n'},
             "engine/core/Object.h:2: the engine includes game/core/Master.h (the engine never sees the game)"),
            ("a lower folder reaching up",
             {"game/core/Master.cpp": '#include "game/base/Singleton.h"\n  #  include "game/flight/Bow.h"\n'},
             "game/core/Master.cpp:2: game/core includes game/flight (flight is above core)"),
            ("the lowest folder reaching up from a header",
             {"game/base/Singleton.h": '#include "game/core/Master.h"\n'},
             "game/base/Singleton.h:1: game/base includes game/core (core is above base)"),
            ("a folder missing from the order",
             {"game/hud/Label.cpp": '#include "game/base/Singleton.h"\n'},
             "game/hud: not in the layer order of docs/ARCHITECTURE.md (place it in the layer order)"),
            ("an unplaced folder that is only included",
             {"game/flight/Bow.cpp": '#include "game/meta/Shop.h"\n'},
             "game/meta: not in the layer order of docs/ARCHITECTURE.md (place it in the layer order)"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                code, lines, _ = run_checker({**CLEAN, **change})
                self.assertEqual(code, 1)
                self.assertEqual(lines, [expected])

    def test_files_outside_the_checked_sources_are_ignored(self):
        code, lines, _ = run_checker({**CLEAN, "game/flight/notes.txt": '#include "game/zzz/X.h"\n',
                                      "tests/game/BowTest.cpp": '#include "game/flight/Bow.h"\n'})
        self.assertEqual((code, lines), (0, []))

    def test_a_missing_or_doubled_order_line_is_an_error(self):
        for name, architecture in [("missing", "# Architecture\n"), ("doubled", ORDER_LINE + ORDER_LINE)]:
            with self.subTest(name):
                code, lines, err = run_checker(CLEAN, architecture=architecture)
                self.assertEqual(code, 1)
                self.assertEqual(lines, [])
                self.assertIn("Layer order (lowest first):", err)


if __name__ == "__main__":
    unittest.main()
