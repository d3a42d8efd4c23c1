#!/usr/bin/env python3
"""Serves generated files over loopback HTTP and runs the download benchmark against them.

For each size, every method runs in a process of its own, in an order that rotates every round, and
the programs and their Wine server are pinned to one CPU (see README.md). The anchor is a plain
WinHTTP loop, run with each of several buffer sizes; the buffer that is fastest over all sizes (the
geometric mean of its slowdown against the fastest at each size) is the anchor at every size, and
the buffer fastest at one size is printed beside it as a bound. The library's ratio is taken within
each round (the anchor's time over the library's in the same round), so that the machine's drift
falls on both. Native curl fetches the
same file in each round as the machine's floor.

usage: run_download_bench.py WINE_RUN BENCH_EXE [ROUNDS [SIZE...]]   (sizes like 1K 4M 1G)
"""

import math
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

LOOP_BUFFERS = [64 * 1024, 256 * 1024, 1024 * 1024, 4 * 1024 * 1024]
LOOPS = ["loop:%d" % size for size in LOOP_BUFFERS]
METHODS = ["fetchwell"] + LOOPS + ["urlmon"]
DEFAULT_SIZES = ["1K", "1M", "4M", "16M", "64M", "256M"]
UNITS = {"K": 1024, "M": 1024 * 1024, "G": 1024 * 1024 * 1024}


def parse_size(text):
    return int(text[:-1]) * UNITS[text[-1].upper()] if text[-1].upper() in UNITS else int(text)


