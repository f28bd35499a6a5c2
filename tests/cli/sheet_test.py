#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""kelvamor-calc --model FILE --sheet OUT [--paper]: the setup sheet end to end. The file is
read by an XML parser as a whole (it is XHTML with SVG pages), its pages are counted and
measured, the table on standard output stays as it is, and an OUT that cannot be written is
a usage error.

usage: sheet_test.py KELVAMOR_CALC SOURCE_DIR"""

import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CALC = None
SOURCE = None
SVG = "{http://www.w3.org/2000/svg}"
XHTML = "{http://www.w3.org/1999/xhtml}"
# 2027-01-01 00:00 UTC
EPOCH = {"SOURCE_DATE_EPOCH": "1798761600"}


def run(*args, env=None):
    return subprocess.run([CALC, *args], capture_output=True, text=True, encoding="utf-8",
                          env={**os.environ, **(env or {})})


class Sheet(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.dir.name, "einstellblatt über.html")
        self.glider = os.path.join(SOURCE, "docs", "examples", "glider.json")
        self.twelve = os.path.join(SOURCE, "tests", "cli", "data", "twelve-surfaces.json")

    def tearDown(self):
        self.dir.cleanup()

    def pages(self, path):
        root = ET.parse(path).getroot()  # raises on a document that is not well-formed
        self.assertEqual(root.tag, XHTML + "html")
        body = root.find(XHTML + "body")
        return root, body.findall(SVG + "svg")

    def texts(self, page):
        return [t.text for t in page.iter(SVG + "text")]

    def test_glider_on_one_a4_page(self):
        plain = run("--model", self.glider)
        r = run("--model", self.glider, "--sheet", self.out, env=EPOCH)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, plain.stdout)  # the table stays as it is
        self.assertEqual(r.stderr, plain.stderr)
        root, pages = self.pages(self.out)
        self.assertEqual(root.find(XHTML + "head/" + XHTML + "title").text,
                         "Einstellblatt – Segler 4 m")
        self.assertIn("size: A4 portrait", root.find(XHTML + "head/" + XHTML + "style").text)
        self.assertEqual(len(pages), 1)
        page = pages[0]
        self.assertEqual((page.get("width"), page.get("height"), page.get("viewBox")),
                         ("210mm", "297mm", "0 0 210 297"))
        texts = self.texts(page)
        for expected in ["Segler 4 m", "Stand 01.01.2027", "Seite 1 von 1", "Querruder links",
                         "Querruder rechts", "Höhenruder", "Seitenruder", "Loch Servohebel",
                         "Ausschlag oben", "22°", "Ausschlag unten", "11°", "reicht",
                         "4 kg·cm, Faktor 1.5", "Last, Schnellflug"]:
            self.assertIn(expected, texts)
        self.assertIn("Kelvamor " + run("--version").stdout.split()[1], texts)
        # Every coordinate on the paper.
        for element in page.iter():
            for attribute in ("x", "y", "cx", "cy"):
                if element.get(attribute) is not None:
                    value = float(element.get(attribute))
                    self.assertTrue(0 <= value <= (210 if attribute.endswith("x") else 297))
            for point in (element.get("points") or "").split():
                x, y = map(float, point.split(","))
                self.assertTrue(0 <= x <= 210 and 0 <= y <= 297, point)

    def test_twelve_surfaces_on_two_letter_pages(self):
        r = run("--model", self.twelve, "--sheet", self.out, "--paper", "letter", env=EPOCH)
        self.assertEqual(r.returncode, 0, r.stderr)
        root, pages = self.pages(self.out)
        self.assertIn("size: letter portrait", root.find(XHTML + "head/" + XHTML + "style").text)
        self.assertEqual(len(pages), 2)
        for number, page in enumerate(pages, 1):
            self.assertEqual((page.get("width"), page.get("height")), ("215.9mm", "279.4mm"))
            self.assertIn("Seite %d von 2" % number, self.texts(page))
        first, second = self.texts(pages[0]), self.texts(pages[1])
        # Every surface once, four rows on the first page below the model's whole name.
        import json
        with open(self.twelve, encoding="utf-8") as f:
            names = [s["name"] for s in json.load(f)["surfaces"]]
        for name in names[:10] + names[11:]:
            self.assertEqual((first + second).count(name), 1, name)
        self.assertIn("Störklappe rechts", first)
        self.assertIn("Höhenruder links", second)
        self.assertIn("über dem Servoweg", first)
        self.assertIn("zu schwach", first)
        self.assertIn("nicht geprüft", second)
        # The long name: cut in its bar, whole in the block's notes.
        self.assertTrue(any(t.startswith("Seitenruder mit Spornrad") and t.endswith("…")
                            for t in second), second)
        self.assertIn("Name: Seitenruder mit Spornrad", " ".join(second))

    def test_date_is_today_without_source_date_epoch(self):
        env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        r = subprocess.run([CALC, "--model", self.glider, "--sheet", self.out],
                           capture_output=True, text=True, encoding="utf-8", env=env)
        self.assertEqual(r.returncode, 0, r.stderr)
        import datetime
        before = datetime.date.today()
        stamps = [t for t in self.texts(self.pages(self.out)[1][0]) if t.startswith("Stand ")]
        self.assertIn(stamps[0], ["Stand " + d.strftime("%d.%m.%Y")
                                  for d in (before, before - datetime.timedelta(days=1))])

    def test_unwritable_sheet_is_a_usage_error(self):
        path = os.path.join(self.dir.name, "no such dir", "a.html")
        r = run("--model", self.glider, "--sheet", path)
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stdout, "")  # nothing half done
        self.assertEqual(r.stderr.splitlines()[0],
                         "kelvamor-calc: --sheet '%s' cannot be written: No such file or directory"
                         % path)
        self.assertTrue(r.stderr.splitlines()[1].startswith("usage: kelvamor-calc"))

    def test_model_that_cannot_be_read_writes_no_sheet(self):
        r = run("--model", os.path.join(self.dir.name, "missing.json"), "--sheet", self.out)
        self.assertEqual(r.returncode, 1)
        self.assertFalse(os.path.exists(self.out))

    def test_usage_errors(self):
        for args, message in [
                (["--sheet", self.out], "--sheet and --paper go with --model"),
                (["--model", self.glider, "--paper", "letter"], "--paper goes with --sheet"),
                (["--model", self.glider, "--sheet", self.out, "--paper", "a3"],
                 "unknown paper 'a3' (a4 or letter)")]:
            r = run(*args)
            self.assertEqual(r.returncode, 2, args)
            self.assertTrue(r.stderr.startswith("kelvamor-calc: " + message), r.stderr)
            self.assertFalse(os.path.exists(self.out))


if __name__ == "__main__":
    CALC, SOURCE = sys.argv[1], sys.argv[2]
    del sys.argv[1:3]
    unittest.main()
