#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The commands the README, web/README.md and the manual pages show, run as a reader types
them: after `cmake --install` of the build into a fresh home, with that home's bin on the
PATH, in a clean environment, from a scratch checkout that holds the files the examples read.

How the documents show an example:

- Markdown: a ```sh block. With "$ " prompts, each prompt's command (a line ending in "\\"
  goes on in the next) is followed by what it prints; without prompts, every line is a
  command that prints nothing worth showing.
- roff (the manual pages): the "$ " lines of an .EX/.EE block and the lines under them.

A shown line ending in "  # on standard error" is printed there, and "# exit status N" (alone
or after it, ", exit status N") gives the status, 0 otherwise. A last shown line "…" (in
roff ".\\|.\\|.") says the output goes on: the lines above it are its start. Anything else
shown is exactly what the command prints. A command without shown output must end with
status 0, and a .png, .csv, .svg or .html file it names must be there afterwards.

Commands that cannot run here are named in LEFT_OUT with the reason; every other command the
documents show is run, and a name in LEFT_OUT that no document shows any more fails the test.

usage: doc_examples_test.py --source DIR --build DIR --man-page PAGE...
           README.md and web/README.md of DIR, and the pages; the build installed
       doc_examples_test.py --source DIR --calc COMMAND --man-page PAGE
           the batch tool's page alone, with COMMAND as kelvamor-calc: for a build without
           the window, and for a cross build, whose program runs through its emulator"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

# What cannot run in a test, by the command as written (its trailing comment dropped, a
# continued line joined with one blank), and why.
LEFT_OUT = {
    "./scripts/run":
        "installs packages with sudo, builds build/release and starts the window until it "
        "is closed",
    "./scripts/test":
        "installs packages and builds and tests every preset for many minutes; this test "
        "is part of it",
    "cmake --build build/release --target kelvamor-screenshot":
        "builds in the tree this test runs from; tests/docs/CMakeLists.txt has the target "
        "built with the tests",
    "scripts/web": "builds the web edition with Emscripten (minutes); ./scripts/test runs it",
    "scripts/web --test": "the web edition's own tests; ./scripts/test runs them",
    "scripts/web --bench": "measures for minutes",
    "chromium build/web/index.html": "opens a browser window until it is closed",
    "python3 -m http.server -d build/web 8000": "serves until it is stopped",
    "node build/web/kelvamor-calc.mjs --batch < lines.tsv > answers.tsv":
        "needs build/web from scripts/web; web/tests/batch_differential.sh runs the Node "
        "build's batch mode against this one's",
    "scripts/windows": "builds the Windows programs with MinGW-w64 (minutes)",
    "scripts/windows --test": "the Windows build's tests under Wine; ./scripts/test runs them",
    "cmake/wine-run build/mingw64/wine build/mingw64/cli/kelvamor-calc.exe "
    "--servo-torque \"3 kg·cm\"":
        "needs build/mingw64 from scripts/windows, whose tests run kelvamor-calc.exe "
        "against this build",
    "KELVAMOR_WINE_DISPLAY=$DISPLAY cmake/wine-run build/mingw64/wine "
    "build/mingw64/win/kelvamor.exe":
        "starts the Windows window on the desktop until it is closed",
    "cmake --build --preset mingw64 --target kelvamor-screenshot":
        "needs the Windows build (scripts/windows)",
    "win/wine-gui-run --desktop build/mingw64/wine-gui "
    "build/mingw64/win/kelvamor-screenshot.exe 'Z:\\tmp\\w.bmp'":
        "needs the Windows build (scripts/windows)",
    "win/wine-gui-run --desktop=1024x768 build/mingw64/wine-gui "
    "build/mingw64/win/kelvamor-screenshot.exe --servo 'Z:\\tmp\\c.bmp' torque=3 unit=kgcm "
    "armHoles='8 10 12 14' hornHoles='12 15 18 21' charts=1":
        "needs the Windows build (scripts/windows)",
    "win/bmp_to_png.py /tmp/w.bmp docs/windows-wine.png && "
    "win/bmp_to_png.py /tmp/c.bmp docs/windows-companion.png":
        "converts the two pictures the Windows build's screenshot tool took",
    "./scripts/package --deb": "builds the Debian packages with dpkg-buildpackage (minutes); "
                               "scripts/package --test builds and checks them",
    "sudo apt-get install ./build/package/kelvamor_1.2.0_amd64.deb":
        "installs into the system as root",
    "cmake --preset dev && cmake --build --preset dev && ctest --preset dev":
        "configures, builds and tests a whole tree; ./scripts/test does the same",
    "cmake --preset soft && cmake --build --preset soft && ctest --preset soft":
        "configures, builds and tests a whole tree; ./scripts/test does the same",
    "cmake --preset aarch64 && cmake --build --preset aarch64 && ctest --preset aarch64":
        "configures, builds and tests a whole tree; ./scripts/test does the same",
    "cmake --preset mingw64 && cmake --build --preset mingw64 && ctest --preset mingw64":
        "configures, builds and tests a whole tree; scripts/windows --test does the same",
    "xvfb-run -a kelvamor":
        "starts the window until it is closed; tests/app starts it on a virtual screen",
    "chromium --headless --hide-scrollbars --window-size=860,1180 --screenshot=docs/sheet.png "
    "\"file://$PWD/glider-sheet.html\"":
        "takes a picture with a browser; the command before it, which writes the sheet, runs",
    "chromium --headless --hide-scrollbars --window-size=440,260 --screenshot=docs/plot-load.png "
    "\"file://$PWD/load.svg\"":
        "takes a picture with a browser; the command before it, which writes the chart, runs",
    "chromium --headless --hide-scrollbars --window-size=440,260 --screenshot=docs/plot-speed.png "
    "\"file://$PWD/speed.svg\"":
        "takes a picture with a browser; the command before it, which writes the chart, runs",
    "kelvamor -platform wayland -qwindowgeometry 411x274+0+0":
        "needs a Wayland desktop and runs until the window is closed; the test "
        "package.wayland starts it under weston",
}

# The files of the checkout that the examples read, copied into the scratch checkout.
CHECKOUT_INPUTS = ["tests/cli/data", "docs/companion-model.json", "docs/examples"]
# What the manual pages' examples read from the current directory.
WORK_INPUTS = {"segler.json": "tests/cli/data/segler.json"}

ELIDED = ("…", "...")
NOTE = re.compile(r"^(.*?)\s{2,}# (on standard error)?(?:, )?(?:exit status (\d+))?$")
WRITTEN = re.compile(r"\.(png|csv|svg|html)$")


class Example:
    def __init__(self, document, line, command):
        self.document, self.line, self.command = document, line, command
        self.shown = []  # the lines under a prompt, as written

    def where(self):
        return f"{self.document}:{self.line}: {self.key()}"

    def key(self):
        text = re.sub(r"\s*\\\n\s*", " ", self.command)
        return re.sub(r"\s+#\s.*$", "", text).strip()

    def expected(self):
        """(stdout, stderr, status, whether stdout only starts so) of the shown lines."""
        out, err, status, elided = [], [], 0, False
        for i, line in enumerate(self.shown):
            if line in ELIDED and i == len(self.shown) - 1:
                elided = True
                continue
            note = NOTE.match(line)
            if note and (note.group(2) or note.group(3)):
                line = note.group(1)
                if note.group(3):
                    status = int(note.group(3))
                (err if note.group(2) else out).append(line)
            elif re.search(r"\s{2,}# ", line):
                raise ValueError(f"{self.where()}: a note the test does not know: {line!r}")
            else:
                out.append(line)
        text = lambda lines: "".join(f"{x}\n" for x in lines)
        return text(out), text(err), status, elided


def joined(lines, start):
    """The command starting at lines[start], its continued lines joined, and the next index."""
    command, i = lines[start], start + 1
    while command.endswith("\\") and i < len(lines):
        command += "\n" + lines[i]
        i += 1
    return command, i


# The code blocks that hold no commands: the web module's C interface and JavaScript.
NOT_COMMANDS = {"c", "js"}
FENCE = re.compile(r"^(\s*)```(\S*)\s*$")


