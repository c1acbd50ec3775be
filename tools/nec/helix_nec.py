#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Simulates a helix of the calculator with NEC-2 (nec2c) and compares it with the figures
the calculator shows.

One design:   helix_nec.py [--freq MHz] [--z0 ohm] [--wire mm] [--tube mm] [--turns N] [--ranges]
The tables and the plot in docs/:   helix_nec.py --compare

The dimensions come from helixcalc-dims, the calculator's own formulas on the command line.
The model: an axial-mode helix of copper wire (the diameter typed in) over a reflector disc
of the minimum diameter, in free space. The disc is a wire grid of rings and radials; a
straight feed wire, parallel to the axis at the radius of the helix, rises from the disc
across the computed gap to the start of the first turn. The source, a segment a third of the
gap long, sits where the matching-section drawing puts the feed: at the mouth of the tube,
which crosses the reflector at mid-length, so L/2 in front of the disc. Every other segment
is at most a wavelength divided by --spw.

The feed and the reflector of a real antenna are not those of the model, so the figures are
given as the nominal model with the range of its variants: the source at the disc and
halfway up the feed wire, a reflector of 1.2 wavelengths and an infinite ground, and a
source segment half as long. The matching section is then taken as built: the line of the
wire in its tube, as the calculator sizes it, between the cable and the simulated impedance.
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
# m/µs: a line's wavelength in metres is LIGHT / F (MHz) times its velocity factor.
LIGHT = 299.792458
# Solid polyethylene: the velocity factor behind the shown LongAdapt (49.5/F = 0.66 λ/4), and
# the factor by which filling the tube with it lowers the line's impedance (1/√εr).
PE_VELOCITY = 0.66

# Convergence: doubling every segment count, and halving the source segment, must move the gain
# and the impedance less than this.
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


@dataclass(frozen=True)
class Variant:
    name: str
    feed: str = "mouth"      # where the source sits on the feed wire: disc, halfway, mouth
    reflector: str = "disc"  # disc (the minimum diameter), large (1.2 λ), ground (infinite)
    source: float = 1 / 3    # length of the source segment, as a fraction of the gap


NOMINAL = Variant("nominal: source at the tube's mouth, minimum disc")
SOURCE_HALVED = Variant("source segment halved", source=1 / 6)
VARIANTS = [
    NOMINAL,
    Variant("source at the disc", feed="disc"),
    Variant("source halfway up the feed", feed="halfway"),
    Variant("reflector 1.2 λ across", reflector="large"),
    Variant("infinite ground", reflector="ground"),
    SOURCE_HALVED,
]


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
    source: bool = False


def model(d, dims, spw, refine=1, variant=NOMINAL):
    """Wires of the helix, its feed and its reflector grid (none over the infinite ground), in
    metres. The helix and the grid have segments of at most λ/spw, their counts times refine;
    the source segment sets the feed wire's."""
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
    if variant.reflector == "large":
        r_disc = 0.6 * lam
    wires = []

    # Feed: from the disc up to the start of the helix. The source segment keeps its length
    # whatever the segmentation: a delta-gap source's reactance follows the length of its
    # segment, and that gap belongs to the feed being modelled, not to the mesh.
    source = gap * variant.source
    centre = {"disc": source / 2, "halfway": gap / 2,
              "mouth": dims["LongAdapt"] / 200}[variant.feed]
    low = min(max(centre - source / 2, 0.0), gap - source)
    high = low + source
    # Its neighbours are no longer than it: NEC wants adjacent segments of like lengths
    # around a source.
    def feed(length):
        return count(length, min(seg, source))

    if low > 0:
        wires.append(Wire(1, feed(low), (r_helix, 0, 0), (r_helix, 0, low), r_wire))
    wires.append(Wire(1, 1, (r_helix, 0, low), (r_helix, 0, high), r_wire, source=True))
    if high < gap:
        wires.append(Wire(1, feed(gap - high), (r_helix, 0, high), (r_helix, 0, gap), r_wire))

    # Helix: right-handed, one straight segment per chord.
    turn = math.hypot(2 * math.pi * r_helix, pitch)
    per_turn = max(pieces(turn), 8 * refine)
    n = d.turns * per_turn
    points = [(r_helix * math.cos(2 * math.pi * k / per_turn),
               r_helix * math.sin(2 * math.pi * k / per_turn),
               gap + pitch * k / per_turn) for k in range(n + 1)]
    wires += [Wire(2, 1, points[k], points[k + 1], r_wire) for k in range(n)]
    if variant.reflector == "ground":
        return wires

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


def source_segment(wires):
    """The source's segment number on tag 1, as nec2c counts them."""
    number = 1
    for w in wires:
        if w.source:
            return number
        if w.tag == 1:
            number += w.segments
    raise Failure("the model has no source")


