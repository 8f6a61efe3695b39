"""What every browser test of the page shares: the site served on a free
local port, Chromium opened on it, and the errors its console reported."""

import functools
import http.server
import threading

import cdp


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    """The site on 127.0.0.1 on a port of its own, until shutdown()."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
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


def wait_for_field(browser, timeout):
    """Waits for the game's first field frame; fails with what the page says otherwise."""
    if browser.wait_for("window.Module && Module.frameStats.firstFieldFrameMs", timeout):
        return
    status = browser.evaluate("document.getElementById('status').textContent")
    boxes = message_boxes(browser)
    raise RuntimeError(f"no field frame within {timeout} s; the page says: {status} {boxes}")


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
