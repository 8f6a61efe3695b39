"""What the end-to-end scripts share: the driver played on a replay, its state
dumps read back, and the checks that failed."""
import json
import os
import subprocess

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def player(headless, data, frame_ms):
    """play(work, name, replay, *extra): runs the replay into the folder work/name."""
    def play(work, name, replay, *extra):
        out = os.path.join(work, name)
        replay_path = os.path.join(work, name + ".txt")
        with open(replay_path, "w") as f:
            f.write(replay)
        subprocess.run([headless, "--data", data, "--out", out, "--replay", replay_path,
                        "--frame-ms", str(frame_ms), *extra], check=True)
        return out
    return play


def load(out, name):
    with open(os.path.join(out, name)) as f:
        return json.load(f)
