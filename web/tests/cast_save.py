#!/usr/bin/env python3
"""The native driver's save from just before the playthrough's first cast that
bites, and the replay lines of that cast: the starting point of the page's
reeling tests. Replaying the game that far takes the driver minutes, so CTest
makes it once (the web_cast_save fixture) for every test that reels.

usage: cast_save.py --driver PELMORA_HEADLESS --generator PLAYTHROUGH_GENERATOR
                    --data GAME_DIR --out DIR"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver_replay  # noqa: E402

SAVE = os.path.join("save", "autosave.sav")
CAST = "cast.txt"


def split_replay(lines):
    """The replay up to the rod click of the first cast that bites, and from
    there to the cast."""
    for cast, line in enumerate(lines):
        if line.startswith("# cast") and any(
                later.startswith("move 512") for later in lines[cast + 1:cast + 4]):
            break
    else:
        raise RuntimeError("the playthrough reels no cast")
    rod = max(i for i in range(cast) if lines[i].startswith("# field object of kind 3"))
    return lines[:rod], lines[rod:cast + 1]


def make(driver, generator, data, out):
    os.makedirs(out, exist_ok=True)
    replay = os.path.join(out, "playthrough.txt")
    subprocess.run([generator, data, replay], check=True, stdout=subprocess.DEVNULL)
    with open(replay) as f:
        before_cast, cast = split_replay(f.read().splitlines())
    # The replay's end closes the game in the field, which saves it.
    save_dir = os.path.dirname(os.path.join(out, SAVE))
    shutil.rmtree(save_dir, ignore_errors=True)
    driver_replay.run(driver, data, out, "before-cast", before_cast, save_dir)
    with open(os.path.join(out, CAST), "w") as f:
        f.write("\n".join(cast) + "\n")


def load(folder):
    """The save's path and the cast's replay lines that make() left in the folder."""
    with open(os.path.join(folder, CAST)) as f:
        return os.path.join(folder, SAVE), f.read().splitlines()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("--driver", "--generator", "--data", "--out"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    make(args.driver, args.generator, args.data, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
