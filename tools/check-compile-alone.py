#!/usr/bin/env python3
"""Checks that every source file of the batched targets compiles on its own.

The build compiles sources in batches, where a file can lean on the includes
of the files before it. This runs the compiler's syntax pass on each batched
file alone, with its batch's command from compile_commands.json, and fails
when any file is missing an include.

Usage: check-compile-alone.py BUILD_DIR [JOBS]
JOBS defaults to the number of processors the process may use.

Most of a syntax pass is spent parsing the headers, and a header read first
is read the same way by every source that opens with it. Where clang is
installed, sources that read the same header before anything else are
checked together against one precompiled copy of it, read where they would
read the header (see `opening_chain`). clang fails only what does not
compile; a source it fails is checked again by the build's own compiler,
which gives the verdict and the errors. The first source of a batch is left
out: the build has compiled it alone already, ahead of the rest.
"""
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

# A precompiled header costs about a parse; a header shared by fewer sources
# is parsed by each. Larger groups are split so that they spread over the
# processors.
SMALLEST_SHARED_GROUP = 3
LARGEST_SHARED_GROUP = 24

INCLUDE = re.compile(r'#\s*include\s*([<"])([^>"]+)[>"]\s*(//.*)?$')
GUARD_TEST = re.compile(r'#\s*ifndef\s+(\w+)\s*$')
GUARD_DEFINE = re.compile(r'#\s*define\s+(\w+)\s*$')
PRAGMA_ONCE = re.compile(r'#\s*pragma\s+once\s*$')


def batched_sources(batch_file):
    with open(batch_file, encoding="utf-8") as batch:
        return re.findall(r'^#include "([^"]+)"$', batch.read(), re.MULTILINE)


def syntax_command(command, batch_file, source):
    """The batch's command turned into a syntax pass over `source` alone:
    the options, then the source, then the pass."""
    words = shlex.split(command)
    if os.path.basename(words[0]) == "ccache":
        words = words[1:]
    result = []
    skip_next = False
    for word in words:
        if skip_next:
            skip_next = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip_next = True
        elif word in ("-c", "-MD", "-MMD"):
            pass
        elif word != batch_file:
            result.append(word)
    return result + [source, "-fsyntax-only"]


def jobs_from(build_dir, source_dir):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    for entry in entries:
        batch_file = entry["file"]
        if "_batches" + os.sep not in batch_file:
            continue  # compiled alone already by the build
        for relative in batched_sources(batch_file)[1:]:
            source = os.path.join(source_dir, relative)
            yield relative, entry["directory"], syntax_command(entry["command"], batch_file, source)


def opening_lines(path):
    """The directives of `path` up to and including its first include, with
    comments and blank lines left out; None where anything else comes first.
    Only an include guard or "#pragma once" may stand before the include."""
    lines = []
    in_comment = False
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                text = line.strip()
                if in_comment:
                    if "*/" not in text:
                        continue
                    text = text.split("*/", 1)[1].strip()
                    in_comment = False
                while text.startswith("/*"):
                    if "*/" not in text:
                        in_comment = True
                        text = ""
                        break
                    text = text.split("*/", 1)[1].strip()
                if not text or text.startswith("//"):
                    continue
                lines.append(text)
                if INCLUDE.match(text):
                    return lines
                if not (PRAGMA_ONCE.match(text) or GUARD_TEST.match(text)
                        or (GUARD_DEFINE.match(text) and len(lines) > 1
                            and GUARD_TEST.match(lines[-2])
                            and GUARD_TEST.match(lines[-2]).group(1)
                            == GUARD_DEFINE.match(text).group(1))):
                    return None
    except (OSError, UnicodeDecodeError):
        return None
    return None


def include_folders(command):
    """The command's quote folders and bracket folders, in search order."""
    found = {"-iquote": [], "-I": [], "-isystem": []}
    words = iter(command)
    for word in words:
        flag = next((f for f in ("-iquote", "-isystem", "-I") if word.startswith(f)), None)
        if flag:
            found[flag].append(word[len(flag):] or next(words, ""))
    return found["-iquote"], found["-I"] + found["-isystem"]


def resolve(bracket, name, includer, directory, folders):
    """The file an include names, searched as the compiler searches."""
    quote, search = folders
    candidates = ([os.path.dirname(includer)] + quote if bracket == '"' else []) + search
    for folder in candidates:
        path = os.path.normpath(os.path.join(directory, folder, name))
        if os.path.isfile(path):
            return path
    return None


