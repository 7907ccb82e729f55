#!/usr/bin/env python3
"""Cuts the embedded font down to the glyphs the game can show.

    subset_font.py FONT OUT SOURCE_DIR...

Keeps every printable ASCII character (every text of the game, the digits, and whatever a number or
a name prints) and every other character written anywhere in the C++ sources under SOURCE_DIR, so a
text that gains a letter outside ASCII keeps its glyph without anyone listing it. Kerning is kept;
hinting is dropped, since the game's rasteriser never reads it. OUT is replaced only when its
bytes change, so the rest of the build is not redone for nothing.
"""
import io
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def characters_in_sources(dirs):
    found = set()
    for root_dir in dirs:
        for root, _, files in os.walk(root_dir):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        found.update(c for c in f.read() if ord(c) > 0x7E)
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__.strip().split("\n\n")[1].strip())
    font_path, out_path, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    keep = {chr(c) for c in range(0x20, 0x7F)} | characters_in_sources(dirs)
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern"]
    options.legacy_kern = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # the names, the copyright and the licence stay
    options.notdef_outline = True  # a missing glyph still shows its box, as before
    font = TTFont(font_path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(keep)))
    subsetter.subset(font)
    data = io.BytesIO()
    font.save(data)
    data = data.getvalue()
    if os.path.exists(out_path):
        with open(out_path, "rb") as f:
            if f.read() == data:
                return
    with open(out_path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(out_path + ".tmp", out_path)


if __name__ == "__main__":
    main()
