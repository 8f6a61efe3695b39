#!/usr/bin/env python3
"""The autosave and the pause when away, end to end on the real content.

usage: save_resume.py PELMORA_HEADLESS DATA_DIR

1. A game played into day 2 and quit in the field, then started again with the
   same save folder and played on, ends in the same state as one run that never
   stopped; only the clock fields differ, and the time left in the phase does not.
2. Ten virtual minutes with the focus lost: after the one frame that shows the
   pause, no clock movement, no phase change,
   silence; with the focus back everything goes on.
"""
import os
import sys
import tempfile
import wave

from replay_checks import check, failures, load, player

HEADLESS, DATA = sys.argv[1], sys.argv[2]
FRAME_MS = 250  # long frames: minutes of play in few frames
play = player(HEADLESS, DATA, FRAME_MS)


# Day 1 begins at the first field frame; four forced changes make day 2.
INTO_DAY_TWO = "until 231\nframes 10\n" + "set s.5 1\nframes 5\n" * 4 + "key minus\nframes 120\n"
# A phase change after the resume point draws from the saved random state.
GO_ON = "frames 40\nset s.5 1\nframes 80\nstate end.json\n"

# Fields that count time since the program started, so they must differ.
CLOCK_FIELDS = ("frame", "tickMs", "seconds")


def comparable(state):
    state = dict(state)
    for key in CLOCK_FIELDS + ("save", "settings", "notice", "messages"):
        state.pop(key)
    state["sVars"] = state["sVars"][:10] + state["sVars"][12:]
    field = dict(state["field"])
    field.pop("lastPhaseChange")
    state["field"] = field
    # Effects since the previous dump: the resumed run has had one more dump.
    sound = dict(state["sound"])
    sound.pop("effectsPlayed")
    state["sound"] = sound
    return state


def phase_elapsed(state):
    return (state["tickMs"] - state["field"]["lastPhaseChange"]) % 2**32


def save_then_resume(work):
    saves = os.path.join(work, "saves")
    first = play(work, "first", INTO_DAY_TWO, "--save-dir", saves)
    check(os.path.exists(os.path.join(saves, "autosave.sav")), "quitting in the field saved")
    check(os.path.exists(os.path.join(saves, "settings.ini")), "the volume change was kept")
    resumed = play(work, "resumed", "until 231\nstate start.json\nframes 2\nshot resumed.png\n"
                   "frames 38\nset s.5 1\nframes 80\nstate end.json\n", "--save-dir", saves)
    whole = play(work, "whole", INTO_DAY_TWO + GO_ON)
    start = load(resumed, "start.json")
    check(start["save"]["resumedDay"] == 2, "resumed day 2: %s" % start["save"])
    check(start["notice"].startswith("2"), "the resume line shows the day: %r" % start["notice"])
    check(start["settings"]["musicVolume"] == 90, "the music volume was kept")
    a, b = load(resumed, "end.json"), load(whole, "end.json")
    check(a["sVars"][3] == 2, "still day 2 at the end")
    check(phase_elapsed(a) == phase_elapsed(b), "the phase has the same time left: %d, %d"
          % (phase_elapsed(a), phase_elapsed(b)))
    ca, cb = comparable(a), comparable(b)
    for key in sorted(set(ca) | set(cb)):
        check(ca.get(key) == cb.get(key), "%s differs:\n  resumed %s\n  whole   %s"
              % (key, ca.get(key), cb.get(key)))
    check(not open(os.path.join(resumed, "messages.txt")).read(), "no message box")
    check(not open(os.path.join(first, "messages.txt")).read(), "no message box")


def rms(samples, rate, start_s, end_s):
    lo, hi = int(start_s * rate) * 2, int(end_s * rate) * 2
    part = samples[lo:hi]
    return (sum(s * s for s in part) / len(part)) ** 0.5 if part else None


def away_for_ten_minutes(work):
    # The first pass after the focus is lost draws the one frame that shows the
    # pause; from then on nothing moves.
    away_frames = 600000 // FRAME_MS
    out = play(work, "away", "until 231\nframes 80\nstate before.json\nfocus lost\nframes 1\n"
               "state held.json\nframes %d\nstate away.json\nfocus gained\nframes 40\n"
               "state back.json\n" % away_frames)
    before, held, away, back = (load(out, n) for n in ("before.json", "held.json", "away.json",
                                                       "back.json"))
    check(held["paused"] and away["paused"] and not before["paused"] and not back["paused"],
          "paused only while away")
    check(held["tickMs"] - before["tickMs"] == FRAME_MS, "the paused picture's frame comes next")
    check(away["tickMs"] == held["tickMs"], "the clock held: %d, %d"
          % (held["tickMs"], away["tickMs"]))
    check(away["field"] == held["field"], "nothing in the field moved")
    check(back["tickMs"] - before["tickMs"] == 40 * FRAME_MS, "the clock goes on from where it held")
    check(back["field"]["dayPhase"] == before["field"]["dayPhase"], "no phase change")
    check(back["sound"]["playing"] == before["sound"]["playing"], "the music plays on")
    with wave.open(os.path.join(out, "audio.wav")) as w:
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    import array
    samples = array.array("h", raw)
    t = before["frame"] * FRAME_MS / 1000.0
    check(rms(samples, rate, t - 5, t) > 0, "music before")
    silent = rms(samples, rate, t + 0.5, t + 60)
    check(silent is None or silent == 0, "silence while away")
    after = rms(samples, rate, t + 600.5, t + 609)
    check(after is None or after > 0, "music again once back")


with tempfile.TemporaryDirectory() as work:
    save_then_resume(work)
    away_for_ten_minutes(work)
if failures:
    sys.exit(1)
print("save, resume and pause when away: all checks passed")
