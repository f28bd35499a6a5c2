// SPDX-License-Identifier: GPL-3.0-or-later
// The identifiers of kelvamor.exe's resources, shared by the resource script and the code.
#pragma once

// The application icon; 1, so that Explorer, which shows a program's first icon, shows it.
#define KELVAMOR_ICON 1