def label(method):
    if method.startswith("loop:"):
        return "WinHTTP loop, %d KiB buffer" % (int(method[5:]) // 1024)
    return {"fetchwell": "HttpsDownloadFile", "urlmon": "URLDownloadToFileW"}[method]


def run_curl(url):
    start = time.perf_counter()
    subprocess.run(["curl", "-s", "-o", os.devnull, url], check=True)
    return time.perf_counter() - start


def spread(values, fmt):
    return (fmt + " (range " + fmt + "-" + fmt + ")") % (statistics.median(values), min(values), max(values))


class Run:
    """The figures of one size: seconds and peak working set per method, one entry per round."""

    def __init__(self, size):
        self.size = size
        self.seconds = {m: {} for m in METHODS + ["curl"]}
        self.peaks = {m: [] for m in METHODS}

    def median(self, method):
        return statistics.median(self.seconds[method].values())

    def anchor(self):
        timed = [m for m in LOOPS if self.seconds[m]]
        return min(timed, key=self.median) if timed else None

    def paired(self, numerator, denominator, combine):
        rounds = sorted(set(self.seconds[numerator]) & set(self.seconds[denominator]))
        return [combine(self.seconds[numerator][r], self.seconds[denominator][r]) for r in rounds]


def measure(wine_run, bench, cpu, url, target, size, rounds, trips, parts):
    run = Run(size)
    failed = False
    for round_index in range(rounds):
        order = METHODS[round_index % len(METHODS):] + METHODS[:round_index % len(METHODS)]
        for method in order:
            out = subprocess.run(pinning.pinned(cpu, [wine_run, bench, method, url, target]),
                                 capture_output=True, text=True)
            fields = out.stdout.split()
            if out.returncode != 0 or len(fields) != 6 or int(fields[2]) != size:
                print("%s failed at %d bytes: %s %s" % (method, size, out.stdout.strip(), out.stderr.strip()))
                failed = True
                continue
            run.seconds[method][round_index] = float(fields[1])
            run.peaks[method].append(float(fields[3]))
            trips.append(float(fields[4]))
        if parts is not None:
            out = subprocess.run(pinning.pinned(cpu, [wine_run, bench, "parts", url, target]),
                                 capture_output=True, text=True)
            for line in out.stdout.splitlines():
                name, ms = line.split()
                parts.setdefault(name, {})[round_index] = float(ms)
        if shutil.which("curl"):
            run.seconds["curl"][round_index] = run_curl(url)
    return run, failed


def buffer_slowdowns(runs):
    """Each loop buffer's slowdown against the fastest buffer at each size, as a geometric mean."""
    slowdowns = {}
    for method in LOOPS:
        factors = [run.median(method) / run.median(run.anchor()) for run in runs if run.seconds[method]]
        if factors:
            slowdowns[method] = math.exp(sum(map(math.log, factors)) / len(factors))
    return slowdowns


def report_size(run, anchor):
    """anchor: the buffer fastest over all sizes; the buffer fastest at this size is printed beside it."""
    fastest_here = run.anchor()
    print("\n%s bytes; anchor: the %s" % (format(run.size, ","), label(anchor).replace("WinHTTP loop", "loop")))
    for method in METHODS + ["curl"]:
        if run.seconds[method]:
            peak = " peak working set %6.1f MiB" % max(run.peaks[method]) if method in run.peaks else ""
            name = label(method) if method != "curl" else "native curl (the machine's floor)"
            print("  %-34s median %s s%s" % (name, spread(list(run.seconds[method].values()), "%.4f"), peak))
    print("  paired anchor / HttpsDownloadFile:  %s" % spread(run.paired(anchor, "fetchwell", lambda a, f: a / f),
                                                            "%.2fx"))
    if fastest_here != anchor:
        # Picked after the fact from several noisy medians, so it leans fast: a bound, not the anchor.
        print("  paired %s (fastest here) / HttpsDownloadFile: %s"
              % (label(fastest_here).replace("WinHTTP loop, ", ""),
                 spread(run.paired(fastest_here, "fetchwell", lambda a, f: a / f), "%.2fx")))
    if run.seconds["urlmon"]:
        print("  paired URLDownloadToFileW / HttpsDownloadFile: %s"
              % spread(run.paired("urlmon", "fetchwell", lambda u, f: u / f), "%.2fx"))


def report_buffers(slowdowns):
    print("\nloop buffers, slowdown against the fastest buffer at each size (geometric mean over sizes):")
    for method, slowdown in slowdowns.items():
        print("  %-34s %.3fx" % (label(method), slowdown))


def report_parts(run, parts, anchor):
    """The steps the library takes beyond the loop, against the anchor's whole download."""
    fixed = run.paired("fetchwell", anchor, lambda f, a: (f - a) * 1000)
    print("\nfixed cost at %s bytes, paired HttpsDownloadFile - anchor: %s ms" % (format(run.size, ","),
                                                                               spread(fixed, "%.2f")))
    print("the library's steps beyond the loop, each timed once in a fresh process (median ms, and as a")
    print("share of the anchor's whole %s-byte download in the same round):" % format(run.size, ","))
    for name, values in parts.items():
        shares = [ms / 1000 / run.seconds[anchor][r] for r, ms in values.items() if r in run.seconds[anchor]]
        print("  %-26s %7.3f ms  %5.2f of the anchor" % (name, statistics.median(values.values()),
                                                       statistics.median(shares) if shares else 0))


def main():
    wine_run, bench = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    sizes = [parse_size(s) for s in (sys.argv[4:] or DEFAULT_SIZES)]
    cpu = pinning.pin_wine(wine_run)
    trips = []
    parts = {}
    runs = []
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        server = testserver.Server(folder)
        try:
            target = testserver.windows_path(folder) + "\\bench.bin"
            for index, size in enumerate(sizes):
                url = "http://localhost:%d/pattern/%d" % (server.port, size)
                run, size_failed = measure(wine_run, bench, cpu, url, target, size, rounds, trips,
                                           parts if index == 0 else None)
                runs.append(run)
                failed = failed or size_failed
        finally:
            server.stop()
    print("%d rounds, pinned to CPU %s; one server round trip: median %.1f us"
          % (rounds, cpu, statistics.median(trips) if trips else 0))
    slowdowns = buffer_slowdowns(runs)
    # One buffer for every size, as a program that cannot know the size in advance has.
    anchor = min(slowdowns, key=slowdowns.get) if slowdowns else None
    for run in runs:
        if run.seconds["fetchwell"] and anchor in run.seconds and run.seconds[anchor]:
            report_size(run, anchor)
    report_buffers(slowdowns)
    if parts and anchor:
        report_parts(runs[0], parts, anchor)
    peaks = ["%s: %.1f MiB" % (format(run.size, ","), max(run.peaks["fetchwell"])) for run in runs
             if run.peaks["fetchwell"]]
    print("\nHttpsDownloadFile peak working set by size: " + ", ".join(peaks))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
