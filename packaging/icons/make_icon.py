#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the 32 x 32 application icon in the 16 colours of the classic palette from the
pixel map below: kelvamor.png (a 4-bit indexed PNG, for Linux and the web edition) and
kelvamor.ico (the same pixels as a Windows icon, for kelvamor.exe and its installer).
kelvamor.svg is the same picture drawn as vectors for larger sizes.

    python3 packaging/icons/make_icon.py packaging/icons/kelvamor.png packaging/icons/kelvamor.ico

The picture: a tail surface seen from the side, its flap deflected downwards, with the air
coming from the left, on a raised silver tile.
"""
import struct
import sys
import zlib

# The 16 colours in their usual order; the letters are those of the map.
PALETTE = [
    ("k", (0, 0, 0)),        # black
    ("r", (128, 0, 0)),      # maroon
    ("g", (0, 128, 0)),      # green
    ("o", (128, 128, 0)),    # olive
    ("n", (0, 0, 128)),      # navy
    ("p", (128, 0, 128)),    # purple
    ("t", (0, 128, 128)),    # teal
    ("s", (192, 192, 192)),  # silver
    ("d", (128, 128, 128)),  # grey
    ("R", (255, 0, 0)),      # red
    ("G", (0, 255, 0)),      # lime
    ("Y", (255, 255, 0)),    # yellow
    ("B", (0, 0, 255)),      # blue
    ("F", (255, 0, 255)),    # fuchsia
    ("A", (0, 255, 255)),    # aqua
    ("W", (255, 255, 255)),  # white
]

PIXELS = """
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWk
Wsssssssssssssssssssssssssssssdk
Wsssssssssssssssssssssssssssssdk
Wsssssssssssssssssssssssssssssdk
WssssssssBssssssssssssssssssssdk
WsssssssssBsssssssssssssssssssdk
WsBBBBBBBBBBBsssssssssssssssssdk
WsssssssssBsssssssssssssssssssdk
WssssssssBssssssssssssssssssssdk
Wsssssssssssssssssssssssssssssdk
Wssssskkkkksssssssssssssssssssdk
WssskkAAAAAkkkssssssssssssssssdk
WsskAWWWWWWAAAkkkkksssssssssssdk
WskAAAAAAAAAAAAAAkYkksssssssssdk
WskAAAAAAAAAAAAAAkYYYkssssssssdk
WskAAAAAAAAAAAAAAkYYYYkddsddssdk
WskAAAAAAAAAAAAAAkYYYYYkksssssdk
WskttttttttttttttkYYYYYYYkssssdk
WsskttttttttttkkkkkkYYYYYYksssdk
WssskktttttkkksssssskkkkYYYkksdk
WssssskkkkkssssssssssssskkkkYkdk
Wssssssssssssssssssssssssssskkdk
WssssssssBssssssssssssssssssssdk
WsssssssssBsssssssssssssssssssdk
WsBBBBBBBBBBBsssssssssssssssssdk
WsssssssssBsssssssssssssssssssdk
WssssssssBssssssssssssssssssssdk
Wsssssssssssssssssssssssssssssdk
Wsssssssssssssssssssssssssssssdk
Wsssssssssssssssssssssssssssssdk
Wddddddddddddddddddddddddddddddk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
"""


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def pixel_rows():
    """The map as rows of palette indices, top row first."""
    index = {letter: i for i, (letter, _) in enumerate(PALETTE)}
    rows = PIXELS.split()
    assert len(rows) == 32 and all(len(row) == 32 for row in rows)
    return [[index[letter] for letter in row] for row in rows]


def nibbles(values):
    """Two pixels a byte, the left one in the high nibble."""
    return bytes(values[i] << 4 | values[i + 1] for i in range(0, len(values), 2))


def png_file(rows):
    # Filter type 0 before each row.
    raw = b"".join(b"\0" + nibbles(values) for values in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(rgb) for _, rgb in PALETTE))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    return png


def ico_file(rows):
    # One image, a device-independent bitmap as every Windows version reads it: the header
    # gives twice the height, for the colour bitmap and the transparency mask after it, both
    # bottom row first. The icon is a full tile, so the mask is all 0 (opaque); each of its
    # rows is 32 bits.
    colours = b"".join(bytes((b, g, r, 0)) for _, (r, g, b) in PALETTE)
    xor = b"".join(nibbles(values) for values in reversed(rows))
    mask = bytes(4 * 32)
    image = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image += colours + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    directory += struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + image


def main():
    rows = pixel_rows()
    for path in sys.argv[1:]:
        data = ico_file(rows) if path.endswith(".ico") else png_file(rows)
        with open(path, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
