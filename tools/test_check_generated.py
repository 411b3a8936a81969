#!/usr/bin/env python3
"""Checks tools/check_generated.py's comparison on small made-up trees, and that the scene
writer lays JSON out exactly as the committed files have it."""
import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "scenes"))
sys.dont_write_bytecode = True

import check_generated  # noqa: E402
import content  # noqa: E402


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write(text)


class CompareTest(unittest.TestCase):
    def compare(self, committed, generated):
        with tempfile.TemporaryDirectory() as assets, tempfile.TemporaryDirectory() as out:
            make_tree(assets, committed)
            make_tree(out, generated)
            return check_generated.compare(assets, out)

    def test_each_kind_of_drift_is_named(self):
        generated = {"UI/A.json": "{}\n", "UI/B.json": "[]\n"}
        cases = [
            ("identical", {"UI/A.json": "{}\n", "UI/B.json": "[]\n", "Other/Hand.json": "1"}, []),
            ("one byte differs", {"UI/A.json": "{} \n", "UI/B.json": "[]\n"},
             ["assets/UI/A.json: differs from what its generator writes"]),
            ("missing", {"UI/A.json": "{}\n"},
             ["assets/UI/B.json: written by a generator but missing from assets/"]),
            ("left over", {"UI/A.json": "{}\n", "UI/B.json": "[]\n", "UI/Old.json": "{}", "UI/notes.txt": "x"},
             ["assets/UI/Old.json: no generator writes it any more"]),
        ]
        for name, committed, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.compare(committed, generated), expected)


class EncodeTest(unittest.TestCase):
    def test_matches_the_standard_layout_with_ints_and_floats_kept_apart(self):
        document = {"name": "A", "position": (0, 0.0, -1.5), "children": [], "components": [{}],
                    "text": "caf\u00e9 \"quoted\"", "on": True, "none": None}
        self.assertEqual(content.encode(document), json.dumps(document, indent=1))

    def test_one_line_values_stay_on_one_line(self):
        document = {"children": [content.OneLine({"name": "Yes", "active": False})]}
        self.assertEqual(content.encode(document, indent=2),
                         '{\n  "children": [\n    {"name": "Yes", "active": false}\n  ]\n}')


if __name__ == "__main__":
    unittest.main()
