#!/usr/bin/env python3
"""Compiles every source of a build once more with g++ -fsyntax-only.

The clang build precompiles the Qt headers and hands them to every source, so a file that
uses a Qt class without including it still builds there, and fails with g++, Debian's default
compiler, or with any build that has no precompiled headers. This pass takes each source's
flags from the build's compile_commands.json, drops the precompiled header and code
generation, and lets g++ parse it alone. It prints each source that does not compile with
its first errors and exits 1 if there is one.

Usage: gcc-syntax-check.py <build folder> [jobs]
"""
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Flags of the clang build that g++ does not know or that only steer code and output files.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ", "-Xclang"}
DROPPED = {"-c", "-MD", "-MMD", "-Winvalid-pch", "-gdwarf-4"}


def gcc_command(arguments):
    command = ["g++", "-fsyntax-only"]
    i = 1
    while i < len(arguments):
        flag = arguments[i]
        if flag in DROPPED_WITH_VALUE:
            i += 2
            continue
        if flag in DROPPED or flag.startswith("-O") or flag.startswith("-g") or flag.startswith("-fpch"):
            i += 1
            continue
        command.append(flag)
        i += 1
    return command


def check(entry):
    arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    result = subprocess.run(gcc_command(arguments), cwd=entry["directory"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode == 0:
        return None
    errors = [line for line in result.stderr.decode(errors="replace").splitlines() if "error" in line]
    return entry["file"], errors[:5] or ["g++ exited with %d" % result.returncode]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else (os.cpu_count() or 2)
    with open(os.path.join(build, "compile_commands.json")) as file:
        entries = json.load(file)
    # One pass per source: a file compiled into several targets reads the same headers.
    unique = {}
    for entry in entries:
        unique.setdefault(os.path.normpath(os.path.join(entry["directory"], entry["file"])), entry)
    with ThreadPoolExecutor(jobs) as pool:
        failures = [failure for failure in pool.map(check, unique.values()) if failure]
    for source, errors in sorted(failures):
        print("g++ cannot compile %s:" % os.path.relpath(source))
        for line in errors:
            print("    " + line)
    print("g++ syntax check: %d sources, %d failed" % (len(unique), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
