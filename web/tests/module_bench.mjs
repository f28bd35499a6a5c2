// SPDX-License-Identifier: GPL-3.0-or-later
// Changes of a field through the page's module, as the page makes them (kelvamor-api.js:
// the eight texts as JSON in, one recalculation, the window view as JSON out), timed under
// Node:
//   default  the opening texts, COUNT times on one state
//   varied   the lines of LINES_FILE (kelvamor_batch_lines), line after line on one state,
//            each field's bytes typed as their Windows-1252 characters (lines of other than
//            eight fields skipped)
// Prints CPU nanoseconds per change; web/tests/bench.sh sets them beside the native build's
// bare recalculation.
//
//   node web/tests/module_bench.mjs SITE_DIR LINES_FILE [COUNT]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const [site, linesFile, countText] = process.argv.slice(2);
const count = Number(countText ?? 100000);
// Classic scripts, as the page loads them; Node requires them.
const require = createRequire(import.meta.url);
const createKelvamor = require(path.resolve(site, 'kelvamor.js'));
const KelvamorApi = require(path.resolve(site, 'kelvamor-api.js'));
const kelvamor = KelvamorApi(await createKelvamor());
const opening = kelvamor.view();
const components = Object.keys(opening.fields);

// Windows-1252's bytes 80..9F; the others are their own code points.
const HIGH = [0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021, 0x2C6, 0x2030, 0x160,
              0x2039, 0x152, 0x8D, 0x17D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
              0x2014, 0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178];
const typed = (bytes) => String.fromCodePoint(...[...bytes].map((b) => (b >= 0x80 && b < 0xa0 ? HIGH[b - 0x80] : b)));

// The lines as the texts the page would send, split before the clock starts.
const data = readFileSync(linesFile);
const lines = [];
let start = 0;
while (start < data.length) {
  let end = data.indexOf(10, start);
  if (end < 0) end = data.length;
  let line = data.subarray(start, end);
  if (line.length && line[line.length - 1] === 13) line = line.subarray(0, line.length - 1);
  const fields = [];
  let from = 0;
  for (;;) {
    const tab = line.indexOf(9, from);
    fields.push(line.subarray(from, tab < 0 ? line.length : tab));
    if (tab < 0) break;
    from = tab + 1;
  }
  if (fields.length === components.length) {
    lines.push(Object.fromEntries(components.map((c, i) => [c, typed(fields[i])])));
  }
  start = end + 1;
}

// The opening texts, from the page's own layout.
const layout = JSON.parse(readFileSync(path.join(site, 'layout.js'), 'utf8')
  .replace(/^self\.KELVAMOR_LAYOUT = /, '').replace(/;\s*$/, ''));
const defaults = Object.fromEntries(components.map((c) => [c, layout.fields[c].text]));

// CPU nanoseconds (user + system) of `action`, and what it returned: on a shared machine
// the CPU time says more than the wall time.
function time(action) {
  const began = process.cpuUsage();
  const sink = action();
  const used = process.cpuUsage(began);
  return [(used.user + used.system) * 1000, sink];
}

let [ns, sink] = time(() => {
  let faults = 0;
  for (let i = 0; i < count; ++i) faults += kelvamor.fieldsChanged(defaults).fault ? 1 : 0;
  return faults;
});
if (kelvamor.fieldsChanged(defaults).results.Lab_MR.caption !== '  4.2 Ncm') throw new Error('unexpected default result');
console.log(`default ${(ns / count).toFixed(1)} ns/change (CPU, ${count} changes, ${sink} faults)`);

[ns, sink] = time(() => {
  let faults = 0;
  for (const texts of lines) faults += kelvamor.fieldsChanged(texts).fault ? 1 : 0;
  return faults;
});
console.log(`varied ${(ns / lines.length).toFixed(1)} ns/change (CPU, ${lines.length} lines, ${sink} faults)`);
