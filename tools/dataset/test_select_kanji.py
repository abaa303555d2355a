#!/usr/bin/python3
"""Checks the kanji selection: the check against kanjidic2 and KanjiVG, the
committed default selection and explicit selections.

Needs KanjiVG (tools/font/fetch_sources.sh) and kanjidic-xml.
Run: /usr/bin/python3 tools/dataset/test_select_kanji.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import select_kanji as sk  # noqa: E402

SOURCES = sk.kanjivg.DEFAULT_SOURCES


def read_selection(path):
    with open(path, encoding="utf-8") as f:
        return [(int(g), k, int(n)) for g, k, n in
                (l.rstrip("\n").split("\t") for l in f if not l.startswith("#"))]


class GroupingTest(unittest.TestCase):
    def test_group_sizes(self):
        # (kanji, most in a group or None for seven groups) -> sizes
        cases = {
            (80, 30): [27, 27, 26],
            (160, 30): [27, 27, 27, 27, 26, 26],
            (200, 30): [29, 29, 29, 29, 28, 28, 28],
            (202, 30): [29, 29, 29, 29, 29, 29, 28],
            (193, 30): [28, 28, 28, 28, 27, 27, 27],
            (191, 30): [28, 28, 27, 27, 27, 27, 27],
            (30, 30): [30], (31, 30): [16, 15], (1, 30): [1],
            (555, None): [80, 80, 79, 79, 79, 79, 79],
            (700, None): [100] * 7, (3, None): [1, 1, 1],
        }
        for (count, most), want in cases.items():
            with self.subTest(count=count, most=most):
                self.assertEqual(sk.group_sizes(count, most), want)
                self.assertEqual(sum(want), count)
        # Eight groups, or a group of more than 100: no set can hold them.
        for count, most in [(211, 30), (701, None)]:
            with self.subTest(count=count, most=most):
                self.assertRaises(ValueError, sk.group_sizes, count, most)

    def test_halves(self):
        # (items, part, of parts) -> the part: even, the larger first.
        cases = [
            ("abcdef", 0, 2, "abc"), ("abcdef", 1, 2, "def"),
            ("abcde", 0, 2, "abc"), ("abcde", 1, 2, "de"),
            ("abcde", 0, 1, "abcde"), ("a", 1, 2, ""),
        ]
        for items, index, parts, want in cases:
            with self.subTest(items=items, index=index):
                self.assertEqual("".join(sk.part(list(items), index, parts)), want)


# Under CI, KanjiVG is installed first (scripts/test.sh): there a missing one fails.
@unittest.skipUnless(sk.kanjivg.have_sources(SOURCES) or os.environ.get("CI"), "KanjiVG not fetched")
class SelectionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.kanjidic = sk.load_kanjidic(sk.DEFAULT_KANJIDIC)

    def test_check(self):
        # kanji -> (stroke count, reason)
        cases = {
            # Japanese forms with their Japanese stroke counts.
            "社": (7, None), "海": (9, None), "線": (15, None),
            "永": (5, None), "鬱": (29, None),
            # KanjiVG and kanjidic2 disagree on the count.
            "牙": (None, "stroke count: 4 in KanjiVG, 5 in kanjidic2"),
            "葛": (None, "stroke count: 12 in KanjiVG, 11 in kanjidic2"),
            "☃": (None, "not in KanjiVG"),
            # School-list kanji that code page 932, the data set's encoding,
            # lacks (it has only 剥 頬 填 叱).
            "剝": (None, sk.NOT_IN_CP932), "頰": (None, sk.NOT_IN_CP932),
            "塡": (None, sk.NOT_IN_CP932), "𠮟": (None, sk.NOT_IN_CP932),
            "剥": (10, None), "叱": (5, None),
        }
        for kanji, want in cases.items():
            with self.subTest(kanji=kanji):
                self.assertEqual(sk.check(kanji, self.kanjidic, SOURCES), want)

    def test_committed_selection_is_each_grades_most_frequent(self):
        committed = read_selection(os.path.join(HERE, "selection.tsv"))
        selection, left_out = sk.default_selection(self.kanjidic, SOURCES)
        self.assertEqual(committed, selection)
        self.assertEqual(left_out, [])
        for group, grade, size in sk.DEFAULT_GROUPS:
            mine = [k for g, k, _ in committed if g == group]
            pool = sorted((k for k, v in self.kanjidic.items() if v[0] == grade),
                          key=lambda k: sk.rank_key(k, self.kanjidic))
            with self.subTest(group=group):
                self.assertEqual(mine, pool[:size])
                self.assertEqual(len(mine), 80 if group == 1 else 100)

    def test_left_out_kanji_give_way_to_the_next(self):
        # Four secondary-school kanji, by frequency 歳 企 葛 牙; the counts
        # of 葛 and 牙 disagree, and here 歳's is made to disagree as well.
        kd = {k: v for k, v in self.kanjidic.items() if k in "歳企葛牙"}
        kd["歳"] = (8, 99, kd["歳"][2])
        selection, left_out = sk.default_selection(kd, SOURCES, [(7, 8, 2)])
        self.assertEqual([k for _, k, _ in selection], ["企"])
        self.assertEqual([k for _, k, _ in left_out], ["歳", "葛", "牙"])
        selection, left_out = sk.default_selection(kd, SOURCES, [(7, 8, 1)])
        self.assertEqual([k for _, k, _ in selection], ["企"])
        self.assertEqual([k for _, k, _ in left_out], ["歳"])
        # 剝 and 𠮟, made the most frequent, give way for want of a code.
        kd["剝"] = (8, 10, 1)
        kd["𠮟"] = (8, 5, 2)
        selection, left_out = sk.default_selection(kd, SOURCES, [(7, 8, 1)])
        self.assertEqual([k for _, k, _ in selection], ["企"])
        self.assertEqual(left_out, [(7, "剝", sk.NOT_IN_CP932), (7, "𠮟", sk.NOT_IN_CP932),
                                    (7, "歳", "stroke count: 13 in KanjiVG, 99 in kanjidic2")])

    def test_explicit_selection_from_the_command_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            out, report = os.path.join(tmp, "sel.tsv"), os.path.join(tmp, "left.md")
            subprocess.run([sys.executable, os.path.join(HERE, "select_kanji.py"),
                            "--kanji", "3:鬱薔薇", "--kanji", "1:日牙☃頰",
                            "--out", out, "--report", report], check=True,
                           stdout=subprocess.DEVNULL)
            self.assertEqual(read_selection(out),
                             [(3, "鬱", 29), (3, "薔", 16), (3, "薇", 16), (1, "日", 4)])
            with open(report, encoding="utf-8") as f:
                text = f.read()
            self.assertIn("| 1 | 牙 |", text)
            self.assertIn("| 1 | ☃ | - | not in KanjiVG |", text)
            self.assertIn("| 1 | 頰 | - | no code in code page 932, in which data sets are written |", text)

    def test_committed_sets(self):
        # set -> kanji of its grade; the secondary-school kanji in halves.
        sizes = {"grade1": 80, "grade2": 160, "grade3": 200, "grade4": 202, "grade5": 193,
                 "grade6": 191, "chugaku1": 555, "chugaku2": 555}
        practised = {}
        for name, size in sizes.items():
            with self.subTest(set=name):
                committed = read_selection(os.path.join(sk.set_folder(name), "selection.tsv"))
                selection, substituted, recounted = sk.set_selection(name, self.kanjidic, SOURCES)
                self.assertEqual(committed, selection)
                self.assertEqual(len(selection), size)
                practised[name] = [k for _, k, _ in selection]
                # Most frequent first, group after group.
                ranks = [sk.rank_key(k, self.kanjidic) for k in practised[name]]
                self.assertEqual(ranks, sorted(ranks))
                self.assertEqual([g for g, _, _ in selection], sorted(g for g, _, _ in selection))
        for grade in range(1, 7):
            with self.subTest(grade=grade):
                self.assertEqual(set(practised["grade%d" % grade]),
                                 {k for k, v in self.kanjidic.items() if v[0] == grade})
        # The halves: together every secondary-school kanji, each in the form
        # code page 932 has, the first half the more frequent.
        secondary = {sk.SUBSTITUTES.get(k, k) for k, v in self.kanjidic.items() if v[0] == 8}
        self.assertEqual(len(secondary), 1110)
        self.assertEqual(set(practised["chugaku1"]) | set(practised["chugaku2"]), secondary)
        self.assertLess(sk.rank_key(practised["chugaku1"][-1], self.kanjidic),
                        sk.rank_key(practised["chugaku2"][0], self.kanjidic))

    def test_substitutes_and_recounts(self):
        # The four jouyou kanji that code page 932 lacks are practised as the
        # forms it has, ranked by these forms' frequency; a kanji whose
        # counts disagree keeps KanjiVG's. 剝 here outranks 企 through 剥.
        kd = {k: v for k, v in self.kanjidic.items() if k in "企牙剥頬填叱"}
        for k in "剝頰塡𠮟":
            kd[k] = self.kanjidic[k]
        kd["剥"] = (None, 10, 1)
        # By rank: 剥 (made 1), 企, 牙, 叱, 頬, 填 (no rank): three in each half,
        # one per group.
        selection, substituted, recounted = sk.set_selection("chugaku1", kd, SOURCES)
        self.assertEqual(selection, [(1, "剥", 10), (2, "企", 6), (3, "牙", 4)])
        self.assertEqual(substituted, [(1, "剝", "剥")])
        self.assertEqual(recounted, [(3, "牙", 4, 5)])
        selection, substituted, recounted = sk.set_selection("chugaku2", kd, SOURCES)
        self.assertEqual(selection, [(1, "叱", 5), (2, "頬", 15), (3, "填", 13)])
        self.assertEqual(substituted, [(1, "𠮟", "叱"), (2, "頰", "頬"), (3, "塡", "填")])
        self.assertEqual(recounted, [])

    def test_set_reports(self):
        # Every set leaves nothing out; the secondary-school halves list the
        # four substitutions and the stroke counts taken from KanjiVG.
        substituted, recounted = set(), set()
        for name in sk.SETS:
            with open(os.path.join(sk.set_folder(name), "left-out.md"), encoding="utf-8") as f:
                text = f.read()
            with self.subTest(set=name):
                self.assertIn("Left out: none.", text)
                self.assertNotIn("| 剝 |", text.replace("| 剝 | 剥 |", ""))
            for line in text.splitlines():
                cells = [c.strip() for c in line.strip("|").split("|")]
                if len(cells) == 3 and cells[0].isdigit():
                    substituted.add((cells[1], cells[2]))
                if len(cells) == 4 and cells[0].isdigit():
                    recounted.add((cells[1], int(cells[2]), int(cells[3])))
        self.assertEqual(substituted, set(sk.SUBSTITUTES.items()))
        self.assertEqual(recounted, {("餌", 15, 14), ("牙", 4, 5), ("葛", 12, 11), ("僅", 13, 12), ("遡", 14, 13),
                                     ("遜", 14, 13), ("賭", 16, 15), ("謎", 17, 16), ("餅", 15, 14)})

    def test_group_limit(self):
        pairs = [(2, chr(0x4E00 + i)) for i in range(400)]
        pairs = [p for p in pairs if sk.check(p[1], self.kanjidic, SOURCES)[0]][:101]
        selection, left_out = sk.explicit_selection(pairs, self.kanjidic, SOURCES)
        self.assertEqual(len(selection), 100)
        self.assertEqual(left_out, [(2, pairs[100][1], "group 2 already holds 100 kanji")])


if __name__ == "__main__":
    unittest.main()