def opening_chain(source, directory, command):
    """The headers a source reads before any code of its own, outermost
    first: its first include, that header's first include, and so on, as
    long as nothing but comments, blank lines and an include guard or
    "#pragma once" stands before each. Any of them, read first, is read
    exactly as the source would read it there: what stands before it
    defines nothing it could see but a guard."""
    folders = include_folders(command)
    chain = []
    current = source
    while True:
        lines = opening_lines(current)
        if not lines:
            return chain
        bracket, name = INCLUDE.match(lines[-1]).group(1, 2)
        header = resolve(bracket, name, current, directory, folders)
        if header is None or header in chain:
            return chain
        chain.append(header)
        current = header


def tasks_from(checks, shared):
    """Lists of checks that run one after another, each with the header its
    checks read precompiled (or None). With `shared`, each source goes with
    the outermost header of its opening chain that enough sources share."""
    chains = {}
    counts = {}
    for check in checks:
        relative, directory, command = check
        options = (directory, tuple(command[:-2]))
        chain = opening_chain(command[-2], directory, command) if shared else []
        chains[relative] = (options, chain)
        for header in chain:
            counts[options, header] = counts.get((options, header), 0) + 1
    groups = {}
    for check in checks:
        options, chain = chains[check[0]]
        header = next((h for h in chain if counts[options, h] >= SMALLEST_SHARED_GROUP), None)
        groups.setdefault((options, header) if header else (check[0],), []).append(check)
    tasks = []
    for key, members in groups.items():
        header = key[1] if len(key) == 2 else None
        for start in range(0, len(members), LARGEST_SHARED_GROUP):
            tasks.append((header, members[start:start + LARGEST_SHARED_GROUP]))
    # The longest lists first, so that the last ones to finish are short.
    tasks.sort(key=lambda task: -len(task[1]))
    return tasks


def clang_command(command):
    return ["clang++", "-Wno-unknown-warning-option"] + command[1:]


def precompile(header, check, folder):
    """Precompiles `header` with the check's options into `folder`; returns
    the options that read it first, or None where it could not be made."""
    _, directory, command = check
    stub = os.path.join(folder, "opening.h")
    with open(stub, "w", encoding="utf-8") as f:
        f.write(f'#include "{header}"\n')
    output = stub + ".pch"
    made = subprocess.run(clang_command(command[:-2]) + ["-x", "c++-header", stub, "-o", output],
                          cwd=directory, capture_output=True, text=True)
    return ["-include-pch", output] if made.returncode == 0 else None


def run_task(task, scratch, fast):
    """Checks each source of the task; yields (relative, code, errors,
    whether clang passed it). A source clang fails is checked again by the
    build's compiler, whose verdict and errors stand."""
    header, checks = task
    folder = tempfile.mkdtemp(dir=scratch)
    try:
        options = precompile(header, checks[0], folder) if header else []
        for relative, directory, command in checks:
            if fast and options is not None:
                done = subprocess.run(clang_command(command[:-2]) + options + command[-2:],
                                      cwd=directory, capture_output=True, text=True)
                if done.returncode == 0:
                    yield relative, 0, "", bool(options)
                    continue
            done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
            yield relative, done.returncode, done.stderr, False
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def usable_cpus():
    """The processors this process may run on (as nproc counts them), not all
    the machine has: under taskset, more jobs would only wait for each other."""
    try:
        return len(os.sched_getaffinity(0)) or 1
    except AttributeError:
        return os.cpu_count() or 1


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else usable_cpus()
    checks = list(jobs_from(build_dir, source_dir))
    if not checks:
        print(f"No batched sources found in {build_dir}/compile_commands.json", file=sys.stderr)
        return 1

    def run(check):
        relative, directory, command = check
        done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        return relative, done.returncode, done.stderr

    fast = shutil.which("clang++") is not None
    if not fast:
        print("clang++ is not installed: every source is parsed with all its headers",
              file=sys.stderr)
    failed = []
    shared = 0
    scratch = tempfile.mkdtemp(prefix="compile-alone-", dir=build_dir)
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            runs = [pool.submit(lambda task: list(run_task(task, scratch, fast)), task)
                    for task in tasks_from(checks, fast)]
            for run in runs:
                for relative, code, errors, against_shared in run.result():
                    shared += against_shared
                    if code != 0:
                        failed.append(relative)
                        print(f"--- {relative} does not compile alone:\n{errors}", file=sys.stderr)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{len(checks) - len(failed)} of {len(checks)} batched sources compile alone "
          f"({shared} read a shared precompiled header first), and the first of each batch "
          f"in the build")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