def deck(d, dims, wires, variant=NOMINAL):
    def xyz(p):
        return " ".join(f"{c:.7e}" for c in p)

    ground = variant.reflector == "ground"
    under = "an infinite perfect ground" if ground else \
        f"a disc of {200 * max(math.hypot(*w.b[:2]) for w in wires if w.tag == 3):.3f} cm"
    lines = [f"CM {d.name}: {d.freq:g} MHz, {d.turns} turns, wire {d.wire:g} mm, over {under}; "
             f"gap {dims['Espace']:.3f} cm; pitch {dims['EcartSpires']:.3f} cm; diameter "
             f"{dims['DiamSpire']:.3f} cm",
             f"CM {variant.name}",
             "CE"]
    lines += [f"GW {w.tag} {w.segments} {xyz(w.a)} {xyz(w.b)} {w.radius:.7e}" for w in wires]
    lines += [
        # Over the ground, the feed wire's foot at z = 0 is joined to it.
        "GE 1" if ground else "GE 0",
        *(["GN 1"] if ground else []),
        f"LD 5 0 0 0 {COPPER:.4e}",
        f"FR 0 1 0 0 {d.freq:.6e} 0",
        f"EX 0 1 {source_segment(wires)} 0 1 0",
        "PT -1 0 0 0",
    ]
    # The whole sphere (the upper half over the ground), then the two principal planes
    # through the axis.
    if ground:
        lines += ["RP 0 46 72 0000 0 0 2 5",
                  "RP 0 361 1 0000 -90 0 0.5 0",
                  "RP 0 361 1 0000 -90 90 0.5 0"]
    else:
        lines += ["RP 0 91 72 0000 0 0 2 5",
                  "RP 0 721 1 0000 -180 0 0.5 0",
                  "RP 0 721 1 0000 -180 90 0.5 0"]
    lines.append("EN")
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


def simulate(d, dims, spw, nec2c, refine=1, variant=NOMINAL):
    wires = model(d, dims, spw, refine, variant)
    out = run_nec2c(nec2c, deck(d, dims, wires, variant))
    ground = variant.reflector == "ground"
    blocks = patterns(out)
    if [len(b) for b in blocks] != ([46 * 72, 361, 361] if ground else [91 * 72, 721, 721]):
        raise Failure("nec2c gave incomplete radiation patterns")
    sphere, cut0, cut90 = blocks
    theta, phi, gain, _, _ = max(sphere, key=lambda p: p[2])
    on_axis = next(p for p in sphere if p[0] == 0 and p[1] == 0)
    backward = None if ground else next(p for p in sphere if p[0] == 180 and p[1] == 0)[2]
    widths = [beam_width(cut0), beam_width(cut90)]
    z = input_impedance(out)
    ends = feed_connections(out)
    if ends.get("first", (0, 0))[0] == 0 or ends.get("last", (0, 0))[1] == 0:
        raise Failure("nec2c did not join the feed wire to the reflector and to the helix")
    source = next(w for w in wires if w.source)
    lam = 300 / d.freq
    return {
        "variant": variant.name,
        "refine": refine,
        "segments": sum(w.segments for w in wires),
        "segments_by_tag": {t: sum(w.segments for w in wires if w.tag == t) for t in (1, 2, 3)},
        "source_cm": [100 * source.a[2], 100 * source.b[2]],
        "longest_segment_wavelengths": max(math.dist(w.a, w.b) / w.segments for w in wires) / lam,
        "segment_to_radius_min": min(math.dist(w.a, w.b) / w.segments / w.radius for w in wires),
        "gain_dbi": gain,
        "gain_theta": theta,
        "gain_phi": phi,
        "gain_backward_dbi": backward,
        "beam_width_xz": widths[0],
        "beam_width_yz": widths[1],
        "beam_width": None if None in widths else sum(widths) / 2,
        "impedance": [z.real, z.imag],
        "swr": swr(z, d.z0),
        # nec2c prints the ratio of the minor to the major axis of the polarisation ellipse.
        "axial_ratio_db": 20 * math.log10(1 / on_axis[3]) if on_axis[3] > 0 else math.inf,
        "polarisation": on_axis[4],
        "efficiency_percent": efficiency(out),
        # Over the ground all the power goes into the upper half: its mean gain is twice the
        # efficiency.
        "average_gain_db": average_gain_db(sphere) - (10 * math.log10(2) if ground else 0),
    }


# --- The matching section -----------------------------------------------------------------

def line_input(z_load, z_line, degrees):
    """The impedance at the input of a lossless line of z_line ohms and of that electrical
    length, ended by z_load."""
    t = math.tan(math.radians(degrees))
    return z_line * (z_load + 1j * z_line * t) / (z_line + 1j * z_load * t)


def lines(d, dims):
    """The matching section three ways: the line of the wire in its tube as the calculator
    sizes it (ImpédLignCoax, from the air formula, and the length LongAdapt), in air as drawn;
    a true quarter wave in air; the tube of the length shown filled with polyethylene."""
    lam = LIGHT / d.freq * 100  # cm
    z, length = dims["ImpédLignCoax"], dims["LongAdapt"]
    return [
        {"name": "as shown, in air", "z": z, "length_cm": length, "degrees": 360 * length / lam},
        {"name": "λ/4 in air", "z": z, "length_cm": lam / 4, "degrees": 90.0},
        {"name": "as shown, filled with PE", "z": z * PE_VELOCITY, "length_cm": length,
         "degrees": 360 * length / (PE_VELOCITY * lam)},
    ]


