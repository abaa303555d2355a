#!/usr/bin/python3
"""Chooses the kanji Ordelin teaches and checks their stroke data.

The stroke outlines come from hanzi-writer-data-jp, which has known defects:
some characters are drawn in their Chinese forms and some have the wrong
number of strokes or a wrong stroke order. A kanji is usable only when

  * it exists in the stroke data, in kanjidic2 and in the KanjiVG stroke
    reference shipped by kanjidraw,
  * its number of strokes equals kanjidic2's stroke count, and
  * every stroke k agrees with reference stroke k (see stroke_check()).

Default run: groups 1-6 are school grades 1-6 (up to 100 most frequent
passing kanji each), group 7 holds the 100 most frequent passing secondary
school jouyou kanji (kanjidic2 grade 8). Writes the selection as TSV and a
Markdown report of every rejected kanji that was considered.

Other selections: --kanji "group:KANJI..." (repeatable) or --list FILE with
lines "group<TAB>kanji" (or "group kanji"); with an explicit list, kanji that
fail the checks are reported and left out.
"""

import argparse
import gzip
import json
import math
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_SOURCES = os.path.join(REPO, "build", "sources", "node_modules",
                               "hanzi-writer-data-jp")
DEFAULT_KANJIDIC = "/usr/share/edict/kanjidic2.xml.gz"
DEFAULT_KANJIDRAW = "/usr/lib/python3/dist-packages/kanjidraw/data.json"

# Group sizes of the default selection: group -> (kanjidic2 grade, size).
DEFAULT_GROUPS = [(1, 1, 100), (2, 2, 100), (3, 3, 100), (4, 4, 100),
                  (5, 5, 100), (6, 6, 100), (7, 8, 100)]

# Stroke check. Both characters are scaled to their extents (see
# normalise()); cost(k, j) = |start_k - refstart_j| + |end_k - refend_j| in
# units of that box. The strokes agree when
#   * writing order: matching strokes to reference strokes one to one at the
#     least total cost pairs every stroke k with reference stroke k (up to
#     ASSIGN_TOLERANCE), i.e. no reordering fits the reference better, and
#   * shape: every cost(k, k) <= MAX_COST (start and end where expected).
MAX_COST = 0.45
ASSIGN_TOLERANCE = 0.02


# ---------------------------------------------------------------- sources

def load_kanjidic(path):
    """Returns {kanji: (grade or None, stroke count, freq rank or None)}."""
    opener = gzip.open if path.endswith(".gz") else open
    out = {}
    with opener(path, "rb") as f:
        for _, el in ET.iterparse(f):
            if el.tag != "character":
                continue
            lit = el.findtext("literal")
            misc = el.find("misc")
            grade = misc.findtext("grade")
            # The first stroke_count is the accepted one; later ones are
            # common miscounts.
            strokes = misc.findtext("stroke_count")
            freq = misc.findtext("freq")
            out[lit] = (int(grade) if grade else None,
                        int(strokes) if strokes else None,
                        int(freq) if freq else None)
            el.clear()
    return out


