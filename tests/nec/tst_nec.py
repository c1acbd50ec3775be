#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The NEC-2 companion: the calculator's dimensions on the command line, and a coarse
simulation of the default helix that must behave like an axial-mode helix.

    tst_nec.py <helixcalc-dims>

Skipped (exit 77) when nec2c is not installed.
"""
import contextlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from xml.etree import ElementTree as ET

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "tools" / "nec" / "helix_nec.py"
HELPER = None
NEC2C = shutil.which("nec2c")
COARSE = ["--spw", "12", "--no-convergence"]

RESULTS = ["FilPréconisé", "DiamSpire", "EcartSpires", "DiamRéflec", "Espace", "ImpédAnt", "Gain",
           "Angle", "LongTotalAnt", "LongAdapt", "ImpédAdapt", "ImpédLignCoax"]


def script(*args, nec2c=None):
    return subprocess.run([sys.executable, str(SCRIPT), "--helper", str(HELPER),
                           "--nec2c", nec2c or NEC2C, *args],
                          capture_output=True, text=True, encoding="utf-8", timeout=300)


def simulate(turns, *extra):
    p = script("--turns", str(turns), "--json", *COARSE, *extra)
    if p.returncode != 0:
        raise AssertionError(f"helix_nec.py --turns {turns} failed:\n{p.stderr}")
    return json.loads(p.stdout)["sim"]


class Dimensions(unittest.TestCase):
    def test_results_as_the_window_shows_them(self):
        rows = {
            ("1255", "50", "2", "8", "8"): "2.4 7.4 5.3 19.1 2.9 136.3 14.0 40.2 44.9 3.9 82.55 83.08",
            ("438.5", "75", "6", "32", "10"):
                "6.8 21.2 15.1 54.7 8.2 136.3 15.0 36.0 158.7 11.3 101.11 100.33",
            ("2375", "50", "2", "8", "30"):
                "1.3 3.9 2.8 10.1 1.5 136.3 19.8 20.8 84.9 2.1 82.55 83.08",
        }
        for inputs, expected in rows.items():
            with self.subTest(inputs=inputs):
                # A comma locale must not change the point the helper reads and writes.
                p = subprocess.run([str(HELPER), *inputs], capture_output=True, text=True,
                                   encoding="utf-8", env={**os.environ, "LC_ALL": "fr_FR.UTF-8"})
                self.assertEqual(p.returncode, 0, p.stderr)
                shown = dict(l.split("=", 1) for l in p.stdout.splitlines())
                self.assertEqual(" ".join(shown[f"{r}.texte"] for r in RESULTS), expected)
                # The full-precision value rounds to the text beside it.
                self.assertEqual(f"{float(shown['Gain']):.1f}", shown["Gain.texte"])

    def test_refuses_what_it_cannot_read_or_calculate(self):
        cases = {
            "decimal comma": (["12,5", "50", "2", "8", "8"], 2),
            "empty": (["", "50", "2", "8", "8"], 2),
            "missing input": (["1255", "50", "2", "8"], 2),
            "zero tube (logarithm of zero)": (["1255", "50", "2", "0", "8"], 1),
            "zero frequency": (["0", "50", "2", "8", "8"], 1),
        }
        for name, (args, code) in cases.items():
            with self.subTest(name):
                p = subprocess.run([str(HELPER), *args], capture_output=True, text=True)
                self.assertEqual(p.returncode, code, p.stdout + p.stderr)
                self.assertTrue(p.stderr.strip())


class Simulation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="tst-nec-")
        cls.deck = Path(cls.tmp.name) / "default.nec"
        cls.default = simulate(8, "--deck", str(cls.deck))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_nec2c_takes_the_deck(self):
        out = Path(self.tmp.name) / "default.out"
        p = subprocess.run([NEC2C, f"-i{self.deck}", f"-o{out}"], capture_output=True, text=True,
                           timeout=120)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        text = out.read_text(errors="replace")
        self.assertEqual([l for l in text.splitlines() if "ERROR" in l.upper()], [])
        self.assertIn("ANTENNA INPUT PARAMETERS", text)
        self.assertIn("RADIATION PATTERNS", text)
        # Segment 1 carries the source: the segment before it (I-) must be on the reflector.
        segments = text.partition("SEGMENTATION DATA")[2].splitlines()
        first = next(l.split() for l in segments if l.split()[:1] == ["1"])
        self.assertNotEqual(first[8], "0", "the feed wire is not joined to the reflector")

    def test_default_helix_radiates_along_its_axis(self):
        s = self.default
        # The helix rises along +z from the reflector in the plane z = 0: theta 0 is forwards.
        self.assertLessEqual(s["gain_theta"], 15, s)
        self.assertGreater(s["gain_dbi"], s["gain_backward_dbi"], s)
        self.assertLess(s["longest_segment_wavelengths"], 1 / 12 + 1e-9)

    def test_default_helix_input_impedance(self):
        self.assertGreater(self.default["impedance"][0], 0, self.default)

    def test_gain_rises_with_turns(self):
        self.assertGreater(simulate(15)["gain_dbi"], simulate(5)["gain_dbi"])


class Comparison(unittest.TestCase):
    def test_table_and_plot(self):
        sys.dont_write_bytecode = True
        sys.path.insert(0, str(SCRIPT.parent))
        import helix_nec
        helix_nec.COMPARED = [helix_nec.DEFAULT, helix_nec.Design("5 turns", 1255, 50, 2, 8, 5)]
        with tempfile.TemporaryDirectory(prefix="tst-nec-docs-") as docs, \
                open(os.devnull, "w") as quiet, contextlib.redirect_stdout(quiet):
            results = helix_nec.compare(HELPER, NEC2C, 8, Path(docs))
            table = (Path(docs) / "nec-comparison.md").read_text().partition("## Checks")[0]
            svg = ET.parse(Path(docs) / "nec-gain.svg").getroot()
        rows = [l.split("|")[1:-1] for l in table.splitlines() if l.startswith("| Default")
                or l.startswith("| 5 turns")]
        self.assertEqual(len(rows), 2, table)
        for row, r in zip(rows, results):
            cells = [c.strip() for c in row]
            gain = r["sim"]["gain_dbi"]
            self.assertEqual(cells[3:6], [r["dims"]["Gain.texte"], f"{gain:.1f}",
                                          f"{gain - float(r['dims']['Gain.texte']):+.1f}"])
            self.assertEqual(cells[8], "136.3")
        self.assertEqual(rows[0][3].strip(), "14.0")
        # The convergence run really has twice the segments, on the helix and everywhere
        # else but the source's one.
        for r in results:
            coarse, fine = r["sim"], r["sim_doubled"]
            self.assertEqual(fine["segments_helix"], 2 * coarse["segments_helix"])
            self.assertEqual(fine["segments"] - 1, 2 * (coarse["segments"] - 1))
        ns = "{http://www.w3.org/2000/svg}"
        # Two curves, one point per simulated design, and the legend's sample of each.
        self.assertEqual(len(svg.findall(f"{ns}polyline")), 2)
        self.assertEqual(len(svg.findall(f"{ns}circle")), len(results) + 1)


class Failures(unittest.TestCase):
    def fake(self, body):
        tmp = tempfile.TemporaryDirectory(prefix="tst-nec-fake-")
        self.addCleanup(tmp.cleanup)
        path = Path(tmp.name) / "nec2c"
        path.write_text("#!/bin/sh\n" + body)
        path.chmod(0o755)
        return str(path)

    def test_nec2c_failures_are_reported(self):
        fakes = {
            "exit status": ("exit 255\n", "nec2c failed (exit status 255)"),
            # nec2c writes its complaints into the output file and may still exit 0.
            "error line": ('for a; do case "$a" in -o*) echo "  GEOMETRY DATA ERROR" > "${a#-o}";; '
                           'esac; done\nexit 0\n', "GEOMETRY DATA ERROR"),
        }
        for name, (body, message) in fakes.items():
            with self.subTest(name):
                p = script("--json", *COARSE, nec2c=self.fake(body))
                self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
                self.assertEqual(p.stdout, "")
                self.assertIn(message, p.stderr)
                self.assertNotIn("Traceback", p.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: tst_nec.py <helixcalc-dims>")
    HELPER = Path(sys.argv[1])
    if not NEC2C:
        print("SKIP: nec2c is not installed (Debian package nec2c)")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
