#!/usr/bin/env python3
"""Runs the updater window tests against the loopback servers, with test installers signed now by
a fresh key whose certificate carries the updater's built-in publisher name.

Served files: kestrova-setup.exe (signed), kestrova-setup-late.exe (signed, reports completion a
few seconds after installing), kestrova-setup-unsigned.exe. UPDATER_APP_HTTPS is the secure
server's address (https://localhost:PORT); the updater fetches nothing else.

UPDATER_BROKEN_SKINS names a folder of skin folders that cannot be built: no-archive (no
update.zip), damaged (update.zip is not a ZIP archive), no-document (an archive without
mainframe.xml) and malformed (a mainframe.xml that is not well-formed).
"""

import os
import shutil
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "fetchwell"))
import run_updater_tests  # noqa: E402
import run_with_servers  # noqa: E402
import testserver  # noqa: E402


def make_broken_skins(folder):
    os.makedirs(os.path.join(folder, "no-archive"))
    os.makedirs(os.path.join(folder, "damaged"))
    with open(os.path.join(folder, "damaged", "update.zip"), "wb") as f:
        f.write(b"PK\x03\x04" + os.urandom(2000))
    for name, members in (("no-document", {"other.xml": "<Window><Label /></Window>"}),
                          ("malformed", {"mainframe.xml": "<Window><VerticalLayout><Label name=\"progress_tip\">"})):
        os.makedirs(os.path.join(folder, name))
        with zipfile.ZipFile(os.path.join(folder, name, "update.zip"), "w") as archive:
            for member, text in members.items():
                archive.writestr(member, text)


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
        make_broken_skins(os.path.join(work, "broken-skins"))
        env["UPDATER_BROKEN_SKINS"] = testserver.windows_path(os.path.join(work, "broken-skins"))
    return prepare


def main():
    parser = run_with_servers.parser()
    parser.add_argument("--installers", required=True, help="folder of the unsigned test installers")
    parser.add_argument("--publisher", required=True, help="the updater's built-in publisher name")
    args = parser.parse_args()
    return run_with_servers.run(args, prepare_installer(args))


if __name__ == "__main__":
    sys.exit(main())
