// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module (kelvamor.js, the .wasm embedded) against the native kelvamor-calc: the same
// label texts and faults for a run of recalculations on one state, the same moments to the
// last bit in every unit, and the field facts and code page the page reads from it.
//
//   node web/tests/module_test.mjs build/web build/dev/cli/kelvamor-calc
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const [site, native] = process.argv.slice(2);
if (!site || !native) {
  console.error('usage: node module_test.mjs SITE_DIR NATIVE_KELVAMOR_CALC');
  process.exit(2);
}

// A classic script with the .wasm embedded, as the page loads it; Node requires it.
const createKelvamor = createRequire(import.meta.url)(path.resolve(site, 'kelvamor.js'));
// Under Node the module's own loader would fetch() a file path; hand it the bytes instead.
const m = await createKelvamor();

const latin1 = (s) => Buffer.from(s, 'latin1');  // texts below are Windows-1252 bytes as code units

// Writes the eight texts into the module, recalculates and reads the whole outcome.
function recalculate(module, texts) {
  texts.forEach((text, field) => {
    const bytes = latin1(text);
    const at = module._kelvamor_field_buffer(field, bytes.length);
    module.HEAPU8.set(bytes, at);
  });
  const status = module._kelvamor_recalculate();
  return {
    status,
    hinge: module.UTF8ToString(module._kelvamor_hinge_text()),
    servo: module.UTF8ToString(module._kelvamor_servo_text()),
    MR: module._kelvamor_hinge_moment(),
    SR: module._kelvamor_servo_moment(),
    inputError: module._kelvamor_input_error(),
    faultClass: module.UTF8ToString(module._kelvamor_fault_class()),
    faultText: module.UTF8ToString(module._kelvamor_fault_text()),
  };
}

let checks = 0;
function equal(actual, expected, what) {
  assert.deepEqual(actual, expected, what);
  ++checks;
}

// --- The field facts: eight fields whose options the native tool knows, opening texts first.
const factCount = m._kelvamor_field_count();
equal(factCount, 8, 'field count');
const fact = (field, which) => m.UTF8ToString(m._kelvamor_field_fact(field, which));
const help = execFileSync(native, ['--help']).toString();
const defaults = [];
for (let field = 0; field < factCount; ++field) {
  const option = fact(field, 1);
  const opening = fact(field, 2);
  equal(help.includes(`--${option} T`), true, `option --${option} in --help`);
  equal(help.includes(`(default ${opening})`), true, `default ${opening} in --help`);
  equal(fact(field, 5).length > 0 && fact(field, 6).length > 0, true, `names of field ${field}`);
  defaults.push(opening);
}
equal(fact(8, 0), '', 'a field out of range has no facts');
equal(fact(0, 7), '', 'a fact out of range is empty');
equal(m._kelvamor_field_buffer(8, 1), 0, 'no buffer for a field out of range');

// --- The code page: what a field can hold.
for (const [codePoint, byte] of [[0x41, 0x41], [0xb0, 0xb0], [0x20ac, 0x80], [0x2019, 0x92],
                                  [0xff, 0xff], [0x81, 0x81], [0x100, -1], [0x1f600, -1]]) {
  equal(m._kelvamor_windows1252_byte(codePoint), byte, `Windows-1252 of U+${codePoint.toString(16)}`);
}

// --- Recalculations on one state, as the page makes them, against the native batch tool
// on the same lines. The hinge angle carries over: a flap chord above the surface chord
// after a valid line, after a fault and at the start.
const edit = (changes) => defaults.map((t, i) => (i in changes ? changes[i] : t));
const sessions = [
  [edit({2: '400'}), edit({})],  // the input error first: Phi still 0
  [edit({}), edit({2: '400'}), edit({2: '400', 7: ''}), edit({7: ''}), edit({})],
  [edit({1: ''}), edit({0: '1e5000'}), edit({4: '-9'}), edit({5: '0,9'}), edit({6: '7.5mm'})],
  [edit({0: '45', 4: '12\xb0'}), edit({2: '170'}), edit({2: '85'}), edit({1: '-170', 2: '-40'})],
  [edit({0: '1e300', 3: '1e300'}), edit({2: '-0'}), edit({7: '0'}), edit({6: '0'}), edit({0: 'abc'})],
  [edit({0: '\x80 12', 5: '1.25e-3'}), edit({0: '299792458', 1: '1e-30', 2: '1e-31'})],
];

