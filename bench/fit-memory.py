#!/usr/bin/env python3
"""Fits the memory estimate's weights (document/layoutcost.h) to measured
peaks, and prints each row's estimate against its peak.

    fit-memory.py [--program HEADER] [PEAKS.csv]   default: bench/memory-peaks.csv

With --program, fits nothing: prints the estimates of the weights in
HEADER (document/layoutcost.h, or that of another commit) against the
peaks, a set it lacks counting as nothing.

Each row of the table is one score and one thing measured of it, in
mebibytes of resident memory:

  loaded   the peak when the load has read every measure, the document
           still held (the renderer's peak at the end of its load phase);
  drawn    the peak of layout and PDF once the document is gone (the
           renderer drawing pages, its peak counted anew after the load:
           `echo 5 > /proc/self/clear_refs` in the process);
  pages    the whole PDF run (/usr/bin/time -v, maximum resident size);
  saving   the whole run writing a score file and MusicXML (--tnsx,
           --musicxml), the same way;
  svg      the whole SVG export run (--svg);
  then-saving, then-svg
           two renders of one load: PDF, then (--then) the score file
           and MusicXML, or SVG;
  editing  the window's peak with the score imported, regenerated and
           shown (`velmora -I FILE`, VmHWM once it is idle).

with the counts the estimate reads from the score: elements, attributes
and text characters of its document, measures, parts, notes, marks (lyrics,
notations, fingerings, directives, directions) and time steps; and, where
measured (bench/memory-peaks.py), `read`: what the text counts for before
it is read (DomFromText's streaming pass, with the weights of
READ_EXTRAS).

A weight set is fitted for loaded, drawn, saving and editing (least
squares on the relative error, no weight below zero, then a pattern search
that brings the largest ratio of estimate to peak, against its limit,
nearest the smallest), then raised until no row's estimate is below its
peak; the pages path is estimated as the larger of loaded and drawn. Two
sets add to a run's estimate (EXTRAS): svg, what writing the pages as SVG
adds, fitted to the svg rows above the pages' or the save's estimate; and
again, what a render after the first adds, fitted to the then- rows above
the estimate of their render alone: each later step finds the heap as the
earlier ones left it. The
loaded weights are fitted to the pages rows within DRAWN_ABOVE of their
loaded peak too: the layout reuses the heap the document left, so such a
PDF run's peak is the load's; the others, the drawing's, are fitted with
the drawn weights. Each estimate must stay within 1.3 times its peaks (the
pages path within 1.55, the read within 2: MOST_ABOVE), and
that of a generated, realistic or measure-copied score of 1,000 to 20,000
measures within CLOSE (1.25); the script says so and fails where not.

The read estimate, made before the document is built (READ: the program's
readBaseBytes, bytesPerElementRead and the extra elements of a measure, a
note and an attribute), is checked against the loaded peaks (the `read` count, or where
the table has none, the document's elements), so that no text the read
lets in reaches a larger peak while it loads; the constants fitted anew to
them are printed beside (fit_read).
"""
import csv
import os
import random
import re
import sys

COUNTS = ["elements", "attributes", "characters", "measures", "cells", "notes", "marks", "lyrics", "ticks"]
MIB = 1024 * 1024
# The load has made no time steps yet.
FITTED = {"loaded": COUNTS[:-1], "drawn": COUNTS, "saving": COUNTS, "editing": COUNTS}
# The sets that add to a run's peak (for the runs named): SVG pages, and a
# render after the first.
EXTRAS = {"svg": ["svg", "then-svg"], "again": ["then-saving", "then-svg"]}
# The runs each is fitted to, and its name in the program's header.
FIT_TO = {"svg": ["svg"], "again": ["then-saving", "then-svg"]}
PROGRAM_NAMES = {"svgPages": "svg", "renderedAgain": "again"}
HEADROOM = 1.01
# The extra elements a measure, a note and an attribute count for in the
# read: the program's (document/layoutcost.h), with which the table's
# `read` counts are made; a change to them changes the column too.
READ_EXTRAS = {"measure": 9, "note": 1, "attribute": 3}
# How far above its peaks an estimate may be (MOST, or for a path named
# here, its own). The drawing of tens of thousands of one-rest measures
# costs less for its counts than that of any score of 1,000 to 20,000.
MOST = 1.3
MOST_ABOVE = {"pages": 1.55, "drawn": 1.55}
# How far above its peak the estimate of a generated, realistic or
# measure-copied score of 1,000 to 20,000 measures may be (close_kind): a
# budget then lets in every such score that peaks at 1 / CLOSE of it.
CLOSE = 1.25
DRAWN_ABOVE = 1.05
# The read estimate's constants (document/layoutcost.h).
READ = {"base": 37 * MIB, "element": 543, "extras": READ_EXTRAS}


