#!/usr/bin/env python3
"""Measures a score's memory peaks with the renderer and prints them as rows
of bench/memory-peaks.csv (see fit-memory.py for what each path means).

    memory-peaks.py [--name NAME] [--renderer PATH] [--runs pdf,saving,...] SCORE...

For each score these runs: the PDF run gives `loaded` (the peak when the
load has ended: the process is stopped as it prints its load time and its
VmHWM read) and `pages` (the whole run's peak); the run that writes a
score file and a MusicXML export at once gives `saving`; the SVG export,
`svg`; two renders of one load (--then), the second on what the first
left: PDF then the score file and MusicXML, `then-saving`, and PDF then
SVG, `then-svg`; a run under a budget of 1 MB gives what the text counts
for before it is read (the `read` column, from the refusal). --runs
names the runs to make (loaded and pages come together, as `pdf`). The
counts come from the renderer's own estimate
(VELMORA_REPORT_ESTIMATE_COUNTS). The
drawn path is not measured here: the layout reuses the heap the document
left, so a peak counted anew after the load is not the drawing's own. One
run at a time: the machine may be shared.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RENDERER = os.path.join(HERE, "..", "build", "tools", "velmora-render", "velmora-render")
COUNTS = re.compile(r"^estimate counts: elements (\d+), characters (\d+), measures (\d+), "
                    r"parts (\d+), notes (\d+), marks (\d+), lyrics (\d+), ticks (\d+), "
                    r"attributes (\d+)$", re.M)


# The runs and their outputs (DIR: a temporary folder).
RUNS = {
    "pdf": ["--pdf", "DIR/o.pdf"],
    "saving": ["--tnsx", "DIR/o.tnsx", "--musicxml", "DIR/o.xml"],
    "svg": ["--svg", "DIR/o"],
    "then-saving": ["--pdf", "DIR/o.pdf", "--then", "--tnsx", "DIR/o.tnsx", "--musicxml",
                    "DIR/o.xml"],
    "then-svg": ["--pdf", "DIR/o.pdf", "--then", "--svg", "DIR/o"],
}


def high_water_mb(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def run(renderer, score, outputs, stop_after_load):
    environment = dict(os.environ, VELMORA_MEMORY_LIMIT_MB=os.environ.get(
        "VELMORA_MEMORY_LIMIT_MB", "16000"), VELMORA_REPORT_ESTIMATE_COUNTS="1")
    process = subprocess.Popen([renderer, score] + outputs, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, env=environment)
    loaded = None
    lines = []
    for line in process.stdout:
        lines.append(line)
        if stop_after_load and loaded is None and line.startswith("load:"):
            os.kill(process.pid, signal.SIGSTOP)
            loaded = high_water_mb(process.pid)
            os.kill(process.pid, signal.SIGCONT)
    error = process.stderr.read()
    if process.wait() != 0:
        sys.exit(f"{score}: the renderer failed:\n{error}")
    out = "".join(lines)
    peak = float(re.search(r"^peak memory: ([\d.]+) MB$", out, re.M).group(1))
    counts = COUNTS.search(out)
    if not counts:
        sys.exit(f"{score}: the renderer printed no counts")
    return loaded, peak, counts.groups()


def read_count(renderer, score):
    environment = dict(os.environ, VELMORA_MEMORY_LIMIT_MB="1")
    done = subprocess.run([renderer, score], capture_output=True, text=True, env=environment)
    counted = re.search(r"it counts as ([\d,]+) XML elements", done.stderr)
    if not counted:
        sys.exit(f"{score}: no refusal before the read:\n{done.stderr}")
    return counted.group(1).replace(",", "")


def main():
    args = sys.argv[1:]
    renderer, name, runs = RENDERER, None, list(RUNS)
    while args and args[0].startswith("--"):
        option, value, args = args[0], args[1], args[2:]
        if option == "--renderer":
            renderer = value
        elif option == "--name":
            name = value
        elif option == "--runs":
            runs = value.split(",")
            if any(r not in RUNS for r in runs):
                sys.exit(__doc__)
        else:
            sys.exit(__doc__)
    if not args:
        sys.exit(__doc__)
    for score in args:
        label = name or os.path.splitext(os.path.basename(score))[0]
        counted = read_count(renderer, score)
        peaks = []
        for run_name in runs:
            # A folder of its own: an SVG export over earlier pages sets
            # them aside first.
            with tempfile.TemporaryDirectory() as folder:
                outputs = [a.replace("DIR", folder) for a in RUNS[run_name]]
                loaded, peak, counts = run(renderer, score, outputs, run_name == "pdf")
            if run_name == "pdf":
                peaks += [("loaded", loaded), ("pages", peak)]
            else:
                peaks.append((run_name, peak))
        for path, peak in peaks:
            print(",".join([label, path] + list(counts[:-1]) + [f"{peak:.1f}", counted,
                                                                 counts[-1]]),
                  flush=True)


if __name__ == "__main__":
    main()
