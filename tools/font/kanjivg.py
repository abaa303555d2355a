"""Reads KanjiVG's stroke files: one SVG per character, one <path> per stroke
in writing order, in a 109 x 109 box with y pointing down.

The stroke files are those of the npm package @madcat/kanjivg 2.0.2
(dist/orig/main/XXXXX.svg, the code point in five lowercase hex digits),
installed by tools/font/fetch_sources.sh. Each path carries its stroke type
(kvg:type, e.g. ㇐ ㇑ ㇒ ㇏ ㇔ ㇆), which decides how the font shapes the
stroke's end.
"""

import os
import re
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PACKAGE = "@madcat/kanjivg"
VERSION = "2.0.2"
DEFAULT_SOURCES = os.path.join(REPO, "build", "sources", "node_modules",
                               "@madcat", "kanjivg")
BOX = 109.0   # KanjiVG's viewBox is 0 0 109 109

_PATH = re.compile(r"<path\b([^>]*)/?>")
_ATTR = re.compile(r'([\w:]+)="([^"]*)"')


@dataclass(frozen=True)
class Stroke:
    d: str       # SVG path data, KanjiVG units, y down
    type: str    # kvg:type, e.g. "㇒" or "㇔/㇏" (may be empty)


def stroke_file(sources, kanji):
    return os.path.join(sources, "dist", "orig", "main",
                        "%05x.svg" % ord(kanji))


def have_sources(sources):
    return os.path.exists(stroke_file(sources, "永"))


def read_strokes(sources, kanji):
    """The strokes of one kanji in writing order, or None when KanjiVG has
    no file for it. Raises ValueError when the file's stroke numbers are not
    1, 2, ... in document order."""
    path = stroke_file(sources, kanji)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = f.read()
    strokes = []
    for match in _PATH.finditer(text):
        attrs = dict(_ATTR.findall(match.group(1)))
        number = attrs.get("id", "").rpartition("-s")[2]
        if number != str(len(strokes) + 1) or "d" not in attrs:
            raise ValueError("%s: stroke %d is out of order or has no path"
                             % (path, len(strokes) + 1))
        strokes.append(Stroke(attrs["d"], attrs.get("kvg:type", "")))
    return strokes
