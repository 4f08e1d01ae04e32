#!/usr/bin/env python3
"""Counts what the tests' page check finds over many scores, styles and directions.

    page-check-count.py [--jobs N] [--styles LIST] [--directions h,v] [--timeout S]
                        [--root DIR] TOOL OUT.tsv [INPUT...]
    page-check-count.py --summary OUT.tsv [--before OLD.tsv] [--match REGEX] [--top N]

Runs TOOL (build/tests/tools/pagecheck-run) on every input, one process per
file and direction drawing every style of LIST (default 0-13), JOBS at a
time (default $JOBS or 4), the largest files first, and writes its lines
into OUT.tsv: a "finding" line per finding and a "render" line per render
(notes drawn and expected, findings, pages, milliseconds; "refused",
"crashed" or "timeout" for a render that did not finish). Then prints the
summary of OUT.tsv: renders, renders with a finding, renders with a note
not drawn, findings by kind and by kind, subject and object, the commonest
kind, subject, object and style with an example render, and the renders
with the most findings. --summary only prints the summary of a file written
before; --before sets the counts of another run (another build over the
same files) beside the findings by kind, subject and object; --match keeps
the renders whose file name matches REGEX (e.g. "^tests/fixtures/corpus/"
for the corpus alone).

An INPUT is a file or a folder searched for .xml, .musicxml and .tnsx files
(a compressed .mxl is left out: the program refuses it). Without inputs:
the corpus (tests/fixtures/corpus), the samples (resources/samples) and the
layout and lyrics fixtures (tests/fixtures/layout, tests/fixtures/lyrics) of
--root, the source tree this script is in by default. Files are named by
their path under --root, so that runs of two builds over the same files can
be compared. A render that takes longer than --timeout seconds (default
900 for a file and direction) is counted as such. A dev tool, not a test.
"""
import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXTENSIONS = (".xml", ".musicxml", ".tnsx")
DEFAULT_INPUTS = ("tests/fixtures/corpus", "resources/samples", "tests/fixtures/layout",
                  "tests/fixtures/lyrics")


def style_list(text):
    styles = []
    for piece in text.split(","):
        first, _, last = piece.partition("-")
        styles.extend(range(int(first), int(last or first) + 1))
    return styles


def input_files(inputs):
    files = []
    for path in inputs:
        if os.path.isdir(path):
            for folder, _, names in os.walk(path):
                files.extend(os.path.join(folder, n) for n in names
                             if n.lower().endswith(EXTENSIONS))
        else:
            files.append(path)
    return sorted(set(files))


def run_one(tool, path, name, direction, styles, timeout):
    """The tool's lines for one file and direction, with a line for every
    style it did not finish."""
    command = [tool, path, "--name", name, "--directions", direction,
               "--styles", ",".join(map(str, styles))]
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout,
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        text, failure = done.stdout, "crashed" if done.returncode != 0 else None
    except subprocess.TimeoutExpired as stopped:
        out = stopped.stdout or b""
        text = out.decode() if isinstance(out, bytes) else out
        failure = "timeout"
    lines = [line for line in text.splitlines() if line.count("\t") >= 4]
    finished = {int(line.split("\t")[2]) for line in lines if line.startswith("render\t")}
    refused = any(line.endswith("\trefused") for line in lines)
    if failure and not refused:
        lines += ["\t".join(["render", name, str(style), direction, failure])
                  for style in styles if style not in finished]
    return lines


def run(args):
    root = os.path.abspath(args.root)
    inputs = args.inputs or [os.path.join(root, folder) for folder in DEFAULT_INPUTS]
    files = input_files(inputs)
    files.sort(key=os.path.getsize, reverse=True)
    styles = style_list(args.styles)
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool, \
            open(args.out, "w", encoding="utf-8") as out:
        for path in files:
            name = os.path.relpath(os.path.abspath(path), root)
            for direction in args.directions.split(","):
                jobs.append(pool.submit(run_one, args.tool, path, name, direction, styles,
                                        args.timeout))
        for number, job in enumerate(concurrent.futures.as_completed(jobs), 1):
            for line in job.result():
                out.write(line + "\n")
            if number % 50 == 0:
                print(f"{number}/{len(jobs)} files and directions", file=sys.stderr)
    print(f"{len(files)} files, {len(jobs)} runs written to {args.out}", file=sys.stderr)


def read(path, match):
    renders, findings = {}, []
    keep = re.compile(match) if match else None
    with open(path, encoding="utf-8") as tsv:
        for line in tsv:
            fields = line.rstrip("\n").split("\t")
            if keep and not keep.search(fields[1]):
                continue
            key = (fields[1], fields[2], fields[3])
            if fields[0] == "render":
                renders[key] = fields[4:]
            elif fields[0] == "finding":
                findings.append((key, fields[4], fields[5], fields[6], fields[7]))
    return renders, findings


