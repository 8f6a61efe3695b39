#!/usr/bin/env python3
"""The page on a phone held sideways (844 x 390, a touch screen), in headless
Chromium: only the game shows (no header over it, the canvas as large as the
screen), the help line speaks of taps, and a tap on the field's first
question mark opens its passage. Given the save before a cast that bites
(cast_save.py, as the reeling test has it), the page also resumes it, casts,
and reels with a touch drag up and down.

usage: phone_test.py --site DIR [--chromium PATH] --out DIR [--cast-save DIR]"""

import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_save  # noqa: E402
import page_session  # noqa: E402
import reel_test  # noqa: E402

WIDTH, HEIGHT = 844, 390
QUESTION_MARK = (120, 550)  # in game pixels, as the camera starts
SCENE_SCENARIO = 221
LAYOUT = """(() => {
  const canvas = document.getElementById("canvas").getBoundingClientRect();
  const header = document.querySelector("header");
  return { canvas: [canvas.left, canvas.top, canvas.width, canvas.height],
           headerShown: getComputedStyle(header).display !== "none",
           help: document.getElementById("help").textContent,
           scrollable: document.scrollingElement.scrollHeight > innerHeight,
           touchAction: getComputedStyle(document.getElementById("canvas")).touchAction };
})()"""


def tap(browser, x, y):
    point = [{"x": x, "y": y}]
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    time.sleep(0.15)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def picture_scale(canvas):
    """How many page pixels a game pixel takes: the picture keeps its shape in the canvas."""
    return min(canvas[2] / 1024, canvas[3] / 768)


# A finger's strokes over the middle of the picture, in game pixels, one move a frame.
TOUCH_DRAG = [384, 200, 600, 200, 600, 200, 600, 384]


def reel_by_touch(args, server, failures):
    """The cast's bite on the phone, reeled with one finger dragged up and down."""
    save, cast = cast_save.load(args.cast_save)
    browser = phone_browser(args.chromium)
    try:
        reel_test.resume_in_page(browser, server, save, args.timeout)
        canvas = browser.evaluate(LAYOUT)["canvas"]
        reel_test.cast_to_the_bite(browser, page_session.in_page(canvas, 0, 0), cast,
                                   picture_scale(canvas))
        before = browser.evaluate("Module.frameStats.reelStrokes")
        points = [page_session.in_page(canvas, 512, y) for y in TOUCH_DRAG]
        browser.call("Input.dispatchTouchEvent", type="touchStart",
                     touchPoints=[{"x": points[0][0], "y": points[0][1]}])
        for x, y in points[1:]:
            reel_test.wait_frames(browser, 2)
            browser.call("Input.dispatchTouchEvent", type="touchMove",
                         touchPoints=[{"x": x, "y": y}])
        reel_test.wait_frames(browser, 2)
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        strokes = browser.evaluate("Module.frameStats.reelStrokes") - before
        print(f"strokes reeled by a touch drag of {len(TOUCH_DRAG) - 1} moves: {strokes}")
        if strokes <= 0:
            failures.append("a touch drag up and down reels nothing")
    finally:
        browser.close()


def phone_browser(chromium):
    """Chromium as a phone held sideways."""
    browser = page_session.open_browser(chromium)
    browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                 deviceScaleFactor=1, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return browser


def check_layout_and_tap(args, server, failures):
    browser = phone_browser(args.chromium)
    try:
        browser.call("Page.navigate", url=page_session.url(server))
        # A phone's player taps the title's first line.
        page_session.wait_for_field(browser, args.timeout, lambda browser: tap(
            browser, *page_session.in_page(page_session.canvas_rect(browser),
                                           *page_session.TITLE_FIRST_LINE)))
        time.sleep(1)
        layout = browser.evaluate(LAYOUT)
        print(f"phone layout: {layout}")
        if layout["headerShown"]:
            failures.append("the header shows over the game")
        if layout["canvas"] != [0, 0, WIDTH, HEIGHT]:
            failures.append(f"the canvas is not the whole screen: {layout['canvas']}")
        if "Tap" not in layout["help"]:
            failures.append(f"the help line speaks of no taps: {layout['help']}")
        if layout["scrollable"] or layout["touchAction"] != "none":
            failures.append("a drag on the game can scroll or zoom the page")
        with open(os.path.join(args.out, "phone-field.png"), "wb") as f:
            f.write(base64.b64decode(browser.call("Page.captureScreenshot", format="png")["data"]))
        tap(browser, *page_session.in_page(layout["canvas"], *QUESTION_MARK))
        if not browser.wait_for(f"Module.frameStats.scene === {SCENE_SCENARIO}", 30):
            failures.append("a tap on the question mark opened no passage")
        failures += [f"message box: {b}" for b in page_session.message_boxes(browser)]
    finally:
        browser.close()


def main():
    parser = page_session.arguments(__doc__)
    parser.add_argument("--cast-save")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    failures = []
    server = page_session.serve(args.site)
    try:
        check_layout_and_tap(args, server, failures)
        if args.cast_save:
            reel_by_touch(args, server, failures)
    finally:
        server.shutdown()
    return page_session.report(failures)


if __name__ == "__main__":
    sys.exit(main())
