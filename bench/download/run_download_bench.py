#!/usr/bin/env python3
"""Serves a generated file over loopback HTTP and runs the download benchmark against it.

Each method runs in a process of its own, in an order that rotates every round, and the program
and its Wine server are pinned to one CPU (see README.md). Native curl fetches the same file in
each round as the machine's floor.

usage: run_download_bench.py WINE_RUN BENCH_EXE [MEGABYTES] [ROUNDS]
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fetchwell"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pinning  # noqa: E402
import testserver  # noqa: E402

METHODS = ["fetchwell", "batched", "urlmon"]
LABELS = {
    "fetchwell": "HttpsDownloadFile (Fetchwell.dll)",
    "batched": "WinHTTP loop, writes batched in 4 MiB",
    "urlmon": "URLDownloadToFileW",
    "curl": "native curl (the machine's floor)",
}


def run_curl(url):
    start = time.perf_counter()
    subprocess.run(["curl", "-s", "-o", os.devnull, url], check=True)
    return time.perf_counter() - start


def main():
    wine_run, bench = sys.argv[1], sys.argv[2]
    megabytes = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    size = megabytes * 1024 * 1024
    cpu = pinning.pin_wine(wine_run)
    seconds = {m: [] for m in METHODS + ["curl"]}
    peaks = {m: [] for m in METHODS}
    trips = []
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        server = testserver.Server(folder)
        try:
            url = "http://localhost:%d/pattern/%d" % (server.port, size)
            target = testserver.windows_path(folder) + "\\bench.bin"
            for round_index in range(rounds):
                order = METHODS[round_index % len(METHODS):] + METHODS[:round_index % len(METHODS)]
                for method in order:
                    out = subprocess.run(pinning.pinned(cpu, [wine_run, bench, method, url, target]),
                                         capture_output=True, text=True)
                    fields = out.stdout.split()
                    if out.returncode != 0 or len(fields) != 6 or int(fields[2]) != size:
                        print("%s failed: %s %s" % (method, out.stdout.strip(), out.stderr.strip()))
                        failed = True
                        continue
                    seconds[method].append(float(fields[1]))
                    peaks[method].append(float(fields[3]))
                    trips.append(float(fields[4]))
                if shutil.which("curl"):
                    seconds["curl"].append(run_curl(url))
            small = "http://localhost:%d/pattern/%d" % (server.port, size // 10)
            out = subprocess.run(pinning.pinned(cpu, [wine_run, bench, "fetchwell", small, target]),
                                 capture_output=True, text=True)
            small_peak = float(out.stdout.split()[3]) if out.returncode == 0 else 0.0
        finally:
            server.stop()
    print("%d MiB over loopback, %d rounds, pinned to CPU %s; one server round trip: median %.1f us"
          % (megabytes, rounds, cpu, statistics.median(trips) if trips else 0))
    for method, label in LABELS.items():
        if not seconds[method]:
            continue
        peak = " peak working set %6.1f MiB" % max(peaks[method]) if method in peaks else ""
        print("%-40s median %7.3f s (range %.3f-%.3f)%s" % (label, statistics.median(seconds[method]),
              min(seconds[method]), max(seconds[method]), peak))
    if seconds["fetchwell"] and seconds["batched"]:
        fetchwell = statistics.median(seconds["fetchwell"])
        print("speed HttpsDownloadFile vs batched loop:      %.2fx" % (statistics.median(seconds["batched"]) / fetchwell))
        if seconds["urlmon"]:
            print("speed HttpsDownloadFile vs URLDownloadToFileW: %.2fx" % (statistics.median(seconds["urlmon"]) / fetchwell))
    if peaks["fetchwell"]:
        print("HttpsDownloadFile peak working set at %d MiB: %.1f MiB, at %d MiB: %.1f MiB"
              % (megabytes // 10, small_peak, megabytes, max(peaks["fetchwell"])))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
