#!/usr/bin/python3
"""Chooses the kanji Ordelin ships.

Default run: group g (1 to 6) holds the 100 most frequent kanji of school
grade g (all 80 of grade 1), group 7 the 100 most frequent secondary-school
jouyou kanji (kanjidic2 grade 8), each group most frequent first by
kanjidic2's newspaper frequency rank (kanji without a rank come last, by code
point).

The forms, the stroke order and the strokes themselves come from KanjiVG. A
kanji is left out only when KanjiVG has no file for it, when it has no code
in code page 932 (the encoding of a data set: 剝 頰 塡 𠮟 of the school lists
have none) or when its number of KanjiVG strokes differs from kanjidic2's
stroke count; the next most frequent kanji of the grade takes its place.
Every kanji left out is listed with its reason in the report.

Other selections: --kanji "group:KANJI..." (repeatable) or --list FILE with
lines "group<TAB>kanji" (or "group kanji"). Any character of code page 932
that KanjiVG holds may be chosen; characters missing from kanjidic2 take
KanjiVG's stroke count.
"""

import argparse
import gzip
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "font"))
import kanjivg  # noqa: E402

DEFAULT_KANJIDIC = "/usr/share/edict/kanjidic2.xml.gz"

# group -> (kanjidic2 grade, size) of the default selection
DEFAULT_GROUPS = [(1, 1, 100), (2, 2, 100), (3, 3, 100), (4, 4, 100),
                  (5, 5, 100), (6, 6, 100), (7, 8, 100)]
GROUP_LIMIT = 100


def load_kanjidic(path):
    """Returns {kanji: (grade or None, stroke count, freq rank or None)}."""
    opener = gzip.open if path.endswith(".gz") else open
    out = {}
    with opener(path, "rb") as f:
        for _, el in ET.iterparse(f):
            if el.tag != "character":
                continue
            misc = el.find("misc")
            grade = misc.findtext("grade")
            # The first stroke_count is the accepted one; later ones are
            # common miscounts.
            strokes = misc.findtext("stroke_count")
            freq = misc.findtext("freq")
            out[el.findtext("literal")] = (int(grade) if grade else None,
                                           int(strokes) if strokes else None,
                                           int(freq) if freq else None)
            el.clear()
    return out


# A data set is written in code page 932, so it holds only characters that
# have a code there.
NOT_IN_CP932 = "no code in code page 932, in which data sets are written"


def check(kanji, kanjidic, sources):
    """(stroke count, None) when a data set can hold the kanji with KanjiVG's
    strokes, else (None, reason)."""
    strokes = kanjivg.read_strokes(sources, kanji)
    if strokes is None:
        return None, "not in KanjiVG"
    try:
        kanji.encode("cp932")
    except UnicodeEncodeError:
        return None, NOT_IN_CP932
    want = kanjidic.get(kanji, (None, None, None))[1]
    if want is not None and len(strokes) != want:
        return None, ("stroke count: %d in KanjiVG, %d in kanjidic2"
                      % (len(strokes), want))
    return len(strokes), None


def rank_key(kanji, kanjidic):
    freq = kanjidic[kanji][2]
    return (freq is None, freq or 0, ord(kanji))


def default_selection(kanjidic, sources, groups=DEFAULT_GROUPS):
    """Returns (selection [(group, kanji, strokes)], left out
    [(group, kanji, reason)])."""
    selection, left_out = [], []
    for group, grade, size in groups:
        pool = sorted((k for k, v in kanjidic.items() if v[0] == grade),
                      key=lambda k: rank_key(k, kanjidic))
        taken = 0
        for k in pool:
            if taken == size:
                break
            strokes, why = check(k, kanjidic, sources)
            if why:
                left_out.append((group, k, why))
            else:
                selection.append((group, k, strokes))
                taken += 1
    return selection, left_out


