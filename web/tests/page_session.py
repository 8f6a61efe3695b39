"""What every browser test of the page shares: the site served on a free
local port, Chromium opened on it, and the errors its console reported."""

import argparse
import functools
import http.server
import threading
import time

import cdp


GAME_WIDTH, GAME_HEIGHT = 1024, 768

# Gives the game's canvas exactly the game's size, so that page pixels are game
# pixels and screenshots need no scaling. The stage comes first, at the page's
# top left: under the header, whose help line wraps to a height of its own, the
# canvas's bottom rows would fall out of the browser's view, where a
# screenshot shows the page's background instead of the game.
FIXED_STAGE = """
document.addEventListener("DOMContentLoaded", () => {
  const stage = document.getElementById("stage");
  stage.style.flex = "none";
  stage.style.order = "-1";
  stage.style.width = "1024px";
  stage.style.height = "768px";
});
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site, port=0):
    """The site on 127.0.0.1 on a port of its own (or the one given), until shutdown()."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def url(server):
    return f"http://127.0.0.1:{server.server_address[1]}/"


def open_browser(chromium, scripts=(), extra_flags=()):
    """Chromium with the page's events on and each script run before every new document."""
    browser = cdp.Browser(chromium, extra_flags)
    for domain in ("Page", "Runtime", "Log"):
        browser.call(f"{domain}.enable")
    for source in scripts:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=source)
    return browser


SCENE_FIELD = 231
# The title's first line in game pixels: はじめから with no save, つづきから with one.
TITLE_FIRST_LINE = (512, 470)


def in_page(canvas, x, y):
    """A game pixel as a point of the page: the picture keeps its shape in the canvas."""
    scale = min(canvas[2] / GAME_WIDTH, canvas[3] / GAME_HEIGHT)
    left = canvas[0] + (canvas[2] - GAME_WIDTH * scale) / 2
    top = canvas[1] + (canvas[3] - GAME_HEIGHT * scale) / 2
    return left + x * scale, top + y * scale


def click_title_first_line(browser):
    """Clicks the title's first line wherever the canvas stands and whatever its size;
    the click is also the one that lets the browser start the sound."""
    click(browser, (0, 0), *in_page(canvas_rect(browser), *TITLE_FIRST_LINE))


def wait_for_title(browser, timeout):
    """Waits for the title over the held field; fails with what the page says otherwise."""
    if browser.wait_for(f"window.Module && Module.frameStats.scene === {SCENE_FIELD}", timeout):
        time.sleep(1)
        return
    status = browser.evaluate("document.getElementById('status').textContent")
    raise RuntimeError(f"no title within {timeout} s; the page says: {status}")


def wait_for_field(browser, timeout, choose=click_title_first_line):
    """Waits for the title, chooses its first line (by `choose`) and waits for the game's
    first field frame; fails with what the page says otherwise."""
    wait_for_title(browser, timeout)
    choose(browser)
    if browser.wait_for("window.Module && Module.frameStats.firstFieldFrameMs", timeout):
        return
    status = browser.evaluate("document.getElementById('status').textContent")
    boxes = message_boxes(browser)
    raise RuntimeError(f"no field frame within {timeout} s; the page says: {status} {boxes}")


def reload_to_field(browser, timeout):
    """Reloads the page and waits for the new page's first field frame, past its title."""
    browser.evaluate("window.beforeReload = true")
    browser.call("Page.reload")
    browser.wait_for("!window.beforeReload", timeout)
    wait_for_field(browser, timeout)


def message_boxes(browser):
    return browser.evaluate(
        "[...document.querySelectorAll('.message-box')].map(b => b.textContent)")


def console_errors(events):
    errors = []
    for event in events:
        method, params = event["method"], event.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") == "error":
            errors.append(" ".join(str(a.get("value", a.get("description", "")))
                                   for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            errors.append(details.get("exception", {}).get("description", details.get("text")))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            errors.append(params["entry"].get("text"))
    return errors


def canvas_rect(browser):
    return browser.evaluate(
        "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")


def move(browser, rect, x, y):
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=rect[0] + x, y=rect[1] + y)


def click(browser, rect, x, y):
    at = {"x": rect[0] + x, "y": rect[1] + y}
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", **at)
    time.sleep(0.2)
    browser.call("Input.dispatchMouseEvent", type="mousePressed", button="left", clickCount=1, **at)
    time.sleep(0.1)
    browser.call("Input.dispatchMouseEvent", type="mouseReleased", button="left", clickCount=1,
                 **at)


def put_player_file(browser, name, data):
    """Writes the bytes into the page's save folder as the given file."""
    browser.evaluate(f"Module.FS.writeFile('/save/{name}', new Uint8Array({list(data)}))")


def store_player_files(browser):
    """Waits until the page has put its save folder into the browser's storage."""
    browser.evaluate("new Promise((done) => storeSaveFolder(done))")


def report(failures):
    """Prints each failure; the test's exit status."""
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def arguments(description, out=True):
    """The options every browser test takes: the site, Chromium, a timeout and (when
    out) a folder for what it writes."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--site", required=True)
    if out:
        parser.add_argument("--out", required=True)
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--timeout", type=float, default=600)
    return parser
