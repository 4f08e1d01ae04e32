#!/usr/bin/env python3
"""Finds the line-start measure numbers, and with --texts the words beside them,
that a line strikes or that stand on another word.

    struck-numbers.py [--render TOOL] [--styles 0,1,5,9,12] [--directions h[,v]]
                      [--jobs N] [--out DIR] [--dpi N] [--inset PT] [--texts] INPUT...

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

With --texts the words in the band of a line's top beside its number are
checked the same way: every word, other than a line-start number, whose box
meets the number's row (from its top to BAND points below its bottom) and
that starts at most REACH points right of it, such as a rehearsal letter in
its frame or the words of a tempo. A number the word meets counts as a word.
Only the ink of a word's glyphs is tested, so the frame drawn around a
rehearsal letter, which stands clear of the letter, does not strike it.

Prints a line per render (numbers, struck, on a word, and with --texts the
same for the texts), then one per number found (file, style, direction, page,
number, what it meets), with --texts one per text found (the same, with the
number it stands beside, then the word), and the totals. Needs Ghostscript
(gs), pdftotext and pdftoppm. A dev tool, not a test.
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
BAND = 14.0  # how far below a line-start number the band of its line's top reaches, points
REACH = 220.0  # how far right of a line-start number a word beside it may start, points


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


def struck(word, lines, texts, inset):
    """How a line strikes a word: the text-free drawing's ink inside the ink of
    its glyphs (the text-only drawing's ink in its box, less the inset), or None.

    Only the glyphs' ink counts, so the frame drawn around a rehearsal letter,
    which stands clear of the letter, does not strike it."""
    glyphs = texts.ink(word.x0, word.y0, word.x1, word.y1)
    if not glyphs:
        return None
    s = texts.scale
    box = (min(c for c, _ in glyphs) / s + inset, min(r for _, r in glyphs) / s + inset,
           (max(c for c, _ in glyphs) + 1) / s - inset, (max(r for _, r in glyphs) + 1) / s - inset)
    ink = lines.ink(*box)
    return describe_line(ink) if ink else None


def words_met(word, words, inset):
    """The texts of the other words whose boxes, less the inset, meet a word's."""
    return [w.text for w in words if w is not word and word.meets(w, inset)]


def beside(number, words, numbers):
    """The words in the band of a line's top beside its line-start number: their
    boxes meet the number's row and they start at most REACH right of it."""
    return [w for w in words
            if w.y1 > number.y0 and w.y0 < number.y1 + BAND and
            w.x1 > number.x0 and w.x0 < number.x1 + REACH and
            not any(w is n for n in numbers)]


def fault(page, label, word, words, lines, texts, inset):
    """(page, label, struck, [words met]) of a word a line strikes or that stands
    on another word, or None."""
    line = struck(word, lines, texts, inset)
    others = words_met(word, words, inset)
    return (page, label, line, others) if line or others else None


def check_pdf(pdf, dpi, inset, with_texts):
    """(numbers, number faults, texts, text faults) of one PDF; a fault is
    (page, label, struck, [words met]). The texts are counted only with_texts."""
    pages = read_words(pdf)
    numbers = line_start_numbers(pages)
    with tempfile.TemporaryDirectory() as folder:
        lines = rasters(filtered(pdf, folder, "lines", ["-dFILTERTEXT"]), folder, "l", dpi)
        texts = rasters(filtered(pdf, folder, "texts", ["-dFILTERVECTOR", "-dFILTERIMAGE"]),
                        folder, "t", dpi)
        number_faults, text_faults, text_count = [], [], 0
        for index, number in numbers:
            words = pages[index][1]
            found = fault(index + 1, number.text, number, words, lines[index], texts[index], inset)
            if found:
                number_faults.append(found)
            if not with_texts:
                continue
            on_page = [n for i, n in numbers if i == index]
            for word in beside(number, words, on_page):
                text_count += 1
                found = fault(index + 1, f'{number.text}\t"{word.text}"', word, words,
                              lines[index], texts[index], inset)
                if found:
                    text_faults.append(found)
    return len(numbers), number_faults, text_count, text_faults


def describe(line, others):
    """A fault's what: the line striking and the words met."""
    what = [line] if line else []
    if others:
        what.append("on " + " ".join(f'"{t}"' for t in others))
    return "; ".join(what)


def counts(faults):
    """(struck, on a word) among faults."""
    return sum(1 for f in faults if f[2]), sum(1 for f in faults if f[3])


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
    parser.add_argument("--texts", action="store_true")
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
        results = list(pool.map(lambda r: check_pdf(r[0], args.dpi, args.inset, args.texts),
                                renders))

    totals = [0] * 6  # numbers, struck, on a word, then the same for texts
    number_listing, text_listing = [], []
    for (_, name, style, direction), (numbers, faults, texts, text_faults) in zip(renders, results):
        figures = (numbers,) + counts(faults) + (texts,) + counts(text_faults)
        totals = [a + b for a, b in zip(totals, figures)]
        row = (f"render\t{name}\ts{style}\t{direction}\tnumbers {figures[0]}\tstruck {figures[1]}"
               f"\ton a word {figures[2]}")
        if args.texts:
            row += f"\ttexts {figures[3]}\tstruck {figures[4]}\ton a word {figures[5]}"
        print(row)
        number_listing += [(name, style, direction) + f for f in faults]
        text_listing += [(name, style, direction) + f for f in text_faults]
    for kind, listing in (("number", number_listing), ("text", text_listing)):
        for name, style, direction, page, label, line, others in listing:
            print(f"{kind}\t{name}\ts{style}\t{direction}\tpage {page}\t{label}\t"
                  f"{describe(line, others)}")
    print(f"total: {len(renders)} renders, {totals[0]} line-start numbers, {totals[1]} struck by a "
          f"line, {totals[2]} on a word")
    if args.texts:
        print(f"total texts: {totals[3]} words beside line-start numbers, {totals[4]} struck by a "
              f"line, {totals[5]} on a word")


if __name__ == "__main__":
    sys.exit(main())