def line_by_nec(nec2c, freq, line, z_load):
    """The input impedance of a line ended by z_load, as nec2c's TL card gives it: the line
    joins two tiny wires a wavelength apart, the load is its shunt admittance at the far end
    and the source is on the near wire. The wires' own impedance (hundreds of kilohms) is in
    parallel and negligible. A TL card's line is in air: it gets the electrical length."""
    lam = LIGHT / freq
    half, radius = 2e-4 * lam, 4e-6 * lam
    y = 1 / z_load
    text = "\n".join([
        "CM line check", "CE",
        f"GW 1 1 0 0 {-half:.7e} 0 0 {half:.7e} {radius:.7e}",
        f"GW 2 1 {lam:.7e} 0 {-half:.7e} {lam:.7e} 0 {half:.7e} {radius:.7e}",
        "GE 0",
        f"FR 0 1 0 0 {freq:.6e} 0",
        f"TL 1 1 2 1 {line['z']:.7e} {line['degrees'] / 360 * lam:.7e} 0 0 {y.real:.7e} "
        f"{y.imag:.7e}",
        "EX 0 1 1 0 1 0",
        "XQ", "EN", ""])
    return input_impedance(run_nec2c(nec2c, text))


def matching(d, dims, variants):
    """Each line with the SWR its cable sees on the shown antenna impedance, on the nominal
    simulated one and over the variants."""
    shown = float(dims["ImpédAnt.texte"])
    out = []
    for line in lines(d, dims):
        through = [swr(line_input(complex(*s["impedance"]), line["z"], line["degrees"]), d.z0)
                   for s in variants]
        out.append({**line, "swr_shown_load": swr(line_input(shown, line["z"], line["degrees"]),
                                                  d.z0),
                    "swr": through[0], "swr_range": [min(through), max(through)]})
    return out


# --- Runs ---------------------------------------------------------------------------------

def plan(convergence, ranges):
    """The runs of one design, as (variant, refine): the nominal first."""
    runs = [(NOMINAL, 1)]
    if convergence:
        runs += [(NOMINAL, 2), (SOURCE_HALVED, 1)]
    if ranges:
        runs += [(v, 1) for v in VARIANTS if v not in (NOMINAL, SOURCE_HALVED)]
        if not convergence:
            runs.append((SOURCE_HALVED, 1))
    return runs


def converge(nominal, doubled, source):
    def change(fine):
        z1, z2 = complex(*nominal["impedance"]), complex(*fine["impedance"])
        return fine["gain_dbi"] - nominal["gain_dbi"], abs(z2 - z1) / abs(z2)

    dg, dz = change(doubled)
    sg, sz = change(source)
    mesh_ok = abs(dg) < CONV_GAIN_DB and dz < CONV_IMPEDANCE
    source_ok = abs(sg) < CONV_GAIN_DB and sz < CONV_IMPEDANCE
    return {"gain_change_db": dg, "impedance_change": dz, "source_gain_change_db": sg,
            "source_impedance_change": sz, "mesh_ok": mesh_ok, "source_ok": source_ok,
            "ok": mesh_ok and source_ok}


def spread(r, figure):
    """A figure of the nominal run with its least and greatest value over the variants."""
    values = [figure(s) for s in r["variants"]]
    known = [v for v in values if v is not None and not math.isinf(v)]
    return [values[0], min(known, default=None), max(known, default=None)]


def assemble(d, dims, spw, sims, convergence, ranges):
    by_run = dict(zip(plan(convergence, ranges), sims))
    r = {"design": asdict(d), "dims": dims, "spw": spw, "sim": by_run[(NOMINAL, 1)]}
    if convergence:
        r["sim_doubled"] = by_run[(NOMINAL, 2)]
        r["sim_source"] = by_run[(SOURCE_HALVED, 1)]
        r["convergence"] = converge(r["sim"], r["sim_doubled"], r["sim_source"])
    r["variants"] = [by_run[(v, 1)] for v in VARIANTS if (v, 1) in by_run] if ranges \
        else [r["sim"]]
    r["lines"] = matching(d, dims, r["variants"])
    if ranges:
        as_shown = r["lines"][0]
        r["ranges"] = {
            "gain_dbi": spread(r, lambda s: s["gain_dbi"]),
            "beam_width": spread(r, lambda s: s["beam_width"]),
            "resistance": spread(r, lambda s: s["impedance"][0]),
            "reactance": spread(r, lambda s: s["impedance"][1]),
            "swr": spread(r, lambda s: s["swr"]),
            "swr_line_as_shown": [as_shown["swr"], *as_shown["swr_range"]],
            "axial_ratio_db": spread(r, lambda s: s["axial_ratio_db"]),
        }
    return r


