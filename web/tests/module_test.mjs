// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module (kelvamor.js, the .wasm embedded) against the native kelvamor-calc: the same
// label texts and faults for a run of recalculations on one state, the same moments to the
// last bit in every unit, and the field facts and code page the page reads from it.
//
//   node web/tests/module_test.mjs build/web build/dev/cli/kelvamor-calc
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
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
// Each module instance adds its own process listeners; the tests make many.
process.setMaxListeners(0);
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

// --- The servo check for the page's state: the texts of the panel.
function putUtf8(module, buffer, text) {
  const bytes = Buffer.from(text, 'utf8');
  const at = buffer(bytes.length);
  if (at) module.HEAPU8.set(bytes, at);
  return at;
}
function servoCheck(module, torque, unit, factor = '1.5', travel = '45') {
  [torque, factor, travel].forEach((text, input) =>
    putUtf8(module, (n) => module._kelvamor_servo_buffer(input, n), text));
  const unitIndex = units.findIndex((u) => u.name === unit);
  return JSON.parse(module.UTF8ToString(module._kelvamor_servo_check(unitIndex)));
}
const servoFact = (input, which) => m.UTF8ToString(m._kelvamor_servo_fact(input, which));
equal([0, 1, 2].map((i) => [servoFact(i, 1), servoFact(i, 0), servoFact(i, 3)]),
      [['Nennmoment', '', 'torque'], ['Sicherheitsfaktor', '1.5', 'factor'], ['Servoweg', '45', 'travel']],
      'the servo inputs: names, defaults, keys');
equal([servoFact(3, 0), servoFact(0, 4)], ['', ''], 'a servo fact out of range is empty');
equal(m._kelvamor_servo_buffer(3, 1), 0, 'no buffer for a servo input out of range');
equal(units.map((u) => u.symbol), ['N·cm', 'N·m', 'kg·cm', 'oz·in', 'lb·in'], 'the five units');
{
  // Before the first recalculation the check is for the opening texts the labels show.
  const fresh = await createKelvamor();
  const first = servoCheck(fresh, '3', 'kgcm');
  recalculate(fresh, defaults);
  equal(servoCheck(fresh, '3', 'kgcm'), first, 'the opening check as after recalculating the opening texts');
}
const defaultsWith = (changes) => edit(changes);
const servoCases = [
  // [what, field changes, torque, unit, factor, travel, expected members, notes]
  ['3 kg·cm on the opening texts', {}, '3', 'kgcm', '1.5', '45',
   {required: '0.304 kg·cm', rated: '3 kg·cm', margin: '14.8', verdict: 'reicht', verdictMark: 'good',
    travel: '19.5°', travelVerdict: '', travelCell: '19.5°', problems: [false, false, false]}, []],
  ['no servo yet: what is needed, no verdict', {}, '', 'Ncm', '1.5', '45',
   {rated: '—', margin: '—', verdict: '', verdictMark: '', problems: [false, false, false]}, []],
  ['a weak servo', {}, '0.25', 'kgcm', '1.5', '45',
   {required: '0.304 kg·cm', verdict: 'zu schwach', verdictMark: 'bad'}, []],
  ['lb·in', {}, '1', 'lbin', '2', '45', {rated: '1 lb·in', verdict: 'reicht'}, []],
  ['a decimal comma in the factor: a note, no fault', {}, '3', 'kgcm', '1,5', '45',
   {required: '—', margin: '—', verdict: '', travel: '19.5°', problems: [false, true, false]},
   ['Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)']],
  ['a torque that is no number', {}, '3kg', 'kgcm', '1.5', '45', {verdict: '', problems: [true, false, false]},
   ['Nennmoment: „3kg“ ist keine Zahl']],
  ['a travel beyond half a turn', {}, '3', 'kgcm', '1.5', '200', {travel: '—', problems: [false, false, true]}, null],
  ['deflection 90: the horn cannot be reached', {4: '90'}, '3', 'kgcm', '1.5', '45',
   {travel: '—', travelVerdict: 'nicht erreichbar', travelCell: 'nicht erreichbar'}, []],
  ['deflection 20: beyond the servo travel', {4: '20'}, '3', 'kgcm', '1.5', '45',
   {travel: '46.9°', travelVerdict: 'über dem Servoweg', travelCell: '46.9° über dem Servoweg'}, []],
  ['... within a travel of 60', {4: '20'}, '3', 'kgcm', '1.5', '60',
   {travel: '46.9°', travelVerdict: '', travelCell: '46.9°'}, []],
  ['an input error: no servo moment', {2: '400'}, '3', 'kgcm', '1.5', '45',
   {required: '—', verdict: ''}, ['Kein Servomoment: Eingabefehler']],
  ['a fault: its message, never the box', {1: ''}, '3', 'kgcm', '1.5', '45',
   {required: '—', verdict: '', travel: '19.5°'}, ['Kein Servomoment: Gleitkommadivision durch Null.']],
];
for (const [what, changes, torque, unit, factor, travel, members, notes] of servoCases) {
  const module = await createKelvamor();
  const status = recalculate(module, defaultsWith(changes)).status;
  const got = servoCheck(module, torque, unit, factor, travel);
  for (const [key, value] of Object.entries(members)) equal(got[key], value, `${what}: ${key}`);
  if (notes) equal(got.notes, notes, `${what}: notes`);
  else equal(got.notes.length, 1, `${what}: one note`);
  equal(status === 2, Boolean(changes[1] === ''), `${what}: a fault only where the fields make one`);
  // Every check explains itself: the rule in the verdict's tooltip, the neutral lever in the
  // travel's.
  equal(got.verdictRule.startsWith('Reicht, wenn'), true, `${what}: the rule`);
  if (got.travel !== '—' || got.travelVerdict) {
    equal(got.travelRule.includes('Das Hebelverhältnis gilt in Neutralstellung'), true, `${what}: neutral lever`);
  }
}
{
  // A text beyond memory: no buffer, and the next check says so in a note; then as before.
  const module = await createKelvamor();
  const before = servoCheck(module, '3', 'kgcm');
  equal(module._kelvamor_servo_buffer(0, 4.0e9), 0, 'no servo buffer of 4 GB');
  equal(JSON.parse(module.UTF8ToString(module._kelvamor_servo_check(2))).notes, ['Zu wenig Arbeitsspeicher.'],
        'the check after running out of memory');
  equal(servoCheck(module, '3', 'kgcm'), before, 'the check after that');
}

