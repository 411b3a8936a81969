#!/usr/bin/env python3
"""Reruns every asset generator into a scratch folder and compares the result with assets/.

    tools/check_generated.py [project root]

A generated file that differs from the committed one, is missing from assets/, or a committed
file in a generated folder that no generator writes any more, means someone edited the output
instead of the generator (or forgot to rerun it). Prints one line per such file and exits 1.
The generators run in parallel: the sound synthesis alone takes several seconds.
"""
import concurrent.futures
import filecmp
import glob
import os
import subprocess
import sys
import tempfile


def generators(root):
    """Every generator script under tools/, in a stable order."""
    found = glob.glob(os.path.join(root, "tools", "scenes", "make_*.py"))
    found += glob.glob(os.path.join(root, "tools", "*", "generate_*.py"))
    return sorted(found)


def run(script, out):
    done = subprocess.run([sys.executable, "-B", script, out], capture_output=True, text=True)
    return script, done.returncode, done.stderr


def written_files(folder):
    """Paths of every file under folder, relative to it."""
    found = []
    for where, _, files in os.walk(folder):
        for name in files:
            found.append(os.path.relpath(os.path.join(where, name), folder))
    return sorted(found)


# Folders where a generated file sits beside hand-authored ones (the couples list among the data
# assets, the price list beside the ad configuration): only what the generators write there is
# compared.
MIXED_FOLDERS = {"Data", "Config"}


def compare(assets, generated):
    """Problem lines for the generated tree against the assets tree."""
    problems = []
    written = written_files(generated)
    for relative in written:
        committed = os.path.join(assets, relative)
        if not os.path.exists(committed):
            problems.append(f"assets/{relative}: written by a generator but missing from assets/")
        elif not filecmp.cmp(committed, os.path.join(generated, relative), shallow=False):
            problems.append(f"assets/{relative}: differs from what its generator writes")
    # Folders a generator writes into belong to the generators: a file there that none writes is
    # a leftover of a renamed or removed piece.
    written_set = set(written)
    for folder in sorted({os.path.dirname(relative) for relative in written} - MIXED_FOLDERS):
        endings = {os.path.splitext(r)[1] for r in written if os.path.dirname(r) == folder}
        for name in sorted(os.listdir(os.path.join(assets, folder)) if os.path.isdir(os.path.join(assets, folder)) else []):
            relative = os.path.join(folder, name)
            if os.path.isfile(os.path.join(assets, relative)) and os.path.splitext(name)[1] in endings \
                    and relative not in written_set:
                problems.append(f"assets/{relative}: no generator writes it any more")
    return problems


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    scripts = generators(root)
    with tempfile.TemporaryDirectory(prefix="longshot-generated-") as out:
        failed = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            for script, code, err in pool.map(lambda s: run(s, out), scripts):
                if code != 0:
                    failed.append(f"{os.path.relpath(script, root)}: failed (exit {code})\n{err}")
        problems = failed or compare(os.path.join(root, "assets"), out)
    for line in problems:
        print(line)
    if problems:
        print("rerun the generators under tools/ and commit their output, or fix the generator", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
