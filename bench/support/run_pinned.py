#!/usr/bin/env python3
"""Runs a benchmark that takes its rounds as its one argument with the program and its prefix's
wineserver pinned to one CPU.

usage: run_pinned.py WINE_RUN BENCH_EXE [ROUNDS]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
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