// --- The whole model: its table from the module against the native kelvamor-calc.
function readModel(module, json) {
  putUtf8(module, (n) => module._kelvamor_model_buffer(n), json);
  return JSON.parse(module.UTF8ToString(module._kelvamor_model_read()));
}
const fixture = {
  kelvamor: 'model', version: 1, name: 'Segler 3 m',
  surfaces: [
    {name: 'Querruder links', servo: {torque: '3', unit: 'kgcm'}},
    {name: 'Wölbklappe rechts', fields: {deflection: '20', 'flap-chord': '55'},
     servo: {torque: '40', unit: 'ozin', factor: '2', travel: '60'}},
    {name: 'Höhenruder', fields: {deflection: 90, speed: '35'}, servo: {torque: '0.2', unit: 'Nm'}},
    {name: '', fields: {'flap-chord': '400'}, servo: {factor: '1,5'}},
    {name: 'Seitenruder', fields: {chord: ''}, servo: {torque: '1', unit: 'lbin', travel: 'x'}},
  ],
};
const answer = readModel(m, JSON.stringify(fixture));
equal(answer.error, undefined, 'the fixture reads');
equal(answer.rows.length, fixture.surfaces.length, 'a row per surface');
// 46.9° within 60; 0.2 N·m against some 70 N·cm and 90° beyond any horn; an input error;
// a fault and a travel that is no number.
equal(answer.marks.map((mark) => mark.join('/')), ['good/', 'good/', 'bad/warning', '/', '/'],
      'the marks of the verdicts');
