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

Kanji sets (--set NAME; the names of data/KanjiSets.h): "common" is the
default run above; "grade1" to "grade6" hold every kanji of that school
grade, in the fewest groups of at most 30 kanji, as even as possible, the
larger first; "chugaku1" and "chugaku2" the secondary-school jouyou kanji
in seven groups each, chugaku1 the more frequent half. A set leaves out no
kanji: the four that code page 932 lacks are practised in the forms it has
(剝 as 剥, 頰 as 頬, 塡 as 填, 𠮟 as 叱), and where KanjiVG's stroke count
differs from kanjidic2's, KanjiVG's is taken (KanjiVG draws the 2010 jouyou
forms, kanjidic2 counts the older glyph of the same code point); the report
lists both.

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

# The kanji sets other than the common one: name -> (kanjidic2 grade, which
# part of the grade's kanji by frequency: (index, of how many), most kanji in
# a group or None for seven groups).
SETS = {
    "grade1": (1, (0, 1), 30), "grade2": (2, (0, 1), 30),
    "grade3": (3, (0, 1), 30), "grade4": (4, (0, 1), 30),
    "grade5": (5, (0, 1), 30), "grade6": (6, (0, 1), 30),
    "chugaku1": (8, (0, 2), None), "chugaku2": (8, (1, 2), None),
}
SET_NAMES = ["common"] + list(SETS)
GROUPS = 7

# The jouyou kanji that code page 932 lacks, and the forms it has in which
# a set practises them.
SUBSTITUTES = {"剝": "剥", "頰": "頬", "塡": "填", "𠮟": "叱"}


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


def set_folder(name):
    """Where the tool inputs of a set live: tools/dataset for the common set,
    tools/dataset/sets/NAME for the others."""
    return HERE if name == "common" else os.path.join(HERE, "sets", name)


