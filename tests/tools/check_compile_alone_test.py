#!/usr/bin/env python3
"""The compile-alone check over small batches of plain C++ sources: a source
that leans on what an earlier source of its batch includes or declares
fails it, whether or not it reads a precompiled header first."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                     "check-compile-alone.py")

HEADERS = {
    "common.h": "#pragma once\nstruct Common { int value = 1; };\n"
                "#ifndef LEAVE_OUT_FOO\ninline int foo() { return 4; }\n#endif\n",
    "extra.h": "#pragma once\ninline int extra() { return 2; }\n",
    # Headers that open by reading common.h: behind a guard, and behind a
    # definition that changes what common.h declares.
    "guarded.h": "// guarded\n#ifndef GUARDED_H\n#define GUARDED_H\n#include \"common.h\"\n"
                 "struct Guarded {};\n#endif\n",
    "configured.h": "#pragma once\n#define LEAVE_OUT_FOO\n#include \"common.h\"\n",
}


def batch_of(tree, sources):
    """Writes the sources, their batch and a compile_commands.json naming it,
    as the build does; returns the build folder."""
    os.makedirs(os.path.join(tree, "include"))
    os.makedirs(os.path.join(tree, "src"))
    for name, text in HEADERS.items():
        with open(os.path.join(tree, "include", name), "w", encoding="utf-8") as f:
            f.write(text)
    for name, text in sources.items():
        with open(os.path.join(tree, "src", name), "w", encoding="utf-8") as f:
            f.write(text)
    build = os.path.join(tree, "build")
    batches = os.path.join(build, "t_batches")
    os.makedirs(batches)
    batch = os.path.join(batches, "batch_0.cpp")
    with open(batch, "w", encoding="utf-8") as f:
        f.writelines(f'#include "src/{name}"\n' for name in sources)
    command = f"g++ -std=c++17 -I{tree} -I{tree}/include -o t.o -c {batch}"
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump([{"directory": build, "command": command, "file": batch}], f)
    return build


def uses_common(body):
    return f'#include "common.h"\n{body}\n'


# Each case: the batch's sources in order, the sources that must be named as
# not compiling alone, and how many are checked against a shared precompiled
# header.
CASES = {
    "every source includes what it uses": (
        {"a.cpp": uses_common("int a() { return Common().value; }"),
         "b.cpp": uses_common("int b() { return Common().value; }"),
         "c.cpp": '#include "extra.h"\nint c() { return extra(); }\n'},
        [], 0),
    "a source leans on an earlier source's include": (
        {"a.cpp": '#include "extra.h"\nint a() { return extra(); }\n',
         "b.cpp": "int b() { return extra(); }\n"},
        ["b.cpp"], 0),
    "a source leans on an earlier source's declaration": (
        {"a.cpp": "static int helper() { return 3; }\nint a() { return helper(); }\n",
         "b.cpp": "// uses the helper\nint b() { return helper(); }\n"},
        ["b.cpp"], 0),
    # Enough sources open with common.h to check them against one
    # precompiled copy of it: what a later include of one of them brings is
    # not in that copy.
    "sources sharing their opening header, one leaning on another's": (
        {"a.cpp": "int a() { return 0; }\n",
         "b.cpp": uses_common('#include "extra.h"\nint b() { return extra(); }'),
         "c.cpp": uses_common("int c() { return extra() + Common().value; }"),
         "d.cpp": uses_common("int d() { return Common().value; }"),
         "e.cpp": uses_common("/* a comment */ int e() { return Common().value; }"),
         "f.cpp": uses_common("int f() { return sizeof(Common); }")},
        ["c.cpp"], 4),
    # Sources that open with headers of their own, each of which reads
    # common.h first, share a precompiled common.h.
    "sources reading the same header first through their own": (
        {"a.cpp": "int a() { return 0; }\n",
         "b.cpp": '#include "guarded.h"\n#include "extra.h"\nint b() { return extra(); }\n',
         "c.cpp": '#include "guarded.h"\nint c() { return extra() + foo(); }\n',
         "d.cpp": '/* opens */\n#include "guarded.h"\nint d() { return sizeof(Guarded); }\n'},
        ["c.cpp"], 2),
    # What stands before common.h in configured.h changes what it declares,
    # so no copy of common.h read first may stand in for it.
    "a header that defines before reading the shared one": (
        {"a.cpp": "int a() { return 0; }\n",
         "b.cpp": uses_common("int b() { return foo(); }"),
         "c.cpp": uses_common("int c() { return foo() + 1; }"),
         "d.cpp": uses_common("int d() { return foo() + 2; }"),
         "e.cpp": '#include "configured.h"\nint e() { return foo(); }\n'},
        ["e.cpp"], 3),
    "sources sharing their opening header, all whole": (
        {"a.cpp": "int a() { return 0; }\n",
         "b.cpp": uses_common("int b() { return Common().value; }"),
         "c.cpp": uses_common("int c() { return Common().value + 1; }"),
         "d.cpp": uses_common("int d() { return sizeof(Common); }")},
        [], 3),
}


class CheckCompileAlone(unittest.TestCase):
    def test_cases(self):
        for name, (sources, failing, shared) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as tree:
                build = batch_of(tree, sources)
                # The check finds the sources below the folder above its own.
                shutil.copytree(os.path.dirname(CHECK), os.path.join(tree, "tools"),
                                ignore=lambda folder, names: [n for n in names
                                                              if n != "check-compile-alone.py"])
                done = subprocess.run([sys.executable, os.path.join(tree, "tools",
                                                                    "check-compile-alone.py"),
                                       build, "2"], capture_output=True, text=True)
                named = sorted(s for s in sources
                               if f"--- src/{s} does not compile alone" in done.stderr)
                self.assertEqual(named, sorted(failing), done.stderr)
                self.assertEqual(done.returncode, 1 if failing else 0, done.stdout + done.stderr)
                self.assertIn(f"({shared} read a shared precompiled header first)", done.stdout)
                self.assertFalse([n for n in os.listdir(build) if n.startswith("compile-alone-")],
                                 "the precompiled headers are removed")


if __name__ == "__main__":
    unittest.main()