def study_all(designs, helper, nec2c, spw, convergence=True, ranges=False, jobs=None):
    """Every run of every design, at most jobs nec2c at once."""
    dims = [dimensions(helper, d) for d in designs]
    runs = plan(convergence, ranges)
    tasks = [(d, dm, v, refine) for d, dm in zip(designs, dims) for v, refine in runs]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs or os.cpu_count() or 2) as pool:
        sims = list(pool.map(lambda t: simulate(t[0], t[1], spw, nec2c, t[3], t[2]), tasks))
    n = len(runs)
    return [assemble(d, dm, spw, sims[i * n:(i + 1) * n], convergence, ranges)
            for i, (d, dm) in enumerate(zip(designs, dims))]


def study(d, helper, nec2c, spw, convergence=True, ranges=False, jobs=None):
    return study_all([d], helper, nec2c, spw, convergence, ranges, jobs)[0]


# --- Literature ---------------------------------------------------------------------------

def king_wong_dbi(d, dims):
    """The empirical peak gain of King and Wong for a uniform helix over a ground plane,
    8.3 (πD/λ)^(√N+1) (NS/λ)^0.8 (tan 12.5° / tan α)^(√N/2), α the pitch angle, in dBi."""
    lam = 300 / d.freq * 100  # cm, as the calculator's dimensions take it
    c = math.pi * dims["DiamSpire"] / lam
    s = dims["EcartSpires"] / lam
    root = math.sqrt(d.turns)
    g = (8.3 * c ** (root + 1) * (d.turns * s) ** 0.8
         * (math.tan(math.radians(12.5)) / (s / c)) ** (root / 2))
    return 10 * math.log10(g)


def kraus_dbi(d, dims):
    """Kraus's classical 15 N (C/λ)² S/λ, in dBi."""
    lam = 300 / d.freq * 100
    c = math.pi * dims["DiamSpire"] / lam
    return 10 * math.log10(15 * d.turns * c * c * dims["EcartSpires"] / lam)


# Read off the gain chart of the program (InfoGain), labelled G (dBd): turns and dBd.
CHART_DBD = {5: 10.0, 8: 12.14, 10: 13.20}
DIPOLE_DBI = 2.15


# --- Reports ------------------------------------------------------------------------------

def fmt(v, digits=1):
    return "—" if v is None or (isinstance(v, float) and math.isinf(v)) else f"{v:.{digits}f}"


def ranged(values, digits=1, sign=False):
    """The nominal figure with its range: '10.4 [10.1, 10.7]'."""
    def one(v):
        return "—" if v is None or math.isinf(v) else f"{v:{'+' if sign else ''}.{digits}f}"
    nominal, low, high = values
    return f"{one(nominal)} [{one(low)}, {one(high)}]"


def impedance_text(z):
    return f"{z[0]:.0f} {'+' if z[1] >= 0 else '-'} j{abs(z[1]):.0f}"


def convergence_text(c):
    return (f"segments doubled {c['gain_change_db']:+.2f} dB, "
            f"{100 * c['impedance_change']:.1f} %"
            f"{'' if c['mesh_ok'] else ' (not converged)'}; source segment halved "
            f"{c['source_gain_change_db']:+.2f} dB, {100 * c['source_impedance_change']:.1f} %"
            f"{'' if c['source_ok'] else ' (not converged)'}")


def describe(r):
    d, dims, s = Design(**r["design"]), r["dims"], r["sim"]
    out = [
        f"{d.name}: {d.freq:g} MHz, {d.z0:g} ohm, wire {d.wire:g} mm, tube {d.tube:g} mm, "
        f"{d.turns} turns",
        f"  dimensions: turn diameter {dims['DiamSpire.texte']} cm, spacing "
        f"{dims['EcartSpires.texte']} cm, reflector {dims['DiamRéflec.texte']} cm, gap "
        f"{dims['Espace.texte']} cm, matching section {dims['LongAdapt.texte']} cm of "
        f"{dims['ImpédLignCoax.texte']} ohm",
        f"  mesh: {s['segments']} segments ({s['segments_by_tag'][2]} on the helix), longest "
        f"{s['longest_segment_wavelengths']:.4f} wavelength, segment/radius >= "
        f"{s['segment_to_radius_min']:.1f}; source from {s['source_cm'][0]:.2f} to "
        f"{s['source_cm'][1]:.2f} cm above the disc",
        f"  maximum gain {s['gain_dbi']:.2f} dBi at theta {s['gain_theta']:g}, phi "
        f"{s['gain_phi']:g} degrees (shown: {dims['Gain.texte']} dBi); backwards "
        f"{s['gain_backward_dbi']:.2f} dBi",
        f"  half-power beam width {fmt(s['beam_width_xz'])} (xz) / {fmt(s['beam_width_yz'])} "
        f"(yz) degrees (shown: {dims['Angle.texte']})",
        f"  input impedance {impedance_text(s['impedance'])} ohm (shown: "
        f"{dims['ImpédAnt.texte']}); SWR against {d.z0:g} ohm {fmt(s['swr'], 2)}",
        f"  axial ratio on the axis {fmt(s['axial_ratio_db'], 2)} dB ({s['polarisation'] or '?'}"
        f"), efficiency {fmt(s['efficiency_percent'], 2)} %, average gain over the sphere "
        f"{s['average_gain_db']:+.2f} dB",
    ]
    for line in r["lines"]:
        out.append(
            f"  matching section {line['name']}: {line['z']:.2f} ohm, {line['length_cm']:.2f} cm "
            f"({line['degrees']:.0f} degrees): SWR {line['swr_shown_load']:.2f} on the shown "
            f"{dims['ImpédAnt.texte']} ohm, {line['swr']:.2f} on the simulated impedance"
            + (f" [{line['swr_range'][0]:.2f}, {line['swr_range'][1]:.2f}]"
               if "ranges" in r else ""))
    if "ranges" in r:
        g = r["ranges"]
        out.append(
            f"  nominal [range over the {len(r['variants'])} runs]: gain {ranged(g['gain_dbi'], 2)}"
            f" dBi, beam width {ranged(g['beam_width'])} degrees, R {ranged(g['resistance'], 0)}"
            f" ohm, X {ranged(g['reactance'], 0, sign=True)} ohm, SWR {ranged(g['swr'], 2)}, "
            f"axial ratio {ranged(g['axial_ratio_db'], 2)} dB")
        for v in r["variants"][1:]:
            out.append(f"    {v['variant']}: gain {v['gain_dbi']:.2f} dBi, impedance "
                       f"{impedance_text(v['impedance'])} ohm")
    if "convergence" in r:
        c = r["convergence"]
        verdict = "converged" if c["ok"] else "WARNING: not converged"
        out.append(f"  {convergence_text(c)}: {verdict} (limits {CONV_GAIN_DB} dB, "
                   f"{100 * CONV_IMPEDANCE:.0f} %)")
    return "\n".join(out)