def table(title, counter, renders_of=None, limit=None):
    print(f"\n{title}")
    for key, count in counter.most_common(limit):
        label = "  ".join(key) if isinstance(key, tuple) else key
        extra = f"  ({len(renders_of[key])} renders)" if renders_of else ""
        print(f"  {count:7d}  {label}{extra}")


def compare(findings, before):
    """The findings by kind, subject and object, as many and in as many
    renders as in the run before."""
    now = collections.Counter((f[1], f[2], f[3]) for f in findings)
    old = collections.Counter((f[1], f[2], f[3]) for f in before)
    renders_now, renders_old = collections.defaultdict(set), collections.defaultdict(set)
    for f in findings:
        renders_now[f[1:4]].add(f[0])
    for f in before:
        renders_old[f[1:4]].add(f[0])
    print("\nfindings (renders) by kind, subject and object: before, now")
    for key in sorted(now.keys() | old.keys(), key=lambda k: (-max(now[k], old[k]), k)):
        print(f"  {old[key]:7d} ({len(renders_old[key]):4d})  {now[key]:7d} "
              f"({len(renders_now[key]):4d})  {'  '.join(key)}")


def summarize(path, match, top, before=None):
    renders, findings = read(path, match)
    finished = {k: v for k, v in renders.items() if v[0].isdigit()}
    unfinished = collections.Counter(v[0] for v in renders.values() if not v[0].isdigit())
    short = [k for k, v in finished.items() if int(v[0]) < int(v[1])]
    with_finding = {f[0] for f in findings}
    files = {k[0] for k in renders}
    print(f"{path}{' (' + match + ')' if match else ''}")
    print(f"files: {len(files)}  renders: {len(renders)}  drawn: {len(finished)}  "
          + "  ".join(f"{what}: {n}" for what, n in sorted(unfinished.items())))
    print(f"renders with a finding: {len(with_finding)}  findings: {len(findings)}  "
          f"renders with a note not drawn: {len(short)}")

    by_kind = collections.Counter(f[1] for f in findings)
    kind_renders = collections.defaultdict(set)
    by_class = collections.Counter((f[1], f[2], f[3]) for f in findings)
    class_renders = collections.defaultdict(set)
    by_style = collections.Counter((f[1], f[2], f[3], f[0][1]) for f in findings)
    example = {}
    for key, kind, subject, obj, _ in findings:
        kind_renders[kind].add(key)
        class_renders[(kind, subject, obj)].add(key)
        example.setdefault((kind, subject, obj, key[1]), collections.Counter())[key] += 1
    table("findings by kind", by_kind, kind_renders)
    table("findings by kind, subject and object", by_class, class_renders)
    if before:
        old_renders, old_findings = read(before, match)
        print(f"\nbefore ({before}): renders: {len(old_renders)}  renders with a finding: "
              f"{len({f[0] for f in old_findings})}  findings: {len(old_findings)}")
        compare(findings, old_findings)
    print(f"\ncommonest kind, subject, object and style (the example: the render with the most)")
    for key, count in by_style.most_common(top):
        (name, style, direction), n = example[key].most_common(1)[0]
        print(f"  {count:7d}  {'  '.join(key[:3])}  s{key[3]}  "
              f"({len(example[key])} renders; e.g. {name} s{style} {direction}: {n})")
    per_render = collections.Counter(f[0] for f in findings)
    print(f"\nrenders with the most findings")
    for (name, style, direction), count in per_render.most_common(top):
        print(f"  {count:7d}  {name} s{style} {direction}")
    for key in sorted(short)[:top]:
        print(f"  note not drawn: {key[0]} s{key[1]} {key[2]}: "
              f"{finished[key][0]} of {finished[key][1]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--summary", metavar="TSV")
    parser.add_argument("--before", metavar="TSV")
    parser.add_argument("--match")
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", "4")))
    parser.add_argument("--styles", default="0-13")
    parser.add_argument("--directions", default="h,v")
    parser.add_argument("--timeout", type=float, default=900)
    parser.add_argument("--root", default=ROOT)
    parser.add_argument("tool", nargs="?")
    parser.add_argument("out", nargs="?")
    parser.add_argument("inputs", nargs="*")
    args = parser.parse_args()
    if args.summary:
        summarize(args.summary, args.match, args.top, args.before)
        return
    if not args.tool or not args.out:
        parser.error("TOOL and OUT.tsv are needed, or --summary")
    run(args)
    summarize(args.out, args.match, args.top, args.before)


if __name__ == "__main__":
    main()
