// SPDX-License-Identifier: GPL-3.0-or-later
// The application's icon, packaging/icons/kelvamor.png (32 x 32 pixels, 16 colours, the
// picture the menu entry's icon theme gets), as an XPM picture compiled into the program.
// Qt reads XPM itself; a PNG goes through QImageReader, which first looks through every
// image format plugin installed, about 0.9 ms of the start for the one picture. The
// application icon test checks that both are the same picture, pixel for pixel: after a
// change of the PNG, `QImage(png).save(file, "XPM")` gives the rows below again.
#pragma once

namespace kelvamor {

inline constexpr const char* kApplicationIconXpm[] = {
    "32 32 8 1",
    "# c #000000",
    "c c #0000ff",
    "f c #008080",
    "d c #00ffff",
    "b c #808080",
    "a c #c0c0c0",
    "e c #ffff00",
    ". c #ffffff",
    "...............................#",
    ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaacaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaacaaaaaaaaaaaaaaaaaaab#",
    ".acccccccccccaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaacaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaacaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaa#####aaaaaaaaaaaaaaaaaaab#",
    ".aaa##ddddd###aaaaaaaaaaaaaaaab#",
    ".aa#d......ddd#####aaaaaaaaaaab#",
    ".a#dddddddddddddd#e##aaaaaaaaab#",
    ".a#dddddddddddddd#eee#aaaaaaaab#",
    ".a#dddddddddddddd#eeee#bbabbaab#",
    ".a#dddddddddddddd#eeeee##aaaaab#",
    ".a#ffffffffffffff#eeeeeee#aaaab#",
    ".aa#ffffffffff######eeeeee#aaab#",
    ".aaa##fffff###aaaaaa####eee##ab#",
    ".aaaaa#####aaaaaaaaaaaaa####e#b#",
    ".aaaaaaaaaaaaaaaaaaaaaaaaaaa##b#",
    ".aaaaaaaacaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaacaaaaaaaaaaaaaaaaaaab#",
    ".acccccccccccaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaacaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaacaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaab#",
    ".aaaaaaaaaaaaaaaaaaaaaaaaaaaaab#",
    ".bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb#",
    "################################"
};

}  // namespace kelvamor