def markdown_examples(document, text):
    examples = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        fence = FENCE.match(lines[i])
        if not fence:
            i += 1
            continue
        indent, language = fence.groups()
        end = next((j for j in range(i + 1, len(lines)) if lines[j].strip() == "```"), None)
        if end is None:
            raise ValueError(f"{document}:{i + 1}: a code block without its end")
        if language != "sh":
            # Commands in a block of another name would be missed: only these hold none.
            if language not in NOT_COMMANDS:
                raise ValueError(f"{document}:{i + 1}: a ```{language} block; commands go "
                                 "in ```sh blocks")
            i = end + 1
            continue
        block = [line[len(indent):] if line.startswith(indent) else line
                 for line in lines[i + 1:end]]
        first = i + 2
        prompted = any(line.startswith("$ ") for line in block)
        j = 0
        while j < len(block):
            line = block[j]
            if prompted and line.startswith("$ "):
                block[j] = line[2:]
                command, k = joined(block, j)
                examples.append(Example(document, first + j, command))
                j = k
            elif prompted:
                if not examples or examples[-1].line < first:
                    raise ValueError(f"{document}:{first + j}: output before a command")
                examples[-1].shown.append(line)
                j += 1
            elif line.strip() and not line.lstrip().startswith("#"):
                command, k = joined(block, j)
                examples.append(Example(document, first + j, command))
                j = k
            else:
                j += 1
        i = end + 1
    return examples


