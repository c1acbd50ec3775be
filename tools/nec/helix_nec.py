#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Simulates a helix of the calculator with NEC-2 (nec2c) and compares it with the figures
the calculator shows.

One design:   helix_nec.py [--freq MHz] [--z0 ohm] [--wire mm] [--tube mm] [--turns N]
The table and the plot in docs/:   helix_nec.py --compare

The dimensions come from helixcalc-dims, the calculator's own formulas on the command line.
The model: an axial-mode helix of copper wire (the diameter typed in) over a reflector disc
of the minimum diameter, in free space. The disc is a wire grid of rings and radials; a
straight feed wire, parallel to the axis at the radius of the helix, rises from the disc
across the computed gap to the start of the first turn; the source is on its segment at the
disc, a third of the gap long. Every other segment is at most a wavelength divided by --spw.
"""

import argparse
import concurrent.futures
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, asdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
COPPER = 5.8e7  # S/m

# Convergence: doubling every segment count must move the gain and the impedance less than this.
CONV_GAIN_DB = 0.2
CONV_IMPEDANCE = 0.05


@dataclass(frozen=True)
class Design:
    name: str
    freq: float   # MHz
    z0: float     # ohm
    wire: float   # mm
    tube: float   # mm
    turns: int


DEFAULT = Design("Default", 1255, 50, 2, 8, 8)
COMPARED = [
    DEFAULT,
    Design("Example 1", 438.5, 75, 6, 32, 10),
    Design("Example 2", 2375, 50, 2, 8, 30),
] + [Design(f"{n} turns", 1255, 50, 2, 8, n) for n in (5, 10, 15, 20)]


class Failure(Exception):
    pass


# --- Dimensions, from the calculator's formulas -------------------------------------------

def default_helper():
    return ROOT / "build" / "tools" / "nec" / "helixcalc-dims"


def build_helper():
    """Builds helixcalc-dims in build/, or brings it up to date."""
    helper = default_helper()
    build = ROOT / "build"
    try:
        if not (build / "CMakeCache.txt").exists():
            subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True,
                           stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(build), "--target", "helixcalc-dims"],
                       check=True, stdout=subprocess.DEVNULL)
    except (OSError, subprocess.CalledProcessError) as e:
        raise Failure(f"cannot build helixcalc-dims in {build} ({e}); run scripts/setup first, "
                      "or name it with --helper")
    return helper


def dimensions(helper, d):
    """The twelve results, as numbers (key) and as shown (key + '.texte')."""
    args = [str(helper), repr(float(d.freq)), repr(float(d.z0)), repr(float(d.wire)),
            repr(float(d.tube)), str(d.turns)]
    try:
        p = subprocess.run(args, capture_output=True, text=True, encoding="utf-8")
    except OSError as e:
        raise Failure(f"cannot run {helper}: {e}")
    if p.returncode != 0:
        raise Failure(f"helixcalc-dims failed for {d}: {p.stderr.strip()}")
    out = {}
    for line in p.stdout.splitlines():
        key, _, value = line.partition("=")
        out[key] = value if key.endswith(".texte") else float(value)
    return out


# --- Geometry and deck --------------------------------------------------------------------

@dataclass
class Wire:
    tag: int
    segments: int
    a: tuple
    b: tuple
    radius: float


def model(d, dims, spw, refine=1):
    """Wires of the helix, its feed and its reflector grid, in metres. Every wire but the
    source's has its segment count for segments of at most λ/spw, times refine."""
    lam = 300 / d.freq
    seg = lam / spw

    def count(length, longest):
        return max(1, math.ceil(length / longest - 1e-9))

    def pieces(length):
        return refine * count(length, seg)

    r_helix = dims["DiamSpire"] / 200
    pitch = dims["EcartSpires"] / 100
    gap = dims["Espace"] / 100
    r_disc = dims["DiamRéflec"] / 200
    r_wire = d.wire / 2000
    if min(r_helix, pitch, gap, r_disc, r_wire) <= 0 or r_disc <= r_helix:
        raise Failure("these dimensions do not make a helix over a reflector")
    if r_wire * 2 >= pitch:
        raise Failure("the wire is thicker than the spacing between turns")
    wires = []

    # Feed: from the disc up to the start of the helix. The source segment, at the disc, keeps
    # its length whatever the segmentation: a delta-gap source's reactance follows the length
    # of its segment, and that gap belongs to the feed being modelled, not to the mesh.
    source = gap / 3
    wires.append(Wire(1, 1, (r_helix, 0, 0), (r_helix, 0, source), r_wire))
    wires.append(Wire(1, pieces(gap - source), (r_helix, 0, source), (r_helix, 0, gap),
                      r_wire))

    # Helix: right-handed, one straight segment per chord.
    turn = math.hypot(2 * math.pi * r_helix, pitch)
    per_turn = max(pieces(turn), 8 * refine)
    n = d.turns * per_turn
    points = [(r_helix * math.cos(2 * math.pi * k / per_turn),
               r_helix * math.sin(2 * math.pi * k / per_turn),
               gap + pitch * k / per_turn) for k in range(n + 1)]
    wires += [Wire(2, 1, points[k], points[k + 1], r_wire) for k in range(n)]

    # Reflector: rings and radials a twelfth of a wavelength apart at most, a ring at the
    # helix's radius so that the feed wire meets a node; radials double in number outwards.
    # The grid stays the same when the segmentation changes.
    mesh = lam / 12
    r_grid = lam / 400
    inner = count(r_helix, mesh)
    outer = count(r_disc - r_helix, mesh)
    radii = [r_helix * i / inner for i in range(1, inner + 1)] + \
            [r_helix + (r_disc - r_helix) * i / outer for i in range(1, outer + 1)]
    counts = []
    for r in radii:
        k = 8
        while 2 * math.pi * r / k > mesh:
            k *= 2
        counts.append(max(k, counts[-1] if counts else k))

    def node(r, k, count):
        a = 2 * math.pi * k / count
        return (r * math.cos(a), r * math.sin(a), 0.0)

    previous = 0.0
    for i, r in enumerate(radii):
        for k in range(counts[i]):
            wires.append(Wire(3, pieces(r - previous), node(previous, k, counts[i]),
                              node(r, k, counts[i]), r_grid))
        vertices = counts[i + 1] if i + 1 < len(radii) else counts[i]
        chord = 2 * r * math.sin(math.pi / vertices)
        for k in range(vertices):
            wires.append(Wire(3, pieces(chord), node(r, k, vertices),
                              node(r, k + 1, vertices), r_grid))
        previous = r
    return wires


