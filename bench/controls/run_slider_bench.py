#!/usr/bin/env python3
"""Runs the slider page benchmark pinned to one CPU with its prefix's wineserver.

usage: run_slider_bench.py WINE_RUN BENCH_EXE [ROUNDS]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pinning  # noqa: E402


def main():
    wine_run, bench = sys.argv[1], sys.argv[2]
    rounds = sys.argv[3] if len(sys.argv) > 3 else "5"
    cpu = pinning.pin_wine(wine_run)
    print("pinned to CPU %s" % cpu)
    sys.stdout.flush()
    return subprocess.run(pinning.pinned(cpu, [wine_run, bench, rounds])).returncode


if __name__ == "__main__":
    sys.exit(main())
