#!/usr/bin/env python3
"""How hard a population of updaters hits a CDN edge that fails for a minute, with fixed retry
delays and with the download library's jittered ones.

A release makes CLIENTS machines start the updater, evenly over an hour. A download is one
request holding its connection for DOWNLOAD_SECONDS. For OUTAGE_SECONDS in the middle of the hour
the edge fails everything: every download in progress drops at the start of the outage, and every
request made during it fails at once. Each client then follows the library's retry rule, read from
fetchwell/Fetchwell.h: retry n since the last byte waits kFirstResumeDelayMs << n, at most
kMaxResumeDelayMs (fixed), or a random time between 0 and that bound (jittered, as the library
does), and the retries go on until kDefaultStallSeconds have passed without a byte; a dropped
download received bytes until it dropped. A client whose window has passed gives up; the browser
starts it again another day.

The steady rate is what the edge sees without an outage: CLIENTS / ARRIVAL_SECONDS requests a
second. The peak rate is the largest number of requests in one BIN_SECONDS interval, per second.

usage: retry_waves.py [CLIENTS]
"""

import os
import random
import re
import sys

ARRIVAL_SECONDS = 3600.0
DOWNLOAD_SECONDS = 60.0
OUTAGE_START = 1800.0
OUTAGE_SECONDS = 60.0
BIN_SECONDS = 0.1
HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fetchwell", "Fetchwell.h")


def retry_rule():
    """kFirstResumeDelayMs and kMaxResumeDelayMs (in seconds) and kDefaultStallSeconds, as the
    library is built with them."""
    with open(HEADER) as f:
        text = f.read()

    def constant(name):
        return int(re.search(name + r"\s*=\s*(\d+)", text).group(1))

    return constant("kFirstResumeDelayMs") / 1000.0, constant("kMaxResumeDelayMs") / 1000.0, \
        float(constant("kDefaultStallSeconds"))


def in_outage(t):
    return OUTAGE_START <= t < OUTAGE_START + OUTAGE_SECONDS


def simulate(clients, jitter, rule, seed=1):
    """Returns the request counts per bin and the number of clients that gave up."""
    first_delay, max_delay, window = rule
    draw = random.Random(seed)
    bins = [0] * (int((ARRIVAL_SECONDS + DOWNLOAD_SECONDS + window * 2) / BIN_SECONDS) + 1)
    gave_up = 0
    for client in range(clients):
        t = ARRIVAL_SECONDS * client / clients
        last_byte = t
        retry = 0
        while True:
            bins[int(t / BIN_SECONDS)] += 1
            if in_outage(t):
                failed_at = t
            elif t < OUTAGE_START < t + DOWNLOAD_SECONDS:
                failed_at = last_byte = OUTAGE_START
                retry = 0
            else:
                break
            if failed_at - last_byte >= window:
                gave_up += 1
                break
            bound = min(first_delay * (1 << min(retry, 30)), max_delay)
            t = failed_at + (draw.uniform(0, bound) if jitter else bound)
            retry += 1
    return bins, gave_up


def main():
    clients = int(sys.argv[1]) if len(sys.argv) > 1 else 1000000
    rule = retry_rule()
    first_delay, max_delay, window = rule
    steady = clients / ARRIVAL_SECONDS
    print("%d clients over %.0f s, downloads of %.0f s, an outage of %.0f s at %.0f s"
          % (clients, ARRIVAL_SECONDS, DOWNLOAD_SECONDS, OUTAGE_SECONDS, OUTAGE_START))
    print("retry rule from Fetchwell.h: first bound %.1f s, doubling up to %.1f s, for %.0f s without a byte"
          % (first_delay, max_delay, window))
    print("steady rate: %.0f requests/s; peaks counted in %.0f ms bins\n" % (steady, BIN_SECONDS * 1000))
    print("%-26s %14s %12s %10s" % ("delays", "peak (req/s)", "x steady", "gave up"))
    fixed = "fixed (%g s doubling)" % first_delay
    for name, jitter in ((fixed, False), ("full jitter", True)):
        bins, gave_up = simulate(clients, jitter, rule)
        peak = max(bins) / BIN_SECONDS
        print("%-26s %14.0f %12.1f %10d" % (name, peak, peak / steady, gave_up))


if __name__ == "__main__":
    main()
