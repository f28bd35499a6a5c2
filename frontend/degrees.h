// SPDX-License-Identifier: GPL-3.0-or-later
// Sine and arcsine in degrees for the linkage geometry, from plain double operations only.
//
// The C library's sin and asin are not the same function everywhere: glibc, the browser's
// libm and Windows' runtime may differ in the last bit. These use nothing but IEEE 754
// additions, multiplications, divisions and square roots, which every platform rounds the
// same way (built with -ffp-contract=off), so a servo angle has the same bits on every
// platform, as the moments have. Both are within a few units in the last place.
#pragma once

namespace kelvamor {

// sin(degrees × π/180). Whole quarter turns are exact: 0, ±1 at 90°, 180°, 270°. NaN for an
// infinite or NaN argument.
double SinDegrees(double degrees);

// cos(degrees × π/180), by the same reduction: 1 at 0°, 0 at ±90° exactly. NaN for an
// infinite or NaN argument.
double CosDegrees(double degrees);

// asin(x) in degrees, -90 to 90, for -1 <= x <= 1: AsinDegrees(1) == 90 exactly. NaN outside.
double AsinDegrees(double x);

}  // namespace kelvamor