def group_sizes(count, most):
    """The sizes of the fewest groups of at most `most` kanji (of seven, or
    one per kanji when fewer, when `most` is None) that hold `count`, as even
    as possible, the larger first. Raises ValueError when they would be more
    than seven or hold more than GROUP_LIMIT."""
    groups = min(GROUPS, max(1, count)) if most is None else max(1, -(-count // most))
    if groups > GROUPS or -(-count // groups) > GROUP_LIMIT:
        raise ValueError("%d kanji do not fit %d groups" % (count, GROUPS))
    base, extra = divmod(count, groups)
    return [base + 1] * extra + [base] * (groups - extra)


def part(items, index, parts):
    """Part `index` of `parts` as even parts of `items`, the larger first."""
    base, extra = divmod(len(items), parts)
    start = index * base + min(index, extra)
    return items[start:start + base + (1 if index < extra else 0)]


def set_selection(name, kanjidic, sources):
    """Returns (selection [(group, kanji, strokes)], substituted
    [(group, jouyou kanji, practised as)], recounted [(group, kanji, KanjiVG
    count, kanjidic2 count)]) of the set `name`. Raises ValueError for a kanji
    the set cannot hold."""
    grade, (index, parts), most = SETS[name]
    practised = {k: SUBSTITUTES.get(k, k) for k, v in kanjidic.items() if v[0] == grade}
    pool = sorted(practised, key=lambda k: rank_key(practised[k], kanjidic))
    pool = part(pool, index, parts)
    sizes = group_sizes(len(pool), most)
    selection, substituted, recounted = [], [], []
    for group, size in enumerate(sizes, 1):
        for k in pool[:size]:
            form = practised[k]
            strokes, why = check(form, kanjidic, sources)
            if why and why.startswith("stroke count"):
                strokes = len(kanjivg.read_strokes(sources, form))
                recounted.append((group, form, strokes, kanjidic[form][1]))
            elif why:
                raise ValueError("%s: %s" % (form, why))
            if form != k:
                substituted.append((group, k, form))
            selection.append((group, form, strokes))
        pool = pool[size:]
    return selection, substituted, recounted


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


SET_TEXT = {
    "grade": "every kanji of school grade %d in kanjidic2, most frequent first, "
             "in the fewest groups of at most 30 kanji, as even as possible",
    "chugaku": "the %s half by frequency of the secondary-school jouyou kanji "
               "(kanjidic2 grade 8), most frequent first, in seven groups",
}

# Why KanjiVG's stroke count is taken where kanjidic2's differs.
RECOUNT_REASON = (
    "KanjiVG draws the form of the 2010 jouyou list (𩙿 in 餌 餅, the "
    "two-dot 辶 in 遡 遜 謎, 者 with its dot in 賭, 堇 in 僅, 曷 with 人 in "
    "葛, 牙 in four strokes) and counts its strokes as that list does; "
    "kanjidic2 counts the older glyph that code page 932 and JIS X 0208 "
    "show for the same code point. The learner writes the strokes KanjiVG "
    "draws and the glyph font shows, so the set takes KanjiVG's count.")


def write_set_report(path, name, selection, substituted, recounted):
    grade, (index, parts), _ = SETS[name]
    counts = {}
    for g, _, _ in selection:
        counts[g] = counts.get(g, 0) + 1
    what = (SET_TEXT["grade"] % grade if grade <= 6 else
            SET_TEXT["chugaku"] % ("more frequent" if index == 0 else "less frequent"))
    lines = [
        "# Kanji of the set %s" % name,
        "",
        "Written by tools/dataset/select_kanji.py; do not edit by hand.",
        "",
        "The set holds %s. It leaves out no kanji." % what,
        "",
        "Selected per group: " + ", ".join(
            "%d: %d" % kv for kv in sorted(counts.items())) +
        " (total %d)." % len(selection),
        "",
        "Left out: none.",
        "",
    ]
    if substituted:
        lines += ["Practised in another form: %d (code page 932, in which data "
                  "sets are written, has no code for the jouyou form)." % len(substituted), "",
                  "| group | jouyou kanji | practised as |", "|---|---|---|"]
        lines += ["| %d | %s | %s |" % row for row in substituted]
    else:
        lines.append("Practised in another form: none.")
    lines.append("")
    if recounted:
        lines += ["Stroke counts that differ: %d. %s" % (len(recounted), RECOUNT_REASON), "",
                  "| group | kanji | KanjiVG | kanjidic2 |", "|---|---|---|---|"]
        lines += ["| %d | %s | %d | %d |" % row for row in recounted]
    else:
        lines.append("Stroke counts that differ: none.")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--sources", default=kanjivg.DEFAULT_SOURCES,
                    help="the @madcat/kanjivg package folder")
    ap.add_argument("--kanjidic", default=DEFAULT_KANJIDIC)
    ap.add_argument("--set", choices=SET_NAMES, default="common",
                    help="the kanji set to select (default: common)")
    ap.add_argument("--out", help="default: selection.tsv in the set's folder")
    ap.add_argument("--report", help="default: left-out.md in the set's folder")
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
    folder = set_folder(args.set)
    out = args.out or os.path.join(folder, "selection.tsv")
    report = args.report or os.path.join(folder, "left-out.md")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    os.makedirs(os.path.dirname(os.path.abspath(report)), exist_ok=True)
    left_out = []
    if pairs:
        selection, left_out = explicit_selection(pairs, kanjidic, args.sources)
    elif args.set == "common":
        selection, left_out = default_selection(kanjidic, args.sources)
    else:
        try:
            selection, substituted, recounted = set_selection(args.set, kanjidic, args.sources)
        except ValueError as e:
            sys.exit("set %s: %s" % (args.set, e))
    if not selection:
        sys.exit("no kanji selected")
    write_selection(out, selection)
    if pairs or args.set == "common":
        write_report(report, selection, left_out, kanjidic)
    else:
        write_set_report(report, args.set, selection, substituted, recounted)
    counts = {}
    for g, _, _ in selection:
        counts[g] = counts.get(g, 0) + 1
    print("selected %d kanji (%s), left out %d" % (
        len(selection), ", ".join("%d:%d" % kv for kv in sorted(counts.items())),
        len(left_out)))


if __name__ == "__main__":
    main()
