#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The NEC-2 companion: the calculator's dimensions on the command line; the simulation of
the default helix, which must behave as published work says this helix does; the variants
behind the ranges, the matching section as built, and the comparison's document.

    tst_nec.py <helixcalc-dims>

Skipped (exit 77) when nec2c is not installed.
"""
import contextlib
import json
import math
import os
import re
import shutil
import struct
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


def simulate(turns, *extra, coarse=True):
    p = script("--turns", str(turns), "--json", *(COARSE if coarse else []), *extra)
    if p.returncode != 0:
        raise AssertionError(f"helix_nec.py --turns {turns} failed:\n{p.stderr}")
    return json.loads(p.stdout)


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

    def test_every_figure_at_full_precision(self):
        # The worked calculations of the program's own tests, bit for bit: each figure is
        # printed with every digit that tells it from its neighbours.
        text = (ROOT / "tests" / "common" / "exemples.h").read_text(encoding="utf-8")
        worked = re.findall(r'\{"([^"]+)",((?:\s*[\d.]+,){5})\s*\{([^}]*)\},\s*\{([^}]*)\}\}', text)
        self.assertGreaterEqual(len(worked), 3)
        for name, inputs, shown, bits in worked:
            with self.subTest(name):
                p = subprocess.run([str(HELPER), *re.findall(r"[\d.]+", inputs)], capture_output=True,
                                   text=True, encoding="utf-8")
                self.assertEqual(p.returncode, 0, p.stderr)
                out = dict(l.split("=", 1) for l in p.stdout.splitlines())
                expected = [struct.unpack("<d", int(b, 16).to_bytes(8, "little"))[0]
                            for b in re.findall(r"0x([0-9A-Fa-f]+)ull", bits)]
                self.assertEqual([float(out[r]) for r in RESULTS], expected)
                self.assertEqual([out[f"{r}.texte"] for r in RESULTS], re.findall(r'"([^"]*)"', shown))

    def test_refuses_what_it_cannot_read_or_calculate(self):
        cases = {
            "decimal comma": (["12,5", "50", "2", "8", "8"], 2),
            "empty": (["", "50", "2", "8", "8"], 2),
            # A number the formulas cannot take is refused as unreadable, before any formula.
            "infinite frequency": (["inf", "50", "2", "8", "8"], 2),
            "impedance not a number": (["1255", "nan", "2", "8", "8"], 2),
            "missing input": (["1255", "50", "2", "8"], 2),
            "one input too many": (["1255", "50", "2", "8", "8", "9"], 2),
            "zero tube (logarithm of zero)": (["1255", "50", "2", "0", "8"], 1),
            "zero frequency": (["0", "50", "2", "8", "8"], 1),
        }
        for name, (args, code) in cases.items():
            with self.subTest(name):
                p = subprocess.run([str(HELPER), *args], capture_output=True, text=True)
                self.assertEqual(p.returncode, code, p.stdout + p.stderr)
                self.assertTrue(p.stderr.strip())


def helix_nec():
    """The script as a module, for what its command line does not show."""
    sys.dont_write_bytecode = True
    sys.path.insert(0, str(SCRIPT.parent))
    import helix_nec
    return helix_nec


def default_dimensions():
    m = helix_nec()
    return m.dimensions(HELPER, m.DEFAULT)


def numbers(cell):
    """'10.4 [9.6, 11.1]' as [10.4, 9.6, 11.1]."""
    return [float(x) for x in re.findall(r"[-+]?\d+(?:\.\d+)?", cell)]


class Simulation(unittest.TestCase):
    """The nominal model of the default antenna, segmented as the comparison segments it."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="tst-nec-")
        cls.deck = Path(cls.tmp.name) / "default.nec"
        cls.result = simulate(8, "--no-convergence", "--deck", str(cls.deck), coarse=False)
        cls.default = cls.result["sim"]
        cls.dims = default_dimensions()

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
        # SEG X Y Z LENGTH ALPHA BETA RADIUS I- I I+ TAG, in metres.
        segments = {f[0]: f for f in (l.split() for l in
                                      text.partition("SEGMENTATION DATA")[2].splitlines())
                    if len(f) == 12 and f[0].isdigit()}
        # The feed wire's first segment stands on the reflector.
        self.assertNotEqual(segments["1"][8], "0", "the feed wire is not joined to the reflector")
        # The source is at the mouth of the tube, which the reflector cuts at mid-length.
        source = next(l.split()[3] for l in self.deck.read_text().splitlines()
                      if l.startswith("EX "))
        self.assertEqual(segments[source][11], "1")
        self.assertAlmostEqual(float(segments[source][3]), self.dims["LongAdapt"] / 200,
                               delta=1e-4)

    def test_default_helix_radiates_along_its_axis(self):
        s = self.default
        # The helix rises along +z from the reflector in the plane z = 0: theta 0 is forwards.
        self.assertLessEqual(s["gain_theta"], 15, s)
        self.assertGreater(s["gain_dbi"], s["gain_backward_dbi"] + 8, s)
        self.assertLess(s["longest_segment_wavelengths"], 1 / 24 + 1e-9)

    def test_default_helix_physics(self):
        # What published work and the engineer's runs give for this helix; a helix a quarter
        # too small (0.75 λ round) falls out of them.
        s = self.default
        self.assertAlmostEqual(s["gain_dbi"], 10.5, delta=0.7, msg=s)
        self.assertLess(s["axial_ratio_db"], 1.5, s)
        self.assertEqual(s["polarisation"], "RIGHT", s)
        # Average gain test: the power radiated over the sphere matches the power put in.
        self.assertLessEqual(abs(s["average_gain_db"]), 0.5, s)
        resistance, reactance = s["impedance"]
        self.assertTrue(185 <= resistance <= 305 and abs(reactance) <= 75, s)
        # Half-power width: wider than the classical formula's 40.2 degrees, as NEC studies
        # find, and the same in both planes of a circularly polarised beam.
        self.assertTrue(40 <= s["beam_width"] <= 55, s)
        self.assertLess(abs(s["beam_width_xz"] - s["beam_width_yz"]), 3, s)

    def test_matching_section_as_built(self):
        # The line of the wire in its tube: as the calculator sizes it, in air (59°); a true
        # air quarter wave; the shown length filled with polyethylene (a quarter wave of
        # 0.66 × the impedance). The SWR the 50 ohm cable sees on the shown 136.3 ohm.
        expected = {"as shown, in air": (83.08, 3.94, 59, 1.6, 1.8),
                    "λ/4 in air": (83.08, 5.97, 90, 1.0, 1.05),
                    "as shown, filled with PE": (54.84, 3.94, 90, 2.15, 2.4)}
        lines = {l["name"]: l for l in self.result["lines"]}
        self.assertEqual(lines.keys(), expected.keys())
        for name, (z, length, degrees, low, high) in expected.items():
            with self.subTest(name):
                line = lines[name]
                self.assertAlmostEqual(line["z"], z, delta=0.01)
                self.assertAlmostEqual(line["length_cm"], length, delta=0.005)
                self.assertAlmostEqual(line["degrees"], degrees, delta=0.5)
                self.assertTrue(low <= line["swr_shown_load"] <= high, line)

    def test_line_formula_agrees_with_a_nec_tl_card(self):
        m = helix_nec()
        design = m.DEFAULT
        loads = {"shown": 136.3, "simulated": complex(*self.default["impedance"]),
                 "capacitive": 204 - 52j}
        for line in self.result["lines"]:
            for name, z in loads.items():
                with self.subTest(line=line["name"], load=name):
                    by_nec = m.line_by_nec(NEC2C, design.freq, line, z)
                    by_formula = m.line_input(z, line["z"], line["degrees"])
                    self.assertLess(abs(by_nec - by_formula) / abs(by_nec), 1e-3,
                                    (by_nec, by_formula))

    def test_gain_rises_with_turns(self):
        self.assertGreater(simulate(15)["sim"]["gain_dbi"], simulate(5)["sim"]["gain_dbi"])

    def test_convergence_warns_on_the_source_segment(self):
        p = script("--turns", "8", "--json", "--spw", "12")
        self.assertEqual(p.returncode, 0, p.stderr)
        r = json.loads(p.stdout)
        nominal, source, c = r["sim"], r["sim_source"], r["convergence"]
        length = lambda s: s["source_cm"][1] - s["source_cm"][0]
        self.assertAlmostEqual(length(source), length(nominal) / 2, places=6)
        z1, z2 = complex(*nominal["impedance"]), complex(*source["impedance"])
        self.assertAlmostEqual(c["source_impedance_change"], abs(z2 - z1) / abs(z2), places=9)
        self.assertEqual(c["source_ok"], c["source_impedance_change"] < 0.05
                         and abs(source["gain_dbi"] - nominal["gain_dbi"]) < 0.2)
        self.assertEqual("WARNING" in p.stderr, not c["ok"], p.stderr)
        self.assertEqual("source segment is halved" in p.stderr, not c["source_ok"], p.stderr)


