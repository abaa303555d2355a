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

    def test_group_limit(self):
        pairs = [(2, chr(0x4E00 + i)) for i in range(400)]
        pairs = [p for p in pairs if sk.check(p[1], self.kanjidic, SOURCES)[0]][:101]
        selection, left_out = sk.explicit_selection(pairs, self.kanjidic, SOURCES)
        self.assertEqual(len(selection), 100)
        self.assertEqual(left_out, [(2, pairs[100][1], "group 2 already holds 100 kanji")])


if __name__ == "__main__":
    unittest.main()