def deck(d, dims, wires):
    def xyz(p):
        return " ".join(f"{c:.7e}" for c in p)

    lines = [f"CM {d.name}: {d.freq:g} MHz, {d.turns} turns, wire {d.wire:g} mm, over a disc of "
             f"{dims['DiamRéflec']:.3f} cm; gap {dims['Espace']:.3f} cm; pitch "
             f"{dims['EcartSpires']:.3f} cm; diameter {dims['DiamSpire']:.3f} cm",
             "CE"]
    lines += [f"GW {w.tag} {w.segments} {xyz(w.a)} {xyz(w.b)} {w.radius:.7e}" for w in wires]
    lines += [
        "GE 0",
        f"LD 5 0 0 0 {COPPER:.4e}",
        f"FR 0 1 0 0 {d.freq:.6e} 0",
        "EX 0 1 1 0 1 0",
        "PT -1 0 0 0",
        # The whole sphere, then the two principal planes through the axis.
        "RP 0 91 72 0000 0 0 2 5",
        "RP 0 721 1 0000 -180 0 0.5 0",
        "RP 0 721 1 0000 -180 90 0.5 0",
        "EN",
    ]
    return "\n".join(lines) + "\n"


# --- Running nec2c and reading it back ----------------------------------------------------

ERROR_LINE = re.compile(r"ERROR|CONNENTION|NO SEGMENT HAS|ABORTING", re.IGNORECASE)


