#!/usr/bin/env python3
"""Counts the pages the renderer prints for the generated scores, to compare builds.

    page-counts.py [--jobs N] [--scores DIR] [--keep DIR] [--label NAME] RENDERER OUT.tsv
    page-counts.py --compare A.tsv B.tsv [C.tsv...]

Renders the realistic 600x4 and 200x4 scores of every seed (the default one,
3, 7 and 11), with and without --endings, and the 60x4 scores with endings of
seeds 3 and 7, in styles 0, 1, 5, 9 and 12, both directions, with RENDERER
(a velmora-render binary). Each score is loaded once and drawn again for every
style and direction (--then); JOBS scores at a time (default 3), under nice.
The scores are made once with bench/make-score.py into --scores (default
/tmp/velmora-page-counts) and kept there for the next run.

OUT.tsv has a line per render: label (default: the commit of the renderer's
source tree, else its path), score, style, direction, pages (the renderer's
"pages:" count, the pages a reader turns) and sheets (the PDF's pages: the
renderer writes two pages side by side on a sheet). A render that failed has
"failed" for both. --keep keeps the PDFs in DIR (named SCORE-sSTYLE-DIRECTION.pdf).

--compare reads several such files (the first is the reference) and prints
the totals of each, every render whose count differs from the first file's,
and the renders more than one page in 25 over the first file's (and among those,
the ones more than one page over for every 25 pages begun). A dev tool,
not a test.
"""
import argparse
import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STYLES = (0, 1, 5, 9, 12)
DIRECTIONS = ("horizontal", "vertical")
SEEDS = (None, 3, 7, 11)


def score_set():
    """(name, make-score.py arguments) of every score measured."""
    scores = []
    for size in (600, 200):
        for seed in SEEDS:
            for endings in (False, True):
                args = ["--realistic"]
                name = f"{size}x4"
                if seed is not None:
                    args += ["--seed", str(seed)]
                    name += f"-seed{seed}"
                else:
                    name += "-seeddefault"
                if endings:
                    args.append("--endings")
                    name += "-endings"
                scores.append((name, args + [str(size), "4"]))
    for seed in (3, 7):
        scores.append((f"60x4-seed{seed}-endings",
                       ["--realistic", "--seed", str(seed), "--endings", "60", "4"]))
    return scores


def make_scores(folder):
    os.makedirs(folder, exist_ok=True)
    paths = {}
    for name, args in score_set():
        path = os.path.join(folder, name + ".xml")
        if not os.path.exists(path):
            subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make-score.py")]
                           + args + [path], check=True)
        paths[name] = path
    return paths


def pdf_pages(path):
    try:
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True)
    except (subprocess.CalledProcessError, FileNotFoundError):
        return None
    match = re.search(r"^Pages:\s+(\d+)", info.stdout, re.M)
    return int(match.group(1)) if match else None


def render_score(renderer, name, path, pdf_folder):
    """One load, every style and direction; [(style, direction, pages, sheets)]."""
    passes = [(style, direction) for style in STYLES for direction in DIRECTIONS]
    args = ["nice", renderer, path]
    for i, (style, direction) in enumerate(passes):
        if i:
            args.append("--then")
        args += ["--style", str(style), "--" + direction, "--pdf",
                 os.path.join(pdf_folder, f"{name}-s{style}-{direction}.pdf")]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run(args, capture_output=True, text=True, env=env)
    printed = [int(n) for n in re.findall(r"^pages: (\d+)$", run.stdout, re.M)]
    rows = []
    for i, (style, direction) in enumerate(passes):
        pdf = os.path.join(pdf_folder, f"{name}-s{style}-{direction}.pdf")
        sheets = pdf_pages(pdf) if os.path.exists(pdf) else None
        pages = printed[i] if i < len(printed) else None
        rows.append((style, direction, pages, sheets))
    return rows


