#!/usr/bin/env python3
"""Counts the rehearsal letters that stand over their tempo words rather than beside them.

    letters-over-words.py [--near MM] RENDER.pdf [RENDER.pdf...]

Reads the words of each render (pdftotext -bbox). A rehearsal letter is a
word of one capital letter; its tempo words are the nearest word naming a
tempo (Allegro, Andante, Lento...) that starts within --near mm (default 20)
of the letter's start along the line and stands within that distance across.
They stand beside the letter when their middles are less than half the
letter's height apart across the line, over it when the words stand wholly
past the letter's foot. Prints, per render, the letters with tempo words,
how many stand beside and how many over (each over with its page), then the
totals. Horizontal renders only. A dev tool, not a test.
"""
import argparse
import re
import subprocess

MM_PER_POINT = 25.4 / 72.0
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                  r'([^<]*)</word>')
TEMPO = re.compile(r"^(Allegro|Allegretto|Andante|Andantino|Adagio|Lento|Largo|Larghetto|"
                   r"Moderato|Presto|Vivace|Grave|Tempo|Più|Meno|Maestoso)$")


def pages(pdf):
    text = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    for number, page in enumerate(text.split("<page ")[1:], start=1):
        words = [(float(a), float(b), float(c), float(d), w)
                 for a, b, c, d, w in WORD.findall(page)]
        yield number, words


def classify(letter, words, near):
    """'beside', 'over' or None for a letter without tempo words near it."""
    x0, y0, x1, y1, _ = letter
    best = None
    for word in words:
        if word is letter or not TEMPO.match(word[4]):
            continue
        along = word[0] - x0
        across = ((word[1] + word[3]) - (y0 + y1)) / 2.0
        if -1.0 <= along * MM_PER_POINT <= near and abs(across) * MM_PER_POINT <= near:
            distance = abs(along) + abs(across)
            if best is None or distance < best[0]:
                best = (distance, word, across)
    if best is None:
        return None
    _, word, across = best
    if abs(across) < (y1 - y0) / 2.0:
        return "beside"
    if word[1] >= y1 - 0.5:
        return "over"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--near", type=float, default=20.0)
    parser.add_argument("renders", nargs="+")
    args = parser.parse_args()
    total = {"beside": 0, "over": 0}
    for pdf in args.renders:
        counts = {"beside": 0, "over": 0}
        overs = []
        for number, words in pages(pdf):
            for word in words:
                if not re.fullmatch(r"[A-Z]", word[4]):
                    continue
                kind = classify(word, words, args.near)
                if kind:
                    counts[kind] += 1
                    if kind == "over":
                        overs.append(f"{word[4]} sheet {number}")
        print(f"{pdf}: {sum(counts.values())} letters with tempo words, "
              f"{counts['beside']} beside, {counts['over']} over"
              + (" (" + ", ".join(overs) + ")" if overs else ""))
        for kind in total:
            total[kind] += counts[kind]
    print(f"all: {sum(total.values())} letters with tempo words, {total['beside']} beside, "
          f"{total['over']} over")


if __name__ == "__main__":
    main()
