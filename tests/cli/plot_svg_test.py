#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""kelvamor-calc --plot and --plot-speed end to end: the files are well-formed SVG (read by
an XML parser, not by searching the text), hold the charts' titles, descriptions, curves and
marks, standard output is what it is without them, and a file that cannot be written is a
usage error before anything is printed.

usage: plot_svg_test.py KELVAMOR_CALC"""

import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CALC = None
SVG = "{http://www.w3.org/2000/svg}"
AEROBATIC = ["--speed", "45", "--chord", "260", "--flap-chord", "70", "--flap-span", "600",
             "--deflection", "35", "--ca", "1.0", "--servo-arm", "20", "--horn", "16"]


def run(*args):
    return subprocess.run([CALC, *args], capture_output=True, text=True, encoding="utf-8")


class Plot(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.throw = os.path.join(self.dir.name, "last über den ausschlag.svg")
        self.speed = os.path.join(self.dir.name, "speed.svg")

    def tearDown(self):
        self.dir.cleanup()

    def parsed(self, path):
        root = ET.parse(path).getroot()  # raises on a document that is not well-formed
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(root.get("viewBox"), "0 0 440 260")
        return root

    def test_both_charts_with_a_servo(self):
        args = AEROBATIC + ["--servo-torque", "15kgcm", "--servo-travel", "60"]
        plain = run(*args)
        r = run(*args, "--plot", self.throw, "--plot-speed", self.speed)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, plain.stdout)  # the single-use lines stay as they are
        self.assertEqual(r.stderr, plain.stderr)

        throw = self.parsed(self.throw)
        self.assertEqual(throw.find(SVG + "title").text, "Last über den Ausschlag")
        desc = throw.find(SVG + "desc").text
        self.assertTrue(desc.startswith("Größte Last 14.9 kg·cm bei 35° (Ausschlag 35° bis -35°); "
                                        "Nennmoment 15 kg·cm, ÷ Sicherheitsfaktor 1.5 = 10 kg·cm"), desc)
        self.assertIn("hält 22.7° bei 45 m/s", desc)
        texts = [t.text for t in throw.iter(SVG + "text")]
        self.assertIn("Ausschlag [°]", texts)
        self.assertIn("Last [kg·cm]", texts)
        self.assertIn("14.9 kg·cm bei 35°", texts)
        self.assertIn("Nennmoment 15 kg·cm", texts)
        # The curve: one polyline of at least 81 points, navy and 2 wide.
        curves = [p for p in throw.iter(SVG + "polyline") if p.get("stroke-width") == "2"]
        self.assertEqual(len(curves), 1)
        self.assertGreaterEqual(len(curves[0].get("points").split()), 81)
        # The largest load as a dot, two crossings of rated ÷ factor as rings.
        circles = list(throw.iter(SVG + "circle"))
        self.assertEqual(sum(c.get("fill") != "#ffffff" for c in circles), 1)
        self.assertEqual(sum(c.get("fill") == "#ffffff" for c in circles), 2)

        speed = self.parsed(self.speed)
        self.assertEqual(speed.find(SVG + "title").text, "Größte Last über die Geschwindigkeit")
        self.assertIn("reicht bis 36.8 m/s bei vollem Ausschlag", speed.find(SVG + "desc").text)
        self.assertIn("bis 36.8 m/s", [t.text for t in speed.iter(SVG + "text")])

    def test_without_torque_only_the_curve(self):
        r = run("--plot", self.throw)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, "Rudermoment =   4.2 Ncm\nServomoment =   2.0 Ncm\n")
        root = self.parsed(self.throw)
        self.assertEqual(root.find(SVG + "desc").text,
                         "Größte Last 1.89 N·cm bei 9° (Ausschlag 9° bis -9°)")
        self.assertEqual([p for p in root.iter(SVG + "polyline")
                          if p.get("stroke-dasharray")], [])  # no reference lines
        self.assertFalse(os.path.exists(self.speed))

    def test_no_chart_after_an_input_error(self):
        r = run("--flap-chord", "200", "--plot-speed", self.speed)
        self.assertEqual(r.returncode, 0, r.stderr)
        root = self.parsed(self.speed)
        self.assertEqual(root.find(SVG + "desc").text, "Kein Diagramm: Eingabefehler")
        self.assertEqual(list(root.iter(SVG + "polyline")), [])

    def test_a_fault_still_writes_the_reason(self):
        r = run("--chord", "", "--plot", self.throw)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, "Gleitkommadivision durch Null.\n")
        self.assertEqual(self.parsed(self.throw).find(SVG + "desc").text,
                         "Kein Diagramm: Gleitkommadivision durch Null.")

    def test_a_file_that_cannot_be_written_is_a_usage_error(self):
        for option in ("--plot", "--plot-speed"):
            missing = os.path.join(self.dir.name, "no such folder", "x.svg")
            r = run("--servo-torque", "3kgcm", option, missing)
            self.assertEqual(r.returncode, 2, option)
            self.assertEqual(r.stdout, "")
            first = r.stderr.splitlines()[0]
            self.assertTrue(first.startswith(f"kelvamor-calc: {option} '{missing}' cannot be written"),
                            first)
            self.assertIn("\nusage: kelvamor-calc", r.stderr)
        # A folder is no file either, and a name with a control byte is quoted escaped.
        r = run("--plot", self.dir.name)
        self.assertEqual(r.returncode, 2)
        r = run("--plot", os.path.join(self.dir.name, "nope", "a\x1bb.svg"))
        self.assertEqual(r.returncode, 2)
        self.assertNotIn("\x1b", r.stderr)

    def test_usage_errors_of_the_options(self):
        cases = [
            (["--plot"], "option --plot needs a file name, e.g. last.svg"),
            (["--plot", ""], "option --plot needs a file name, e.g. last.svg"),
            (["--plot", "a.svg", "--plot", "b.svg"], "option --plot given twice"),
            (["--plot-speed", "a.svg", "--batch"], "--plot and --plot-speed do not go with --batch"),
            (["--plot", "a.svg", "--sweep", "speed=0:10:5"],
             "--plot and --plot-speed do not go with --sweep"),
            (["--plot", "a.svg", "--model", "m.json"], "--plot and --plot-speed do not go with --model"),
        ]
        for args, message in cases:
            r = run(*args)
            self.assertEqual(r.returncode, 2, args)
            self.assertEqual(r.stderr.splitlines()[0], "kelvamor-calc: " + message, args)
            self.assertFalse(os.path.exists("a.svg"))


if __name__ == "__main__":
    CALC = sys.argv.pop(1)
    unittest.main()
