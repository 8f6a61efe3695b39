#!/usr/bin/env python3
"""Reeling in the page counts the strokes the desktop counts for the same hand.

A browser gives the page one pointer event a frame, holding every motion since
the last. The playthrough's replay leads to a cast that bites; the game saved
just before it goes to both the native headless driver and the page, which
both cast, wait for the bite and get one burst of up-and-down moves within a
single frame. The strokes the page counts for the burst must be the driver's,
which sees every move.

usage: reel_test.py --site DIR --driver PELMORA_HEADLESS --data GAME_DIR
                    --cast-save DIR (made by cast_save.py) --out DIR"""

import argparse
import json
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cast_save  # noqa: E402
import driver_replay  # noqa: E402
import page_session  # noqa: E402

# Where the pointer rests before the burst, and the burst: five turns, or six
# when the reel last went down. The driver's reel is set the way the page's
# stands by the way it comes to rest: from below (going up) or from above.
BELOW = (512, 600)
ABOVE = (512, 150)
REST = (512, 384)
BURST = [200, 600, 250, 550, 300, REST[1]]
DRIVER_FRAME_MS = 16
# Past the longest wait for a bite (20 s), into the reeling (20 s more).
FRAMES_TO_THE_BITE = 1300
# Into the reeling in the driver: the bite comes about 670 frames after the cast.
DRIVER_FRAMES_TO_THE_REEL = 900


def reel_count(out, name):
    with open(os.path.join(out, name)) as f:
        return json.load(f)["fishing"]["reelCount"]


def native_burst_strokes(args, save, cast, going_up):
    """The driver, resumed from the save: the cast, the bite, the reel set going
    up or down, then the burst in one frame."""
    before = BELOW if going_up else ABOVE
    save_dir = os.path.join(args.out, "native-save")
    shutil.rmtree(save_dir, ignore_errors=True)
    os.makedirs(save_dir)
    shutil.copy(save, save_dir)
    lines = ["until 231", "frames 2", *cast, f"frames {DRIVER_FRAMES_TO_THE_REEL}",
             "state reeling.json", f"move {before[0]} {before[1]}", "frames 3",
             f"move {REST[0]} {REST[1]}", "frames 3", "state before.json",
             *[f"move {REST[0]} {y}" for y in BURST], "frames 1", "state after.json"]
    out = driver_replay.run(args.driver, args.data, args.out, "native-reel", lines,
                            save_dir)
    with open(os.path.join(out, "reeling.json")) as f:
        if json.load(f)["fishing"]["subState"] != 1:
            raise RuntimeError("the driver's cast did not bite")
    with open(os.path.join(out, "before.json")) as f:
        if (json.load(f)["fishing"]["reelDirection"] == 1) != going_up:
            raise RuntimeError("the driver's reel does not stand as the page's")
    return reel_count(out, "after.json") - reel_count(out, "before.json")


def wait_frames(browser, frames):
    """As many of the page's frames as the driver's, and half as much time again:
    the page's passages must have reached the state the driver's click met."""
    start = browser.evaluate("Module.frameStats.frames")
    time.sleep(frames * DRIVER_FRAME_MS * 1.5 / 1000)
    browser.wait_for(f"Module.frameStats.frames >= {start + frames}", 120)


def play_in_page(browser, rect, lines, scale=1.0):
    """Plays the replay's lines in the page, its game pixels shown `scale` times
    as large from the corner `rect` starts at."""
    at = (0, 0)
    for line in lines:
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "move":
            at = (int(words[1]) * scale, int(words[2]) * scale)
            page_session.move(browser, rect, *at)
        elif words[0] == "click":
            page_session.click(browser, rect, *at)
        elif words[0] == "frames":
            wait_frames(browser, int(words[1]))
        else:
            raise RuntimeError(f"the page cannot play the replay line {line!r}")


def cast_to_the_bite(browser, rect, cast, scale=1.0):
    """Plays the cast in the page and waits until the fish is on the line."""
    play_in_page(browser, rect, cast, scale)
    if not browser.wait_for("Module.frameStats.reeling", FRAMES_TO_THE_BITE * 0.016 + 30):
        raise RuntimeError("the page's cast did not bite as the driver's did; the page is in "
                           f"scene {browser.evaluate('Module.frameStats.scene')}, "
                           f"{page_session.message_boxes(browser)}")


def resume_in_page(browser, server, save, timeout):
    """The page, on a fresh profile, resumes the driver's save in the field."""
    browser.call("Page.navigate", url=page_session.url(server))
    page_session.wait_for_field(browser, timeout)
    with open(save, "rb") as f:
        page_session.put_player_file(browser, "autosave.sav", f.read())
    page_session.store_player_files(browser)
    page_session.reload_to_field(browser, timeout)


def page_burst_strokes(args, server, save, cast):
    browser = page_session.open_browser(args.chromium, [page_session.FIXED_STAGE])
    try:
        resume_in_page(browser, server, save, args.timeout)
        rect = page_session.canvas_rect(browser)
        wait_frames(browser, 2)
        cast_to_the_bite(browser, rect, cast)
        page_session.move(browser, rect, *BELOW)
        wait_frames(browser, 3)
        page_session.move(browser, rect, *REST)
        wait_frames(browser, 3)
        before, going_up = browser.evaluate(
            "[Module.frameStats.reelStrokes, Module.frameStats.reelGoingUp]")
        # One pointer event holding the whole burst, as a browser hands a quick hand to a frame.
        browser.evaluate(f"""(() => {{
          const canvas = Module.canvas, r = canvas.getBoundingClientRect();
          const at = (y) => ({{ clientX: r.left + {REST[0]}, clientY: r.top + y,
                                pointerType: "mouse", isPrimary: true, bubbles: true }});
          const moves = {json.dumps(BURST)}.map((y) => new PointerEvent("pointermove", at(y)));
          canvas.dispatchEvent(new PointerEvent("pointermove",
              {{ ...at({REST[1]}), coalescedEvents: moves }}));
        }})()""")
        wait_frames(browser, 3)
        return browser.evaluate("Module.frameStats.reelStrokes") - before, going_up
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("--site", "--driver", "--data", "--cast-save", "--out"):
        parser.add_argument(name, required=True)
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--timeout", type=float, default=600)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    save, cast = cast_save.load(args.cast_save)
    server = page_session.serve(args.site)
    try:
        page, going_up = page_burst_strokes(args, server, save, cast)
    finally:
        server.shutdown()
    native = native_burst_strokes(args, save, cast, going_up)
    print(f"strokes for one burst of {len(BURST)} moves in a frame: "
          f"driver {native}, page {page}")
    if native <= 0 or page != native:
        print("FAIL: the page counts other strokes than the desktop")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
