#!/usr/bin/env python3
"""Finds the line-start measure numbers that a line strikes or that stand on another word.

    struck-numbers.py [--render TOOL] [--styles 0,1,5,9,12] [--directions h[,v]]
                      [--jobs N] [--out DIR] [--dpi N] [--inset PT] INPUT...

An INPUT is a PDF, taken as it is (its name is the render's name), or, with
--render, a score the renderer TOOL (build/tools/velmora-render/velmora-render)
draws to PDF in every style of --styles and direction of --directions (one
load per score and direction), into --out (a temporary folder by default).

A line-start number is a word of digits at the left edge of a page (or of
each half of a spread) in the measure numbers' size: the size of most digit
words at that edge. Each page is drawn twice by Ghostscript, once without
its text and once with nothing but text. The number is struck when the
drawing without text has ink inside the ink of its figures (the text-only
drawing's ink in the number's word box, less --inset points on each side, so
that a line only touching its edge is not counted); it stands on a word when
another word's box, less the inset, meets its own.

Prints a line per render (numbers, struck, on a word) and then one per
number found (file, style, direction, page, number, what it meets), and the
totals. Needs Ghostscript (gs), pdftotext and pdftoppm. A dev tool, not a
test.
"""
import argparse
import concurrent.futures
import glob
import html
import os
import re
import subprocess
import sys
import tempfile

WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')
PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">')
DARK = 160  # a grey level below which a pixel is ink
EDGE = 14.0  # how far right of a page's leftmost number a line-start number may stand, points


class Word:
    def __init__(self, box, text):
        self.x0, self.y0, self.x1, self.y1 = box
        self.text = text

    def height(self):
        return self.y1 - self.y0

    def meets(self, other, inset):
        return (min(self.x1, other.x1) - max(self.x0, other.x0) > 2 * inset and
                min(self.y1, other.y1) - max(self.y0, other.y0) > 2 * inset)


def read_words(pdf):
    """Every page's size and words, from pdftotext's boxes (points)."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    pages = []
    for line in out.splitlines():
        page = PAGE.search(line)
        if page:
            pages.append(((float(page.group(1)), float(page.group(2))), []))
            continue
        word = WORD.search(line)
        if word and pages:
            pages[-1][1].append(Word(tuple(float(v) for v in word.groups()[:4]),
                                     html.unescape(word.group(5))))
    return pages


def page_halves(size):
    """The x ranges of a page's pages: two for a landscape spread."""
    width, height = size
    return [(0.0, width / 2), (width / 2, width)] if width > height * 1.2 else [(0.0, width)]


def line_start_numbers(pages):
    """(page index, word) of every line-start number."""
    edges = []
    for index, (size, words) in enumerate(pages):
        for lo, hi in page_halves(size):
            digits = [w for w in words if w.text.isdigit() and lo <= w.x0 < hi]
            if digits:
                left = min(w.x0 for w in digits)
                edges.append((index, [w for w in digits if w.x0 - left < EDGE]))
    heights = {}
    for _, words in edges:
        for w in words:
            key = round(w.height(), 1)
            heights[key] = heights.get(key, 0) + 1
    if not heights:
        return []
    size = max(heights, key=heights.get)
    found = []
    for index, words in edges:
        numbers = [w for w in words if abs(w.height() - size) < 0.3]
        if numbers:
            left = min(w.x0 for w in numbers)
            found += [(index, w) for w in numbers if w.x0 - left < EDGE]
    return found


class Raster:
    """A greyscale page drawn by pdftoppm, read from its PGM file."""

    def __init__(self, path, dpi):
        with open(path, "rb") as f:
            data = f.read()
        header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end():]
        self.scale = dpi / 72.0

    def ink(self, x0, y0, x1, y1):
        """The ink pixels (column, row) inside a box in points."""
        s = self.scale
        c0, c1 = max(0, int(x0 * s + 0.5)), min(self.width, int(x1 * s + 0.5))
        r0, r1 = max(0, int(y0 * s + 0.5)), min(self.height, int(y1 * s + 0.5))
        found = []
        for r in range(r0, r1):
            row = self.pixels[r * self.width + c0:r * self.width + c1]
            found += [(c0 + i, r) for i, v in enumerate(row) if v < DARK]
        return found


def filtered(pdf, folder, name, flags):
    out = os.path.join(folder, name + ".pdf")
    subprocess.run(["gs", "-q", "-o", out, "-sDEVICE=pdfwrite"] + flags + [pdf],
                   check=True, capture_output=True)
    return out


