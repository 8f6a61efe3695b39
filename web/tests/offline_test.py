#!/usr/bin/env python3
"""The page kept for visits without the network, in headless Chromium.

The first visit installs the page's service worker; with the server gone the
second visit still reaches the field. A new build then served replaces the
kept files in one step: once no page of the old build is open, the next visit
runs the new build's files and only its cache is left.

usage: offline_test.py --site DIR [--chromium PATH] --out DIR"""

import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # noqa: E402

WORKER_READY = """(async () => {
  const registration = await navigator.serviceWorker.ready;
  return !!registration.active && (await caches.keys()).length > 0;
})()"""
CACHES = "caches.keys()"


def new_build(site):
    """The same site as a later build would write it: another cache name, another page script."""
    worker = os.path.join(site, "service-worker.js")
    with open(worker) as f:
        text = f.read()
    text = re.sub(r'const CACHE = "pelmora-[^"]*";', 'const CACHE = "pelmora-newbuild";', text)
    with open(worker, "w") as f:
        f.write(text)
    with open(os.path.join(site, "pelmora-page.js"), "a") as f:
        f.write('\nwindow.pageBuild = "new";\n')


def main():
    args = page_session.arguments(__doc__).parse_args()
    site = os.path.join(args.out, "site")
    shutil.rmtree(site, ignore_errors=True)
    shutil.copytree(args.site, site)

    failures = []
    server = page_session.serve(site)
    port = server.server_address[1]
    url = page_session.url(server)
    browser = page_session.open_browser(args.chromium)
    try:
        browser.call("Page.navigate", url=url)
        page_session.wait_for_field(browser, args.timeout)
        if not browser.wait_for(WORKER_READY, 60):
            raise RuntimeError("the service worker did not install")
        if not browser.wait_for(
                "Module.lateDownloads.started && "
                "Module.lateDownloads.settled === Module.lateDownloads.started", 300):
            raise RuntimeError("the background download did not end")
        first_caches = browser.evaluate(CACHES)

        # No network: the server is gone.
        server.shutdown()
        server.server_close()
        page_session.reload_to_field(browser, args.timeout)
        print(f"second visit without the network reached the field; caches {first_caches}")
        boxes = page_session.message_boxes(browser)
        failures += [f"offline: message box: {text}" for text in boxes]

        # A new build on the same address.
        new_build(site)
        server = page_session.serve(site, port)
        page_session.reload_to_field(browser, args.timeout)
        if browser.evaluate("window.pageBuild === 'new'"):
            failures.append("the new build's files mixed into a page of the old build")
        browser.wait_for("navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)", 60)
        browser.call("Page.navigate", url="about:blank")
        time.sleep(1)
        browser.call("Page.navigate", url=url)
        page_session.wait_for_field(browser, args.timeout)
        build = browser.evaluate("window.pageBuild || 'old'")
        caches = browser.wait_for(
            f"caches.keys().then((k) => k.length === 1 && k[0] === 'pelmora-newbuild' && k)", 30)
        print(f"after the new build: the page runs the {build} build; caches {caches}")
        if build != "new" or not caches:
            failures.append(f"the new build did not replace the old one: {build}, "
                            f"{browser.evaluate(CACHES)}")
        browser.call("Runtime.evaluate", expression="0")
        failures += [f"console error: {e}" for e in page_session.console_errors(browser.events)]
    finally:
        browser.close()
        server.shutdown()
    return page_session.report(failures)


if __name__ == "__main__":
    sys.exit(main())
