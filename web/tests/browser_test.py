#!/usr/bin/env python3
"""Plays the web build in headless Chromium and checks it against the native
headless driver: the page loads to the title, whose first line is clicked, the
field is drawn (HUD and terrain pixels
within a tolerance of the driver's screenshot of the same state, whole rows at
its top, middle and bottom within a tight one), a click on a
question mark opens its passage and a page of text appears, with no message
box and no console error, and the autosave outlives a reload of the page (whose
title then goes on from it).
Prints the page's load and frame figures.

usage: browser_test.py --site DIR --driver PELMORA_HEADLESS --data GAME_DIR --out DIR"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # noqa: E402
import png  # noqa: E402

GAME_WIDTH, GAME_HEIGHT = page_session.GAME_WIDTH, page_session.GAME_HEIGHT
# The first question mark of the field, in game pixels, as the camera starts.
QUESTION_MARK = (120, 550)
SCENE_SCENARIO = 221
SCENE_FIELD = page_session.SCENE_FIELD
# Field frames to let the camera and the water settle before the comparison.
SETTLE_FRAMES = 60
# Regions compared with the driver's picture: (name, left, top, right, bottom,
# largest mean difference per channel). Rain falls at random, so the terrain
# gets more room than the HUD. The bands of whole rows at the top, the middle
# (below the water's ripples) and the bottom hold the picture to its place:
# one moved or scaled by a row, or a strip of it missing, fails there.
FIELD_REGIONS = [
    ("day plate", 30, 25, 330, 160, 12),
    ("catch counter", 640, 10, 1000, 70, 12),
    ("float count", 800, 680, 1010, 760, 12),
    ("terrain", 200, 590, 400, 760, 25),
    ("pond", 300, 250, 700, 330, 30),
    ("top rows", 0, 0, GAME_WIDTH, 24, 3),
    ("middle rows", 0, 480, GAME_WIDTH, 504, 3),
    ("bottom rows", 0, GAME_HEIGHT - 24, GAME_WIDTH, GAME_HEIGHT, 2),
]
TEXT_REGIONS = [("first line of text", 40, 195, 200, 250, 25)]

# The first day starts with rain or without, by a draw seeded from the clock,
# which in the browser is the real one: the page is compared with the driver's
# picture of the same weather, from clock starts that give each, after as many
# field frames as the page's picture, each as long as the page's took on the
# average (the water and the objects move by the clock, and a frame draws with
# the light the frame before it left: after one long wait, a new phase's light
# would show only as far as the frames before the wait had faded it in).
WEATHER_TICK_STARTS = {"rain": 10000000, "morning": 20000000}
DRIVER_FRAME_MS = 16


def paced_field_frames(field_frames, field_ms):
    """The replay's lines for the page's field frames, paced as the page drew them."""
    frames = max(1, field_frames)
    lines, elapsed = [], 0
    for frame in range(1, frames + 1):
        due = round(field_ms * frame / frames)
        lines += [f"wait {max(0, due - elapsed - DRIVER_FRAME_MS)}", "frames 1"]
        elapsed = max(due, elapsed + DRIVER_FRAME_MS)
    return "\n".join(lines)


def native_replay(field_frames, field_ms):
    return f"""until 231
{paced_field_frames(field_frames, field_ms)}
shot field.png
move {QUESTION_MARK[0]} {QUESTION_MARK[1]}
frames 2
click
until {SCENE_SCENARIO} max 600
frames 240
shot page.png
"""


def mean_difference(a, b, left, top, right, bottom):
    total = 0
    for y in range(top, bottom):
        row_a, row_b = a[y], b[y]
        total += sum(abs(p - q) for p, q in zip(row_a[left * 3:right * 3], row_b[left * 3:right * 3]))
    return total / ((right - left) * (bottom - top) * 3)


def compare(name, browser_rows, native_rows, regions, failures):
    for region, left, top, right, bottom, limit in regions:
        difference = mean_difference(browser_rows, native_rows, left, top, right, bottom)
        verdict = "ok" if difference <= limit else "FAIL"
        print(f"{name}: {region}: mean difference {difference:.1f} (limit {limit}) {verdict}")
        if difference > limit:
            failures.append(f"{name}: {region} differs from the native picture by {difference:.1f}")


def game_screenshot(browser, path):
    rect = page_session.canvas_rect(browser)
    if rect[2:] != [GAME_WIDTH, GAME_HEIGHT]:
        raise RuntimeError(f"the canvas is {rect[2]}x{rect[3]}, not the game's size")
    # Outside the browser's view a screenshot shows the page's background.
    view = browser.evaluate(
        "[document.documentElement.clientWidth, document.documentElement.clientHeight]")
    if min(rect[:2]) < 0 or rect[0] + rect[2] > view[0] or rect[1] + rect[3] > view[1]:
        raise RuntimeError(f"the canvas at {rect[0]},{rect[1]} reaches out of the browser's "
                           f"{view[0]}x{view[1]} view")
    data = browser.screenshot({"x": rect[0], "y": rect[1], "width": GAME_WIDTH,
                               "height": GAME_HEIGHT, "scale": 1})
    with open(path, "wb") as f:
        f.write(data)
    return rect, png.decode(data)[2]


def check_save_survives_reload(browser, timeout, failures):
    """The autosave of the first day is in the browser's storage after a reload."""
    time.sleep(1)  # the page stores each file as soon as the game has written it
    page_session.reload_to_field(browser, timeout)
    if "autosave.sav" not in browser.evaluate("Module.FS.readdir('/save')"):
        failures.append("the autosave did not outlive a reload of the page")


