// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-calc under Node: `node kelvamor-calc.mjs --batch < in > out` is the native
// `kelvamor-calc --batch`, byte for byte and with the same exit status. The program itself is
// the CommonJS script beside this file (Emscripten's Node loader uses require); it runs
// main() on process.argv and ends the process with main's status.
import { createRequire } from 'node:module';

createRequire(import.meta.url)('./kelvamor-calc.cjs');