def cut(gain):
    """A 360-degree cut as nec2c gives it, every half degree from -180, of gain(theta) dB."""
    return [(t / 2, 0.0, gain(t / 2), 1.0, "RIGHT") for t in range(-360, 361)]


class Figures(unittest.TestCase):
    """How the figures are read from nec2c's runs."""

    def test_beam_width_at_half_power(self):
        # Lobes straight in dB on each side, so that the width is known exactly: from each
        # side's slope (dB a degree), where the gain is 3 dB under the peak. Slopes of a dB a
        # degree or so tell -3 dB from a sample's step, and do not tell it from 10 log 2.
        def lobe(peak, left, right, floor=-30):
            return lambda t: max(floor, 12 - (peak - t) * left if t < peak else 12 - (t - peak) * right)

        cases = {
            "symmetric, on the axis": (lobe(0, 1.1, 1.1), 2 * 3 / 1.1),
            "lopsided, off the axis": (lobe(20, 1.3, 0.9), 3 / 1.3 + 3 / 0.9),
            # A side lobe past the edge, higher than the half-power level: not in the width.
            "side lobe": (lambda t: 11.5 if 30 <= t <= 40 else lobe(0, 1.1, 1.1)(t), 2 * 3 / 1.1),
            "no half-power edge": (lambda t: 12 - abs(t) / 100, None),
            "peak at the end of the cut": (lobe(-180, 1.1, 1.1), None),
        }
        m = helix_nec()
        for name, (gain, width) in cases.items():
            with self.subTest(name):
                found = m.beam_width(cut(gain))
                if width is None:
                    self.assertIsNone(found)
                else:
                    self.assertIsNotNone(found)
                    self.assertAlmostEqual(found, width, delta=0.03)

    def test_convergence_is_a_small_change_either_way(self):
        # Refined runs against the nominal one: a change of the gain counts whichever its
        # sign, a fall as much as a rise; the impedance's as a fraction of the refined one.
        m = helix_nec()

        def run(gain, z):
            return {"gain_dbi": gain, "impedance": [z.real, z.imag]}

        nominal = run(10.4, 240 - 30j)
        cases = {  # the doubled run, the run with the source halved: mesh_ok, source_ok
            "unchanged": (nominal, nominal, True, True),
            "small changes": (run(10.3, 245 - 28j), run(10.5, 236 - 33j), True, True),
            "gain falls when doubled": (run(9.9, 240 - 30j), nominal, False, True),
            "gain rises when doubled": (run(10.9, 240 - 30j), nominal, False, True),
            "impedance moves when doubled": (run(10.4, 270 - 30j), nominal, False, True),
            "gain falls with the source halved": (nominal, run(9.9, 240 - 30j), True, False),
            "impedance moves with the source halved": (nominal, run(10.4, 240 - 60j), True, False),
        }
        for name, (doubled, source, mesh_ok, source_ok) in cases.items():
            with self.subTest(name):
                c = m.converge(nominal, doubled, source)
                self.assertEqual((c["mesh_ok"], c["source_ok"], c["ok"]),
                                 (mesh_ok, source_ok, mesh_ok and source_ok), c)