def source_label(renderer):
    folder = os.path.dirname(os.path.abspath(renderer))
    try:
        head = subprocess.run(["git", "-C", folder, "rev-parse", "--short=7", "HEAD"],
                              capture_output=True, text=True, check=True).stdout.strip()
        dirty = subprocess.run(["git", "-C", folder, "status", "--porcelain", "--untracked-files=no"],
                               capture_output=True, text=True).stdout.strip()
        return head + ("+" if dirty else "")
    except (subprocess.CalledProcessError, FileNotFoundError):
        return renderer


def measure(options):
    label = options.label or source_label(options.renderer)
    paths = make_scores(options.scores)
    pdf_folder = options.keep or tempfile.mkdtemp(prefix="velmora-page-counts-")
    os.makedirs(pdf_folder, exist_ok=True)
    results = {}
    # The largest scores first, so the last ones running are short.
    order = sorted(paths, key=lambda n: -int(n.split("x")[0]))
    try:
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            futures = {pool.submit(render_score, options.renderer, n, paths[n], pdf_folder): n
                       for n in order}
            for future in concurrent.futures.as_completed(futures):
                results[futures[future]] = future.result()
                print(f"{futures[future]} done", file=sys.stderr)
    finally:
        if not options.keep:
            shutil.rmtree(pdf_folder, ignore_errors=True)
    with open(options.out, "w") as out:
        out.write("commit\tscore\tstyle\tdirection\tpages\tsheets\n")
        for name, _ in score_set():
            for style, direction, pages, sheets in results[name]:
                shown = lambda n: "failed" if n is None else str(n)
                out.write(f"{label}\t{name}\t{style}\t{direction}\t{shown(pages)}\t{shown(sheets)}\n")
    compare([options.out])


def read_counts(path):
    counts = collections.OrderedDict()
    label = path
    with open(path) as tsv:
        next(tsv)
        for line in tsv:
            commit, score, style, direction, pages, sheets = line.rstrip("\n").split("\t")
            label = commit
            number = lambda text: int(text) if text.isdigit() else None
            counts[(score, int(style), direction)] = (number(pages), number(sheets))
    return label, counts


def compare(paths):
    files = [read_counts(p) for p in paths]
    reference_label, reference = files[0]

    def total(counts, which, keys):
        return sum(counts[k][which] or 0 for k in keys if k in counts)

    keys = list(reference)
    groups = [("all", keys)] + [
        (title, [k for k in keys if k[0].startswith(prefix)])
        for title, prefix in (("600x4", "600x4"), ("200x4", "200x4"), ("60x4", "60x4"))]
    print("totals (pages / sheets):")
    for label, counts in files:
        line = "  ".join(f"{title} {total(counts, 0, ks)}/{total(counts, 1, ks)}"
                         for title, ks in groups)
        failed = sum(1 for k in keys if counts.get(k, (None, None))[0] is None)
        print(f"  {label:>10}: {line}" + (f"  ({failed} failed)" if failed else ""))
    for label, counts in files[1:]:
        changed = [k for k in keys if counts.get(k) != reference[k]]
        print(f"{label} against {reference_label}: {len(changed)} renders differ")
        for key in changed:
            before, after = reference[key], counts.get(key, (None, None))
            pages_over = (after[0] or 0) - (before[0] or 0)
            # Strictly more than a 25th of the pages before; "PAST" also
            # more than one page for every 25 begun.
            flag = ""
            if before[0] and pages_over * 25 > before[0]:
                flag = "  MORE THAN 1 IN 25"
                if pages_over > -(-before[0] // 25):
                    flag += " (PAST ONE PER 25 BEGUN)"
            print(f"  {key[0]} s{key[1]} {key[2]}: pages {before[0]} -> {after[0]}, "
                  f"sheets {before[1]} -> {after[1]}{flag}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--compare", nargs="+", metavar="TSV")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--scores", default=os.path.join(tempfile.gettempdir(), "velmora-page-counts"))
    parser.add_argument("--keep", metavar="DIR")
    parser.add_argument("--label")
    parser.add_argument("renderer", nargs="?")
    parser.add_argument("out", nargs="?")
    options = parser.parse_args()
    if options.compare:
        compare(options.compare)
    elif options.renderer and options.out:
        measure(options)
    else:
        parser.error("give RENDERER and OUT.tsv, or --compare")


if __name__ == "__main__":
    main()
