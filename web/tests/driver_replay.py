"""The native headless driver playing a replay, as the page's tests run it to
make the saves the page resumes and the states it is checked against."""

import os
import subprocess


def run(driver, data, out, name, lines, save_dir):
    """Plays the replay lines (kept as out/NAME.txt) on the save folder, with no
    sound kept; returns the driver's output folder, out/NAME."""
    replay = os.path.join(out, name + ".txt")
    with open(replay, "w") as f:
        f.write("\n".join(lines) + "\n")
    played = os.path.join(out, name)
    subprocess.run([driver, "--data", data, "--replay", replay, "--out", played,
                    "--save-dir", save_dir, "--audio-seconds", "0"], check=True,
                   stdout=subprocess.DEVNULL)
    return played
