#!/usr/bin/env python3
"""Runs the updater task tests: the loopback servers of the download tests, plus the test installers
signed now with fresh keys.

Signed copies go to the work folder and are named in UPDATER_INSTALLERS (a Windows path):
  signed.exe, signed-never.exe, signed-late.exe  signed by the test publisher
  unsigned.exe                                    as built
  tampered.exe                                    signed.exe with one byte changed afterwards, in
                                                  its second half
  early-tampered.exe                              the same, in its first half
  wrong-name.exe, wrong-case.exe                  signed by "Another Publisher" and by the test
                                                  publisher's name in other letter case
The test publisher's name is in UPDATER_TEST_PUBLISHER.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fetchwell"))
import run_with_servers  # noqa: E402
import testserver  # noqa: E402

TEST_PUBLISHER = "Kestrova Test Signer"


def code_signing_certificate(work, name, ca, subject):
    key, crt = testserver.make_leaf(work, name, ca, subject,
                                    ["extendedKeyUsage=codeSigning", "keyUsage=critical,digitalSignature",
                                     "basicConstraints=CA:FALSE"])
    chain = os.path.join(work, name + "-chain.crt")
    with open(chain, "w") as out:
        for part in (crt, ca[1]):
            with open(part) as f:
                out.write(f.read())
    return key, chain


def sign(key, chain, source, target):
    subprocess.run(["osslsigncode", "sign", "-certs", chain, "-key", key, "-n", "Kestrova", "-h", "sha256",
                    "-in", source, "-out", target], check=True, stdout=subprocess.DEVNULL)


def tamper(source, target, where=0.5):
    data = bytearray(open(source, "rb").read())
    data[int(len(data) * where)] ^= 0xFF
    with open(target, "wb") as f:
        f.write(data)


def prepare_installers(args, built):
    def prepare(work, env):
        out = os.path.join(work, "installers")
        os.makedirs(out)
        ca = testserver.make_ca(work, "signing-ca", "Kestrova Test Code Signing CA")
        run_with_servers.install_root(args, ca[1], work)
        ours = code_signing_certificate(work, "signer", ca, TEST_PUBLISHER)
        other = code_signing_certificate(work, "other", ca, "Another Publisher")
        case = code_signing_certificate(work, "case", ca, TEST_PUBLISHER.lower())
        for variant in ("", "-never", "-late"):
            sign(*ours, os.path.join(built, "installer" + variant + ".exe"),
                 os.path.join(out, "signed" + variant + ".exe"))
        shutil.copy(os.path.join(built, "installer.exe"), os.path.join(out, "unsigned.exe"))
        tamper(os.path.join(out, "signed.exe"), os.path.join(out, "tampered.exe"))
        tamper(os.path.join(out, "signed.exe"), os.path.join(out, "early-tampered.exe"), 0.25)
        # Served too, for the downloads that a replaced file splices.
        for name in ("signed.exe", "tampered.exe", "early-tampered.exe"):
            shutil.copy(os.path.join(out, name), os.path.join(work, "files", name))
        sign(*other, os.path.join(built, "installer.exe"), os.path.join(out, "wrong-name.exe"))
        sign(*case, os.path.join(built, "installer.exe"), os.path.join(out, "wrong-case.exe"))
        env["UPDATER_INSTALLERS"] = testserver.windows_path(out)
        env["UPDATER_TEST_PUBLISHER"] = TEST_PUBLISHER
    return prepare


def main():
    parser = run_with_servers.parser()
    parser.add_argument("--installers", required=True, help="folder of the unsigned test installers")
    args = parser.parse_args()
    return run_with_servers.run(args, prepare_installers(args, os.path.abspath(args.installers)))


if __name__ == "__main__":
    sys.exit(main())
