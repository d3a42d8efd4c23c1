#!/usr/bin/env python3
"""The demo's world: a download site on loopback HTTPS that serves a freshly signed installer at a
pace a person can follow, and the updater started against it under Wine.

Two scenarios run one after the other:
  update   an installer signed by the updater's built-in publisher: downloading, installing,
           completed; then the action button starts the installed browser
  failure  the same installer unsigned: the updater refuses to run it and shows the failure
and the failure once more on a screen at 150 % and at 200 % (the demo prefix's LogPixels, set
back to 96 afterwards).
Screenshots of every state go to the shots folder. With --manual the window is left for a person
to click; otherwise the demo presses the buttons itself. Keys live only for this run.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "fetchwell"))
sys.path.insert(0, os.path.join(ROOT, "tests", "updater"))
import run_updater_tests  # noqa: E402
import testserver  # noqa: E402

DOWNLOAD_SECONDS = 8.0
# The action button sits centred near the bottom of the 480 x 390 window (at 100 %).
ACTION_BUTTON = (240, 343)
# The display scales the window is also shown at, in percent, with their DPI.
SCALES = ((150, 144), (200, 192))


class DemoSite:
    """The project's loopback test server with TLS, serving the demo's files at a watchable pace."""

    def __init__(self, folder, tls):
        self.server = testserver.Server(folder, tls)

    def url(self, name):
        return "https://localhost:%d/paced/%g/%s" % (self.server.port, DOWNLOAD_SECONDS, name)

    def stop(self):
        self.server.stop()


class Demo:
    def __init__(self, args):
        self.args = args
        self.shots = []

    def wine(self, *command):
        return subprocess.run([self.args.wine_run] + list(command), capture_output=True, text=True)

    def install_finished(self):
        out = self.wine("reg", "query", "HKCU\\Software\\Kestrova", "/v", "InstFinish").stdout.strip()
        return "InstFinish" in out and out.endswith("1")

    def browser_started(self):
        return self.wine("cmd", "/c", "if exist %TEMP%\\kestrova-started.txt echo yes").stdout.strip() == "yes"

    def window(self):
        found = subprocess.run(["xdotool", "search", "--name", "升级"], capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[-1] if ids else None

    def shoot(self, name):
        window = self.window()
        path = os.path.join(self.args.shots, name)
        target = ["-window", window] if window else ["-window", "root"]
        subprocess.run(["import"] + target + [path], check=False)
        self.shots.append(path)
        self.read_aloud(name)

    def read_aloud(self, name):
        """Prints the window as an accessibility client reads it in this state."""
        read = self.wine(self.args.reader)
        print("demo: a screen reader reads (%s):" % os.path.splitext(name)[0].replace("demo-", ""))
        for line in read.stdout.splitlines():
            print("    " + line)

    def set_dpi(self, dpi):
        """Sets the screen DPI of the demo prefix; Wine reads it when its server starts."""
        for key in ("HKCU\\Control Panel\\Desktop",
                    "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"):
            self.wine("reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
        env = dict(os.environ, WINEPREFIX=os.environ["SKINKIT_WINEPREFIX"])
        subprocess.run(["wineserver", "-k"], env=env, check=False)
        subprocess.run(["wineserver", "-w"], env=env, check=False)

    def press_action_button(self, percent=100):
        window = self.window()
        if not window:
            return
        x, y = (round(c * percent / 100) for c in ACTION_BUTTON)
        subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y)])
        time.sleep(0.3)
        subprocess.run(["xdotool", "click", "1"])

    def wait_until(self, done, seconds, updater):
        deadline = time.time() + seconds
        while time.time() < deadline and updater.poll() is None and not done():
            time.sleep(0.5)

    def start(self, url):
        self.wine("reg", "delete", "HKCU\\Software\\Kestrova", "/f")
        self.wine("cmd", "/c", "del", "%TEMP%\\kestrova-started.txt")
        print("demo: updater.exe --url=" + url)
        return subprocess.Popen([self.args.wine_run, self.args.updater, "--url=" + url])

    def finish(self, updater, percent=100):
        if not self.args.manual:
            self.press_action_button(percent)
        try:
            return updater.wait(timeout=None if self.args.manual else 30)
        except subprocess.TimeoutExpired:
            updater.kill()
            return updater.wait()

    def update(self, site):
        updater = self.start(site.url("kestrova-setup.exe"))
        time.sleep(DOWNLOAD_SECONDS / 2)
        self.shoot("demo-downloading.png")
        time.sleep(DOWNLOAD_SECONDS / 2 + 2)
        self.shoot("demo-installing.png")
        self.wait_until(self.install_finished, 180, updater)
        time.sleep(1.5)
        self.shoot("demo-completed.png")
        code = self.finish(updater)
        time.sleep(1)
        started = "yes" if self.browser_started() else "no"
        print("demo: update scenario: updater exited with %d; installed browser started: %s" % (code, started))
        return code == 0 and started == "yes"

    def failure(self, site):
        updater = self.start(site.url("kestrova-setup-unsigned.exe"))
        time.sleep(DOWNLOAD_SECONDS + 2)
        self.shoot("demo-failed.png")
        code = self.finish(updater)
        ran = "yes" if self.install_finished() else "no"
        print("demo: failure scenario: updater exited with %d; unsigned installer ran: %s" % (code, ran))
        return code == 0 and ran == "no"

    def scaled(self, site, percent, dpi):
        """The window on a screen at percent: downloading, then refusing the unsigned installer."""
        self.set_dpi(dpi)
        try:
            updater = self.start(site.url("kestrova-setup-unsigned.exe"))
            time.sleep(DOWNLOAD_SECONDS / 2)
            self.shoot("demo-downloading-%d.png" % percent)
            time.sleep(DOWNLOAD_SECONDS / 2 + 2)
            self.shoot("demo-failed-%d.png" % percent)
            code = self.finish(updater, percent)
        finally:
            self.set_dpi(96)
        print("demo: %d %% scenario: updater exited with %d" % (percent, code))
        return code == 0


def make_site(args, work):
    """Signs the installer with a key made now, trusted by the demo prefix only."""
    try:
        ca = testserver.make_ca(work, "demo-ca", "Kestrova Demo CA")
        der = testserver.der_of(ca[1], os.path.join(work, "demo-ca.der"))
        subprocess.run([args.wine_run, args.root_cert_helper, testserver.windows_path(der)], check=True)
        signer = run_updater_tests.code_signing_certificate(work, "demo-signer", ca, args.publisher)
        signed = os.path.join(work, "kestrova-setup.exe")
        run_updater_tests.sign(*signer, args.installer, signed)
        shutil.copy(args.installer, os.path.join(work, "kestrova-setup-unsigned.exe"))
        return DemoSite(work, testserver.make_tls_context(work, "demo-site", ca))
    finally:
        for name in os.listdir(work):
            if name.endswith(".key"):
                os.remove(os.path.join(work, name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--root-cert-helper", required=True)
    parser.add_argument("--installer", required=True, help="the unsigned demo installer")
    parser.add_argument("--publisher", required=True, help="the updater's built-in publisher name")
    parser.add_argument("--updater", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--reader", required=True)
    parser.add_argument("--manual", action="store_true", help="leave the window for a person to click")
    args = parser.parse_args()

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    site = make_site(args, work)
    demo = Demo(args)
    # A run cut short may have left the prefix at another scale.
    demo.set_dpi(96)
    try:
        succeeded = demo.update(site) and demo.failure(site)
        for percent, dpi in SCALES:
            succeeded = demo.scaled(site, percent, dpi) and succeeded
    finally:
        site.stop()
    print("demo: screenshots:")
    for shot in demo.shots:
        print("  " + os.path.relpath(shot, os.getcwd()))
    return 0 if succeeded else 1


if __name__ == "__main__":
    sys.exit(main())
