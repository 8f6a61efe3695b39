#!/usr/bin/env python3
"""Time to play in the page on an ordinary home connection.

Opens the built page in headless Chromium with a cold cache and a fresh
profile, the link throttled (20 Mbit/s down, 40 ms latency unless told
otherwise), served as a static host serves it (text and the game's code
gzip-encoded), and prints the time to play: from opening the page to its
title, ready for the player's click, and from the click to the first field
frame (the time the title waits for the player is the player's). Then the bytes
transferred before the first field frame, what came after it (the background
download), and the page's field frame time beside the native driver's for the
same field. A benchmark, not a test: it prints figures and asserts nothing.

usage: first_frame_benchmark.py --site build-web/site [--driver build/tools/headless/pelmora-headless
                                --data build/game] [--mbit 20] [--latency-ms 40] [--chromium chromium]"""

import argparse
import gzip
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tests"))
import page_session  # noqa: E402

# What a static host compresses on the way; the game's .gz files and the
# music come as they are.
ENCODED = (".html", ".js", ".css", ".json", ".wasm", ".svg", ".txt", ".wav")
FIELD_FRAMES = 300


class StaticHost(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if (not path.endswith(ENCODED) or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def serve(site):
    handler = lambda *a, **k: StaticHost(*a, directory=site, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def transferred(events, before_ms=None):
    """Bytes on the wire (headers and encoded bodies) of the page's requests,
    those finished within before_ms of the page's first request when given."""
    start = next(e["params"]["timestamp"] for e in events
                 if e["method"] == "Network.requestWillBeSent")
    return sum(e["params"]["encodedDataLength"] for e in events
               if e["method"] == "Network.loadingFinished"
               and (before_ms is None or (e["params"]["timestamp"] - start) * 1000 <= before_ms))


def requests_before(events, before_ms):
    """Each request finished before the first field frame, with its bytes on the wire."""
    start = next(e["params"]["timestamp"] for e in events
                 if e["method"] == "Network.requestWillBeSent")
    urls = {e["params"]["requestId"]: e["params"]["request"]["url"] for e in events
            if e["method"] == "Network.requestWillBeSent"}
    return [(urls.get(e["params"]["requestId"], "?").rsplit("/", 1)[-1] or "/",
             e["params"]["encodedDataLength"]) for e in events
            if e["method"] == "Network.loadingFinished"
            and (e["params"]["timestamp"] - start) * 1000 <= before_ms]


def native_field_frame_ms(args):
    with tempfile.TemporaryDirectory() as out:
        replay = os.path.join(out, "bench.txt")
        with open(replay, "w") as f:
            f.write(f"until 231\nmark field\nframes {FIELD_FRAMES}\n")
        result = subprocess.run([args.driver, "--data", args.data, "--replay", replay, "--out",
                                 os.path.join(out, "run"), "--bench", "--audio-seconds", "0"],
                                check=True, capture_output=True, text=True)
    for line in result.stdout.splitlines() + result.stderr.splitlines():
        if line.startswith("field "):
            return line
    return "no field line in the driver's figures"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--driver")
    parser.add_argument("--data")
    parser.add_argument("--mbit", type=float, default=20)
    parser.add_argument("--latency-ms", type=float, default=40)
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()

    server = serve(args.site)
    browser = page_session.open_browser(args.chromium)
    try:
        browser.call("Network.enable")
        browser.call("Network.setCacheDisabled", cacheDisabled=True)
        # Every request on the throttled link, none answered by the service worker.
        browser.call("Network.setBypassServiceWorker", bypass=True)
        browser.call("Network.emulateNetworkConditions", offline=False,
                     latency=args.latency_ms, downloadThroughput=args.mbit * 1e6 / 8,
                     uploadThroughput=args.mbit * 1e6 / 8)
        browser.call("Page.navigate", url=page_session.url(server))
        # The title waits for the player: the time to play is the page's time to
        # the title and its time from the click to the field, not this script's pause.
        marks = {}

        def click_title(browser):
            marks["title"] = browser.evaluate("Module.frameStats.sceneStartMs")
            marks["click"] = browser.evaluate("performance.now()")
            page_session.click_title_first_line(browser)

        page_session.wait_for_field(browser, 600, click_title)
        first_ms = browser.evaluate("Module.frameStats.firstFieldFrameMs")
        before = transferred(browser.events, first_ms)
        browser.wait_for(f"Module.frameStats.fieldFrames >= {FIELD_FRAMES}", 300)
        stats = browser.evaluate("Module.frameStats")
        settled = browser.wait_for(
            "Module.lateDownloads.settled === Module.lateDownloads.started && performance.now()",
            600)
        browser.call("Runtime.evaluate", expression="0")
        files = requests_before(browser.events, first_ms)
    finally:
        browser.close()
        server.shutdown()

    print(f"link: {args.mbit:g} Mbit/s down, {args.latency_ms:g} ms latency, cold cache")
    to_field = first_ms - marks["click"]
    print(f"time to the title, ready for its click: {marks['title'] / 1000:.2f} s")
    print(f"from the click to the first field frame: {to_field / 1000:.2f} s")
    print(f"time to play (the two together): {(marks['title'] + to_field) / 1000:.2f} s")
    print(f"the first field frame came {first_ms / 1000:.2f} s after opening")
    print(f"transferred before it: {before / 1e6:.2f} MB")
    for url, size in files:
        print(f"  {size / 1e6:8.3f} MB  {url}")
    if settled:
        print(f"background download done "
              f"{settled / 1000:.1f} s after opening")
    print(f"page field frames: mean {stats['fieldFrameMs'] / stats['fieldFrames']:.1f} ms of work "
          f"over {stats['fieldFrames']} frames")
    if args.driver and args.data:
        print(f"native driver, same field: {native_field_frame_ms(args)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
