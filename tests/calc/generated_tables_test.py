#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The generated tables (the calculation's, and the powers of ten of the shortest decimals)
are what their generators in tools/ print, byte for byte: a whole header, or one table with
its comment inside a source file.

usage: generated_tables_test.py SOURCE-DIR"""

import difflib
import subprocess
import sys
from pathlib import Path

# (generator, file, what of the file it writes)
CASES = [
    ("tools/gen_power_tables.py", "calc/power_tables.h", "file"),
    ("tools/gen_arctan_table.py", "calc/soft_extended.cpp", "table"),
    ("tools/gen_shortest_decimal_table.py", "frontend/shortest_decimal_table.h", "file"),
]


def table_in(source: str, generated: str):
    """The lines of `source` that the generated table stands for: the line that declares it,
    the comment lines right above, and the lines down to the first "};"; or None."""
    lines = source.splitlines(keepends=True)
    declaration = next(line for line in generated.splitlines(keepends=True)
                       if not line.startswith("//"))
    places = [i for i, line in enumerate(lines) if line == declaration]
    if len(places) != 1:
        return None
    start = end = places[0]
    while start > 0 and lines[start - 1].startswith("//"):
        start -= 1
    while end < len(lines) and lines[end] != "};\n":
        end += 1
    return "".join(lines[start:end + 1])


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    failed = False
    for generator, path, part in CASES:
        generated = subprocess.run([sys.executable, str(root / generator)], check=True,
                                   stdout=subprocess.PIPE).stdout.decode("utf-8")
        source = (root / path).read_bytes().decode("utf-8")
        expected = source if part == "file" else table_in(source, generated)
        if expected is None:
            print(f"FAIL: {path} declares the table of {generator} not exactly once")
            failed = True
        elif expected != generated:
            print(f"FAIL: {path} differs from what {generator} prints:")
            sys.stdout.writelines(difflib.unified_diff(
                expected.splitlines(keepends=True), generated.splitlines(keepends=True),
                path, generator))
            failed = True
        else:
            print(f"ok: {path}, {part} of {generator}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
