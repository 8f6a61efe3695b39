#!/usr/bin/env python3
"""The player's files taken out of the page and brought back, in headless
Chromium: a game the native driver played into a later phase and saved is
put into the page, which resumes it; the page's export button downloads its
files; a second, fresh profile refuses files that are no export of ours
(with a message, nothing in its folder changed, the game going on), then
imports the export and resumes the same day and phase.

usage: player_files_test.py --site DIR --driver PELMORA_HEADLESS --data GAME_DIR --out DIR"""

import json
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver_replay  # noqa: E402
import page_session  # noqa: E402

EXPORT_NAME = "pelmora-files.json"
# Into the field, then two phases on (each request moves the clock one phase);
# the replay's end closes the game in the field, which saves it.
LATER_PHASE_REPLAY = ["until 231", "frames 2", "set s.5 1", "frames 3", "set s.5 1", "frames 3"]
FORMAT = "Pelmora player files 1"
# Files that are no export of ours, each refused whole.
NOT_OUR_FILES = {
    "not JSON": "autosave.sav\x00\x01binary",
    "another format": json.dumps({"format": "Pelmora player files 2",
                                  "files": {"autosave.sav": "AAAA"}}),
    "no files": json.dumps({"format": FORMAT, "files": {}}),
    "a name outside the folder": json.dumps({"format": FORMAT,
                                             "files": {"../game/VAZ.dat": "AAAA"}}),
    "a file that is no base64": json.dumps({"format": FORMAT,
                                            "files": {"autosave.sav": "AAAA", "x": "#!?"}}),
}
PLAYER_FILES = """Object.fromEntries(Module.FS.readdir('/save')
  .filter((n) => Module.FS.isFile(Module.FS.stat('/save/' + n).mode))
  .map((n) => [n, Array.from(Module.FS.readFile('/save/' + n)).join(',')]))"""
DAY_AND_PHASE = "[Module.frameStats.day, Module.frameStats.dayPhase]"


def saved_later_phase(args):
    """The files the native driver saves after playing into a later phase."""
    save_dir = os.path.join(args.out, "driver-save")
    shutil.rmtree(save_dir, ignore_errors=True)
    driver_replay.run(args.driver, args.data, args.out, "later-phase", LATER_PHASE_REPLAY,
                      save_dir)
    return {name: open(os.path.join(save_dir, name), "rb").read()
            for name in os.listdir(save_dir) if not name.endswith(".lock")}


def day_and_phase(browser):
    """Where the game stands a few frames into the field."""
    frames = browser.evaluate("Module.frameStats.fieldFrames")
    browser.wait_for(f"Module.frameStats.fieldFrames > {frames + 5}", 30)
    return browser.evaluate(DAY_AND_PHASE)


def pick_file(browser, path):
    """Chooses the file in the page's import picker, as the player does."""
    root = browser.call("DOM.getDocument")["root"]["nodeId"]
    node = browser.call("DOM.querySelector", nodeId=root, selector="#import-file")["nodeId"]
    browser.call("DOM.setFileInputFiles", nodeId=node, files=[path])


def exported_from_a_resumed_game(args, server, files, failures):
    """Profile one: the driver's game put in, resumed, exported; the export and
    the day and phase the game resumed in."""
    browser = page_session.open_browser(args.chromium)
    try:
        browser.call("Page.navigate", url=page_session.url(server))
        page_session.wait_for_field(browser, args.timeout)
        fresh = day_and_phase(browser)
        for name, data in files.items():
            page_session.put_player_file(browser, name, data)
        page_session.store_player_files(browser)
        page_session.reload_to_field(browser, args.timeout)
        resumed = day_and_phase(browser)
        print(f"a fresh game stands at day and phase {fresh}; the driver's resumes at {resumed}")
        if resumed == fresh:
            failures.append("the driver's game resumed where a fresh one starts: no test")
        downloads = os.path.join(args.out, "downloads")
        shutil.rmtree(downloads, ignore_errors=True)
        os.makedirs(downloads)
        browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        browser.evaluate("document.getElementById('export-files').click()")
        exported = os.path.join(downloads, EXPORT_NAME)
        for _ in range(100):
            if os.path.exists(exported):
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("the export button downloaded nothing")
        time.sleep(0.5)
        return exported, resumed
    finally:
        browser.close()


def check_refused_then_imported(args, server, exported, resumed, failures):
    browser = page_session.open_browser(args.chromium)
    try:
        browser.call("Page.navigate", url=page_session.url(server))
        page_session.wait_for_field(browser, args.timeout)
        page_session.store_player_files(browser)
        before = browser.evaluate(PLAYER_FILES)
        for case, text in NOT_OUR_FILES.items():
            path = os.path.join(args.out, "not-ours.json")
            with open(path, "w") as f:
                f.write(text)
            pick_file(browser, path)
            box = browser.wait_for("document.querySelector('.message-box')?.textContent", 10)
            print(f"{case}: {box}")
            if not box or "nothing was changed" not in box:
                failures.append(f"{case}: not refused with a message: {box}")
            browser.evaluate("document.querySelector('.message-box')?.remove()")
            if browser.evaluate(PLAYER_FILES) != before:
                failures.append(f"{case}: the player's files changed")
        frames = browser.evaluate("Module.frameStats.fieldFrames")
        if not browser.wait_for(f"Module.frameStats.fieldFrames > {frames}", 10):
            failures.append("the game stopped after the refusals")
        browser.evaluate("window.beforeReload = true")
        pick_file(browser, exported)
        browser.wait_for("!window.beforeReload", args.timeout)
        page_session.wait_for_field(browser, args.timeout)
        imported = day_and_phase(browser)
        print(f"imported into a fresh profile, the game resumes at {imported}")
        if imported != resumed:
            failures.append(f"the import resumed at {imported}, not at {resumed}")
        with open(exported) as f:
            names = json.load(f)["files"].keys()
        missing = [n for n in names if n not in browser.evaluate(PLAYER_FILES)]
        if missing:
            failures.append(f"not imported: {missing}")
        failures += [f"console error: {e}" for e in page_session.console_errors(browser.events)]
    finally:
        browser.close()


def main():
    parser = page_session.arguments(__doc__)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--data", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    failures = []
    files = saved_later_phase(args)
    server = page_session.serve(args.site)
    try:
        exported, resumed = exported_from_a_resumed_game(args, server, files, failures)
        check_refused_then_imported(args, server, exported, resumed, failures)
    finally:
        server.shutdown()
    return page_session.report(failures)


if __name__ == "__main__":
    sys.exit(main())