# roff's escapes in the examples, as a UTF-8 terminal shows them.
ROFF_NAMED = {
    "pc": "·", "mu": "×", "de": "°", "+-": "±", ":u": "ü", ":a": "ä", ":o": "ö", "ss": "ß",
    "em": "—", "*h": "θ",
}
ROFF_ESCAPE = re.compile(r"\\(\(..|\[[^\]]*\]|f[BIRP]|[-e&|])")


def roff_text(line, where):
    def replace(m):
        e = m.group(1)
        if e in ("-", "e"):
            return "-" if e == "-" else "\\"
        if e in ("&", "|") or e.startswith("f"):
            return ""
        name = e[1:] if e.startswith("(") else e[1:-1]
        if name not in ROFF_NAMED:
            raise ValueError(f"{where}: an escape the test does not know: \\{e}")
        return ROFF_NAMED[name]

    rest = ROFF_ESCAPE.sub(replace, line)
    if "\\" in ROFF_ESCAPE.sub("", line):
        raise ValueError(f"{where}: an escape the test does not know in {line!r}")
    return rest


def roff_examples(document, text):
    examples = []
    in_example, current = False, None
    for number, raw in enumerate(text.split("\n"), start=1):
        if raw == ".EX":
            in_example, current = True, None
        elif raw == ".EE":
            in_example, current = False, None
        elif raw.startswith("$ ") and not in_example:
            raise ValueError(f"{document}:{number}: a command outside .EX and .EE")
        elif in_example and raw.startswith("$ "):
            current = Example(document, number, roff_text(raw[2:], f"{document}:{number}"))
            examples.append(current)
        elif in_example and current is not None:
            current.shown.append(roff_text(raw, f"{document}:{number}"))
    return examples


def copy_into(source, relative, root):
    target = os.path.join(root, relative)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    path = os.path.join(source, relative)
    if os.path.isdir(path):
        shutil.copytree(path, target)
    else:
        shutil.copyfile(path, target)


def run_session(examples, cwd, env, runs):
    """Runs the examples one after the other in one shell, as typed into one terminal (an
    `export` holds for the next), each with its own output files; returns their outcomes."""
    script = [f"cd {shlex.quote(cwd)}"]
    for n, example in enumerate(examples):
        base = shlex.quote(os.path.join(runs, str(n)))
        script.append(f"{{ {example.command}\n}} </dev/null >{base}.out 2>{base}.err; "
                      f"echo $? >{base}.status")
    subprocess.run(["bash", "-c", "\n".join(script)], env=env, cwd=cwd, check=True,
                   stdin=subprocess.DEVNULL)
    outcomes = []
    for n in range(len(examples)):
        base = os.path.join(runs, str(n))
        read = lambda suffix: open(base + suffix, encoding="utf-8", errors="replace").read()
        outcomes.append((read(".out"), read(".err"), int(read(".status"))))
    return outcomes


