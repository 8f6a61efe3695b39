#!/usr/bin/env python3
"""The page's archive decoder against vazpack: a small folder (every byte
value, an empty file, a file of one repeated byte) is packed and made compact
by vazpack, the page rebuilds the archive from the compact form, and vazpack
unpacks the page's archive into the same files.

usage: archive_test.py --site DIR --vazpack VAZPACK [--chromium PATH] --out DIR"""

import base64
import filecmp
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_session  # noqa: E402

FIXTURE = {
    "every-byte.bin": bytes(range(256)) * 3,
    "empty.txt": b"",
    "one-byte.bin": b"\xff" * 1000,
}
REBUILD = """(() => {
  const compact = Uint8Array.from(atob("%s"), (c) => c.charCodeAt(0));
  const rebuilt = rebuildArchive(compact.buffer);
  let text = "";
  for (const b of rebuilt) text += String.fromCharCode(b);
  return btoa(text);
})()"""


def vazpack(args, *words):
    subprocess.run([args.vazpack, *words], check=True, stdout=subprocess.DEVNULL)


def main():
    parser = page_session.arguments(__doc__)
    parser.add_argument("--vazpack", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)
    folder = os.path.join(args.out, "folder")
    os.makedirs(folder)
    for name, data in FIXTURE.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    archive, compact = os.path.join(args.out, "VAZ.dat"), os.path.join(args.out, "VAZ.compact")
    vazpack(args, "pack", folder, archive)
    vazpack(args, "compact", archive, compact)

    server = page_session.serve(args.site)
    browser = page_session.open_browser(args.chromium)
    try:
        browser.call("Page.navigate", url=page_session.url(server))
        browser.wait_for("typeof rebuildArchive === 'function'", args.timeout)
        with open(compact, "rb") as f:
            rebuilt = browser.evaluate(REBUILD % base64.b64encode(f.read()).decode())
    finally:
        browser.close()
        server.shutdown()
    page_archive = os.path.join(args.out, "page-VAZ.dat")
    with open(page_archive, "wb") as f:
        f.write(base64.b64decode(rebuilt))
    unpacked = os.path.join(args.out, "unpacked")
    vazpack(args, "unpack", page_archive, unpacked)
    failures = []
    for name in FIXTURE:
        path = os.path.join(unpacked, name)
        if not os.path.exists(path) or not filecmp.cmp(path, os.path.join(folder, name),
                                                       shallow=False):
            failures.append(f"{name} does not come out of the page's archive as it went in")
    print(f"{len(FIXTURE)} files through vazpack compact and the page's decoder: "
          f"{len(FIXTURE) - len(failures)} come out whole")
    return page_session.report(failures)


if __name__ == "__main__":
    sys.exit(main())
