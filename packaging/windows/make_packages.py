#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes what a Windows user downloads from a mingw64 build:

  kelvamor-<version>-windows-x86_64.zip   the programs to unpack and start, nothing installed
  kelvamor-<version>-windows-x86_64.msi   the installer: Start-menu entry, icon, removal under
                                          Apps (only where the window, kelvamor.exe, is built)

Both hold the same files: the programs without debugging information, the German and English
read-me and the licence, as text with Windows line ends, and the model file's JSON Schema as
it is.

    packaging/windows/make_packages.py BUILD OUT [--version VERSION]

BUILD is the mingw64 build directory, OUT where the packages go. --version packs the same
programs under another version number (the installer's upgrade test uses it).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import uuid
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PROGRAMS = ("cli/kelvamor-calc.exe", "win/kelvamor.exe")
LICENCE = os.path.join(ROOT, "LICENSE")  # the GPL, version 3
SCHEMA = os.path.join(ROOT, "docs", "model-file.schema.json")  # for editors and validators
# Every version's ProductCode is made from this and the version; see kelvamor.wxs.
PRODUCT_NAMESPACE = uuid.UUID("C010D919-0C9C-45D8-9532-C9E72EB9B0A1")


def project_version(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        found = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$", cache.read(), re.M)
    if not found:
        sys.exit("make_packages: no project version in %s/CMakeCache.txt" % build)
    return found.group(1)


def windows_text(text):
    """Text for Notepad: CR LF line ends, and without the source's SPDX line on top."""
    lines = text.splitlines()
    if lines and lines[0].startswith("SPDX-License-Identifier:"):
        lines = lines[1:]
        while lines and not lines[0].strip():
            lines = lines[1:]
    return "".join(line + "\r\n" for line in lines).encode("utf-8")


def stage(build, version, folder):
    """Puts the files of both packages into `folder`; returns their names, in package order."""
    names = []
    for program in PROGRAMS:
        source = os.path.join(build, program)
        if os.path.exists(source):
            name = os.path.basename(program)
            subprocess.run(["x86_64-w64-mingw32-strip", "-o", os.path.join(folder, name), source],
                           check=True)
            names.append(name)
    if not names:
        sys.exit("make_packages: no program built in %s" % build)
    for readme in ("LIESMICH.txt", "README.txt"):
        with open(os.path.join(HERE, readme), encoding="utf-8") as source:
            text = source.read().replace("@VERSION@", version)
        with open(os.path.join(folder, readme), "wb") as out:
            out.write(windows_text(text))
        names.append(readme)
    with open(LICENCE, encoding="utf-8") as source:
        licence = source.read()
    with open(os.path.join(folder, "COPYING.txt"), "wb") as out:
        out.write(windows_text(licence))
    names.append("COPYING.txt")
    # JSON, byte for byte: its line ends are no matter to an editor or a validator.
    shutil.copy(SCHEMA, folder)
    names.append(os.path.basename(SCHEMA))
    return names


def make_zip(folder, names, path, top):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in names:
            archive.write(os.path.join(folder, name), top + "/" + name)


def make_msi(folder, version, path):
    shutil.copy(os.path.join(ROOT, "packaging", "icons", "kelvamor.ico"), folder)
    product = str(uuid.uuid5(PRODUCT_NAMESPACE, "kelvamor " + version)).upper()
    # wixl finds the files named in the descriptor in its working directory.
    subprocess.run(["wixl", "--arch", "x64", "-D", "Version=" + version,
                    "-D", "ProductCode=" + product, "-o", os.path.abspath(path),
                    os.path.join(HERE, "kelvamor.wxs")], cwd=folder, check=True)


def main():
    parser = argparse.ArgumentParser(description="Kelvamor's Windows packages")
    parser.add_argument("build")
    parser.add_argument("out")
    parser.add_argument("--version")
    args = parser.parse_args()
    version = args.version or project_version(args.build)
    name = "kelvamor-%s-windows-x86_64" % version
    os.makedirs(args.out, exist_ok=True)
    folder = tempfile.mkdtemp()
    try:
        names = stage(args.build, version, folder)
        made = [os.path.join(args.out, name + ".zip")]
        make_zip(folder, names, made[0], name)
        # The installer's Start-menu entry is the window.
        if "kelvamor.exe" in names:
            made.append(os.path.join(args.out, name + ".msi"))
            make_msi(folder, version, made[1])
        for path in made:
            print("%s: %d bytes" % (path, os.path.getsize(path)))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
