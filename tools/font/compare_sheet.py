#!/usr/bin/python3
"""Draws a contact sheet of the glyph font beside a printed Japanese font, to
check by eye that every kanji shows its Japanese school form.

    compare_sheet.py [--group N] [--kanji KANJI...] [--out sheet.png]

Each cell holds a kanji twice: left in the glyph font, right in the reference
font (IPA Mincho, Debian fonts-ipafont-mincho). Default: every kanji of the
selection, one sheet per group (sheet-1.png ... sheet-7.png).
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

import kanjivg

REFERENCE = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"
CELL = 96
COLUMNS = 10


def sheet(kanji, ours, reference, path):
    rows = (len(kanji) + COLUMNS - 1) // COLUMNS
    image = Image.new("L", (COLUMNS * (2 * CELL + 12) + 8, rows * (CELL + 8) + 8), 255)
    pen = ImageDraw.Draw(image)
    for i, k in enumerate(kanji):
        x = 8 + (i % COLUMNS) * (2 * CELL + 12)
        y = 8 + (i // COLUMNS) * (CELL + 8)
        pen.rectangle([x - 2, y - 2, x + 2 * CELL + 2, y + CELL + 2], outline=200)
        for j, font in enumerate((ours, reference)):
            pen.text((x + j * CELL + CELL // 2, y + CELL // 2), k, font=font,
                     fill=0, anchor="mm")
    image.save(path)
    print("%d kanji: %s" % (len(kanji), path))


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--font", default=os.path.join(
        kanjivg.REPO, "assets", "fonts", "OrdelinKyokasho.ttf"))
    ap.add_argument("--reference", default=REFERENCE)
    ap.add_argument("--selection", default=os.path.join(
        kanjivg.REPO, "tools", "dataset", "selection.tsv"))
    ap.add_argument("--group", type=int, action="append")
    ap.add_argument("--kanji")
    ap.add_argument("--out", default="sheet.png",
                    help="with groups, sheet.png becomes sheet-N.png")
    args = ap.parse_args()

    size = int(CELL * 0.9)
    ours = ImageFont.truetype(args.font, size)
    reference = ImageFont.truetype(args.reference, size)
    if args.kanji:
        sheet(list(args.kanji), ours, reference, args.out)
        return
    groups = {}
    with open(args.selection, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                g, k = line.split("\t")[:2]
                groups.setdefault(int(g), []).append(k)
    stem, ext = os.path.splitext(args.out)
    for g in args.group or sorted(groups):
        if g not in groups:
            sys.exit("no group %d in %s" % (g, args.selection))
        sheet(groups[g], ours, reference, "%s-%d%s" % (stem, g, ext))


if __name__ == "__main__":
    main()
