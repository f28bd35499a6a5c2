// SPDX-License-Identifier: GPL-3.0-or-later
// Recalculations through the page's module, as the page calls it, timed under Node:
//   default  the opening texts written once, then COUNT recalculations on one state
//   varied   the lines of LINES_FILE (kelvamor_batch_lines): the eight texts written into the
//            module and recalculated, line after line on one state (lines of other than
//            eight fields skipped)
// Prints CPU nanoseconds per recalculation; web/tests/bench.sh sets them beside the native build.
//
//   node web/tests/module_bench.mjs SITE_DIR LINES_FILE [COUNT]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const [site, linesFile, countText] = process.argv.slice(2);
const count = Number(countText ?? 1000000);
// A classic script with the .wasm embedded, as the page loads it; Node requires it.
const createKelvamor = createRequire(import.meta.url)(path.resolve(site, 'kelvamor.js'));
const m = await createKelvamor();

function write(texts) {
  for (let field = 0; field < 8; ++field) {
    const bytes = texts[field];
    m.HEAPU8.set(bytes, m._kelvamor_field_buffer(field, bytes.length));
  }
}

// The lines as byte fields, split before the clock starts.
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
  if (fields.length === 8) lines.push(fields);
  start = end + 1;
}

const defaults = [];
for (let field = 0; field < 8; ++field) {
  defaults.push(Buffer.from(m.UTF8ToString(m._kelvamor_field_fact(field, 2)), 'latin1'));
}

// CPU nanoseconds (user + system) of `action`, and what it returned: on a shared machine
// the CPU time says more than the wall time.
function time(action) {
  const began = process.cpuUsage();
  const sink = action();
  const used = process.cpuUsage(began);
  return [(used.user + used.system) * 1000, sink];
}

write(defaults);
let [ns, sink] = time(() => {
  let s = 0;
  for (let i = 0; i < count; ++i) s += m._kelvamor_recalculate();
  return s;
});
if (m.UTF8ToString(m._kelvamor_hinge_text()) !== '  4.2 Ncm') throw new Error('unexpected default result');
console.log(`default ${(ns / count).toFixed(1)} ns/recalculation (CPU, ${count} recalculations, status sum ${sink})`);

[ns, sink] = time(() => {
  let s = 0;
  for (const fields of lines) {
    write(fields);
    s += m._kelvamor_recalculate();
  }
  return s;
});
console.log(`varied ${(ns / lines.length).toFixed(1)} ns/recalculation (CPU, ${lines.length} lines, status sum ${sink})`);