def table(head, rows):
    return "\n".join([f"| {' | '.join(head)} |", "|" + "---|" * len(head)]
                     + [f"| {' | '.join(str(c) for c in row)} |" for row in rows])


def gain_table(results):
    rows = []
    for r in results:
        d, dims, g = Design(**r["design"]), r["dims"], r["ranges"]
        shown = float(dims["Gain.texte"])
        kraus = kraus_dbi(d, dims)
        rows.append([
            d.name, f"{d.freq:g}", d.turns, dims["Gain.texte"], ranged(g["gain_dbi"]),
            ranged([v - shown for v in g["gain_dbi"]], sign=True),
            f"{king_wong_dbi(d, dims):.1f}", f"{kraus - 5:.1f} to {kraus - 4:.1f}",
            dims["Angle.texte"], ranged(g["beam_width"]), ranged(g["axial_ratio_db"], 2)])
    return table(["Design", "F (MHz)", "Turns", "Gain shown (dBi)", "Gain simulated (dBi)",
                  "Difference (dB)", "King–Wong (dBi)", "Kraus − 4 to 5 dB (dBi)",
                  "Beam width shown (°)", "Beam width simulated (°)",
                  "Axial ratio simulated (dB)"], rows)


def impedance_table(results):
    rows = []
    for r in results:
        d, dims, g = Design(**r["design"]), r["dims"], r["ranges"]
        rows.append([
            d.name, dims["ImpédAnt.texte"], impedance_text(r["sim"]["impedance"]),
            ranged(g["resistance"], 0), ranged(g["reactance"], 0, sign=True), f"{d.z0:g}",
            ranged(g["swr"], 2), ranged(g["swr_line_as_shown"], 2),
            convergence_text(r["convergence"])])
    return table(["Design", "ImpédAnt shown (Ω)", "Simulated (Ω)", "R (Ω)", "X (Ω)", "Z0 (Ω)",
                  "SWR straight on Z0", "SWR through the line as shown",
                  "Convergence (ΔG, ΔZ)"], rows)


def matching_table(results):
    rows = []
    for r in results:
        for line in r["lines"]:
            rows.append([r["design"]["name"], line["name"], f"{line['z']:.2f}",
                         f"{line['length_cm']:.2f}", f"{line['degrees']:.0f}",
                         f"{line['swr_shown_load']:.2f}",
                         ranged([line["swr"], *line["swr_range"]], 2)])
    return table(["Design", "Matching section", "Impedance (Ω)", "Length (cm)",
                  "Electrical length (°)", "SWR on the shown ImpédAnt",
                  "SWR on the simulated impedance"], rows)


def variants_table(r):
    rows = []
    as_shown = r["lines"][0]
    z0 = r["design"]["z0"]
    for s in r["variants"]:
        z = complex(*s["impedance"])
        rows.append([s["variant"], f"{s['gain_dbi']:.2f}", fmt(s["beam_width"]),
                     impedance_text(s["impedance"]), f"{s['swr']:.2f}",
                     f"{swr(line_input(z, as_shown['z'], as_shown['degrees']), z0):.2f}",
                     fmt(s["axial_ratio_db"], 2), f"{s['average_gain_db']:+.2f}"])
    return table(["Run", "Gain (dBi)", "Beam width (°)", "Impedance (Ω)", "SWR straight",
                  "SWR through the line as shown", "Axial ratio (dB)",
                  "Mean gain over the sphere (dB)"], rows)