def run_nec2c(nec2c, text):
    with tempfile.TemporaryDirectory(prefix="helix-nec-") as tmp:
        deck_path = Path(tmp) / "helix.nec"
        out_path = Path(tmp) / "helix.out"
        deck_path.write_text(text)
        try:
            p = subprocess.run([nec2c, f"-i{deck_path}", f"-o{out_path}"],
                               capture_output=True, text=True)
        except OSError as e:
            raise Failure(f"cannot run nec2c: {e}")
        out = out_path.read_text(errors="replace") if out_path.exists() else ""
    errors = [l.strip() for l in (p.stdout + p.stderr + out).splitlines() if ERROR_LINE.search(l)]
    if p.returncode != 0 or errors:
        tail = "\n".join(errors or out.strip().splitlines()[-3:] or [p.stderr.strip()])
        raise Failure(f"nec2c failed (exit status {p.returncode}):\n{tail}")
    return out


def patterns(out):
    """Each RADIATION PATTERNS block as a list of (theta, phi, total dB, axial ratio, sense)."""
    blocks = []
    row = re.compile(r"^\s*(-?\d+\.\d+)\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)\s+"
                     r"(-?\d+\.\d+)\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)\s+(RIGHT|LEFT|LINEAR)?\s*\d")
    current = None
    for line in out.splitlines():
        if "RADIATION PATTERNS" in line:
            current = []
            blocks.append(current)
            continue
        if current is None:
            continue
        m = row.match(line)
        if m:
            theta, phi, _, _, total, ratio, _ = map(float, m.groups()[:7])
            current.append((theta, phi, total, ratio, m.group(8) or ""))
        elif current and not line.strip():
            current = None
    return blocks


def input_impedance(out):
    lines = out.splitlines()
    for i, line in enumerate(lines):
        if "ANTENNA INPUT PARAMETERS" in line:
            fields = lines[i + 3].split()
            return complex(float(fields[6]), float(fields[7]))
    raise Failure("nec2c gave no input impedance")


def efficiency(out):
    m = re.search(r"EFFICIENCY\s*=\s*([\d.]+)", out)
    return float(m.group(1)) if m else None


def feed_connections(out):
    """The segments before and after the feed wire's ends, from nec2c's segmentation data."""
    ends = {}
    section = out.partition("SEGMENTATION DATA")[2].partition("DATA CARD")[0]
    for line in section.splitlines():
        f = line.split()
        # SEG X Y Z LENGTH ALPHA BETA RADIUS I- I I+ TAG
        if len(f) == 12 and f[0].isdigit() and f[-1] == "1":
            ends.setdefault("first", (int(f[8]), int(f[9])))
            ends["last"] = (int(f[9]), int(f[10]))
    return ends


def average_gain_db(sphere):
    """The mean power gain over the sphere, in dB: 0 for a lossless model whose radiated power
    matches its input power (NEC users' average gain test); the efficiency below that."""
    total = weights = 0.0
    for theta, _, gain, _, _ in sphere:
        w = math.sin(math.radians(theta)) * (0.5 if theta in (0, 180) else 1)
        total += w * 10 ** (gain / 10)
        weights += w
    return 10 * math.log10(total / weights)


