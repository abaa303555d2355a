#!/usr/bin/python3
"""Checks the stroke check on known kanji and the committed selection.

Needs the stroke data (tools/font/fetch_sources.sh), kanjidic-xml and
python3-kanjidraw. Run: /usr/bin/python3 tools/dataset/test_select_kanji.py
"""

import copy
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import select_kanji as sk  # noqa: E402

HAVE_SOURCES = os.path.exists(os.path.join(sk.DEFAULT_SOURCES, "永.json"))


@unittest.skipUnless(HAVE_SOURCES, "stroke data not fetched")
class StrokeCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.kanjidic = sk.load_kanjidic(sk.DEFAULT_KANJIDIC)
        cls.reference = sk.load_reference(sk.DEFAULT_KANJIDRAW)

    def check(self, kanji):
        return sk.check(kanji, self.kanjidic, self.reference,
                        sk.DEFAULT_SOURCES)

    def test_known_kanji(self):
        # kanji, expected reason prefix (None = usable)
        cases = [
            # Left thread radical drawn in its Chinese form (dot for the
            # vertical), strokes 4 and 5 swapped against the reference.
            ("終", "stroke 4 disagrees with reference: wrong order"),
            ("細", "stroke 4 disagrees with reference: wrong order"),
            ("紙", "stroke 4 disagrees with reference: wrong order"),
            ("組", "stroke 4 disagrees with reference: wrong order"),
            # Wrong number of strokes (older/Chinese component forms).
            ("社", "stroke count mismatch: 8 in stroke data vs 7"),
            ("海", "stroke count mismatch: 10 in stroke data vs 9"),
            ("漢", "stroke count mismatch: 14 in stroke data vs 13"),
            # 夭 drawn as 天 (horizontal first).
            ("笑", "stroke 7 disagrees with reference"),
            # Correct data, including look-alikes with different orders.
            ("永", None), ("右", None), ("左", None), ("田", None),
            ("必", None), ("九", None), ("糸", None), ("書", None),
            ("一", None), ("三", None), ("系", None),
            # Not a kanji of the stroke data.
            ("A", "missing in source"),
        ]
        for kanji, want in cases:
            with self.subTest(kanji=kanji):
                got = self.check(kanji)
                if want is None:
                    self.assertIsNone(got)
                else:
                    self.assertIsNotNone(got)
                    self.assertTrue(got.startswith(want), got)

    def test_wrong_orders_are_rejected(self):
        def swapped(record, a, b):
            r = copy.deepcopy(record)
            for key in ("strokes", "medians"):
                r[key][a], r[key][b] = r[key][b], r[key][a]
            return r

        def reversed_stroke(record, a):
            r = copy.deepcopy(record)
            r["medians"][a] = r["medians"][a][::-1]
            return r

        load = lambda k: sk.load_stroke_data(sk.DEFAULT_SOURCES, k)
        ref = self.reference
        cases = [
            # 右 starts with the slash, 左 with the horizontal.
            ("右 data as 左", load("右"), ref["左"]),
            ("左 data as 右", load("左"), ref["右"]),
            ("田 strokes 3/4 swapped", swapped(load("田"), 2, 3), ref["田"]),
            ("必 strokes 1/2 swapped", swapped(load("必"), 0, 1), ref["必"]),
            ("書 strokes 5/6 swapped", swapped(load("書"), 4, 5), ref["書"]),
            ("一 drawn right to left", reversed_stroke(load("一"), 0),
             ref["一"]),
            ("九 stroke 2 reversed", reversed_stroke(load("九"), 1),
             ref["九"]),
        ]
        for label, record, reference in cases:
            with self.subTest(case=label):
                self.assertIsNotNone(sk.stroke_check(record, reference))

    def test_best_assignment(self):
        cases = [
            ([[0]], [0]),
            ([[1, 2], [2, 1]], [0, 1]),
            ([[5, 1], [1, 5]], [1, 0]),
            ([[4, 1, 3], [2, 0, 5], [3, 2, 2]], [1, 0, 2]),
        ]
        for costs, want in cases:
            self.assertEqual(sk.best_assignment(costs), want)


@unittest.skipUnless(HAVE_SOURCES, "stroke data not fetched")
class SelectionFileTest(unittest.TestCase):
    def test_committed_selection(self):
        kanjidic = sk.load_kanjidic(sk.DEFAULT_KANJIDIC)
        rows = []
        with open(os.path.join(HERE, "selection.tsv"), encoding="utf-8") as f:
            header = f.readline()
            self.assertTrue(header.startswith("#"))
            for line in f:
                g, k, n = line.rstrip("\n").split("\t")
                rows.append((int(g), k, int(n)))
        sizes = {}
        for g, _, _ in rows:
            sizes[g] = sizes.get(g, 0) + 1
        self.assertEqual(sizes, {1: 80, 2: 100, 3: 100, 4: 100, 5: 100,
                                 6: 100, 7: 100})
        self.assertEqual(len({k for _, k, _ in rows}), 680)
        grade_of_group = {1: 1, 2: 2, 3: 3, 4: 4, 5: 5, 6: 6, 7: 8}
        for i, (g, k, n) in enumerate(rows):
            grade, strokes, _ = kanjidic[k]
            self.assertEqual(grade, grade_of_group[g], k)
            self.assertEqual(strokes, n, k)
            if i and rows[i - 1][0] == g:
                prev = rows[i - 1][1]
                self.assertLess(sk.rank_key(prev, kanjidic),
                                sk.rank_key(k, kanjidic), (prev, k))

    def test_explicit_selection_keeps_order_and_drops_rejected(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "sel.tsv")
            report = os.path.join(tmp, "rej.md")
            subprocess.run(
                ["/usr/bin/python3", os.path.join(HERE, "select_kanji.py"),
                 "--kanji", "2:月日終", "--kanji", "1:水", "--out", out,
                 "--report", report], check=True, capture_output=True)
            with open(out, encoding="utf-8") as f:
                lines = [l.rstrip("\n") for l in f if not l.startswith("#")]
            self.assertEqual(lines, ["2\t月\t4", "2\t日\t4", "1\t水\t4"])
            with open(report, encoding="utf-8") as f:
                self.assertIn("| 終 |", f.read())


if __name__ == "__main__":
    unittest.main()
