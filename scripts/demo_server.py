#!/usr/bin/env python3
"""The demo's world: a download site on loopback HTTPS that serves a freshly signed installer at
a pace a person can follow, and the updater started against it under Wine.

Keys are made for this run only and removed afterwards. With --virtual the demo drives itself:
it takes screenshots while downloading and once the update has completed, then presses the
window's action button, which starts the installed browser and closes the updater.
"""

import argparse
import os
import shutil
import ssl
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "fetchwell"))
sys.path.insert(0, os.path.join(ROOT, "tests", "updater"))
import run_updater_tests  # noqa: E402
import testserver  # noqa: E402

DOWNLOAD_SECONDS = 8.0


class PacedHandler(BaseHTTPRequestHandler):
    """Serves the one installer, spread evenly over DOWNLOAD_SECONDS."""

    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        if self.path != "/kestrova-setup.exe":
            self.send_error(404)
            return
        data = self.server.installer
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        steps = 80
        chunk = max(1, -(-len(data) // steps))
        for offset in range(0, len(data), chunk):
            self.wfile.write(data[offset:offset + chunk])
            self.wfile.flush()
            time.sleep(DOWNLOAD_SECONDS / steps)


class DemoSite(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, installer, tls):
        super().__init__(("127.0.0.1", 0), PacedHandler)
        self.installer = installer
        self.socket = tls.wrap_socket(self.socket, server_side=True)
        threading.Thread(target=self.serve_forever, daemon=True).start()


def shoot(path):
    subprocess.run(["import", "-window", "root", path], check=False)
    print("demo: screenshot " + os.path.relpath(path, ROOT))


def wine(args, *command):
    return subprocess.run([args.wine_run] + list(command), capture_output=True, text=True)


def install_finished(args):
    out = wine(args, "reg", "query", "HKCU\\Software\\Kestrova", "/v", "InstFinish").stdout
    return "InstFinish" in out and out.strip().endswith("1")


def press_action_button():
    """The action button sits centred near the bottom of the 480 x 390 window."""
    found = subprocess.run(["xdotool", "search", "--name", "升级"], capture_output=True, text=True).stdout.split()
    if not found:
        return False
    window = found[-1]
    subprocess.run(["xdotool", "mousemove", "--window", window, "240", "343"], check=False)
    time.sleep(0.3)
    subprocess.run(["xdotool", "click", "1"], check=False)
    return True


def drive(args, updater):
    time.sleep(4)
    shoot(os.path.join(args.shots, "demo-downloading.png"))
    deadline = time.time() + 180
    while time.time() < deadline and updater.poll() is None and not install_finished(args):
        time.sleep(1)
    time.sleep(2)
    shoot(os.path.join(args.shots, "demo.png"))
    if updater.poll() is None and press_action_button():
        print("demo: pressed the action button")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--root-cert-helper", required=True)
    parser.add_argument("--installer", required=True)
    parser.add_argument("--publisher", required=True)
    parser.add_argument("--updater", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--virtual", action="store_true")
    args = parser.parse_args()

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        ca = testserver.make_ca(work, "demo-ca", "Kestrova Demo CA")
        der = testserver.der_of(ca[1], os.path.join(work, "demo-ca.der"))
        subprocess.run([args.wine_run, args.root_cert_helper, testserver.windows_path(der)], check=True)
        signer = run_updater_tests.code_signing_certificate(work, "demo-signer", ca, args.publisher)
        signed = os.path.join(work, "kestrova-setup.exe")
        run_updater_tests.sign(*signer, args.installer, signed)
        tls = testserver.make_tls_context(work, "demo-site", ca)
        with open(signed, "rb") as f:
            site = DemoSite(f.read(), tls)
    finally:
        for name in os.listdir(work):
            if name.endswith(".key"):
                os.remove(os.path.join(work, name))

    wine(args, "reg", "delete", "HKCU\\Software\\Kestrova", "/f")
    url = "https://localhost:%d/kestrova-setup.exe" % site.server_address[1]
    print("demo: updater.exe --url=" + url)
    updater = subprocess.Popen([args.wine_run, args.updater, "--url=" + url])
    if args.virtual:
        drive(args, updater)
    try:
        code = updater.wait(timeout=60 if args.virtual else None)
    except subprocess.TimeoutExpired:
        updater.kill()
        code = updater.wait()
    site.shutdown()
    started = "yes" if wine(args, "cmd", "/c", "if exist %TEMP%\\kestrova-started.txt echo yes").stdout.strip() else "no"
    print("demo: updater exited with %d; installed browser started: %s" % (code, started))
    return code


if __name__ == "__main__":
    sys.exit(main())
