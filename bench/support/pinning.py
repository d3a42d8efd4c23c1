"""Pins a Wine program and its prefix's wineserver to one CPU for a benchmark.

Under Wine every window-system call is a round trip to wineserver; on different CPUs it costs
several times what it costs on one, so unpinned figures describe the scheduler more than the code.
The server is stopped first, so the one the pinned program starts inherits the same CPU.
"""

import os
import re
import subprocess


def _prefix(wine_run):
    with open(wine_run, encoding="utf-8") as script:
        found = re.search(r'WINEPREFIX="\$\{SKINKIT_WINEPREFIX:-([^}]*)\}"', script.read())
    return os.environ.get("SKINKIT_WINEPREFIX") or (found.group(1) if found else None)


def pin_wine(wine_run, cpu=None):
    """Stops the prefix's wineserver and returns the CPU to pin to (SKINKIT_BENCH_CPU or the last)."""
    if cpu is None:
        cpu = os.environ.get("SKINKIT_BENCH_CPU", str(max(os.sched_getaffinity(0))))
    prefix = _prefix(wine_run)
    if prefix:
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix), check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cpu


def pinned(cpu, command):
    return ["taskset", "-c", str(cpu)] + command


def wait_wineserver(wine_run):
    """Waits until the prefix's wineserver has exited."""
    prefix = _prefix(wine_run)
    if prefix:
        subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=prefix), check=False)
