#!/usr/bin/env python3
"""The title, the game menu and their saves, end to end on the real content.

usage: menus_end_to_end.py PELMORA_HEADLESS DATA_DIR

1. The game menu holds the game: ten virtual minutes with it open in the field
   and in fishing move no clock, change no phase and run out no wait; the state
   dump is the one from before but for the clock fields and the menu.
   履歴 and 魚の手帳 open their screens in the menu's place.
2. 終了 from the menu saves in the field; in a passage it asks first, and the
   last field save is what stays.
3. The title: without a save three lines, with one four; つづきから resumes it;
   はじめから asks, and yes keeps the old save in a file of its own.
"""
import os
import sys
import tempfile

from replay_checks import check, failures, load, player

HEADLESS, DATA = sys.argv[1], sys.argv[2]
FRAME_MS = 250
TEN_MINUTES = "frames %d\n" % (600000 // FRAME_MS)
play = player(HEADLESS, DATA, FRAME_MS)


def without_clock(state):
    state = dict(state)
    for key in ("frame", "tickMs", "seconds", "menu", "notice"):
        state.pop(key)
    state["sVars"] = state["sVars"][:10] + state["sVars"][12:]
    return state


def held_for_ten_minutes(work, name, to_scene):
    out = play(work, name, to_scene + "state before.json\nkey escape\nframes 1\nstate open.json\n"
               + TEN_MINUTES + "state held.json\nkey escape\nframes 4\nstate back.json\n")
    before, opened, held, back = (load(out, n) for n in
                                  ("before.json", "open.json", "held.json", "back.json"))
    check(held["menu"] == {"open": True, "screen": "menu", "highlight": 0},
          "%s: the menu is open: %s" % (name, held["menu"]))
    check(back["menu"]["open"] is False, "%s: Escape closed it" % name)
    check(held["tickMs"] == opened["tickMs"], "%s: the clock stood still: %d, %d"
          % (name, opened["tickMs"], held["tickMs"]))
    check(back["tickMs"] - before["tickMs"] <= 6 * FRAME_MS,
          "%s: the ten minutes are left out: %d" % (name, back["tickMs"] - before["tickMs"]))
    a, b = without_clock(opened), without_clock(held)
    for key in sorted(set(a) | set(b)):
        check(a.get(key) == b.get(key), "%s: %s moved while held:\n  %s\n  %s"
              % (name, key, a.get(key), b.get(key)))
    check(back["field"]["dayPhase"] == before["field"]["dayPhase"], "%s: no phase change" % name)
    check(held["sound"]["playing"] == before["sound"]["playing"], "%s: the music plays on" % name)
    return before, back


# The rod's passage from its cast on: three clicks through its lines, then the wait.
CAST = ("until 231\nframes 1\nset s.2 3\npassage 3 *cast\n" + "frames 10\nclick\n" * 3 +
        "frames 2\n")


def menu_holds_the_game(work):
    held_for_ten_minutes(work, "field", "until 231\nframes 80\n")
    before, back = held_for_ten_minutes(work, "fishing", CAST)
    check(before["frameNo"] == 241 and before["fishing"]["subState"] == 0, "waiting for a bite")
    check(back["frameNo"] == 241 and back["fishing"]["subState"] == 0,
          "the wait did not run out: %s" % back["fishing"])
    out = play(work, "fishing-right", CAST + "rightclick\nstate after.json\n")
    check(not load(out, "after.json")["menu"]["open"], "a right click in fishing opens no menu")
    out = play(work, "field-right", "until 231\nframes 10\nrightclick\nstate after.json\n")
    check(load(out, "after.json")["menu"]["screen"] == "menu", "a right click in the field does")
    # The history holds the game as a menu does; the right click that closes it is its own.
    out = play(work, "history-right", "until 231\nframes 30\nwheel 1\nframes 2\nstate open.json\n"
               "rightclick\nframes 2\nstate closed.json\nrightclick\nframes 2\nstate menu.json\n")
    check(load(out, "open.json")["tools"]["backlogOpen"], "the wheel up opens the history")
    closed = load(out, "closed.json")
    check(not closed["tools"]["backlogOpen"] and not closed["menu"]["open"],
          "the right click that closes the history opens no menu: %s" % closed["menu"])
    check(load(out, "menu.json")["menu"]["screen"] == "menu", "the next right click does")
    # 履歴 and 魚の手帳, the menu's third and fourth lines, open their screens in its
    # place; the game stays held, and closing them goes back to the game.
    for name, downs, opened in (("history", 2, lambda s: s["tools"]["backlogOpen"]),
                                ("fish-log", 3, lambda s: s["fishLogOpen"])):
        out = play(work, "menu-" + name, "until 231\nframes 30\nkey escape\nframes 1\n" +
                   "key down\n" * downs + "key enter\nframes 2\nstate open.json\n"
                   "key escape\nframes 2\nstate closed.json\n")
        state, closed = load(out, "open.json"), load(out, "closed.json")
        check(opened(state) and state["held"] and not state["menu"]["open"],
              "%s opens from the menu and holds the game: %s" % (name, state["menu"]))
        check(not opened(closed) and not closed["held"] and not closed["menu"]["open"],
              "closing %s goes back to the game" % name)


# The menu's last line is 終了: up from the first goes round to it.
QUIT_FROM_MENU = "key escape\nframes 1\nkey up\nkey enter\nframes 2\n"


def quit_from_menu_saves(work):
    saves = os.path.join(work, "quit-saves")
    out = play(work, "quit-field", "until 231\nframes 20\n" + QUIT_FROM_MENU + "state late.json\n",
               "--save-dir", saves)
    save = os.path.join(saves, "autosave.sav")
    check(os.path.exists(save), "終了 in the field saved")
    check(not os.path.exists(os.path.join(out, "late.json")), "and the game ended")
    kept = open(save, "rb").read()
    out = play(work, "quit-passage", "until 231\npassage 7\nframes 30\n" + QUIT_FROM_MENU +
               "state confirm.json\nkey up\nkey enter\nframes 2\nstate late.json\n",
               "--save-dir", saves)
    confirm = load(out, "confirm.json")
    check(confirm["menu"] == {"open": True, "screen": "confirm", "highlight": 1},
          "in a passage 終了 asks first, いいえ highlighted: %s" % confirm["menu"])
    check(not os.path.exists(os.path.join(out, "late.json")), "はい quit")
    check(open(save, "rb").read() == kept, "the last field save is kept as it was")
    check(not open(os.path.join(out, "messages.txt")).read(), "no message box")


def title(work):
    saves = os.path.join(work, "title-saves")
    count_lines = "until 231\nframes 2\nkey up\nframes 1\nstate lines.json\n"
    out = play(work, "title-none", count_lines, "--save-dir", saves, "--title")
    lines = load(out, "lines.json")
    check(lines["menu"] == {"open": True, "screen": "title", "highlight": 2},
          "with no save the title has three lines: %s" % lines["menu"])
    check(lines["save"]["resumedDay"] == -1, "nothing resumed under the title")
    # A run into day 2, closed in the field, leaves a save to go on from.
    play(work, "day-two", "until 231\nframes 10\n" + "set s.5 1\nframes 5\n" * 4 + "frames 120\n",
         "--save-dir", saves)
    out = play(work, "title-save", count_lines, "--save-dir", saves, "--title")
    check(load(out, "lines.json")["menu"]["highlight"] == 3, "with a save four lines")
    out = play(work, "title-continue", "until 231\nframes 2\nkey enter\nframes 2\nstate on.json\n",
               "--save-dir", saves, "--title")
    on = load(out, "on.json")
    check(on["save"]["resumedDay"] == 2 and on["sVars"][3] == 2, "つづきから resumed day 2")
    check(on["menu"]["open"] is False, "and the title is gone")
    kept = open(os.path.join(saves, "autosave.sav"), "rb").read()
    out = play(work, "title-new", "until 231\nframes 2\nkey down\nkey enter\nframes 1\n"
               "state ask.json\nkey up\nkey enter\nframes 2\nstate new.json\n",
               "--save-dir", saves, "--title")
    check(load(out, "ask.json")["menu"]["screen"] == "confirm", "はじめから asks first")
    new = load(out, "new.json")
    check(new["sVars"][3] == 1 and new["save"]["resumedDay"] == -1, "a new game on day 1")
    aside = [n for n in os.listdir(saves) if n.startswith("autosave-day2-")]
    check(len(aside) == 1, "the old save is kept aside: %s" % os.listdir(saves))
    if aside:
        check(open(os.path.join(saves, aside[0]), "rb").read() == kept, "as it was")
    check(not open(os.path.join(out, "messages.txt")).read(), "no message box")
    out = play(work, "straight", "until 231\nframes 2\nstate s.json\n", "--save-dir", saves,
               "--title", "--new-game")
    check(load(out, "s.json")["menu"]["open"] is False, "--new-game goes straight to the game")


with tempfile.TemporaryDirectory() as work:
    menu_holds_the_game(work)
    quit_from_menu_saves(work)
    title(work)
if failures:
    sys.exit(1)
print("the menus hold, save and start the game: all checks passed")