def plausibility(results):
    rows = []
    for r in results:
        d, s = Design(**r["design"]), r["sim"]
        doubled = r.get("sim_doubled", {}).get("segments")
        rows.append([
            d.name, fmt(s["axial_ratio_db"], 2),
            f"{20 * math.log10((2 * d.turns + 1) / (2 * d.turns)):.2f}",
            fmt(s["gain_backward_dbi"]), f"{s['average_gain_db']:+.2f}",
            fmt(s["efficiency_percent"], 2), f"{s['segments']} ({doubled or '—'})",
            f"{s['segment_to_radius_min']:.1f}"])
    return table(["Design", "Axial ratio simulated (dB)", "Axial ratio (2N+1)/2N (dB)",
                  "Gain backwards (dBi)", "Mean gain over the sphere (dB)", "Efficiency (%)",
                  "Segments (doubled)", "Segment / radius, least"], rows)


def svg_plot(shown, simulated, literature, title):
    """Gain against turns: shown by the calculator (every turn, a line), simulated (the band
    from the least to the greatest variant, and the nominal points), King–Wong (dashed)."""
    w, h, left, right, top, bottom = 640, 400, 60, 20, 40, 50
    xs = [n for n, _ in shown] + [n for n, *_ in simulated]
    ys = [g for _, g in shown] + [g for _, *gs in simulated for g in gs] + \
        [g for _, g in literature]
    x0, x1 = 0, max(xs)
    y0, y1 = math.floor(min(ys)) - 1, math.ceil(max(ys)) + 1

    def X(n):
        return left + (n - x0) / (x1 - x0) * (w - left - right)

    def Y(g):
        return h - bottom - (g - y0) / (y1 - y0) * (h - top - bottom)

    def points(pairs):
        return " ".join(f"{X(n):.1f},{Y(g):.1f}" for n, g in pairs)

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
    # The band: along the greatest values, back along the least.
    band = [(n, high) for n, _, _, high in simulated] + \
        [(n, low) for n, _, low, _ in reversed(simulated)]
    out.append(f'<polygon points="{points(band)}" fill="#d1331f" fill-opacity="0.25" '
               f'stroke="#d1331f" stroke-width="1"/>')
    out.append(f'<polyline points="{points(shown)}" fill="none" stroke="#1f4fd1" '
               f'stroke-width="2"/>')
    out.append(f'<polyline points="{points(literature)}" fill="none" stroke="#2a8a2a" '
               f'stroke-width="1.5" stroke-dasharray="6 4"/>')
    for n, g, _, _ in simulated:
        out.append(f'<circle cx="{X(n):.1f}" cy="{Y(g):.1f}" r="3.5" fill="#d1331f"/>')
    lx, ly = left + 20, top + 10
    out.append(f'<line x1="{lx}" y1="{ly}" x2="{lx + 30}" y2="{ly}" stroke="#1f4fd1" '
               f'stroke-width="2"/><text x="{lx + 36}" y="{ly + 4}">shown by the calculator</text>')
    out.append(f'<rect x="{lx}" y="{ly + 14}" width="30" height="12" fill="#d1331f" '
               f'fill-opacity="0.25" stroke="#d1331f"/><text x="{lx + 36}" y="{ly + 24}">'
               f'simulated (nec2c): range of the variants, nominal points</text>')
    out.append(f'<line x1="{lx}" y1="{ly + 40}" x2="{lx + 30}" y2="{ly + 40}" stroke="#2a8a2a" '
               f'stroke-width="1.5" stroke-dasharray="6 4"/><text x="{lx + 36}" y="{ly + 44}">'
               f'King–Wong formula</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def document(results, spw, shown, check):
    """docs/nec-comparison.md."""
    default = next(r for r in results if r["design"]["name"] == DEFAULT.name)
    d, dims = Design(**default["design"]), default["dims"]
    air, quarter, pe = default["lines"]
    sim_at = {r["design"]["turns"]: r["sim"]["gain_dbi"] for r in results
              if r["design"]["freq"] == DEFAULT.freq}
    chart = table(["Turns", "Chart (dBd)", "Chart, as dBi", "Window (dBi)", "Simulated (dBi)"],
                  [[n, f"{dbd:.2f}", f"{dbd + DIPOLE_DBI:.2f}", f"{shown[n]:.1f}",
                    fmt(sim_at.get(n))] for n, dbd in CHART_DBD.items()])
    below = [shown[n] - dbd for n, dbd in CHART_DBD.items()]
    over = [dbd + DIPOLE_DBI - sim_at[n] for n, dbd in CHART_DBD.items() if n in sim_at]
    to_kw = [r["sim"]["gain_dbi"] - king_wong_dbi(Design(**r["design"]), r["dims"])
             for r in results]
    to_shown = [float(r["dims"]["Gain.texte"]) - r["sim"]["gain_dbi"] for r in results]
    to_kraus = [abs(r["dims"]["Gain"] - kraus_dbi(Design(**r["design"]), r["dims"]))
                for r in results]
    variants = ", ".join(v.name for v in VARIANTS[1:])
    feed = {v.feed: s for v, s in zip(VARIANTS, default["variants"])
            if v.reflector == "disc" and v.source == NOMINAL.source}
    return f"""# The calculator's figures against a NEC-2 simulation

Made by `python3 tools/nec/helix_nec.py --compare`; the model is described in
`tools/nec/helix_nec.py`. Simulated with nec2c at the design frequency, segments under
λ/{spw:g}. The nominal model feeds the helix where the matching-section drawing puts the feed:
at the mouth of the tube, which crosses the reflector at mid-length, so L/2 (`LongAdapt` / 2)
in front of the disc, over the disc of the minimum diameter (`DiamRéflec`). A real feed and a
real reflector are not those of the model, so every simulated figure is given as
**nominal [least, greatest]** over these runs: the nominal, {variants}. Beam width: the mean
of the half-power widths in the two principal planes (xz and yz) through the axis.

## Gain and beam width

{gain_table(results)}

![Gain against turns](nec-gain.svg)

**The literature column.** King–Wong is the empirical gain formula that H. E. King and
J. L. Wong fitted to their measurements of uniform helices 1 to 8 wavelengths long
("Characteristics of 1 to 8 wavelength uniform helical antennas", IEEE Transactions on
Antennas and Propagation, 1980):
G = 8.3 (πD/λ)^(√N+1) (NS/λ)^0.8 (tan 12.5° / tan α)^(√N/2), α the pitch angle, taken here
at the design frequency. The calculator's gain is, to within {max(to_kraus):.2f} dB, Kraus's
classical 15 N (C/λ)² S/λ (J. D. Kraus, *Antennas*, McGraw-Hill). NEC-based studies of the
axial-mode helix, among them D. T. Emerson's ("The gain of the axial-mode helix antenna",
ARRL Antenna Compendium, vol. 4, 1995), find the real gain well below that formula; the
figure usually quoted from such studies, 4 to 5 dB below it, is the last column. The nominal
simulation is {min(to_kw):+.1f} to {max(to_kw):+.1f} dB from King–Wong, and
{min(to_shown):.1f} to {max(to_shown):.1f} dB under the calculator.

**dBi in the window, dBd on the chart.** The window and the result sheet give the gain in dBi,
over an isotropic radiator; nec2c gives dBi too, so the tables compare like with like. The
gain chart of the program (`InfoGain`) is labelled "G (dBd)", over a half-wave dipole, which
is itself {DIPOLE_DBI} dBi: the same antenna reads {DIPOLE_DBI} dB less in dBd. The chart's
curve, read at the turns below, lies {min(below):.2f} to {max(below):.2f} dB under the
window's figures, about the dipole's {DIPOLE_DBI} dB, as if it were the window's formula given
in dBd. Taken as labelled, it is {DIPOLE_DBI - max(below):.2f} to
{DIPOLE_DBI - min(below):.2f} dB above the window, and {min(over):.1f} to {max(over):.1f} dB
above the simulation:

{chart}

## Impedance

{impedance_table(results)}

The impedance is not a three-digit figure: it follows where the source sits on the feed wire
(the default antenna: {impedance_text(feed['disc']['impedance'])} Ω with the source at the
disc, {impedance_text(feed['halfway']['impedance'])} Ω halfway up,
{impedance_text(default['sim']['impedance'])} Ω at the tube's mouth) and the length of the
source segment. The convergence column gives the change when every segment of the helix and
the reflector is doubled and when the source segment and its neighbours are halved; "not
converged" means the change is over {CONV_GAIN_DB} dB or {100 * CONV_IMPEDANCE:.0f} %.

## The matching section as built

The calculator sizes the matching section as a line of the helix wire inside the tube, of the
impedance `ImpédLignCoax` = 138 log10(D/d), the formula of an **air** line, and of the length
`LongAdapt` = 49.5/F, which is a quarter wave times **0.66**, the velocity factor of a
solid-polyethylene cable; the drawing names no dielectric. No single dielectric makes both
right. Built as drawn, an air line of {air['z']:.2f} Ω and {air['length_cm']:.2f} cm, the
section is {air['degrees']:.0f}° long at {d.freq:g} MHz, not 90°: the {d.z0:g} Ω cable sees an
SWR of **{air['swr_shown_load']:.2f}** on the shown {dims['ImpédAnt.texte']} Ω and
**{ranged([air['swr'], *air['swr_range']], 2)}** on the simulated impedance. A builder of the
drawn air line should cut a quarter wave in air, λ/4 = 7495/F cm (**{quarter['length_cm']:.2f} cm**
at {d.freq:g} MHz): SWR **{quarter['swr_shown_load']:.2f}** on the shown impedance and
**{ranged([quarter['swr'], *quarter['swr_range']], 2)}** on the simulated one. Filling the tube
of the length shown with polyethylene makes it a quarter wave, but of {pe['z']:.2f} Ω, not
{air['z']:.2f}: SWR **{pe['swr_shown_load']:.2f}** and
**{ranged([pe['swr'], *pe['swr_range']], 2)}**. The calculator's `LongAdapt` stays as the
program shows it; this is a second opinion.

{matching_table(results)}

The SWR through a line comes from the lossless transmission-line formula, checked against a
NEC `TL` card once for each of the default antenna's three lines on its nominal simulated
impedance: {check}.

## The runs of the default antenna

{variants_table(default)}

## Checks of the model

The nominal runs. The axial ratio on the axis against the classical (2N+1)/2N of an
axial-mode helix; the gain straight backwards, behind the reflector; the power gain averaged
over the whole sphere, which for a sound model is the efficiency (about 0 dB here, copper
wire); the segment counts; the least ratio of a segment's length to its wire radius (the
thin-wire kernel wants it above 2; the least is the short piece of feed wire between the
source and the first turn).

{plausibility(results)}
"""


def check_lines(r, nec2c):
    """The transmission-line formula against nec2c's TL card, for each line of one design on
    its nominal simulated impedance: (line, formula, nec2c)."""
    z = complex(*r["sim"]["impedance"])
    return [(line, line_input(z, line["z"], line["degrees"]),
             line_by_nec(nec2c, r["design"]["freq"], line, z)) for line in r["lines"]]


def complex_text(z):
    return f"{z.real:.2f} {'+' if z.imag >= 0 else '−'} j{abs(z.imag):.2f}"


def compare(helper, nec2c, spw, docs, jobs=None):
    results = study_all(COMPARED, helper, nec2c, spw, ranges=True, jobs=jobs)
    for r in results:
        print(describe(r))
    default = next(r for r in results if r["design"]["name"] == DEFAULT.name)
    checks = check_lines(default, nec2c)
    check = "; ".join(f"{line['name']}, {complex_text(by_formula)} Ω by the formula and "
                      f"{complex_text(by_nec)} Ω by nec2c" for line, by_formula, by_nec in checks)
    print(f"line formula against nec2c's TL card: {check}")
    at_1255 = sorted((r for r in results if r["design"]["freq"] == DEFAULT.freq),
                     key=lambda r: r["design"]["turns"])
    top = max(r["design"]["turns"] for r in at_1255)
    shown = {n: float(dimensions(helper, Design("", DEFAULT.freq, 50, 2, 8, n))["Gain.texte"])
             for n in range(1, max(top, *CHART_DBD) + 1)}
    simulated = [(r["design"]["turns"], *r["ranges"]["gain_dbi"]) for r in at_1255]
    # The dimensions but the number of turns do not change with it.
    literature = [(n, king_wong_dbi(Design("", DEFAULT.freq, 50, 2, 8, n), at_1255[0]["dims"]))
                  for n in range(at_1255[0]["design"]["turns"], top + 1)]
    docs.mkdir(parents=True, exist_ok=True)
    (docs / "nec-gain.svg").write_text(svg_plot(sorted(shown.items()), simulated, literature,
                                                f"Gain against turns, {DEFAULT.freq:g} MHz"))
    (docs / "nec-comparison.md").write_text(document(results, spw, shown, check))
    print(f"wrote {docs / 'nec-comparison.md'}, {docs / 'nec-gain.svg'}")
    return results, checks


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
                   help="skip the runs with twice the segments and with half the source segment")
    p.add_argument("--ranges", action="store_true",
                   help="run the feed and reflector variants too and give each figure's range")
    p.add_argument("--json", action="store_true", help="print the results as JSON")
    p.add_argument("--deck", type=Path, help="write the nominal NEC-2 deck to this file as well")
    p.add_argument("--compare", action="store_true",
                   help="simulate the designs of the comparison; write the tables and the plot")
    p.add_argument("--docs", type=Path, default=ROOT / "docs", help="where --compare writes")
    p.add_argument("--jobs", type=int, help="nec2c runs at once (default: one per processor)")
    p.add_argument("--helper", type=Path, help="helixcalc-dims (default: build it in build/)")
    p.add_argument("--nec2c", default=shutil.which("nec2c"))
    a = p.parse_args(argv)
    if not a.nec2c:
        print("helix_nec: nec2c is not installed (Debian package nec2c)", file=sys.stderr)
        return 3
    try:
        helper = a.helper or build_helper()
        if a.compare:
            results, _ = compare(helper, a.nec2c, a.spw, a.docs, a.jobs)
        else:
            d = Design("Design", a.freq, a.z0, a.wire, a.tube, a.turns)
            if a.deck:
                dims = dimensions(helper, d)
                a.deck.write_text(deck(d, dims, model(d, dims, a.spw)))
            results = [study(d, helper, a.nec2c, a.spw, not a.no_convergence, a.ranges, a.jobs)]
            print(json.dumps(results[0], indent=1, ensure_ascii=False) if a.json
                  else describe(results[0]))
        for r in results:
            c = r.get("convergence")
            if c and not c["ok"]:
                moved = " and ".join(what for what, ok in (
                    ("the segments are doubled", c["mesh_ok"]),
                    ("the source segment is halved", c["source_ok"])) if not ok)
                print(f"helix_nec: WARNING: {r['design']['name']}: the results move more than "
                      f"the limits when {moved}", file=sys.stderr)
        return 0
    except Failure as e:
        print(f"helix_nec: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