def load_reference(path):
    """KanjiVG strokes via kanjidraw: {kanji: [(x1, y1, x2, y2), ...]},
    y pointing down, in writing order."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    out = {}
    for _count, chars in data.items():
        for k, strokes in chars.items():
            out[k] = [tuple(s) for s in strokes]
    return out


def load_stroke_data(sources, kanji):
    """hanzi-writer-data-jp record of one kanji, or None."""
    path = os.path.join(sources, kanji + ".json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------- checks

def normalise(segments):
    """Maps (x1, y1, x2, y2) segments into the character's extent box.

    Each axis is scaled to [-0.5, 0.5] by the extent of all stroke ends on
    that axis, so differing proportions between the two sources do not
    matter. A degenerate axis (一 has no height) is scaled by a fifth of the
    other axis instead, so that tiny jitter is not blown up."""
    xs = [v for s in segments for v in (s[0], s[2])]
    ys = [v for s in segments for v in (s[1], s[3])]
    ex, ey = max(xs) - min(xs), max(ys) - min(ys)
    floor = 0.2 * max(ex, ey, 1e-9)
    sx, sy = max(ex, floor), max(ey, floor)
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    return [((s[0] - cx) / sx, (s[1] - cy) / sy,
             (s[2] - cx) / sx, (s[3] - cy) / sy) for s in segments]


def hw_segments(record):
    """Start and end of each median, screen orientation (y down)."""
    segs = []
    for med in record["medians"]:
        (x1, y1), (x2, y2) = med[0], med[-1]
        segs.append((x1, 900 - y1, x2, 900 - y2))
    return segs


def cost(a, b):
    return (math.hypot(a[0] - b[0], a[1] - b[1]) +
            math.hypot(a[2] - b[2], a[3] - b[3]))


def best_assignment(costs):
    """Least-cost one-to-one matching of rows to columns of a square matrix
    (Hungarian method). Returns the column of each row."""
    n = len(costs)
    inf = math.inf
    u, v = [0.0] * (n + 1), [0.0] * (n + 1)
    match, way = [0] * (n + 1), [0] * (n + 1)
    for i in range(1, n + 1):
        match[0] = i
        j0 = 0
        minv, used = [inf] * (n + 1), [False] * (n + 1)
        while True:
            used[j0] = True
            i0, delta, j1 = match[j0], inf, 0
            for j in range(1, n + 1):
                if not used[j]:
                    cur = costs[i0 - 1][j - 1] - u[i0] - v[j]
                    if cur < minv[j]:
                        minv[j], way[j] = cur, j0
                    if minv[j] < delta:
                        delta, j1 = minv[j], j
            for j in range(n + 1):
                if used[j]:
                    u[match[j]] += delta
                    v[j] -= delta
                else:
                    minv[j] -= delta
            j0 = j1
            if match[j0] == 0:
                break
        while j0:
            j1 = way[j0]
            match[j0] = match[j1]
            j0 = j1
    out = [0] * n
    for j in range(1, n + 1):
        out[match[j] - 1] = j - 1
    return out


def stroke_check(record, ref):
    """Returns None when every stroke agrees with the reference, else a
    short reason. Both lists must have the same length."""
    hw = normalise(hw_segments(record))
    rf = normalise(ref)
    costs = [[cost(a, b) for b in rf] for a in hw]
    n = len(costs)
    best = best_assignment(costs)
    own = sum(costs[k][k] for k in range(n))
    least = sum(costs[k][best[k]] for k in range(n))
    if own > least + ASSIGN_TOLERANCE:
        k = next(k for k in range(n) if best[k] != k)
        moved = ", ".join("%d->%d" % (i + 1, best[i] + 1)
                          for i in range(n) if best[i] != i)
        return ("stroke %d disagrees with reference: wrong order, reference "
                "fits better as %s (cost %.2f vs %.2f)"
                % (k + 1, moved, least, own))
    for k in range(n):
        if costs[k][k] > MAX_COST:
            return ("stroke %d disagrees with reference: start/end %.2f away "
                    "from reference stroke %d (limit %.2f)"
                    % (k + 1, costs[k][k], k + 1, MAX_COST))
    return None


def check(kanji, kanjidic, reference, sources):
    """None when the kanji is usable, else the reason it is not."""
    record = load_stroke_data(sources, kanji)
    missing = [name for name, ok in (("stroke data", record is not None),
                                     ("kanjidic2", kanji in kanjidic),
                                     ("KanjiVG reference", kanji in reference))
               if not ok]
    if missing:
        return "missing in source: " + ", ".join(missing)
    n = len(record["strokes"])
    if len(record["medians"]) != n:
        return "stroke data inconsistent: %d outlines vs %d medians" % (
            n, len(record["medians"]))
    want = kanjidic[kanji][1]
    if n != want:
        return "stroke count mismatch: %d in stroke data vs %d in kanjidic2" % (
            n, want)
    ref = reference[kanji]
    if len(ref) != n:
        return "stroke count mismatch: %d in stroke data vs %d in KanjiVG" % (
            n, len(ref))
    return stroke_check(record, ref)


# ---------------------------------------------------------------- selection

def rank_key(kanji, kanjidic):
    freq = kanjidic[kanji][2]
    return (freq is None, freq if freq is not None else 0, ord(kanji))


def default_selection(kanjidic, reference, sources):
    """Returns (selection [(group, kanji)], rejected [(grade, kanji, why)])."""
    selection, rejected = [], []
    for group, grade, size in DEFAULT_GROUPS:
        pool = sorted((k for k, v in kanjidic.items() if v[0] == grade),
                      key=lambda k: rank_key(k, kanjidic))
        taken = 0
        for k in pool:
            why = check(k, kanjidic, reference, sources)
            if why:
                rejected.append((grade, k, why))
            elif taken < size:
                selection.append((group, k))
                taken += 1
    return selection, rejected


def explicit_selection(pairs, kanjidic, reference, sources):
    selection, rejected = [], []
    seen = set()
    for group, k in pairs:
        if k in seen:
            continue
        seen.add(k)
        why = check(k, kanjidic, reference, sources)
        if why:
            grade = kanjidic.get(k, (None,))[0]
            rejected.append((grade, k, why))
        else:
            selection.append((group, k))
    # Keep the order the caller gave within a group.
    order = {g: i for i, g in enumerate(dict.fromkeys(g for g, _ in pairs))}
    selection.sort(key=lambda p: order[p[0]])
    return selection, rejected


def parse_pairs(args):
    pairs = []
    for item in args.kanji or []:
        group, _, chars = item.partition(":")
        if not chars:
            sys.exit("--kanji wants GROUP:KANJI..., got %r" % item)
        pairs += [(int(group), c) for c in chars if not c.isspace()]
    if args.list:
        with open(args.list, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                parts = line.split()
                pairs.append((int(parts[0]), parts[1]))
    return pairs


# ---------------------------------------------------------------- output

def write_selection(path, selection, kanjidic):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# group\tkanji\tstrokes\n")
        for group, k in selection:
            f.write("%d\t%s\t%d\n" % (group, k, kanjidic[k][1]))


def reason_kind(why):
    if why.startswith("stroke count mismatch"):
        return "stroke count mismatch"
    if why.startswith("missing in source"):
        return "missing in source"
    if why.startswith("stroke data inconsistent"):
        return "stroke data inconsistent"
    return "stroke disagrees with reference"


def write_report(path, selection, rejected, kanjidic):
    groups = {}
    for g, _ in selection:
        groups[g] = groups.get(g, 0) + 1
    kinds = {}
    for _, _, why in rejected:
        kinds[reason_kind(why)] = kinds.get(reason_kind(why), 0) + 1
    lines = [
        "# Rejected kanji",
        "",
        "Generated by tools/dataset/select_kanji.py; do not edit by hand.",
        "",
        "Every kanji considered for the selection whose stroke data "
        "(hanzi-writer-data-jp) cannot be used: missing from a source, a "
        "stroke count that differs from kanjidic2's, or a stroke that does "
        "not match the KanjiVG reference stroke of the same number. Strokes "
        "are compared by their start and end points after scaling both "
        "characters to their extents (distances in units of that box, "
        "cost = start distance + end distance): the least-cost one-to-one "
        "matching of strokes to reference strokes must pair stroke k with "
        "reference stroke k (else 'wrong order', listing the better "
        "pairing), and each stroke must lie within %.2f of its reference "
        "stroke." % MAX_COST,
        "",
        "Selected per group: " + ", ".join(
            "%d: %d" % (g, groups[g]) for g in sorted(groups)) +
        " (total %d)." % len(selection),
        "",
        "Rejected: %d (" % len(rejected) + ", ".join(
            "%s: %d" % (k, kinds[k]) for k in sorted(kinds)) + ").",
        "",
        "| grade | kanji | freq | reason |",
        "|---|---|---|---|",
    ]
    for grade, k, why in sorted(
            rejected, key=lambda r: ((r[0] or 99), rank_key(r[1], kanjidic)
                                     if r[1] in kanjidic else (True, 0, ord(r[1])))):
        freq = kanjidic.get(k, (None, None, None))[2]
        lines.append("| %s | %s | %s | %s |" % (
            grade if grade is not None else "-", k,
            freq if freq is not None else "-", why))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def explain(kanji, kanjidic, reference, sources):
    """Prints the cost matrix diagonal and best alternatives of one kanji."""
    print(kanji, "->", check(kanji, kanjidic, reference, sources) or "passes")
    record = load_stroke_data(sources, kanji)
    if not record or kanji not in reference:
        return
    hw = normalise(hw_segments(record))
    rf = normalise(reference[kanji])
    for k, seg in enumerate(hw):
        costs = sorted((cost(seg, r), j + 1) for j, r in enumerate(rf))
        own = cost(seg, rf[k]) if k < len(rf) else float("nan")
        print("  stroke %2d own %.3f  best %s" % (
            k + 1, own, " ".join("%d:%.3f" % (j, c) for c, j in costs[:3])))


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--sources", default=DEFAULT_SOURCES,
                    help="hanzi-writer-data-jp package folder")
    ap.add_argument("--kanjidic", default=DEFAULT_KANJIDIC)
    ap.add_argument("--reference", default=DEFAULT_KANJIDRAW,
                    help="kanjidraw data.json (KanjiVG strokes)")
    ap.add_argument("--out", default=os.path.join(HERE, "selection.tsv"))
    ap.add_argument("--report", default=os.path.join(HERE, "rejected.md"))
    ap.add_argument("--kanji", action="append", metavar="GROUP:KANJI",
                    help="explicit selection, e.g. 1:日月火 (repeatable)")
    ap.add_argument("--list", metavar="FILE",
                    help="explicit selection, lines 'group kanji'")
    ap.add_argument("--explain", metavar="KANJI",
                    help="print the stroke comparison of these kanji and exit")
    args = ap.parse_args()

    if not os.path.exists(os.path.join(args.sources, "package.json")):
        sys.exit("stroke data not found in %s (run tools/font/fetch_sources.sh)"
                 % args.sources)
    kanjidic = load_kanjidic(args.kanjidic)
    reference = load_reference(args.reference)

    if args.explain:
        for k in args.explain:
            explain(k, kanjidic, reference, args.sources)
        return

    pairs = parse_pairs(args)
    if pairs:
        selection, rejected = explicit_selection(pairs, kanjidic, reference,
                                                 args.sources)
    else:
        selection, rejected = default_selection(kanjidic, reference,
                                                args.sources)
    write_selection(args.out, selection, kanjidic)
    write_report(args.report, selection, rejected, kanjidic)
    counts = {}
    for g, _ in selection:
        counts[g] = counts.get(g, 0) + 1
    print("selected %d kanji (%s), rejected %d" % (
        len(selection), ", ".join("%d:%d" % kv for kv in sorted(counts.items())),
        len(rejected)))


if __name__ == "__main__":
    main()
