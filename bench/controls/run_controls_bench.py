#!/usr/bin/env python3
"""Runs the controls benchmark pinned to one CPU, then counts the server requests of one tick.

The count comes from Wine's own trace of server requests (WINEDEBUG=+server): the benchmark marks
the start and end of its toolkit ticks and of the plain window's ticks with atoms, and every
request the marking thread makes between two marks is counted.

usage: run_controls_bench.py WINE_RUN BENCH_EXE [ROUNDS]
"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pinning  # noqa: E402

REQUEST = re.compile(r'^([0-9a-f]{4}): (\w+)\(')


def count_requests(wine_run, bench, cpu):
    # The server traces only when the process that starts it asks to, and writes the trace to the
    # error output it inherited: a fresh server, and a file that outlives the program.
    pinning.pin_wine(wine_run, cpu)
    env = dict(os.environ, WINEDEBUG="+server")
    with tempfile.TemporaryFile("w+", errors="replace") as trace:
        run = subprocess.run(pinning.pinned(cpu, [wine_run, bench, "--requests"]), env=env,
                             stdout=subprocess.PIPE, stderr=trace, text=True)
        pinning.wait_wineserver(wine_run)
        trace.seek(0)
        lines = trace.read().splitlines()
    ticks = int(run.stdout.split()[-1]) if run.stdout.strip() else 0
    counts, current, thread = {}, None, None
    for line in lines:
        found = REQUEST.match(line)
        if not found:
            continue
        if found.group(2) == "add_atom" and "skinkit-ticks-" in line:
            name = line.split("skinkit-ticks-")[1].split('"')[0]
            current, thread = (None, None) if name == "end" else (name, found.group(1))
            continue
        if current and found.group(1) == thread:
            counts[current] = counts.get(current, 0) + 1
    return ticks, counts


def main():
    wine_run, bench = sys.argv[1], sys.argv[2]
    rounds = sys.argv[3] if len(sys.argv) > 3 else "7"
    cpu = pinning.pin_wine(wine_run)
    print("pinned to CPU %s" % cpu)
    sys.stdout.flush()
    status = subprocess.run(pinning.pinned(cpu, [wine_run, bench, rounds])).returncode
    ticks, counts = count_requests(wine_run, bench, cpu)
    if ticks:
        # The atom that ends a run is itself one request of the thread, counted in neither.
        for name in ("toolkit", "plain"):
            print("server requests per tick, %-8s %.1f" % (name + ":", counts.get(name, 0) / ticks))
    return status


if __name__ == "__main__":
    sys.exit(main())