def mismatches(example, outcome, cwd):
    """What the example's run did other than the document says, one text each."""
    out, err, status = outcome
    found = []
    if not example.shown:
        if status != 0:
            found.append(f"exit status {status}; standard error:\n{err}")
        for word in shlex.split(example.command, comments=True):
            path = os.path.join(cwd, word)
            if WRITTEN.search(word) and (not os.path.isfile(path) or os.path.getsize(path) == 0):
                found.append(f"wrote no {word}")
        return found
    want_out, want_err, want_status, elided = example.expected()
    if (out[:len(want_out)] if elided else out) != want_out:
        found.append(f"the document shows{' the start' if elided else ''}:\n{want_out}"
                     f"it prints:\n{out}")
    if err != want_err:
        found.append(f"on standard error the document shows:\n{want_err}it prints there:\n{err}")
    if status != want_status:
        found.append(f"exit status {status}, not {want_status}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", help="the build to install; the READMEs are run too")
    parser.add_argument("--calc", help="the command that runs kelvamor-calc (no installation)")
    parser.add_argument("--man-page", action="append", default=[])
    args = parser.parse_args()
    if bool(args.build) == bool(args.calc):
        parser.error("give --build or --calc")

    documents = []  # (name, examples, where they run)
    try:
        if args.build:
            for name in ("README.md", "web/README.md"):
                with open(os.path.join(args.source, name), encoding="utf-8") as f:
                    documents.append((name, markdown_examples(name, f.read()), "checkout"))
        for page in args.man_page:
            with open(page, encoding="utf-8") as f:
                name = os.path.basename(page)
                documents.append((name, roff_examples(name, f.read()), "work"))
    except ValueError as error:
        print(f"FAIL {error}", file=sys.stderr)
        return 1

    failures = []
    examples = [e for _, found, _ in documents for e in found]
    if not any(e.shown for e in examples):
        failures.append("no example with its output found: has the documents' form changed?")
    keys = {e.key() for e in examples}
    for key in LEFT_OUT:
        # In calc mode the READMEs and the window's page are not read.
        if args.build and key not in keys:
            failures.append(f"left out, but no document shows it any more: {key}")

    with tempfile.TemporaryDirectory(prefix="kelvamor-doc-examples-") as scratch:
        home = os.path.join(scratch, "home")
        bin_dir = os.path.join(home, ".local", "bin")
        dirs = {"checkout": os.path.join(scratch, "checkout"),
                "work": os.path.join(scratch, "work")}
        runs = os.path.join(scratch, "runs")
        for d in [home, runs, *dirs.values()]:
            os.makedirs(d)
        for relative in CHECKOUT_INPUTS:
            copy_into(args.source, relative, dirs["checkout"])
        for name, relative in WORK_INPUTS.items():
            shutil.copyfile(os.path.join(args.source, relative), os.path.join(dirs["work"], name))
        base_path = "/usr/local/bin:/usr/bin:/bin"
        env = {"HOME": home, "LC_ALL": "C.UTF-8", "PATH": base_path}
        if args.build:
            # The README's paths into build/release are the build's own.
            os.makedirs(os.path.join(dirs["checkout"], "build"))
            os.symlink(os.path.abspath(args.build),
                       os.path.join(dirs["checkout"], "build", "release"))
            subprocess.run(["cmake", "--install", args.build, "--prefix",
                            os.path.join(home, ".local")], env=env, check=True,
                           stdout=subprocess.DEVNULL)
        else:
            os.makedirs(bin_dir)
            wrapper = os.path.join(bin_dir, "kelvamor-calc")
            with open(wrapper, "w", encoding="utf-8") as f:
                f.write(f'#!/bin/sh\nexec {shlex.quote(args.calc)} "$@"\n')
            os.chmod(wrapper, 0o755)

        for name, found, where in documents:
            runnable = [e for e in found if e.key() not in LEFT_OUT]
            # The READMEs put ~/.local/bin on the PATH themselves; the pages take it as done.
            session_env = dict(env)
            if where == "work":
                session_env["PATH"] = f"{bin_dir}:{base_path}"
            document_runs = os.path.join(runs, name.replace("/", "_"))
            os.makedirs(document_runs)
            outcomes = run_session(runnable, dirs[where], session_env, document_runs)
            for example, outcome in zip(runnable, outcomes):
                wrong = mismatches(example, outcome, dirs[where])
                if wrong:
                    failures.append(example.where() + "\n" + "\n".join(wrong))
            ran = len(runnable)
            print(f"{name}: {ran} examples run, {len(found) - ran} left out")

    for failure in failures:
        print(f"FAIL {failure}\n", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