def read(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for r in csv.DictReader(row for row in f if not row.startswith("#")):
            row = {k: float(r[k]) for k in ("elements", "attributes", "characters", "measures",
                                             "notes", "marks", "lyrics", "ticks", "peak_mb")}
            row["cells"] = row["measures"] * float(r["parts"])
            # A lyric costs less than the other marks: it is weighed apart.
            row["marks"] -= row["lyrics"]
            row["score"], row["path"] = r["score"], r["path"]
            if r.get("read"):
                # The elements the read counts for one each: without the
                # measures', notes' and attributes' extras.
                row["plain"] = (float(r["read"]) - READ_EXTRAS["measure"] * row["cells"] -
                                READ_EXTRAS["note"] * row["notes"] -
                                READ_EXTRAS["attribute"] * row["attributes"])
            else:
                # Measured before the table kept the read's count: without a
                # long text, that is the document's elements.
                row["plain"] = row["elements"]
            rows.append(row)
    return rows


def solve(a, b):
    n = len(a)
    m = [a[i][:] + [b[i]] for i in range(n)]
    for i in range(n):
        pivot = max(range(i, n), key=lambda r: abs(m[r][i]))
        m[i], m[pivot] = m[pivot], m[i]
        for r in range(n):
            if r != i:
                f = m[r][i] / m[i][i]
                for c in range(i, n + 1):
                    m[r][c] -= f * m[i][c]
    return [m[i][n] / m[i][i] for i in range(n)]


def least_squares(rows, active, emphasis):
    columns = ["base"] + active
    x = [[1.0] + [r[c] for c in active] for r in rows]
    y = [r["peak_mb"] - r.get("under", 0.0) for r in rows]
    w = [e / r["peak_mb"] for e, r in zip(emphasis, rows)]
    a = [[sum(w[k] ** 2 * x[k][i] * x[k][j] for k in range(len(x)))
          for j in range(len(columns))] for i in range(len(columns))]
    b = [sum(w[k] ** 2 * x[k][i] * y[k] for k in range(len(x))) for i in range(len(columns))]
    for i in range(len(columns)):
        a[i][i] *= 1 + 1e-9  # counts that move together (measures, time steps)
    return dict(zip(columns, solve(a, b)))


def close_kind(row):
    """A generated, realistic or measure-copied score of 1,000 to 20,000
    measures of at most a few whole notes each."""
    return 1000 <= row["measures"] <= 20000 and row["ticks"] <= 256 * row["measures"]


def most_above(path, row):
    return CLOSE if close_kind(row) else MOST_ABOVE.get(path, MOST)


def tighten(rows, start, path):
    """The weights (bytes) moved from `start` so that the rows' estimates
    lie as close to their peaks as the limits allow: the largest ratio to
    its limit over the smallest ratio, made small by a pattern search (the
    least squares only start it), no weight below zero."""
    keys = list(start)
    xs = [[1.0 if k == "base" else r[k] for k in keys] for r in rows]
    peaks = [r["peak_mb"] * MIB for r in rows]
    limits = [most_above(path, r) for r in rows]
    unders = [r.get("under", 0.0) * MIB for r in rows]

    def spread(w):
        if min(w) < 0:
            return float("inf")
        ratios = [(u + sum(a * b for a, b in zip(x, w))) / p for x, p, u in zip(xs, peaks, unders)]
        low = min(ratios)
        return float("inf") if low <= 0 else max(q / m for q, m in zip(ratios, limits)) / low

    w = [start[k] for k in keys]
    # A step's size for each weight: its own, or for one at zero, a
    # twentieth of what its count alone would have to cost.
    sizes = []
    for i, v in enumerate(w):
        alone = sorted(p / x[i] for x, p in zip(xs, peaks) if x[i] > 0)
        sizes.append(abs(v) if v else (alone[len(alone) // 2] / 20 if alone else 0.0))
    best = spread(w)
    rng = random.Random(1)
    step = 0.3
    while step > 1e-4:
        improved = False
        directions = [[1.0 if j == i else 0.0 for j in range(len(w))] for i in range(len(w))]
        directions += [[rng.gauss(0, 1) for _ in w] for _ in range(2 * len(w))]
        for d in directions:
            for sign in (1, -1):
                trial = [max(0.0, v + sign * step * a * b) for v, a, b in zip(w, d, sizes)]
                t = spread(trial)
                if t < best - 1e-12:
                    w, best, improved = trial, t, True
        if not improved:
            step /= 2
    return dict(zip(keys, w))


def fit(rows, counts, path):
    """Weights in bytes: "base" and one per count. Least squares on the
    relative error, reweighted towards the rows it misses most (so the
    largest error, not the sum, is made small), no weight below zero; then
    tightened to the limits of each row (tighten). A set that adds to
    another estimate (a row's "under", in MB) is fitted to what the peak
    leaves above it."""
    active = list(counts)
    emphasis = [1.0] * len(rows)
    for _ in range(60):
        while True:
            weights = least_squares(rows, active, emphasis)
            negative = [(v, c) for c, v in weights.items() if c != "base" and v < 0]
            if not negative:
                break
            active.remove(min(negative)[1])
        mb = {k: v * MIB for k, v in weights.items()}
        misses = [abs((r.get("under", 0.0) + estimate(mb, r)) / r["peak_mb"] - 1) for r in rows]
        emphasis = [e * (m + 1e-6) ** 0.5 for e, m in zip(emphasis, misses)]
        summed = sum(emphasis)
        emphasis = [e * len(rows) / summed for e in emphasis]
    start = {k: max(0.0, weights.get(k, 0.0)) * MIB for k in ["base"] + list(counts)}
    tightened = tighten(rows, start, path)
    # Scaled so that no row's estimate is below HEADROOM times its peak.
    scales = [(HEADROOM * r["peak_mb"] - r.get("under", 0.0)) / estimate(tightened, r)
              for r in rows if r.get("under", 0.0) < HEADROOM * r["peak_mb"] and
              estimate(tightened, r) > 0]
    scale = max(scales) if scales else 1.0
    return {k: int(v * scale) + 1 for k, v in tightened.items()}


def estimate(weights, row):
    return sum(v * (1.0 if k == "base" else row[k]) for k, v in weights.items()) / MIB


def fit_read(rows):
    """The read estimate's constants (document/layoutcost.h) fitted to the
    loads' peaks: the bytes of an element, the extra elements of a measure
    and of a note, whole, and the base in whole mebibytes; each estimate at
    or above its peak."""
    w = fit(rows, ["plain", "attributes", "cells", "notes"], "read")
    element = max(1, round(w["plain"]))
    extras = {"measure": round(w["cells"] / element), "note": round(w["notes"] / element),
              "attribute": round(w["attributes"] / element)}
    base = -(-w["base"] // MIB) * MIB
    fitted = {"base": base, "element": element, "extras": extras}
    # Or the program's own, its bytes per element raised until no load is
    # above its estimate: whichever lies closer to the peaks of the scores
    # of 1,000 to 20,000 measures.
    raised = dict(READ, element=READ["element"])
    for read in (fitted, raised):
        while any(read_estimate(read, r) < r["peak_mb"] for r in rows):
            read["element"] += 1
    # Or, as the extras are whole, the best of those near the fitted ones,
    # each with the least base in whole mebibytes that holds every peak.
    searched = []
    for element in range(max(10, element // 2), element * 3 // 2, 10):
        for measure in range(2 * extras["measure"] + 3):
            for note in range(2 * extras["note"] + 3):
                for attribute in range(2 * extras["attribute"] + 3):
                    read = {"base": 0, "element": element,
                            "extras": {"measure": measure, "note": note, "attribute": attribute}}
                    need = max(r["peak_mb"] * MIB - element * read_counted(r, read["extras"])
                               for r in rows)
                    read["base"] = max(0, -(-need // MIB) * MIB)
                    searched.append(read)
    return min([fitted, raised] + searched,
               key=lambda read: max(read_estimate(read, r) / r["peak_mb"] / most_above("read", r)
                                    for r in rows))


def read_estimate(read, row):
    return (read["base"] + read["element"] * read_counted(row, read["extras"])) / MIB


def read_counted(row, extras):
    return (row["plain"] + extras["measure"] * row["cells"] + extras["note"] * row["notes"] +
            extras["attribute"] * row["attributes"])


def program_weights(header):
    """The weight sets of the program's header (document/layoutcost.h),
    by name; a set it lacks counts as nothing."""
    weights = {name: {} for name in list(FITTED) + list(EXTRAS)}
    with open(header, encoding="utf-8") as f:
        for name, values in re.findall(r"constexpr Weights (\w+) = \{([^}]*)\};", f.read()):
            numbers = [int(v) for v in values.split(",")]
            weights[PROGRAM_NAMES.get(name, name)] = dict(zip(["base"] + COUNTS, numbers))
    return weights


def run_estimate(weights, row, path, extras=None):
    """The program's estimate of a run on `path` (LayoutCost::Estimate::bytes
    of a Run), in MB: the peak of its path, and what the sets named in
    `extras` (all by default) add to it where the run has them (SVG pages,
    a render after the first)."""
    if path in ("saving", "then-saving"):
        e = estimate(weights["saving"], row)
    elif path == "editing":
        e = estimate(weights["editing"], row)
    else:
        e = max(estimate(weights["loaded"], row), estimate(weights["drawn"], row))
    for extra in EXTRAS if extras is None else extras:
        if path in EXTRAS[extra]:
            e += estimate(weights[extra], row)
    return e


def main():
    args = sys.argv[1:]
    program = None
    if args[:1] == ["--program"]:
        program, args = args[1], args[2:]
    path = args[0] if args else os.path.join(os.path.dirname(__file__), "memory-peaks.csv")
    rows = read(path)
    # A PDF run's peak is the load's (the drawing reuses the heap the
    # document left) unless it is well above it: the drawing's.
    loaded_peaks = {r["score"]: r["peak_mb"] for r in rows if r["path"] == "loaded"}

    def held_by(row):
        if row["path"] == "pages":
            loaded = loaded_peaks.get(row["score"], 0)
            return "loaded" if row["peak_mb"] <= DRAWN_ABOVE * loaded else "drawn"
        return row["path"]

    if program:
        weights = program_weights(program)
    else:
        weights = {p: fit([r for r in rows if held_by(r) == p], c, p) for p, c in FITTED.items()}
        # What SVG pages add to a run's peak, and what a render after the
        # first adds: the heap the earlier steps left is not all reused.
        for extra, fitted_before in (("svg", []), ("again", ["svg"])):
            extra_rows = []
            for r in rows:
                if r["path"] in FIT_TO[extra]:
                    under = run_estimate(weights, r, r["path"], fitted_before)
                    extra_rows.append(dict(r, under=under))
            weights[extra] = fit(extra_rows, COUNTS, extra) if extra_rows else {}
    for p, w in weights.items():
        print(f"{p:8}", ", ".join(f"{k} {w.get(k, 0)}" for k in ["base"] + COUNTS))
    worst = {}
    close = {}  # path: the smallest and largest ratio of the close kinds

    def count(path, row, ratio):
        lo, hi = worst.get(path, (ratio, ratio))
        worst[path] = (min(lo, ratio), max(hi, ratio))
        if close_kind(row):
            lo, hi = close.get(path, (ratio, ratio))
            close[path] = (min(lo, ratio), max(hi, ratio))

    print(f"\n{'score':20} {'path':8} {'peak MB':>9} {'estimate':>9} {'ratio':>6}")
    for r in sorted(rows, key=lambda r: (r["path"], r["score"])):
        if r["path"] == "loaded" or r["path"] == "drawn":
            continue
        e = run_estimate(weights, r, r["path"])
        ratio = e / r["peak_mb"]
        count(r["path"], r, ratio)
        print(f"{r['score']:20} {r['path']:8} {r['peak_mb']:9.1f} {e:9.1f} {ratio:6.3f}")
    reading = [r for r in rows if r["path"] == "loaded"]
    if reading:
        print(f"\nread: the program's {READ}; fitted {fit_read(reading)}")
        for r in reading:
            e = read_estimate(READ, r)
            ratio = e / r["peak_mb"]
            count("read", r, ratio)
            print(f"{r['score']:20} {'read':8} {r['peak_mb']:9.1f} {e:9.1f} {ratio:6.3f}")
    print()
    for p, (lo, hi) in worst.items():
        print(f"{p:8} estimate / peak from {lo:.3f} to {hi:.3f}; 1,000 to 20,000 measures from "
              f"{close[p][0]:.3f} to {close[p][1]:.3f}")
    if any(lo < 1 or hi > MOST_ABOVE.get(p, MOST) for p, (lo, hi) in worst.items()) or any(
            hi > CLOSE for _, hi in close.values()):
        sys.exit("an estimate is below its peak or too far above it")


if __name__ == "__main__":
    main()