def beam_width(cut):
    """Half-power width in degrees around the maximum of a 360-degree cut, or None."""
    gains = [g for _, _, g, _, _ in cut]
    step = cut[1][0] - cut[0][0]
    top = max(range(len(gains)), key=gains.__getitem__)
    half = gains[top] - 3.0

    def edge(direction):
        i = top
        for _ in range(len(gains) // 2):
            j = i + direction
            if not 0 <= j < len(gains):
                return None
            if gains[j] < half:
                return (i + direction * (gains[i] - half) / (gains[i] - gains[j])) * step
            i = j
        return None

    left, right = edge(-1), edge(1)
    return None if left is None or right is None else right - left


def swr(z, z0):
    g = abs((z - z0) / (z + z0))
    return (1 + g) / (1 - g) if g < 1 else math.inf


def simulate(d, dims, spw, nec2c, refine=1):
    wires = model(d, dims, spw, refine)
    out = run_nec2c(nec2c, deck(d, dims, wires))
    blocks = patterns(out)
    if [len(b) for b in blocks] != [91 * 72, 721, 721]:
        raise Failure("nec2c gave incomplete radiation patterns")
    sphere, cut0, cut90 = blocks
    theta, phi, gain, _, _ = max(sphere, key=lambda p: p[2])
    on_axis = next(p for p in sphere if p[0] == 0 and p[1] == 0)
    backward = next(p for p in sphere if p[0] == 180 and p[1] == 0)
    widths = [beam_width(cut0), beam_width(cut90)]
    z = input_impedance(out)
    # The quarter-wave section as built, a line of the impedance of the wire in its tube.
    zq = dims["ImpédLignCoax"]
    ends = feed_connections(out)
    if ends.get("first", (0, 0))[0] == 0 or ends.get("last", (0, 0))[1] == 0:
        raise Failure("nec2c did not join the feed wire to the reflector and to the helix")
    lam = 300 / d.freq
    return {
        "segments": sum(w.segments for w in wires),
        "segments_helix": sum(w.segments for w in wires if w.tag == 2),
        "longest_segment_wavelengths": max(math.dist(w.a, w.b) / w.segments for w in wires) / lam,
        "segment_to_radius_min": min(math.dist(w.a, w.b) / w.segments / w.radius for w in wires),
        "gain_dbi": gain,
        "gain_theta": theta,
        "gain_phi": phi,
        "gain_backward_dbi": backward[2],
        "beam_width_xz": widths[0],
        "beam_width_yz": widths[1],
        "beam_width": None if None in widths else sum(widths) / 2,
        "impedance": [z.real, z.imag],
        "swr": swr(z, d.z0),
        "swr_matched": swr(zq * zq / z, d.z0),
        # nec2c prints the ratio of the minor to the major axis of the polarisation ellipse.
        "axial_ratio_db": 20 * math.log10(1 / on_axis[3]) if on_axis[3] > 0 else math.inf,
        "polarisation": on_axis[4],
        "efficiency_percent": efficiency(out),
        "average_gain_db": average_gain_db(sphere),
    }


def converge(coarse, fine):
    z1, z2 = complex(*coarse["impedance"]), complex(*fine["impedance"])
    dg = fine["gain_dbi"] - coarse["gain_dbi"]
    dz = abs(z2 - z1) / abs(z2)
    return {"gain_change_db": dg, "impedance_change": dz,
            "ok": abs(dg) < CONV_GAIN_DB and dz < CONV_IMPEDANCE}


def study(d, helper, nec2c, spw, convergence=True):
    dims = dimensions(helper, d)
    r = {"design": asdict(d), "dims": dims, "spw": spw, "sim": simulate(d, dims, spw, nec2c)}
    if convergence:
        r["sim_doubled"] = simulate(d, dims, spw, nec2c, refine=2)
        r["convergence"] = converge(r["sim"], r["sim_doubled"])
    return r


# --- Reports ------------------------------------------------------------------------------

def fmt(v, digits=1):
    return "—" if v is None or (isinstance(v, float) and math.isinf(v)) else f"{v:.{digits}f}"


def impedance_text(z):
    return f"{z[0]:.0f} {'+' if z[1] >= 0 else '-'} j{abs(z[1]):.0f}"


def describe(r):
    d, dims, s = Design(**r["design"]), r["dims"], r["sim"]
    lines = [
        f"{d.name}: {d.freq:g} MHz, {d.z0:g} ohm, wire {d.wire:g} mm, tube {d.tube:g} mm, "
        f"{d.turns} turns",
        f"  dimensions: turn diameter {dims['DiamSpire.texte']} cm, spacing "
        f"{dims['EcartSpires.texte']} cm, reflector {dims['DiamRéflec.texte']} cm, gap "
        f"{dims['Espace.texte']} cm",
        f"  mesh: {s['segments']} segments ({s['segments_helix']} on the helix), longest "
        f"{s['longest_segment_wavelengths']:.4f} wavelength, segment/radius >= "
        f"{s['segment_to_radius_min']:.1f}",
        f"  maximum gain {s['gain_dbi']:.2f} dBi at theta {s['gain_theta']:g}, phi "
        f"{s['gain_phi']:g} degrees (shown: {dims['Gain.texte']} dBi); backwards "
        f"{s['gain_backward_dbi']:.2f} dBi",
        f"  half-power beam width {fmt(s['beam_width_xz'])} (xz) / {fmt(s['beam_width_yz'])} "
        f"(yz) degrees (shown: {dims['Angle.texte']})",
        f"  input impedance {impedance_text(s['impedance'])} ohm (shown: "
        f"{dims['ImpédAnt.texte']}); SWR against {d.z0:g} ohm {fmt(s['swr'], 2)}, through the "
        f"quarter-wave line of {dims['ImpédLignCoax.texte']} ohm {fmt(s['swr_matched'], 2)}",
        f"  axial ratio on the axis {fmt(s['axial_ratio_db'], 2)} dB ({s['polarisation'] or '?'}"
        f"), efficiency {fmt(s['efficiency_percent'], 2)} %, average gain over the sphere "
        f"{s['average_gain_db']:+.2f} dB",
    ]
    if "convergence" in r:
        c, f = r["convergence"], r["sim_doubled"]
        verdict = "converged" if c["ok"] else "WARNING: not converged"
        lines.append(
            f"  doubled segments ({f['segments']}): gain {f['gain_dbi']:.2f} dBi "
            f"({c['gain_change_db']:+.2f} dB), impedance {impedance_text(f['impedance'])} ohm "
            f"({100 * c['impedance_change']:.1f} %): {verdict} (limits {CONV_GAIN_DB} dB, "
            f"{100 * CONV_IMPEDANCE:.0f} %)")
    return "\n".join(lines)


def table(results):
    rows = [
        "| Design | F (MHz) | Turns | Gain shown (dBi) | Gain simulated (dBi) | Difference (dB) "
        "| Beam width shown (°) | Beam width simulated (°) | ImpédAnt shown (Ω) "
        "| Input impedance simulated (Ω) | SWR / Z0 | SWR via λ/4 | Axial ratio (dB) "
        "| Convergence (ΔG dB, ΔZ %) |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for r in results:
        d, dims, s = Design(**r["design"]), r["dims"], r["sim"]
        shown = float(dims["Gain.texte"])
        c = r.get("convergence")
        conv = "—" if c is None else (f"{c['gain_change_db']:+.2f}, "
                                     f"{100 * c['impedance_change']:.1f}"
                                     + ("" if c["ok"] else " (not converged)"))
        rows.append(
            f"| {d.name} | {d.freq:g} | {d.turns} | {dims['Gain.texte']} | {s['gain_dbi']:.1f} "
            f"| {s['gain_dbi'] - shown:+.1f} | {dims['Angle.texte']} | {fmt(s['beam_width'])} "
            f"| {dims['ImpédAnt.texte']} | {impedance_text(s['impedance'])} | {fmt(s['swr'], 2)} "
            f"| {fmt(s['swr_matched'], 2)} | {fmt(s['axial_ratio_db'], 2)} | {conv} |")
    return "\n".join(rows)


def plausibility(results):
    rows = [
        "| Design | Axial ratio simulated (dB) | Axial ratio (2N+1)/2N (dB) | Gain backwards (dBi) "
        "| Mean gain over the sphere (dB) | Efficiency (%) | Segments (doubled) "
        "| Segment / radius, least |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for r in results:
        d, s = Design(**r["design"]), r["sim"]
        doubled = r.get("sim_doubled", {}).get("segments")
        rows.append(
            f"| {d.name} | {fmt(s['axial_ratio_db'], 2)} "
            f"| {20 * math.log10((2 * d.turns + 1) / (2 * d.turns)):.2f} "
            f"| {s['gain_backward_dbi']:.1f} | {s['average_gain_db']:+.2f} "
            f"| {fmt(s['efficiency_percent'], 2)} | {s['segments']} ({doubled or '—'}) "
            f"| {s['segment_to_radius_min']:.1f} |")
    return "\n".join(rows)


def svg_plot(shown, simulated, title):
    """A line chart of gain against turns: shown (every turn) and simulated (points)."""
    w, h, left, right, top, bottom = 640, 400, 60, 20, 40, 50
    xs = [n for n, _ in shown] + [n for n, _ in simulated]
    ys = [g for _, g in shown] + [g for _, g in simulated]
    x0, x1 = 0, max(xs)
    y0, y1 = math.floor(min(ys)) - 1, math.ceil(max(ys)) + 1

    def X(n):
        return left + (n - x0) / (x1 - x0) * (w - left - right)

    def Y(g):
        return h - bottom - (g - y0) / (y1 - y0) * (h - top - bottom)

    def polyline(points, colour, dash=""):
        p = " ".join(f"{X(n):.1f},{Y(g):.1f}" for n, g in points)
        return (f'<polyline points="{p}" fill="none" stroke="{colour}" stroke-width="2"'
                f'{f" stroke-dasharray={chr(34)}{dash}{chr(34)}" if dash else ""}/>')

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}" font-family="DejaVu Sans, sans-serif" font-size="12">',
           f'<rect width="{w}" height="{h}" fill="white"/>',
           f'<text x="{w / 2}" y="22" text-anchor="middle" font-size="14">{title}</text>']
    for g in range(y0, y1 + 1):
        out.append(f'<line x1="{left}" y1="{Y(g):.1f}" x2="{w - right}" y2="{Y(g):.1f}" '
                   f'stroke="#ddd"/><text x="{left - 6}" y="{Y(g) + 4:.1f}" '
                   f'text-anchor="end">{g}</text>')
    for n in range(x0, x1 + 1, 5):
        out.append(f'<line x1="{X(n):.1f}" y1="{top}" x2="{X(n):.1f}" y2="{h - bottom}" '
                   f'stroke="#ddd"/><text x="{X(n):.1f}" y="{h - bottom + 16}" '
                   f'text-anchor="middle">{n}</text>')
    out.append(f'<text x="{w / 2}" y="{h - 12}" text-anchor="middle">turns</text>')
    out.append(f'<text x="16" y="{h / 2}" text-anchor="middle" '
               f'transform="rotate(-90 16 {h / 2})">gain (dBi)</text>')
    out.append(polyline(shown, "#1f4fd1"))
    out.append(polyline(simulated, "#d1331f", "6 4"))
    for n, g in simulated:
        out.append(f'<circle cx="{X(n):.1f}" cy="{Y(g):.1f}" r="4" fill="#d1331f"/>')
    lx, ly = left + 20, top + 10
    out.append(f'<line x1="{lx}" y1="{ly}" x2="{lx + 30}" y2="{ly}" stroke="#1f4fd1" '
               f'stroke-width="2"/><text x="{lx + 36}" y="{ly + 4}">shown by the calculator</text>')
    out.append(f'<line x1="{lx}" y1="{ly + 20}" x2="{lx + 30}" y2="{ly + 20}" stroke="#d1331f" '
               f'stroke-width="2" stroke-dasharray="6 4"/><circle cx="{lx + 15}" cy="{ly + 20}" '
               f'r="4" fill="#d1331f"/><text x="{lx + 36}" y="{ly + 24}">simulated (nec2c)</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def compare(helper, nec2c, spw, docs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda d: study(d, helper, nec2c, spw), COMPARED))
    for r in results:
        print(describe(r))
    at_1255 = sorted((r for r in results if r["design"]["freq"] == 1255),
                     key=lambda r: r["design"]["turns"])
    top = max(r["design"]["turns"] for r in at_1255)
    shown = [(n, float(dimensions(helper, Design("", 1255, 50, 2, 8, n))["Gain.texte"]))
             for n in range(1, top + 1)]
    simulated = [(r["design"]["turns"], r["sim"]["gain_dbi"]) for r in at_1255]
    docs.mkdir(parents=True, exist_ok=True)
    (docs / "nec-gain.svg").write_text(svg_plot(shown, simulated, "Gain against turns, 1255 MHz"))
    (docs / "nec-comparison.md").write_text(
        "# The calculator's figures against a NEC-2 simulation\n\n"
        "Made by `python3 tools/nec/helix_nec.py --compare`; the model is described in "
        "`tools/nec/helix_nec.py`. Simulated with nec2c at the design frequency, "
        f"segments under λ/{spw:g}; the convergence column is the change when every segment "
        "count is doubled. Beam width: the mean of the half-power widths in the two "
        "principal planes (xz and yz) through the axis. SWR via λ/4: through an ideal "
        "quarter-wave line of the impedance of the wire in its tube (`ImpédLignCoax`).\n\n"
        + table(results) + "\n\n![Gain against turns](nec-gain.svg)\n\n"
        "## Checks of the model\n\n"
        "The axial ratio on the axis against the classical (2N+1)/2N of an axial-mode helix; "
        "the gain straight backwards, behind the reflector; the power gain averaged over the "
        "whole sphere, which for a sound model is the efficiency (about 0 dB here, copper "
        "wire); the segment counts; the least ratio of a segment's length to its wire radius "
        "(the thin-wire kernel wants it well above 2).\n\n"
        + plausibility(results) + "\n")
    print(f"wrote {docs / 'nec-comparison.md'}, {docs / 'nec-gain.svg'}")
    return results


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--freq", type=float, default=DEFAULT.freq, help="MHz")
    p.add_argument("--z0", type=float, default=DEFAULT.z0, help="cable impedance, ohm")
    p.add_argument("--wire", type=float, default=DEFAULT.wire, help="wire diameter, mm")
    p.add_argument("--tube", type=float, default=DEFAULT.tube, help="tube diameter, mm")
    p.add_argument("--turns", type=int, default=DEFAULT.turns)
    p.add_argument("--spw", type=float, default=24,
                   help="segments per wavelength: every segment is shorter than λ/SPW")
    p.add_argument("--no-convergence", action="store_true",
                   help="skip the second run with twice the segments")
    p.add_argument("--json", action="store_true", help="print the results as JSON")
    p.add_argument("--deck", type=Path, help="write the NEC-2 deck to this file as well")
    p.add_argument("--compare", action="store_true",
                   help="simulate the designs of the comparison; write the table and the plot")
    p.add_argument("--docs", type=Path, default=ROOT / "docs", help="where --compare writes")
    p.add_argument("--helper", type=Path, help="helixcalc-dims (default: build it in build/)")
    p.add_argument("--nec2c", default=shutil.which("nec2c"))
    a = p.parse_args(argv)
    if not a.nec2c:
        print("helix_nec: nec2c is not installed (Debian package nec2c)", file=sys.stderr)
        return 3
    try:
        helper = a.helper or build_helper()
        if a.compare:
            compare(helper, a.nec2c, a.spw, a.docs)
            return 0
        d = Design("Design", a.freq, a.z0, a.wire, a.tube, a.turns)
        if a.deck:
            dims = dimensions(helper, d)
            a.deck.write_text(deck(d, dims, model(d, dims, a.spw)))
        r = study(d, helper, a.nec2c, a.spw, not a.no_convergence)
        print(json.dumps(r, indent=1, ensure_ascii=False) if a.json else describe(r))
        if "convergence" in r and not r["convergence"]["ok"]:
            print("helix_nec: WARNING: the results move more than the limits when the "
                  "segments are doubled", file=sys.stderr)
        return 0
    except Failure as e:
        print(f"helix_nec: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
