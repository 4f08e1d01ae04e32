#!/usr/bin/env python3
"""Counts the glyphs two builds draw at different sizes. A dev tool, not a test.

    glyph-scales.py [--worst N] [--each] BEFORE_DIR AFTER_DIR

Both folders hold SVG pages of the same renders (BASE_p001.svg, BASE_p002.svg
... as velmora-render --svg BASE writes them). Every glyph of a page is a
<use> of a path defined once in <defs>, drawn under the transform of the
group around it; its scale is the square root of the determinant of that
matrix, so one number covers both axes. The glyphs of a render are read in
page order and matched in order between the two folders, by the outline they
draw (the path's data, as the ids of the paths may be numbered otherwise);
where one render has glyphs the other has not, the longest matching run is
taken (difflib), and the glyphs left over are counted as unmatched.

For each render, and over all of them: the glyphs matched, how many are
drawn smaller (under 0.995 of the scale before), how many at under 0.6 of
it, and how many larger (over 1.005). --each prints every render's line,
--worst N the N glyphs drawn smallest against before, with where they are.
"""
import difflib
import math
import os
import re
import sys
from collections import defaultdict

GROUP = re.compile(r'<g\b[^>]*?transform="matrix\(([^)]*)\)"')
USE = re.compile(r'<use\b[^>]*?xlink:href="#([^"]+)"')
PATH = re.compile(r'<path\b[^>]*?id="([^"]+)"[^>]*?\bd="([^"]*)"')
PAGE = re.compile(r'^(.*)_p(\d+)\.svg$')


def glyphs(path):
    """(outline, scale, x, y) of each glyph of a page, in document order."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    outlines = {pid: hash(d) for pid, d in PATH.findall(text)}
    out = []
    matrix = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
    events = sorted([(m.start(), "g", m) for m in GROUP.finditer(text)] +
                    [(m.start(), "u", m) for m in USE.finditer(text)], key=lambda e: e[0])
    for _, kind, m in events:
        if kind == "g":
            values = [float(v) for v in m.group(1).split(",")]
            if len(values) == 6:
                matrix = tuple(values)
        else:
            a, b, c, d, e, f = matrix
            scale = math.sqrt(abs(a * d - b * c))
            out.append((outlines.get(m.group(1), m.group(1)), scale, e, f))
    return out


def renders(folder):
    pages = defaultdict(list)
    for name in os.listdir(folder):
        m = PAGE.match(name)
        if m:
            pages[m.group(1)].append((int(m.group(2)), os.path.join(folder, name)))
    return {base: [p for _, p in sorted(ps)] for base, ps in pages.items()}


def read(paths):
    out = []
    for page, path in enumerate(paths):
        out.extend((g[0], g[1], page + 1, g[2], g[3]) for g in glyphs(path))
    return out


def main(argv):
    worst = 0
    each = False
    args = []
    i = 0
    while i < len(argv):
        if argv[i] == "--worst":
            worst = int(argv[i + 1])
            i += 2
            continue
        if argv[i] == "--each":
            each = True
        else:
            args.append(argv[i])
        i += 1
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    before, after = (renders(a) for a in args)
    totals = defaultdict(int)
    smallest = []
    for base in sorted(before):
        if base not in after:
            print(f"missing after: {base}")
            continue
        old = read(before[base])
        new = read(after[base])
        counts = defaultdict(int)
        matcher = difflib.SequenceMatcher(None, [g[0] for g in old], [g[0] for g in new],
                                          autojunk=False)
        for block in matcher.get_matching_blocks():
            for k in range(block.size):
                o = old[block.a + k]
                n = new[block.b + k]
                counts["matched"] += 1
                ratio = n[1] / o[1] if o[1] > 0 else 1.0
                if ratio < 0.995:
                    counts["smaller"] += 1
                    smallest.append((ratio, base, n[2], n[3], n[4]))
                if ratio < 0.6:
                    counts["under 0.6"] += 1
                if ratio > 1.005:
                    counts["larger"] += 1
        counts["unmatched"] += len(old) + len(new) - 2 * counts["matched"]
        for key, value in counts.items():
            totals[key] += value
        totals["renders"] += 1
        if each:
            print(f"{base}: {line(counts)}")
    print(f"all {totals['renders']} renders: {line(totals)}")
    smallest.sort()
    for ratio, base, page, x, y in smallest[:worst]:
        print(f"  {ratio:.3f} {base} page {page} at ({x:.1f}, {y:.1f})")
    return 0


def line(counts):
    matched = counts["matched"]
    share = 100.0 * counts["smaller"] / matched if matched else 0.0
    return (f"{matched} glyphs matched, {counts['smaller']} smaller ({share:.2f} %), "
            f"{counts['under 0.6']} under 0.6, {counts['larger']} larger, "
            f"{counts['unmatched']} unmatched")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
