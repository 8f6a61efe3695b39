#!/usr/bin/env python3
"""Plays the web build in headless Chromium with a gamepad made on the page:
the browser's Gamepad API answers with a pad whose buttons the test presses, so
the game reads it through Emscripten's SDL exactly as a pad on a cable. The pad
is plugged in on the title and its A starts the game, its d-pad takes the
pointer to the field's first question mark,
A opens the passage, and the pad is pulled out, with no message box and no
console error.

usage: pad_test.py --site DIR --out DIR [--chromium PATH]"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import page_session  # noqa: E402

SCENE_SCENARIO = 221
# The standard layout's button numbers.
BUTTON_A, BUTTON_DPAD_RIGHT = 0, 15

# A pad in the browser's standard layout that the page's own script holds:
# pressPad(i, down) sets button i, plugPad(true/false) plugs it in and out.
FAKE_PAD = """
(() => {
  const pad = {
    id: "Page pad (STANDARD GAMEPAD)", index: 0, connected: false, mapping: "standard",
    timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  Object.defineProperty(navigator, "getGamepads",
                        {value: () => [pad.connected ? pad : null], configurable: true});
  window.pressPad = (i, down) => {
    pad.buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0};
  };
  window.plugPad = (plugged) => {
    pad.connected = plugged;
    const event = new Event(plugged ? "gamepadconnected" : "gamepaddisconnected");
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
})();
"""


def tap(browser, button):
    browser.evaluate(f"pressPad({button}, true)")
    time.sleep(0.3)
    browser.evaluate(f"pressPad({button}, false)")
    time.sleep(0.3)


def run(args):
    os.makedirs(args.out, exist_ok=True)
    server = page_session.serve(args.site)
    browser = page_session.open_browser(args.chromium, [page_session.FIXED_STAGE + FAKE_PAD])
    failures = []
    try:
        browser.call("Page.navigate", url=page_session.url(server))

        # The pad plays from the title on: its A chooses the highlighted はじめから.
        def plug_and_choose(browser):
            browser.evaluate("plugPad(true)")
            time.sleep(1)
            tap(browser, BUTTON_A)

        page_session.wait_for_field(browser, args.timeout, plug_and_choose)
        browser.wait_for(f"Module.frameStats.fieldFrames >= {browser_test.SETTLE_FRAMES}", 120)
        browser_test.game_screenshot(browser, os.path.join(args.out, "web-pad-plugged.png"))
        # No mouse has moved over the page: the pointer is at the top-left corner,
        # from where the d-pad's first jump is the leftmost question mark.
        tap(browser, BUTTON_DPAD_RIGHT)
        browser_test.game_screenshot(browser, os.path.join(args.out, "web-pad-pointed.png"))
        tap(browser, BUTTON_A)
        if not browser.wait_for(f"Module.frameStats.scene === {SCENE_SCENARIO}", 30):
            failures.append("the pad's d-pad and A opened no passage")
        else:
            print("the pad's d-pad and A opened the question mark's passage")
        browser.evaluate("plugPad(false)")
        time.sleep(1)
        failures += [f"message box: {text}" for text in page_session.message_boxes(browser)]
        browser.call("Runtime.evaluate", expression="0")  # collects the last events
        failures += [f"console error: {text}"
                     for text in page_session.console_errors(browser.events)]
    finally:
        browser.close()
        server.shutdown()
    return page_session.report(failures)


def main():
    parser = page_session.arguments(__doc__)
    return run(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main())
