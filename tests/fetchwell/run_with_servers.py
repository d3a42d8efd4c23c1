#!/usr/bin/env python3
"""Runs a Windows test program under Wine against loopback HTTP and HTTPS servers.

Makes a fresh test CA (and a second, untrusted one), installs the first into the Wine prefix's root
store with the helper program, starts the servers and runs the program with their ports in
FETCHWELL_HTTP_PORT, FETCHWELL_HTTPS_PORT and FETCHWELL_UNTRUSTED_PORT (and a plain server that
can be taken down in FETCHWELL_RESTART_PORT), and the folder of the served
files in FETCHWELL_FILES (as a Windows path). Keys live only in the work folder of this run.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import testserver  # noqa: E402


def make_files(folder):
    """The files the servers hand out; their bytes are what the tests compare against."""
    os.makedirs(folder, exist_ok=True)
    # medium-new.bin stands for the next version of medium.bin on a server that moved on.
    sizes = {"small.bin": 1000, "medium.bin": 3 * 1024 * 1024 + 17, "medium-new.bin": 3 * 1024 * 1024 + 17,
             "tiny.bin": 40}
    for name, size in sizes.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(os.urandom(size))


def parser():
    result = argparse.ArgumentParser()
    result.add_argument("--wine-run", required=True)
    result.add_argument("--root-cert-helper", required=True)
    result.add_argument("--work", required=True)
    result.add_argument("command", nargs=argparse.REMAINDER)
    return result


def install_root(args, crt, work):
    der = testserver.der_of(crt, os.path.join(work, os.path.basename(crt) + ".der"))
    subprocess.run([args.wine_run, args.root_cert_helper, testserver.windows_path(der)], check=True)


def run(args, prepare=None):
    """Runs the command; prepare(work, env), when given, adds what else the program needs."""

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    files = os.path.join(work, "files")
    make_files(files)

    ca = testserver.make_ca(work, "ca", "Fetchwell Test CA")
    untrusted_ca = testserver.make_ca(work, "untrusted-ca", "Fetchwell Untrusted CA")
    trusted = testserver.make_tls_context(work, "server", ca)
    untrusted = testserver.make_tls_context(work, "untrusted-server", untrusted_ca)
    install_root(args, ca[1], work)

    servers = [testserver.Server(files), testserver.Server(files, trusted), testserver.Server(files, untrusted)]
    restarting = testserver.RestartingServer(files)
    servers.append(restarting)
    env = dict(os.environ)
    env["FETCHWELL_RESTART_PORT"] = str(restarting.port)
    env["FETCHWELL_HTTP_PORT"] = str(servers[0].port)
    env["FETCHWELL_HTTPS_PORT"] = str(servers[1].port)
    env["FETCHWELL_UNTRUSTED_PORT"] = str(servers[2].port)
    env["FETCHWELL_FILES"] = testserver.windows_path(files)
    env["FETCHWELL_WORK"] = testserver.windows_path(work)
    try:
        if prepare:
            prepare(work, env)
        command = args.command[1:] if args.command[:1] == ["--"] else args.command
        return subprocess.run([args.wine_run] + command, env=env).returncode
    finally:
        for server in servers:
            server.stop()
        # Private keys do not outlive the run.
        for name in os.listdir(work):
            if name.endswith(".key"):
                os.remove(os.path.join(work, name))


if __name__ == "__main__":
    sys.exit(run(parser().parse_args()))