def rasters(pdf, folder, name, dpi):
    prefix = os.path.join(folder, name)
    subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", pdf, prefix], check=True)
    files = sorted(glob.glob(prefix + "-*.pgm"), key=lambda p: int(p.rsplit("-", 1)[1][:-4]))
    return [Raster(p, dpi) for p in files]


def describe_line(pixels):
    """What kind of line the ink in a number looks like."""
    cols = {c for c, _ in pixels}
    rows = {r for _, r in pixels}
    width, height = max(cols) - min(cols) + 1, max(rows) - min(rows) + 1
    if height <= 3 and width > height:
        kind = "level line"
    elif width <= 3 and height > width:
        kind = "upright line"
    else:
        kind = "slanted or curved line"
    return f"{kind} ({len(pixels)} px, {width}x{height})"


def check_pdf(pdf, dpi, inset):
    """(numbers, [(page, number, what)...]) of one PDF."""
    pages = read_words(pdf)
    numbers = line_start_numbers(pages)
    with tempfile.TemporaryDirectory() as folder:
        lines = rasters(filtered(pdf, folder, "lines", ["-dFILTERTEXT"]), folder, "l", dpi)
        texts = rasters(filtered(pdf, folder, "texts", ["-dFILTERVECTOR", "-dFILTERIMAGE"]),
                        folder, "t", dpi)
        faults = []
        for index, number in numbers:
            what = []
            figures = texts[index].ink(number.x0, number.y0, number.x1, number.y1)
            if figures:
                s = texts[index].scale
                box = (min(c for c, _ in figures) / s + inset, min(r for _, r in figures) / s + inset,
                       (max(c for c, _ in figures) + 1) / s - inset,
                       (max(r for _, r in figures) + 1) / s - inset)
                ink = lines[index].ink(*box)
                if ink:
                    what.append(describe_line(ink))
            others = [w.text for w in pages[index][1]
                      if w is not number and number.meets(w, inset)]
            if others:
                what.append("on " + " ".join(f'"{t}"' for t in others))
            if what:
                faults.append((index + 1, number.text, "; ".join(what)))
    return len(numbers), faults


def render(tool, score, out, styles, horizontal):
    """The PDFs of one score in every style, drawn in one run of the renderer."""
    base = os.path.splitext(os.path.basename(score))[0]
    direction = "h" if horizontal else "v"
    pdfs, args = [], [tool, score]
    for i, style in enumerate(styles):
        pdf = os.path.join(out, f"{base}.s{style}{direction}.pdf")
        args += (["--then"] if i else []) + ["--pdf", pdf, "--style", str(style),
                                             "--horizontal" if horizontal else "--vertical"]
        pdfs.append((pdf, base, style, direction))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(args, check=True, capture_output=True, env=env)
    return pdfs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--render")
    parser.add_argument("--styles", default="0,1,5,9,12")
    parser.add_argument("--directions", default="h")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--out")
    parser.add_argument("--dpi", type=int, default=150)
    parser.add_argument("--inset", type=float, default=0.5)
    parser.add_argument("inputs", nargs="+")
    args = parser.parse_args()

    out = args.out or tempfile.mkdtemp(prefix="struck-numbers-")
    os.makedirs(out, exist_ok=True)
    styles = [int(s) for s in args.styles.split(",")]
    renders = []  # (pdf, file, style, direction)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        if args.render:
            jobs = [pool.submit(render, args.render, score, out, styles, d == "h")
                    for score in args.inputs for d in args.directions.split(",")]
            for job in jobs:
                renders += job.result()
        else:
            renders = [(p, os.path.basename(p), "-", "-") for p in args.inputs]
        results = list(pool.map(lambda r: check_pdf(r[0], args.dpi, args.inset), renders))

    total = struck = on_word = 0
    listing = []
    for (pdf, name, style, direction), (numbers, faults) in zip(renders, results):
        lines = sum(1 for f in faults if "line" in f[2])
        words = sum(1 for f in faults if "on " in f[2])
        total += numbers
        struck += lines
        on_word += words
        print(f"render\t{name}\ts{style}\t{direction}\tnumbers {numbers}\tstruck {lines}"
              f"\ton a word {words}")
        listing += [(name, style, direction) + f for f in faults]
    for name, style, direction, page, number, what in listing:
        print(f"number\t{name}\ts{style}\t{direction}\tpage {page}\t{number}\t{what}")
    print(f"total: {len(renders)} renders, {total} line-start numbers, {struck} struck by a line, "
          f"{on_word} on a word")


if __name__ == "__main__":
    sys.exit(main())