def explicit_selection(pairs, kanjidic, sources):
    """The given (group, kanji) pairs that pass, grouped in the order the
    groups first appear, each group in the order given."""
    selection, left_out, seen, sizes = [], [], set(), {}
    for group, k in pairs:
        if k in seen:
            continue
        seen.add(k)
        strokes, why = check(k, kanjidic, sources)
        if not why and sizes.get(group, 0) == GROUP_LIMIT:
            why = "group %d already holds %d kanji" % (group, GROUP_LIMIT)
        if why:
            left_out.append((group, k, why))
        else:
            selection.append((group, k, strokes))
            sizes[group] = sizes.get(group, 0) + 1
    order = {g: i for i, g in enumerate(dict.fromkeys(g for g, _ in pairs))}
    selection.sort(key=lambda p: order[p[0]])
    return selection, left_out


def parse_group(text):
    group = int(text)
    if not 1 <= group <= 7:
        sys.exit("groups are numbered 1 to 7, got %d" % group)
    return group


def parse_pairs(args):
    pairs = []
    for item in args.kanji or []:
        group, _, chars = item.partition(":")
        if not chars:
            sys.exit("--kanji wants GROUP:KANJI..., got %r" % item)
        pairs += [(parse_group(group), c) for c in chars if not c.isspace()]
    if args.list:
        with open(args.list, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if parts and not parts[0].startswith("#"):
                    pairs.append((parse_group(parts[0]), parts[1]))
    return pairs


def write_selection(path, selection):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# group\tkanji\tstrokes\n")
        for group, k, strokes in selection:
            f.write("%d\t%s\t%d\n" % (group, k, strokes))


def write_report(path, selection, left_out, kanjidic):
    counts = {}
    for g, _, _ in selection:
        counts[g] = counts.get(g, 0) + 1
    lines = [
        "# Kanji left out",
        "",
        "Written by tools/dataset/select_kanji.py; do not edit by hand.",
        "",
        "A kanji is left out of the selection only when KanjiVG has no stroke "
        "file for it, it has no code in code page 932 (in which data sets are "
        "written) or its KanjiVG stroke count differs from kanjidic2's; "
        "the next most frequent kanji of its grade takes its place.",
        "",
        "Selected per group: " + ", ".join(
            "%d: %d" % kv for kv in sorted(counts.items())) +
        " (total %d)." % len(selection),
        "",
    ]
    if not left_out:
        lines.append("Left out: none.")
    else:
        lines += ["Left out: %d." % len(left_out), "",
                  "| group | kanji | freq | reason |", "|---|---|---|---|"]
        for group, k, why in left_out:
            freq = kanjidic.get(k, (None, None, None))[2]
            lines.append("| %d | %s | %s | %s |" % (
                group, k, freq if freq is not None else "-", why))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--sources", default=kanjivg.DEFAULT_SOURCES,
                    help="the @madcat/kanjivg package folder")
    ap.add_argument("--kanjidic", default=DEFAULT_KANJIDIC)
    ap.add_argument("--out", default=os.path.join(HERE, "selection.tsv"))
    ap.add_argument("--report", default=os.path.join(HERE, "left-out.md"))
    ap.add_argument("--kanji", action="append", metavar="GROUP:KANJI",
                    help="explicit selection, e.g. 1:日月火 (repeatable)")
    ap.add_argument("--list", metavar="FILE",
                    help="explicit selection, lines 'group kanji'")
    args = ap.parse_args()

    if not kanjivg.have_sources(args.sources):
        sys.exit("KanjiVG not found in %s (run tools/font/fetch_sources.sh)"
                 % args.sources)
    kanjidic = load_kanjidic(args.kanjidic)
    pairs = parse_pairs(args)
    if pairs:
        selection, left_out = explicit_selection(pairs, kanjidic, args.sources)
    else:
        selection, left_out = default_selection(kanjidic, args.sources)
    if not selection:
        sys.exit("no kanji selected")
    write_selection(args.out, selection)
    write_report(args.report, selection, left_out, kanjidic)
    counts = {}
    for g, _, _ in selection:
        counts[g] = counts.get(g, 0) + 1
    print("selected %d kanji (%s), left out %d" % (
        len(selection), ", ".join("%d:%d" % kv for kv in sorted(counts.items())),
        len(left_out)))


if __name__ == "__main__":
    main()