def native_pictures(args, field_frames, field_ms):
    """The driver's field and page pictures for each weather."""
    replay = os.path.join(args.out, "native.txt")
    with open(replay, "w") as f:
        f.write(native_replay(field_frames, field_ms))
    pictures = {}
    for weather, tick_start in WEATHER_TICK_STARTS.items():
        out = os.path.join(args.out, f"native-{weather}")
        subprocess.run([args.driver, "--data", args.data, "--replay", replay, "--out", out,
                        "--tick-start", str(tick_start)], check=True, stdout=subprocess.DEVNULL)
        pictures[weather] = [png.decode(open(os.path.join(out, name), "rb").read())[2]
                             for name in ("field.png", "page.png")]
    return pictures


def closest_weather(field, pictures):
    """The weather whose native field picture the page's is nearest to."""
    return min(pictures, key=lambda weather: mean_difference(
        field, pictures[weather][0], 0, 0, GAME_WIDTH, GAME_HEIGHT))


def run(args):
    os.makedirs(args.out, exist_ok=True)
    server = page_session.serve(args.site)
    browser = page_session.open_browser(args.chromium, [page_session.FIXED_STAGE])
    failures = []
    try:
        browser.call("Page.navigate", url=page_session.url(server))
        page_session.wait_for_title(browser, args.timeout)
        game_screenshot(browser, os.path.join(args.out, "web-title.png"))
        page_session.wait_for_field(browser, args.timeout)
        first_field = browser.evaluate("Module.frameStats.firstFieldFrameMs")
        print(f"page open to first field frame, past the title: {first_field / 1000:.1f} s")
        if not browser.wait_for(f"Module.frameStats.fieldFrames >= {SETTLE_FRAMES}", 120):
            raise RuntimeError("the field stopped drawing")
        stats = browser.evaluate("Module.frameStats")
        start = time.monotonic()
        frames_before = stats["fieldFrames"]
        time.sleep(3)
        stats = browser.evaluate("Module.frameStats")
        rate = (stats["fieldFrames"] - frames_before) / (time.monotonic() - start)
        print(f"field frames: mean {stats['fieldFrameMs'] / stats['fieldFrames']:.1f} ms of work "
              f"over {stats['fieldFrames']} frames, {rate:.1f} frames/s in the browser")

        field_frames, field_ms = browser.evaluate(
            "[Module.frameStats.fieldFrames, performance.now() - Module.frameStats.firstFieldFrameMs]")
        rect, field = game_screenshot(browser, os.path.join(args.out, "web-field.png"))
        page = None
        page_session.click(browser, rect, *QUESTION_MARK)
        if not browser.wait_for(f"Module.frameStats.scene === {SCENE_SCENARIO}", 30):
            failures.append("the click on the question mark opened no passage")
        else:
            time.sleep(4)
            _, page = game_screenshot(browser, os.path.join(args.out, "web-page.png"))

        failures += [f"message box: {text}" for text in page_session.message_boxes(browser)]
        check_save_survives_reload(browser, args.timeout, failures)
        browser.call("Runtime.evaluate", expression="0")  # collects the last events
        failures += [f"console error: {text}" for text in page_session.console_errors(browser.events)]
    finally:
        browser.close()
        server.shutdown()

    pictures = native_pictures(args, field_frames, field_ms)
    weather = closest_weather(field, pictures)
    native_field, native_page = pictures[weather]
    print(f"the page's first day began with {weather}; its field picture {field_frames} frames "
          f"and {field_ms / 1000:.1f} s in")
    compare("field", field, native_field, FIELD_REGIONS, failures)
    if page is not None:
        compare("passage", page, native_page, TEXT_REGIONS, failures)
    return page_session.report(failures)


def main():
    parser = page_session.arguments(__doc__)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--data", required=True)
    return run(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main())
