#!/usr/bin/env python3
"""Measures how far each rehearsal letter opening a line stands from the line's number.

    opening-letters.py [--over MM] SCORE.xml RENDER.pdf [RENDER.pdf...]

Reads the rehearsal letters of SCORE (the first part's, by measure number)
and the words of each horizontal RENDER of it (pdftotext -bbox). Where a
line's number (a measure number standing at the left margin) names a
measure that opens with a letter, finds that letter in the number's row
and prints, per render, the letters standing more than MM mm (default 6)
past the number's end, with their measure, page and distance, then a line
"RENDER letters N far M max D mm". A letter not found beside its number is
printed as "missing". A dev tool, not a test.
"""
import argparse
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

MM_PER_POINT = 25.4 / 72.0
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                  r'([^<]*)</word>')


def letters_of(score):
    """Measure number -> rehearsal letter of the score's first part."""
    part = ElementTree.parse(score).getroot().find("part")
    letters = {}
    for measure in part.findall("measure"):
        mark = measure.find("direction/direction-type/rehearsal")
        if mark is not None and mark.text:
            letters[measure.get("number")] = mark.text.strip()
    return letters


def pages_of(render):
    text = subprocess.run(["pdftotext", "-bbox", render, "-"], capture_output=True,
                          text=True, check=True).stdout
    for page in text.split("<page ")[1:]:
        yield [(float(a), float(b), float(c), float(d), w) for a, b, c, d, w in
               WORD.findall(page)]


def measure_render(letters, render, over):
    left = None
    found = []
    for number, page in enumerate(pages_of(render), 1):
        if not page:
            continue
        margin = min(word[0] for word in page)
        left = margin if left is None else min(left, margin)
        for x0, y0, x1, y1, word in page:
            # A line's number stands at the margin, under the page's head.
            if word not in letters or x0 > margin + 3.0 or y0 < 45.0:
                continue
            letter = letters[word]
            row = [w for w in page if w[4] == letter and w[1] < y1 + 4.0 and w[3] > y0 - 40.0
                   and w[0] < x1 + 400.0]
            if not row:
                found.append((word, number, None))
                continue
            nearest = min(row, key=lambda w: abs(w[0] - x1))
            found.append((word, number, (nearest[0] - x1) * MM_PER_POINT))
    far = [f for f in found if f[2] is None or f[2] > over]
    for measure, page, distance in far:
        where = "missing" if distance is None else f"{distance:.1f} mm"
        print(f"  {render}: measure {measure} ({letters[measure]}) page {page}: {where}")
    distances = [f[2] for f in found if f[2] is not None]
    print(f"{render}\tletters {len(found)}\tfar {len(far)}\tmax "
          f"{max(distances, default=0.0):.1f} mm")
    return len(found), len(far)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--over", type=float, default=6.0)
    parser.add_argument("score")
    parser.add_argument("renders", nargs="+")
    args = parser.parse_args()
    letters = letters_of(args.score)
    total = far = 0
    for render in args.renders:
        counted, beyond = measure_render(letters, render, args.over)
        total += counted
        far += beyond
    if len(args.renders) > 1:
        print(f"all\tletters {total}\tfar {far}")


if __name__ == "__main__":
    sys.exit(main())
