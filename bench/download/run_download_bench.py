#!/usr/bin/env python3
"""Serves a generated file over loopback HTTP and runs the download benchmark against it.

usage: run_download_bench.py WINE_RUN BENCH_EXE [MEGABYTES]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fetchwell"))
import testserver  # noqa: E402


def main():
    wine_run, bench = sys.argv[1], sys.argv[2]
    megabytes = sys.argv[3] if len(sys.argv) > 3 else "200"
    with tempfile.TemporaryDirectory() as folder:
        server = testserver.Server(folder)
        try:
            return subprocess.run([wine_run, bench, str(server.port), megabytes,
                                   testserver.windows_path(folder)]).returncode
        finally:
            server.stop()


if __name__ == "__main__":
    sys.exit(main())
