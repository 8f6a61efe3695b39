#!/usr/bin/env python3
"""The page on a phone held sideways (844 x 390, a touch screen), in headless
Chromium: only the game shows (no header over it, the canvas as large as the
screen), the help line speaks of taps, and a tap on the field's first
question mark opens its passage.

usage: phone_test.py --site DIR [--chromium PATH] --out DIR"""

import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # noqa: E402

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


def main():
    args = page_session.arguments(__doc__).parse_args()
    os.makedirs(args.out, exist_ok=True)
    failures = []
    server = page_session.serve(args.site)
    browser = page_session.open_browser(args.chromium)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                     deviceScaleFactor=1, mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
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
        server.shutdown()
    return page_session.report(failures)


if __name__ == "__main__":
    sys.exit(main())