class Variants(unittest.TestCase):
    """The runs behind the ranges each change what they say, and nothing of the helix."""

    def test_each_variant_moves_its_feed_or_its_reflector(self):
        m = helix_nec()
        d = m.DEFAULT
        dims = default_dimensions()
        gap, lam = dims["Espace"] / 100, 300 / d.freq
        disc = dims["DiamRéflec"] / 200
        expected = {  # centre of the source, its length, the reflector's radius (m)
            "feed": {"disc": gap / 6, "halfway": gap / 2, "mouth": dims["LongAdapt"] / 200},
            "reflector": {"disc": disc, "large": 0.6 * lam, "ground": None},
        }
        helix = [(w.a, w.b) for w in m.model(d, dims, 24) if w.tag == 2]
        for v in m.VARIANTS:
            with self.subTest(v.name):
                wires = m.model(d, dims, 24, variant=v)
                text = m.deck(d, dims, wires, v)
                source = next(w for w in wires if w.source)
                centre = (source.a[2] + source.b[2]) / 2
                want = expected["feed"][v.feed]
                if v.feed == "disc":
                    want = gap * v.source / 2
                self.assertAlmostEqual(centre, want, places=9)
                self.assertAlmostEqual(source.b[2] - source.a[2], gap * v.source, places=9)
                for w in wires:
                    if w.tag == 1 and not w.source:
                        self.assertLessEqual(math.dist(w.a, w.b) / w.segments,
                                             source.b[2] - source.a[2] + 1e-12)
                grid = [math.hypot(*w.b[:2]) for w in wires if w.tag == 3]
                radius = expected["reflector"][v.reflector]
                if radius is None:
                    self.assertEqual(grid, [])
                    self.assertIn("\nGE 1\nGN 1\n", text)
                else:
                    self.assertAlmostEqual(max(grid), radius, places=9)
                    self.assertIn("\nGE 0\n", text)
                    self.assertNotIn("\nGN", text)
                self.assertEqual([(w.a, w.b) for w in wires if w.tag == 2], helix)

    def test_doubling_refines_the_helix_and_the_reflector_not_the_feed(self):
        m = helix_nec()
        dims = default_dimensions()
        coarse, fine = (m.model(m.DEFAULT, dims, 24, refine) for refine in (1, 2))
        count = lambda wires, tag: sum(w.segments for w in wires if w.tag == tag)
        self.assertEqual(count(fine, 1), count(coarse, 1))
        self.assertEqual(count(fine, 2), 2 * count(coarse, 2))
        self.assertEqual(count(fine, 3), 2 * count(coarse, 3))
        self.assertEqual(m.source_segment(fine), m.source_segment(coarse))


