#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes kelvamor.png, the 32 x 32 application icon in the 16 colours of the classic
palette (a 4-bit indexed PNG), from the pixel map below. kelvamor.svg is the same picture
drawn as vectors for larger sizes.

    python3 packaging/icons/make_icon.py packaging/icons/kelvamor.png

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


def main():
    index = {letter: i for i, (letter, _) in enumerate(PALETTE)}
    rows = PIXELS.split()
    assert len(rows) == 32 and all(len(row) == 32 for row in rows)
    raw = b""
    for row in rows:
        values = [index[letter] for letter in row]
        # Filter type 0, then two pixels a byte, the left one in the high nibble.
        raw += b"\0" + bytes(values[i] << 4 | values[i + 1] for i in range(0, 32, 2))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(rgb) for _, rgb in PALETTE))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(sys.argv[1], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
