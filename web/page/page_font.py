#!/usr/bin/env python3
"""The page's font: the glyphs of every text the game can show, cut from the
desktop's Japanese Gothic face, so that the page does not download a whole
6 MB font for the few hundred characters it draws.

The texts are the archive's scripts, tables and models (CP932, unpacked with
vazpack), the game's own messages and menus (every string literal of the
sources), ASCII, kana and the Japanese punctuation.

The face is IPAGothic, under the IPA Font License Agreement v1.0, which lets a
derived font be passed on when it carries a name of its own (no font, file or
program name holding the original's), is licensed under the same agreement
(shipped beside it) and comes with a way to put the original back (the README
written beside it).

usage: page_font.py subset --face TTF --vazpack VAZPACK --archive VAZ.dat --sources DIR
                           --out FONT
       page_font.py check --font FONT --vazpack VAZPACK --archive VAZ.dat --sources DIR"""

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

FAMILY = "Pelmora Page Gothic"
POSTSCRIPT_NAME = "PelmoraPageGothic"
# Words of the original's names that the derived font must not carry.
ORIGINAL_NAMES = ("IPA",)
PICTURE_ENTRIES = (".bmp", ".png")
# The name records that name the font (family, unique, full, PostScript, ...);
# the copyright notice, which names the original's maker, stays as it is.
NAME_IDS = (1, 3, 4, 6, 16, 17, 18, 20, 21, 22)

ALWAYS = (
    [chr(c) for c in range(0x20, 0x7F)]  # ASCII
    + [chr(c) for c in range(0x3000, 0x3040)]  # Japanese punctuation and brackets
    + [chr(c) for c in range(0x3041, 0x3097)]  # hiragana
    + [chr(c) for c in range(0x30A0, 0x3100)]  # katakana
    + [chr(c) for c in range(0xFF01, 0xFFA0)]  # full-width forms, half-width kana
    + list("、。・ー〜―…‥‘’“”×÷°±※→←↑↓■□◆◇○●△▲▽▼☆★♪")
)

# A C++ string literal, with its escapes: "...".
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(rb"\\(x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|.)")
SIMPLE_ESCAPES = {b"n": b"\n", b"t": b"\t", b"r": b"\r", b"0": b"\0", b"\\": b"\\",
                  b'"': b'"', b"'": b"'"}


def literal_bytes(body):
    def unescape(match):
        code = match.group(1)
        if code[:1] == b"x":
            return bytes([int(code[1:], 16)])
        if code[:1].isdigit():
            return bytes([int(code, 8) & 0xFF])
        return SIMPLE_ESCAPES.get(code, code)
    return ESCAPE.sub(unescape, body.encode("utf-8"))


def source_texts(sources):
    """Every string literal of the game's sources, as the text it shows: CP932
    where the bytes are CP932 (the game's own texts), else UTF-8."""
    texts = []
    for path in sorted(pathlib.Path(sources).rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        for body in STRING_LITERAL.findall(path.read_text(encoding="utf-8")):
            data = literal_bytes(body)
            for encoding in ("utf-8", "cp932"):
                try:
                    texts.append(data.decode(encoding))
                    break
                except UnicodeDecodeError:
                    continue
    return texts


def archive_texts(vazpack, archive):
    """Every text entry of the archive, decoded as the game reads it (CP932)."""
    texts = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([vazpack, "unpack", archive, folder], check=True,
                       stdout=subprocess.DEVNULL)
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if not path.is_file() or path.suffix.lower() in PICTURE_ENTRIES:
                continue
            try:
                texts.append(path.read_bytes().decode("cp932"))
            except UnicodeDecodeError as error:
                raise SystemExit(f"{path.relative_to(folder)} is no CP932 text: {error}")
    return texts


def text_characters(args):
    """What the scripts, tables, models and messages hold, but for spaces and controls."""
    shown = set()
    for text in archive_texts(args.vazpack, args.archive) + source_texts(args.sources):
        shown.update(c for c in text if c.isprintable() and not c.isspace())
    return shown


def subset(args):
    shown = text_characters(args) | set(ALWAYS)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8") as unicodes:
        unicodes.write("\n".join(f"U+{ord(c):04X}" for c in sorted(shown)))
        unicodes.flush()
        subprocess.run([sys.executable, "-m", "fontTools.subset", args.face, f"--unicodes-file={unicodes.name}",
                        f"--output-file={args.out}", "--layout-features=*", "--no-hinting",
                        "--name-IDs=0,1,2,3,4,5,6,13,14", "--name-languages=*"], check=True)
    rename(args.out)
    print(f"{args.out}: {len(shown)} characters")


def rename(font_path):
    from fontTools.ttLib import TTFont
    font = TTFont(font_path)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 18, 21):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(POSTSCRIPT_NAME + " subset for the Pelmora page", 3,
                          record.platformID, record.platEncID, record.langID)
        elif record.nameID in (6, 20, 22):
            names.setName(POSTSCRIPT_NAME, 6, record.platformID, record.platEncID,
                          record.langID)
    font.save(font_path)


def check(args):
    """Every character the game can show has a glyph, and the font has a name of its own."""
    from fontTools.ttLib import TTFont
    font = TTFont(args.font)
    cmap = font.getBestCmap()
    missing = sorted(c for c in text_characters(args) if ord(c) not in cmap)
    problems = [f"no glyph for {c!r} (U+{ord(c):04X})" for c in missing]
    for record in font["name"].names:
        if record.nameID not in NAME_IDS:
            continue
        text = record.toUnicode()
        problems += [f"name {record.nameID} keeps the original's name: {text}"
                     for word in ORIGINAL_NAMES if word in text]
    for problem in problems:
        print(problem)
    print(f"{args.font}: {len(cmap)} characters, {len(problems)} problems")
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(dest="command", required=True)
    for name in ("subset", "check"):
        command = commands.add_parser(name)
        for option in ("--vazpack", "--archive", "--sources"):
            command.add_argument(option, required=True)
    commands.choices["subset"].add_argument("--face", required=True)
    commands.choices["subset"].add_argument("--out", required=True)
    commands.choices["check"].add_argument("--font", required=True)
    args = parser.parse_args()
    if args.command == "subset":
        subset(args)
        return 0
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
