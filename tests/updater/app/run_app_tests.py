#!/usr/bin/env python3
"""Runs the updater window tests against the loopback servers, with test installers signed now by
a fresh key whose certificate carries the updater's built-in publisher name.

Served files: kestrova-setup.exe (signed), kestrova-setup-late.exe (signed, reports completion a
few seconds after installing), kestrova-setup-unsigned.exe. UPDATER_APP_HTTPS is the secure
server's address (https://localhost:PORT); the updater fetches nothing else.
"""

import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "fetchwell"))
import run_updater_tests  # noqa: E402
import run_with_servers  # noqa: E402
import testserver  # noqa: E402


def prepare_installer(args):
    def prepare(work, env):
        ca = testserver.make_ca(work, "app-signing-ca", "Kestrova Test Code Signing CA")
        run_with_servers.install_root(args, ca[1], work)
        signer = run_updater_tests.code_signing_certificate(work, "app-signer", ca, args.publisher)
        files = os.path.join(work, "files")
        built = os.path.abspath(args.installers)
        run_updater_tests.sign(*signer, os.path.join(built, "installer.exe"), os.path.join(files, "kestrova-setup.exe"))
        run_updater_tests.sign(*signer, os.path.join(built, "installer-late.exe"),
                               os.path.join(files, "kestrova-setup-late.exe"))
        shutil.copy(os.path.join(built, "installer.exe"), os.path.join(files, "kestrova-setup-unsigned.exe"))
        env["UPDATER_APP_HTTPS"] = "https://localhost:%s" % env["FETCHWELL_HTTPS_PORT"]
    return prepare


def main():
    parser = run_with_servers.parser()
    parser.add_argument("--installers", required=True, help="folder of the unsigned test installers")
    parser.add_argument("--publisher", required=True, help="the updater's built-in publisher name")
    args = parser.parse_args()
    return run_with_servers.run(args, prepare_installer(args))


if __name__ == "__main__":
    sys.exit(main())
