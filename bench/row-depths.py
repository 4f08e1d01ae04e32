#!/usr/bin/env python3
"""Lists the rows one build keeps deeper than another, with what fills their room.

    row-depths.py [--over MM] [--match REGEX] OLD.tsv NEW.tsv

OLD.tsv and NEW.tsv are the lines rowroom-run (build/tests/tools) printed for
the same files, styles and directions with two builds. A row is a line of a
render, named by its first measure, and a part; its depth is the room it keeps
above and below its notes. Rows whose line starts at the same measure in both
builds are compared; a row NEW keeps more than --over mm (default 0.1) deeper
is listed with, for each side that grew, the room kept before and now, the
room the drawn page uses and the item farthest out there (rowroom-run's WHAT).
Then the count of rows compared, deeper and shallower per render, and the
lines that start at another measure (which can't be compared). A dev tool,
not a test.
"""
import argparse
import collections
import os
import re


def load(path):
    """{(file, style, direction, measure, part): {side: (kept, used, what)}}"""
    rows = collections.defaultdict(dict)
    for line in open(path, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if fields[0] not in ("above", "below") or len(fields) < 9:
            continue
        side, name, style, direction, measure, part, kept, used = fields[:8]
        what = fields[9] if len(fields) > 9 else ""
        key = (os.path.basename(name), style, direction, measure, int(part))
        rows[key][side] = (float(kept), float(used), what)
    return rows


def depth(sides):
    return sum(kept for kept, _, _ in sides.values())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--over", type=float, default=0.1)
    parser.add_argument("--match", default="")
    parser.add_argument("old")
    parser.add_argument("new")
    args = parser.parse_args()
    old, new = load(args.old), load(args.new)
    keep = re.compile(args.match)
    totals = collections.defaultdict(lambda: [0, 0, 0, 0])
    for key in sorted(new, key=lambda k: (k[0], int(k[1]), k[2], int(k[3]), k[4])):
        if not keep.search(key[0]):
            continue
        render = key[:3]
        if key not in old:
            totals[render][3] += 1
            continue
        totals[render][0] += 1
        grown = depth(new[key]) - depth(old[key])
        if grown < -args.over:
            totals[render][2] += 1
        if grown <= args.over:
            continue
        totals[render][1] += 1
        parts = []
        for side in ("above", "below"):
            was = old[key].get(side, (0.0, 0.0, ""))[0]
            kept, used, what = new[key].get(side, (0.0, 0.0, ""))
            if kept - was > args.over / 2:
                parts.append(f"{side} {was:.1f}->{kept:.1f} used {used:.1f} ({what})")
        print(f"{key[0]} s{key[1]} {key[2]} line {key[3]} part {key[4]}: "
              f"+{grown:.1f} mm; " + "; ".join(parts))
    print()
    for render, (compared, deeper, shallower, unmatched) in sorted(totals.items()):
        print(f"{render[0]} s{render[1]} {render[2]}: {compared} rows compared, "
              f"{deeper} deeper, {shallower} shallower, {unmatched} on lines starting elsewhere")


if __name__ == "__main__":
    main()
