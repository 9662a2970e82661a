#!/usr/bin/env python3
"""Checks with g++ that no source leans on the clang build's precompiled headers.

The clang build precompiles the Qt headers and hands them to every source, so a file that
uses a Qt class without including it still builds there, and fails with g++, Debian's default
compiler, or with any build that has no precompiled headers. g++ parsing every source anew
costs minutes, so the check first walks each source's own includes (a cheap pass over the
#include lines, conditions ignored): a source that reaches every precompiled header itself,
or names nothing they declare, cannot lean on them. Every other source is compiled with
g++ -fsyntax-only, with its flags from the build's compile_commands.json less the
precompiled header. Prints each source that does not compile with its first errors and exits
1 if there is one.

Usage: gcc-syntax-check.py [--all] <build folder> [jobs]
    --all   compile every source with g++, not only those that could lean on the headers
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Flags of the clang build that g++ does not know or that only steer code and output files.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ", "-Xclang"}
DROPPED = {"-c", "-MD", "-MMD", "-Winvalid-pch", "-gdwarf-4"}
# Where g++ looks for <...> after the build's own folders; the C++ library's headers are of no
# interest here, since none of them includes Qt.
SYSTEM_FOLDERS = ["/usr/local/include", "/usr/include/x86_64-linux-gnu", "/usr/include"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
# What a precompiled header declares that a source may name: the class of the same name, and
# for the few headers that are more than one class, their usual names.
NAMES = {
    "QtTest": r"QTest|QCOMPARE|QVERIFY|QTRY_\w+|QFETCH|QSKIP|QFAIL|QBENCHMARK|QWARN|QEXPECT_FAIL|QTEST_\w+",
    "QDebug": r"QDebug|qDebug|qInfo|qWarning|qCritical|QDebugStateSaver",
    "QCoreApplication": r"QCoreApplication|qApp|Q_DECLARE_TR_FUNCTIONS",
    "QApplication": r"QApplication|qApp",
}


def arguments_of(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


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


class IncludeWalker:
    """Follows #include lines through the project's and Qt's headers, each file read once."""

    def __init__(self, root):
        self.root = root
        self.includes = {}
        self.texts = {}
        self.words = {}
        self.found = {}

    def _read(self, path):
        if path not in self.includes:
            try:
                with open(path, errors="replace") as file:
                    text = file.read()
            except OSError:
                text = ""
            self.includes[path] = INCLUDE.findall(text)
            self.texts[path] = text
        return self.includes[path]

    def _resolve(self, kind, name, here, folders):
        key = (kind, name, here if kind == '"' else None, folders)
        if key not in self.found:
            self.found[key] = None
            for folder in ([here] if kind == '"' else []) + list(folders):
                path = os.path.normpath(os.path.join(folder, name))
                if os.path.isfile(path):
                    self.found[key] = path
                    break
        return self.found[key]

    def reach(self, source, folders):
        seen = {source}
        todo = [source]
        while todo:
            path = todo.pop()
            for kind, name in self._read(path):
                found = self._resolve(kind, name, os.path.dirname(path), folders)
                if found and found not in seen:
                    seen.add(found)
                    todo.append(found)
        return seen

    def own_words(self, files):
        """The words of the code of the project's own files among `files`, comments and
        strings left out."""
        words = set()
        for path in files:
            if not path.startswith(self.root):
                continue
            if path not in self.words:
                self.words[path] = set(re.findall(r"\w+", COMMENT_OR_STRING.sub(" ", self.texts.get(path, ""))))
            words |= self.words[path]
        return words


def precompiled_header(arguments):
    """The header the clang build hands to this source, or None."""
    for i, flag in enumerate(arguments[:-3]):
        if flag == "-Xclang" and arguments[i + 1] == "-include" and arguments[i + 3].endswith("cmake_pch.hxx"):
            return arguments[i + 3]
    return None


def include_folders(arguments, directory):
    folders = []
    for i, flag in enumerate(arguments[:-1]):
        if flag in ("-I", "-isystem"):
            folders.append(os.path.join(directory, arguments[i + 1]))
        elif flag.startswith("-I") and len(flag) > 2:
            folders.append(os.path.join(directory, flag[2:]))
    return tuple(folders + SYSTEM_FOLDERS)


def may_lean(entry, walker, headers_of):
    """Whether the source names something of a precompiled header it does not include."""
    arguments = arguments_of(entry)
    pch = precompiled_header(arguments)
    if pch is None:
        return False
    if pch not in headers_of:
        with open(pch, errors="replace") as file:
            headers_of[pch] = [name for kind, name in INCLUDE.findall(file.read()) if kind == "<"]
    source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    folders = include_folders(arguments, entry["directory"])
    reached = walker.reach(source, folders)
    names = {os.path.basename(path).lower() for path in reached}
    missing = [h for h in headers_of[pch] if h.lower() not in names and h.lower() + ".h" not in names]
    if not missing:
        return False
    words = walker.own_words(reached)
    return any(re.fullmatch(NAMES.get(h, h), word) for h in missing for word in words if word.startswith(("Q", "q")))


def compile_with_gcc(entry):
    result = subprocess.run(gcc_command(arguments_of(entry)), cwd=entry["directory"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode == 0:
        return None
    errors = [line for line in result.stderr.decode(errors="replace").splitlines() if "error" in line]
    return entry["file"], errors[:5] or ["g++ exited with %d" % result.returncode]


def main():
    options = [a for a in sys.argv[1:] if a.startswith("--")]
    positional = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not positional or set(options) - {"--all"}:
        sys.exit(__doc__)
    build = positional[0]
    jobs = int(positional[1]) if len(positional) > 1 else (os.cpu_count() or 2)
    with open(os.path.join(build, "compile_commands.json")) as file:
        entries = json.load(file)
    # One pass per source: a file compiled into several targets reads the same headers.
    unique = {}
    for entry in entries:
        unique.setdefault(os.path.normpath(os.path.join(entry["directory"], entry["file"])), entry)
    root = os.path.dirname(os.path.abspath(os.path.dirname(__file__))) + os.sep
    walker = IncludeWalker(root)
    headers_of = {}
    chosen = [e for e in unique.values() if "--all" in options or may_lean(e, walker, headers_of)]
    with ThreadPoolExecutor(jobs) as pool:
        failures = [failure for failure in pool.map(compile_with_gcc, chosen) if failure]
    for source, errors in sorted(failures):
        print("g++ cannot compile %s:" % os.path.relpath(source))
        for line in errors:
            print("    " + line)
    print("g++ check: %d sources, %d compiled with g++, %d failed" % (len(unique), len(chosen), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