// The moments as numbers from the native single use: "Rudermoment = 4.240612496379466 Ncm".
const units = [];
for (let unit = 0; unit < m._kelvamor_unit_count(); ++unit) {
  units.push({ index: unit, name: m.UTF8ToString(m._kelvamor_unit_name(unit)),
               symbol: m.UTF8ToString(m._kelvamor_unit_symbol(unit)) });
}
equal(units.map((u) => u.name).includes('kgcm') && units.map((u) => u.name).includes('ozin'), true,
      'units for the tooltips');
equal(units[0].name, 'Ncm', 'N·cm first');
function nativeNumbers(texts, unit) {
  const args = ['--unit', unit];
  texts.forEach((text, field) => args.push(`--${fact(field, 1)}=${text}`));
  const out = spawnSync(native, args).stdout.toString();
  const number = (line) => {
    const word = line.split(' ')[2];
    return word === 'inf' ? Infinity : word === '-inf' ? -Infinity : Number(word);
  };
  const [hinge, servo] = out.split('\n');
  return [number(hinge), number(servo)];
}

let lines = 0;
let numbers = 0;
const kinds = new Map();
for (const session of sessions) {
  const input = Buffer.concat(session.map((texts) => latin1(texts.join('\t') + '\n')));
  const batch = spawnSync(native, ['--batch'], { input });
  equal(batch.status, 0, 'native batch status');
  const expected = batch.stdout.toString('latin1').split('\n').slice(0, -1);
  equal(expected.length, session.length, 'native batch line count');
  // Each session on a module (and so a state) of its own, as each batch run is.
  const module = await createKelvamor();
  for (const [i, texts] of session.entries()) {
    const got = recalculate(module, texts);
    const [kind, a, b] = expected[i].split('\t');
    const what = `line ${JSON.stringify(texts)}`;
    ++lines;
    if (kind === 'fault') {
      kinds.set(kind, (kinds.get(kind) ?? 0) + 1);
      equal([got.status, got.faultClass, got.faultText], [2, a, Buffer.from(b, 'latin1').toString('utf8')], what);
      continue;
    }
    equal(kind, 'ok', what);
    equal([got.hinge, got.servo], [a, b], what);
    const inputError = a === 'Eingabefehler' ? 1 : 0;
    kinds.set(inputError ? 'input error' : 'ok', (kinds.get(inputError ? 'input error' : 'ok') ?? 0) + 1);
    equal([got.status, got.inputError, got.faultClass, got.faultText], [inputError, inputError, '', ''], what);
    // The numbers behind the labels, to the last bit, in every unit (texts the command
    // line can carry: ASCII).
    if (inputError || texts.some((t) => /[^\x20-\x7e]/.test(t))) continue;
    for (const unit of units) {
      const converted = [module._kelvamor_convert_moment(got.MR, unit.index),
                         module._kelvamor_convert_moment(got.SR, unit.index)];
      equal(converted, nativeNumbers(texts, unit.name), `${what} in ${unit.name}`);
      ++numbers;
    }
  }
}
equal(kinds.get('ok') > 0 && kinds.get('input error') > 0 && kinds.get('fault') > 0, true,
      'the sessions hold results, input errors and faults');

// A text beyond the module's memory: no buffer, the window's out-of-memory box, and the
// next recalculation as before.
{
  const module = await createKelvamor();
  const before = recalculate(module, defaults);
  for (const length of [3.0e9, 4.0e9]) {
    equal(module._kelvamor_field_buffer(3, length), 0, `no buffer of ${length} bytes`);
    equal([module.UTF8ToString(module._kelvamor_fault_class()), module.UTF8ToString(module._kelvamor_fault_text())],
          ['EOutOfMemory', 'Zu wenig Arbeitsspeicher.'], `the fault after ${length} bytes`);
  }
  const after = recalculate(module, defaults);
  equal([after.status, after.hinge, after.servo], [before.status, before.hinge, before.servo],
        'a recalculation after running out of memory');
}

// The default texts on the first module: the window's opening labels.
const opening = recalculate(m, defaults);
const [nativeHinge, nativeServo] = execFileSync(native, []).toString().split('\n');
equal([`Rudermoment = ${opening.hinge}`, `Servomoment = ${opening.servo}`], [nativeHinge, nativeServo],
      'the opening texts');

console.log(`module_test: ${checks} checks passed: ${lines} recalculations (` +
            [...kinds].map(([k, n]) => `${k} ${n}`).join(', ') + `), ${numbers} moment pairs in units`);