class Comparison(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        m = helix_nec()
        m.COMPARED = [m.DEFAULT, m.Design("5 turns", 1255, 50, 2, 8, 5)]
        cls.tmp = tempfile.TemporaryDirectory(prefix="tst-nec-docs-")
        docs = Path(cls.tmp.name)
        with open(os.devnull, "w") as quiet, contextlib.redirect_stdout(quiet), \
                contextlib.redirect_stderr(quiet):
            cls.results, cls.checks = m.compare(HELPER, NEC2C, 8, docs, jobs=4)
        cls.text = (docs / "nec-comparison.md").read_text()
        cls.svg = ET.parse(docs / "nec-gain.svg").getroot()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def rows(self, heading):
        section = self.text.partition(f"\n## {heading}\n")[2].partition("\n## ")[0]
        self.assertTrue(section, heading)
        return [[c.strip() for c in l.split("|")[1:-1]] for l in section.splitlines()
                if l.startswith("| ") and not l.startswith("| Design") and "---" not in l]

    def test_gains_as_nominal_with_the_range_of_the_variants(self):
        rows = [r for r in self.rows("Gain and beam width") if r[0] in ("Default", "5 turns")]
        self.assertEqual([r[0] for r in rows], ["Default", "5 turns"])
        for row, r in zip(rows, self.results):
            with self.subTest(r["design"]["name"]):
                self.assertEqual(len(r["variants"]), 6)
                gains = [v["gain_dbi"] for v in r["variants"]]
                self.assertEqual(r["variants"][0], r["sim"])
                nominal, low, high = numbers(row[4])
                self.assertEqual([nominal, low, high],
                                 [round(g, 1) for g in (gains[0], min(gains), max(gains))])
                self.assertLess(low, high)
                self.assertEqual(row[3], r["dims"]["Gain.texte"])
                self.assertEqual(numbers(row[5]), [round(g - float(row[3]), 1)
                                                   for g in (gains[0], min(gains), max(gains))])
                # King–Wong, from measured helices, and this simulation agree to a dB.
                self.assertLess(abs(float(row[6]) - gains[0]), 1.0, row)
        self.assertEqual(rows[0][3], "14.0")

    def test_matching_section_table(self):
        rows = [r[1:] for r in self.rows("The matching section as built") if r[0] == "Default"]
        self.assertEqual([r[0] for r in rows],
                         ["as shown, in air", "λ/4 in air", "as shown, filled with PE"])
        self.assertEqual([r[4] for r in rows], ["1.69", "1.01", "2.27"])
        for row in rows:
            swrs = numbers(row[5])
            self.assertTrue(swrs[1] <= swrs[0] <= swrs[2], row)
        # The formula checked against nec2c's TL card in the document itself.
        self.assertEqual(len(self.checks), 3)
        for _, by_formula, by_nec in self.checks:
            self.assertLess(abs(by_formula - by_nec) / abs(by_nec), 1e-3)

    def test_dbd_chart_read_as_labelled(self):
        chart = {r[0]: r for r in ([c.strip() for c in l.split("|")[1:-1]]
                                   for l in self.text.splitlines()
                                   if re.match(r"\| (5|8|10) \|", l))}
        # The chart's 12.14 dBd at 8 turns is 14.29 dBi, against the window's 14.0 dBi.
        self.assertEqual(chart["8"][1:4], ["12.14", "14.29", "14.0"])

    def test_plot_shows_the_simulated_band(self):
        ns = "{http://www.w3.org/2000/svg}"
        bands = self.svg.findall(f"{ns}polygon")
        self.assertEqual(len(bands), 1)
        corners = [tuple(map(float, p.split(","))) for p in bands[0].get("points").split()]
        self.assertEqual(len(corners), 2 * len(self.results))
        # Each nominal point lies between the band's top and bottom at its number of turns.
        points = [(float(c.get("cx")), float(c.get("cy"))) for c in self.svg.findall(f"{ns}circle")]
        self.assertEqual(len(points), len(self.results))
        for x, y in points:
            top, bottom = sorted(cy for cx, cy in corners if abs(cx - x) < 0.05)
            self.assertTrue(top <= y <= bottom, (x, y, top, bottom))
            self.assertLess(top, bottom)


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
