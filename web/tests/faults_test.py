#!/usr/bin/env python3
"""The page when things go wrong, in headless Chromium:

- the browser refuses its storage (no IndexedDB, an open that throws, an open
  that fails): the game reaches the field and plays on, with the game's one
  message for a save folder it cannot write, and nothing else;
- the game stops on an error inside a frame, at every start, because of a
  file in the player's folder: the page says so instead of standing still,
  the next visit stops again, and the page's offer to set the player's files
  aside gives a clean start with every file kept under a new name.

usage: faults_test.py --site DIR [--chromium PATH]"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # noqa: E402

# Ways a browser refuses a page its storage, as scripts run before the page's own.
STORAGE_REFUSALS = {
    "no IndexedDB": """
        Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
    """,
    "open throws": """
        IDBFactory.prototype.open = function () {
          throw new DOMException("access to the Indexed Database API is denied", "SecurityError");
        };
    """,
    "open fails": """
        IDBFactory.prototype.open = function () {
          const request = { error: new DOMException("A mutation operation was attempted",
                                                    "InvalidStateError") };
          setTimeout(() => request.onerror({ preventDefault() {} }), 10);
          return request;
        };
    """,
}

UNWRITABLE_FOLDER_MESSAGE = "The game cannot be saved in /save"

# A machine fault inside a frame, as a broken save gives one: the game's frame
# report fails as a trap in the game's code would, while the file is there.
CRASHING_FILE = "/save/stops-the-game"
CRASH_IN_FRAME = """
(() => {
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get() { return module; },
    set(value) {
      module = value;
      const report = value.onGameFrame;
      value.onGameFrame = function (frame) {
        if (module.FS.analyzePath("%s").exists) {
          throw new WebAssembly.RuntimeError("null function or function signature mismatch");
        }
        return report.apply(this, arguments);
      };
    },
  });
})();
""" % CRASHING_FILE


def check_storage_refused(args, server, failures):
    for name, refusal in STORAGE_REFUSALS.items():
        browser = page_session.open_browser(args.chromium, [refusal])
        try:
            browser.call("Page.navigate", url=page_session.url(server))
            page_session.wait_for_field(browser, args.timeout)
            frames = browser.evaluate("Module.frameStats.fieldFrames")
            time.sleep(2)
            if browser.evaluate("Module.frameStats.fieldFrames") <= frames:
                failures.append(f"{name}: the field stopped")
            boxes = page_session.message_boxes(browser)
            print(f"storage refused, {name}: {json.dumps(boxes, ensure_ascii=False)}")
            if len(boxes) != 1 or UNWRITABLE_FOLDER_MESSAGE not in boxes[0] \
                    or "without saving" not in boxes[0]:
                failures.append(f"{name}: not the one unwritable-folder message: {boxes}")
            browser.call("Runtime.evaluate", expression="0")
            failures += [f"{name}: console error: {e}"
                         for e in page_session.console_errors(browser.events)]
        finally:
            browser.close()


def crash_box(browser, timeout):
    return browser.wait_for("document.querySelector('.message-box.crash')?.textContent", timeout)


def check_crash_in_frame(args, server, failures):
    browser = page_session.open_browser(args.chromium, [CRASH_IN_FRAME])
    try:
        browser.call("Page.navigate", url=page_session.url(server))
        page_session.wait_for_field(browser, args.timeout)
        # The player's file that stops the game, kept in the browser's storage.
        browser.evaluate(f"Module.FS.writeFile('{CRASHING_FILE}', 'broken')")
        page_session.store_player_files(browser)
        for visit in ("first", "next"):
            box = crash_box(browser, 30)
            if not box:
                failures.append(f"{visit} visit: no account of the error on the page")
                return
            print(f"the {visit} visit stopped: {box}")
            if "null function" not in box:
                failures.append(f"{visit} visit: the page does not say what happened: {box}")
            frames = browser.evaluate("Module.frameStats.fieldFrames")
            time.sleep(1)
            if browser.evaluate("Module.frameStats.fieldFrames") != frames:
                failures.append(f"{visit} visit: frames ran on after the error")
            if visit == "first":
                browser.call("Page.reload")
                browser.wait_for("!document.querySelector('.message-box.crash')", 30)
        before = browser.evaluate("Module.FS.readdir('/save').filter(n => !n.startsWith('.'))")
        browser.evaluate("document.querySelector('.message-box.crash button').click()")
        time.sleep(1)
        page_session.wait_for_field(browser, args.timeout)
        if crash_box(browser, 5):
            failures.append("the game stopped again after the files were set aside")
        after = browser.evaluate("Module.FS.readdir('/save').filter(n => !n.startsWith('.'))")
        print(f"the player's files before: {before}; after setting them aside: {after}")
        for name in before:
            if name + ".bad" not in after:
                failures.append(f"{name} was not kept as {name}.bad")
    finally:
        browser.close()


def main():
    args = page_session.arguments(__doc__, out=False).parse_args()
    server = page_session.serve(args.site)
    failures = []
    try:
        check_storage_refused(args, server, failures)
        check_crash_in_frame(args, server, failures)
    finally:
        server.shutdown()
    return page_session.report(failures)


if __name__ == "__main__":
    sys.exit(main())