// Each row against the page's own path for the same texts: the labels of a recalculation
// on a fresh state and the panel's servo check.
for (const [i, surface] of JSON.parse(answer.model).surfaces.entries()) {
  const module = await createKelvamor();
  const keys = [...Array(factCount).keys()].map((f) => fact(f, 1));
  const texts = keys.map((key) => surface.fields[key]);
  const got = recalculate(module, texts);
  const check = servoCheck(module, surface.servo.torque, surface.servo.unit, surface.servo.factor,
                           surface.servo.travel);
  const row = answer.rows[i];
  const what = `row ${i + 1}`;
  equal(row[0], surface.name || `Fläche ${i + 1}`, `${what}: name`);
  if (got.status === 2) {
    equal(row.slice(1, 3), ['—', '—'], `${what}: moments after a fault`);
  } else {
    equal(row.slice(1, 3), [got.hinge.trim(), got.servo.trim()], `${what}: moments as the labels`);
  }
  equal(row.slice(3, 9), [check.required, check.rated, check.margin, check.verdict, check.travelCell,
                          check.notes.join('; ')], `${what}: the servo check as the panel's`);
}
equal(answer.titles, ['Fläche', 'Rudermoment', 'Servomoment', 'Bedarf', 'Servo', 'Reserve', 'Prüfung',
                      'Servoweg', 'Hinweise'], 'the column titles');
// The file written anew reads back to itself, texts as typed (a number became its text).
equal(readModel(m, answer.model).model, answer.model, 'the written file reads back to itself');
const written = JSON.parse(answer.model);
equal([written.name, written.surfaces[1].name, written.surfaces[2].fields.deflection,
       written.surfaces[3].servo.factor, written.surfaces[0].fields.speed],
      ['Segler 3 m', 'Wölbklappe rechts', '90', '1,5', defaults[0]], 'the texts in the written file');
equal(answer.model.endsWith('}\n') && answer.model.includes('\n  "surfaces": ['), true, 'indented as a file');

// The table text kelvamor-calc --model prints, from the cells: columns two blanks apart,
// padded by characters, empty columns left out.
function tableText(titles, rows) {
  const used = titles.map((_, c) => c === 0 || rows.some((row) => row[c] !== ''));
  const widths = titles.map((t, c) => Math.max(...[t, ...rows.map((row) => row[c])].map((x) => [...x].length)));
  return [titles, ...rows].map((cells) => cells.flatMap((cell, c) =>
    used[c] ? [cell + ' '.repeat(widths[c] - [...cell].length)] : []).join('  ').trimEnd() + '\n').join('');
}
{
  const dir = mkdtempSync(path.join(os.tmpdir(), 'kelvamor-model-'));
  try {
    const file = path.join(dir, 'modell.json');
    writeFileSync(file, answer.model);
    const run = spawnSync(native, ['--model', file]);
    equal(run.status, 0, 'kelvamor-calc --model status');
    equal(run.stdout.toString('utf8'), tableText(answer.titles, answer.rows), 'the table as kelvamor-calc --model prints it');
  } finally {
    rmSync(dir, {recursive: true});
  }
}

// Files that are no model: ReadModel's message in German, no rows.
const tooMany = {kelvamor: 'model', version: 1, surfaces: Array(201).fill({})};
for (const [what, json, words] of [
  ['no JSON', '{"kelvamor": "model",', 'kein gültiges JSON'],
  ['no model', '{"kelvamor": "sweep", "version": 1, "surfaces": []}', ''],
  ['an unknown unit', JSON.stringify({kelvamor: 'model', version: 1, surfaces: [{servo: {unit: 'kg'}}]}),
   'muss Ncm, Nm, kgcm, ozin oder lbin sein'],
  ['a field that is no text', JSON.stringify({kelvamor: 'model', version: 1, surfaces: [{fields: {speed: [1]}}]}),
   '"speed"'],
  ['too many surfaces', JSON.stringify(tooMany), ''],
  ['too large', ' '.repeat(1 << 20) + '{}', ''],
]) {
  const got = readModel(m, json);
  equal(typeof got.error === 'string' && got.error.length > 0 && got.error.includes(words), true,
        `${what}: ${got.error}`);
  equal([got.rows, got.model], [undefined, undefined], `${what}: no table`);
}
{
  const module = await createKelvamor();
  equal(module._kelvamor_model_buffer(4.0e9), 0, 'no model buffer of 4 GB');
  equal(JSON.parse(module.UTF8ToString(module._kelvamor_model_read())), {error: 'Zu wenig Arbeitsspeicher.'},
        'the model read after running out of memory');
  equal(readModel(module, answer.model).rows, answer.rows, 'the model read after that');
}

console.log(`module_test: ${checks} checks passed: ${lines} recalculations (` +
            [...kinds].map(([k, n]) => `${k} ${n}`).join(', ') + `), ${numbers} moment pairs in units`);
