#!/usr/bin/env python3
"""Times "regenerate" and "regenerate again" of two renderer builds side by side.

    regen-times.py [--rounds N] [--again N] [--pin CPUS] [--style N] [--vertical]
                   NEW_RENDER OLD_RENDER INPUT...

Runs each renderer on each input in turn (new, old, new, old, ...) as
`velmora-render INPUT --style N --horizontal|--vertical --regenerate-again K`
and reads the phase lines it prints: "regenerate" is the first layout and
drawing of the loaded score, "regenerate again" each of the K regenerations
that follow, as after an edit (the first of those is left out: it finds the
scene of the first drawing). Prints, for each input, the median wall and
processor milliseconds of both phases for each build and the ratio new/old
of the medians. --pin runs both under taskset on the processors named, for
steadier figures on a shared machine. A dev tool, not a test.

An input named gen:romaji:MxP, gen:kana:MxP or real:MxP is written first
with make-score.py (--dense, its syllables in romaji or kana; --realistic)
into the folder of $REGEN_TIMES_DIR (default /tmp/regen-times).
"""
import os
import re
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINE = re.compile(r"^(regenerate(?: again)?): ([\d.]+) ms \(cpu ([\d.]+) ms\)")


def generated(name):
    """The path of a named generated input, made when missing."""
    kind, _, size = name.partition(":")
    if kind not in ("gen", "real"):
        return name
    folder = os.environ.get("REGEN_TIMES_DIR", "/tmp/regen-times")
    os.makedirs(folder, exist_ok=True)
    if kind == "gen":
        script, _, size = size.partition(":")
        options = ["--dense"] + (["--kana"] if script == "kana" else [])
        label = f"{script}-"
    else:
        options, label = ["--realistic"], "real-"
    measures, parts = size.split("x")
    path = os.path.join(folder, f"{label}{measures}x{parts}.musicxml")
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make-score.py"), *options,
                        measures, parts, path], check=True)
    return path


def run(render, path, style, direction, again, pin):
    """The phase times of one run: {phase: [(wall, cpu), ...]}."""
    command = [render, path, "--style", str(style), f"--{direction}", "--regenerate-again",
               str(again)]
    if pin:
        command = ["taskset", "-c", pin] + command
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run(command, capture_output=True, text=True, env=env, check=True).stdout
    phases = {"regenerate": [], "regenerate again": []}
    for line in out.splitlines():
        match = LINE.match(line)
        if match:
            phases[match.group(1)].append((float(match.group(2)), float(match.group(3))))
    # The first regeneration after the render finds the first drawing's
    # scene; the later ones are those an edit costs.
    phases["regenerate again"] = phases["regenerate again"][1:]
    return phases


def main():
    args = sys.argv[1:]
    rounds, again, pin, style, direction = 5, 4, None, 12, "horizontal"
    while args and args[0].startswith("--"):
        option = args.pop(0)
        if option == "--rounds":
            rounds = int(args.pop(0))
        elif option == "--again":
            again = int(args.pop(0))
        elif option == "--pin":
            pin = args.pop(0)
        elif option == "--style":
            style = int(args.pop(0))
        elif option == "--vertical":
            direction = "vertical"
        else:
            sys.exit(f"unknown option {option}")
    if len(args) < 3:
        sys.exit(__doc__.strip().splitlines()[2])
    new, old, inputs = args[0], args[1], args[2:]
    print(f"style {style}, {direction}, {rounds} rounds, {again} regenerations again each")
    for name in inputs:
        path = generated(name)
        times = {"new": {"regenerate": [], "regenerate again": []},
                 "old": {"regenerate": [], "regenerate again": []}}
        for _ in range(rounds):
            for label, render in (("new", new), ("old", old)):
                for phase, values in run(render, path, style, direction, again + 1, pin).items():
                    times[label][phase].extend(values)
        print(os.path.basename(name))
        for phase in ("regenerate", "regenerate again"):
            row = []
            for index, unit in ((0, "wall"), (1, "cpu")):
                medians = [statistics.median(v[index] for v in times[label][phase])
                           for label in ("new", "old")]
                row.append(f"{unit} {medians[0]:7.1f} / {medians[1]:7.1f} ms = "
                           f"{medians[0] / medians[1]:.2f}x")
            print(f"  {phase:17} " + "   ".join(row))


if __name__ == "__main__":
    main()
