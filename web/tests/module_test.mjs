// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module (kelvamor.js and kelvamor.wasm) through the page's own wrapper
// (kelvamor-api.js), against the native kelvamor-calc: every answer checked against
// web/site/view.schema.json; the labels, faults and field marks of a run of recalculations on
// one state as the batch tool and single use give them, the moments in the tooltips as its
// numbers in every unit; the servo panel's worked examples; a model's table against the
// page's own path and against kelvamor-calc --model, and files of every kind decoded to the
// same verdict as kelvamor-calc --model gives them.
//
//   node web/tests/module_test.mjs build/web build/dev/cli/kelvamor-calc
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { validate } from './json_schema.mjs';

const [site, native] = process.argv.slice(2);
if (!site || !native) {
  console.error('usage: node module_test.mjs SITE_DIR NATIVE_KELVAMOR_CALC');
  process.exit(2);
}

// Classic scripts, as the page loads them; Node requires them.
const require = createRequire(import.meta.url);
const createModule = require(path.resolve(site, 'kelvamor.js'));
const createWindowModule = require(path.resolve(site, 'kelvamor-window.js'));
const KelvamorApi = require(path.resolve(site, 'kelvamor-api.js'));
const here = path.dirname(fileURLToPath(import.meta.url));
const schema = JSON.parse(readFileSync(path.join(here, '..', 'site', 'view.schema.json'), 'utf8'));
const layout = JSON.parse(readFileSync(path.join(site, 'layout.js'), 'utf8')
  .replace(/^self\.KELVAMOR_LAYOUT = /, '').replace(/;\s*$/, ''));
// A module instance, without the process listeners Emscripten adds for Node: they would
// rethrow a failed check from inside the module's one-line source.
async function createKelvamor(create = createModule) {
  const instance = await create();
  process.removeAllListeners('uncaughtException');
  process.removeAllListeners('unhandledRejection');
  return instance;
}

let checks = 0;
function equal(actual, expected, what) {
  assert.deepEqual(actual, expected, what);
  ++checks;
}

// Every answer the tests see, checked against the schema: against `def` and against the
// whole, which says it is one of the four kinds and no other.
function valid(answer, def, what) {
  equal(validate(schema, answer, def), [], `${what}: as ${def} in view.schema.json`);
  equal(validate(schema, answer), [], `${what}: one kind of answer`);
  return answer;
}

// A fresh module (a page freshly opened, one CalcState) behind the page's wrapper, whose
// answers are all checked against the schema.
async function open() {
  const api = KelvamorApi(await createKelvamor());
  return {
    api,
    view: () => valid(api.view(), 'windowView', 'view'),
    fields: (texts) => valid(api.fieldsChanged(texts), 'windowView', `fields ${JSON.stringify(texts)}`),
    servo: (settings) => valid(api.servoChanged(settings), 'windowView', `servo ${JSON.stringify(settings)}`),
    model: (bytes) => {
      const answer = api.readModel(bytes);
      return valid(answer, answer.error === undefined ? 'modelView' : 'error', 'model');
    },
  };
}

// --- The schema and its validator fail where they must: a check that passes everything
// would prove nothing.
const page = await open();
const opening = page.view();
{
  const broken = (change) => {
    const copy = structuredClone(opening);
    change(copy);
    return validate(schema, copy, 'windowView').length > 0;
  };
  equal([
    broken((v) => { delete v.fields.TRH; }),
    broken((v) => { v.fields.TVm.extra = 1; }),
    broken((v) => { v.servo.values.verdict.tone = 'red'; }),
    broken((v) => { v.results.Lab_MR.caption = 4.2; }),
    broken((v) => { v.fault = {kind: 'arithmetic', className: 'EZeroDivide', caption: 'Kelvamor'}; }),
    broken((v) => { v.servo.inputs.torque.accessKey = 'NN'; }),
    validate(schema, {fault: {kind: 'arithmetic', className: 'E', caption: 'K', text: 't'}}).length > 0,
    validate(schema, {error: ''}).length > 0,
  ], Array(8).fill(true), 'the schema refuses what the module never answers');
}

// --- The fields: component names in the layout's order, each with the command line's option
// and the layout's opening text as its default.
const components = Object.keys(layout.fields);
const defaults = Object.fromEntries(components.map((c) => [c, layout.fields[c].text]));
const keys = Object.fromEntries(components.map((c) => [c, opening.fields[c].key]));
equal(Object.keys(opening.fields), components, 'the fields in the layout\'s order');
const help = execFileSync(native, ['--help']).toString();
for (const c of components) {
  equal(help.includes(`--${keys[c]} T`) && help.includes(`(default ${defaults[c]})`), true,
        `--${keys[c]} with default ${defaults[c]} in --help`);
  equal([opening.fields[c].accessibleName, opening.fields[c].marked],
        [layout.fields[c].accessibleName, false], `${c} at the opening`);
}
// The labels open with their stored captions, nothing recalculated: those of the layout.
equal([opening.results.Lab_MR.caption, opening.results.Lab_SR.caption, opening.fault],
      [layout.labels.Lab_MR.caption, layout.labels.Lab_SR.caption, null], 'the opening captions');

// --- The code page: the texts go out as typed, the module reads them as Windows-1252. The
// sessions below hold the batch tool's bytes; the page types their characters.
const HIGH = [0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021, 0x2C6, 0x2030, 0x160,
              0x2039, 0x152, 0x8D, 0x17D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
              0x2014, 0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178];
const typed = (bytes) => String.fromCodePoint(...[...Buffer.from(bytes, 'latin1')].map(
  (b) => (b >= 0x80 && b < 0xa0 ? HIGH[b - 0x80] : b)));
const latin1 = (s) => Buffer.from(s, 'latin1');  // texts below are Windows-1252 bytes as code units
const textsOf = (line) => Object.fromEntries(components.map((c, i) => [c, typed(line[i])]));

// The moments in a label's tooltip ("4.24 N·cm = 0.432 kg·cm = …") by unit name, read back.
const unitBySymbol = Object.fromEntries(opening.servo.units.map((u) => [u.symbol, u.name]));
function tooltipMoments(tooltip) {
  return Object.fromEntries(tooltip.split(' = ').map((part) => {
    const [number, symbol] = part.split(' ');
    assert.ok(symbol in unitBySymbol, `unit ${symbol} in "${tooltip}"`);
    return [unitBySymbol[symbol], number === 'inf' ? Infinity : number === '-inf' ? -Infinity : Number(number)];
  }));
}
// The native single use's moments in `unit`, as numbers: "Rudermoment = 4.240612496379466".
function nativeNumbers(line, unit) {
  const args = ['--unit', unit, ...components.map((c, i) => `--${keys[c]}=${line[i]}`)];
  const [hinge, servo] = spawnSync(native, args).stdout.toString().split('\n').map((l) => {
    const word = l.split(' ')[2];
    return word === 'inf' ? Infinity : word === '-inf' ? -Infinity : Number(word);
  });
  return [hinge, servo];
}
// Three significant digits: within half a unit of the third digit of the exact value.
function shownAs(shown, exact) {
  if (!Number.isFinite(exact)) return shown === exact;
  if (exact === 0) return shown === 0;
  const unit = 10 ** (Math.floor(Math.log10(Math.abs(exact))) - 2);
  return Math.abs(shown - exact) <= unit * 0.5000001;
}
// The native single use's notes: per option, what a text that is no number as a whole
// counts as ("kelvamor-calc: note: --speed '7.5mm' is not a number as a whole; it counts as 75").
function nativeNotes(line) {
  const args = components.map((c, i) => `--${keys[c]}=${line[i]}`);
  const notes = {};
  for (const l of spawnSync(native, args).stderr.toString().split('\n')) {
    const match = /^kelvamor-calc: note: --([a-z-]+) .* it counts as (.*)$/.exec(l);
    if (match) notes[match[1]] = match[2];
  }
  return notes;
}

// --- Recalculations on one state, as the page makes them, against the native batch tool on
// the same lines. The hinge angle carries over: a flap chord above the surface chord after a
// valid line, after a fault and at the start.
const base = components.map((c) => defaults[c]);
const edit = (changes) => base.map((t, i) => (i in changes ? changes[i] : t));
const sessions = [
  [edit({2: '400'}), edit({})],  // the input error first: Phi still 0
  [edit({}), edit({2: '400'}), edit({2: '400', 7: ''}), edit({7: ''}), edit({})],
  [edit({1: ''}), edit({0: '1e5000'}), edit({4: '-9'}), edit({5: '0,9'}), edit({6: '7.5mm'})],
  [edit({0: '45', 4: '12\xb0'}), edit({2: '170'}), edit({2: '85'}), edit({1: '-170', 2: '-40'})],
  [edit({0: '1e300', 3: '1e300'}), edit({2: '-0'}), edit({7: '0'}), edit({6: '0'}), edit({0: 'abc'})],
  [edit({0: '\x80 12', 5: '1.25e-3'}), edit({0: '299792458', 1: '1e-30', 2: '1e-31'})],
];
let lines = 0;
let moments = 0;
const kinds = new Map();
for (const session of sessions) {
  const input = Buffer.concat(session.map((line) => latin1(line.join('\t') + '\n')));
  const batch = spawnSync(native, ['--batch'], { input });
  equal(batch.status, 0, 'native batch status');
  const expected = batch.stdout.toString('utf8').split('\n').slice(0, -1);
  equal(expected.length, session.length, 'native batch line count');
  // Each session on a module (and so a state) of its own, as each batch run is.
  const module = await open();
  let labels = [opening.results.Lab_MR.caption, opening.results.Lab_SR.caption];
  for (const [i, line] of session.entries()) {
    ++lines;
    const view = module.fields(textsOf(line));
    const [kind, a, b] = expected[i].split('\t');
    const what = `line ${JSON.stringify(line)}`;
    const shown = [view.results.Lab_MR.caption, view.results.Lab_SR.caption];
    const ascii = line.every((t) => /^[\x20-\x7e]*$/.test(t));
    // The marks as the native single use notes them, for texts a command line can carry.
    if (ascii) {
      const notes = nativeNotes(line);
      for (const c of components) {
        const field = view.fields[c];
        equal(field.marked, keys[c] in notes, `${what}: ${c} marked`);
        if (field.marked) {
          equal(field.note.endsWith(` ${notes[keys[c]]}`), true, `${what}: ${c}'s note "${field.note}"`);
          equal(field.accessibleDescription.endsWith(field.note) && field.tooltip.endsWith(field.note), true,
                `${what}: ${c}'s note in its description and tooltip`);
        }
      }
    }
    if (kind === 'fault') {
      kinds.set(kind, (kinds.get(kind) ?? 0) + 1);
      equal([view.fault.kind, view.fault.className, view.fault.text, view.fault.caption],
            ['arithmetic', a, b, 'Kelvamor'], `${what}: the fault box`);
      equal(shown, labels, `${what}: the labels keep what they showed`);
      continue;
    }
    equal([kind, view.fault], ['ok', null], what);
    equal(shown, [a, b], `${what}: the labels`);
    labels = shown;
    const inputError = a === 'Eingabefehler';
    kinds.set(inputError ? 'input error' : 'ok', (kinds.get(inputError ? 'input error' : 'ok') ?? 0) + 1);
    // The moments behind the labels in every unit of the tooltips, as the native numbers;
    // no tooltip without a moment.
    if (inputError) {
      equal([view.results.Lab_MR.tooltip, view.results.Lab_SR.tooltip], ['', ''], `${what}: no tooltips`);
      continue;
    }
    if (!ascii) continue;
    const tips = [tooltipMoments(view.results.Lab_MR.tooltip), tooltipMoments(view.results.Lab_SR.tooltip)];
    for (const unit of Object.keys(tips[0])) {
      const exact = nativeNumbers(line, unit);
      equal([shownAs(tips[0][unit], exact[0]), shownAs(tips[1][unit], exact[1])], [true, true],
            `${what}: ${tips[0][unit]} and ${tips[1][unit]} ${unit} for ${exact}`);
      ++moments;
    }
  }
}
equal(kinds.get('ok') > 0 && kinds.get('input error') > 0 && kinds.get('fault') > 0, true,
      'the sessions hold results, input errors and faults');
// The opening texts' tooltips before any change: their moments, computed aside.
{
  const exact = [nativeNumbers(base, 'Ncm'), nativeNumbers(base, 'kgcm')];
  const tips = [tooltipMoments(opening.results.Lab_MR.tooltip), tooltipMoments(opening.results.Lab_SR.tooltip)];
  equal([shownAs(tips[0].Ncm, exact[0][0]), shownAs(tips[1].Ncm, exact[0][1]),
         shownAs(tips[0].kgcm, exact[1][0]), shownAs(tips[1].kgcm, exact[1][1])],
        [true, true, true, true], 'the opening tooltips');
}

// --- What a field's code page cannot hold is one "?", however the text carries it: an emoji
// (two UTF-16 units), a character beyond the code page, a lone surrogate.
{
  const withText = async (text) => (await open()).fields({...defaults, TSH: `7${text}5`});
  const question = await withText('?');
  for (const [what, text] of [['an emoji', '😀'], ['a CJK character', '中'], ['a lone surrogate', '\uD800'],
                              ['a lone low surrogate', '\uDC00']]) {
    equal(await withText(text), question, `${what} counts as "?"`);
  }
  equal(question.fields.TSH.marked, true, '"7?5" is no number as a whole');
  equal((await withText('€')).fields.TSH.note, question.fields.TSH.note, '"€" is one byte of the code page');
}

// --- Requests the module cannot answer as asked: its words, never a view; the wrapper's
// window calls throw them.
{
  const {api} = await open();
  const bad = [
    ['an unknown call', {call: 'paint'}, 'Unbekannter Aufruf'],
    ['no call', {fields: defaults}, 'Unbekannter Aufruf'],
    ['a field missing', {call: 'fields', fields: {...defaults, TRH: undefined}}, 'TRH'],
    ['a field that is no text', {call: 'fields', fields: {...defaults, TVm: 30}}, 'TVm'],
    ['a servo text missing', {call: 'servo', servo: {torque: '3', unit: 'Ncm', factor: '1.5'}}, 'travel'],
    ['an unknown unit',
     {call: 'servo', servo: {torque: '3', unit: 'kg', factor: '1.5', travel: '45', 'counter-throw': ''}}, 'kgcm'],
  ];
  for (const [what, request, words] of bad) {
    const answer = valid(api.call(request), 'error', what);
    equal(answer.error.includes(words), true, `${what}: ${answer.error}`);
  }
  assert.throws(() => api.fieldsChanged({TVm: '30'}), /kelvamor_call: "fields" braucht den Text von TTF/);
  assert.throws(() => api.servoChanged({torque: '3', unit: 'x', factor: '1', travel: '1', 'counter-throw': ''}),
                /Ncm/);
  // Not JSON at all, straight into the call, of both modules.
  for (const create of [createModule, createWindowModule]) {
    const m = await createKelvamor(create);
    const text = Buffer.from('{"call": "view"');
    const at = m._malloc(text.length);
    m.HEAPU8.set(text, at);
    const answer = m._kelvamor_call(at, text.length, 0, 0);
    equal(valid(JSON.parse(m.UTF8ToString(answer)), 'error', 'no JSON').error.startsWith('Keine lesbare Anfrage'),
          true, 'a request that is no JSON');
    m._kelvamor_release(answer);
    m._free(at);
    equal(KelvamorApi(m).call({call: 'nothing'}), {error: 'Unbekannter Aufruf'}, 'a call that is none');
  }
  const small = KelvamorApi(await createKelvamor(createWindowModule));
  assert.throws(() => small.fieldsChanged({TVm: '30'}), /kelvamor_call: "fields" braucht den Text von TTF/);
}

// --- Memory that runs out: the window's fault box alone, and the next call as before. The
// page cannot place a request or a payload (the wrapper's _malloc gives 0), or the module
// cannot place its answer.
{
  const instance = await createKelvamor();
  const api = KelvamorApi(instance);
  const starved = KelvamorApi(Object.assign(Object.create(instance), {_malloc: () => 0}));
  const before = api.fieldsChanged({...defaults, TTK: '41'});
  const outOfMemory = {fault: {kind: 'outOfMemory', className: 'EOutOfMemory', caption: 'Kelvamor',
                               text: 'Zu wenig Arbeitsspeicher.'}};
  equal(valid(starved.fieldsChanged({...defaults, TTK: '42'}), 'outOfMemory', 'no room for a request'), outOfMemory,
        'no room for the request');
  equal(valid(starved.readModel(new Uint8Array(10)), 'outOfMemory', 'no room for a file'), outOfMemory,
        'no room for a model file');
  equal(api.view(), before, 'the window as before');
  equal(api.fieldsChanged({...defaults, TTK: '41'}), before, 'the next recalculation as before');
  // A length beyond memory, straight into the call.
  equal(JSON.parse(instance.UTF8ToString(instance._kelvamor_call(0, 4.0e9, 0, 0))), outOfMemory,
        'a request of 4 GB');
}

// --- The servo panel for the page's state.
const servoDefaults = Object.fromEntries(Object.entries(opening.servo.inputs).map(([k, v]) => [k, v.text]));
equal([servoDefaults, opening.servo.unit],
      [{torque: '', factor: '1.5', travel: '45', 'counter-throw': ''}, 'Ncm'],
      'the servo inputs\' opening texts and unit');
equal(opening.servo.units.map((u) => [u.name, u.symbol]),
      [['Ncm', 'N·cm'], ['Nm', 'N·m'], ['kgcm', 'kg·cm'], ['ozin', 'oz·in'], ['lbin', 'lb·in']], 'the five units');
{
  // Before the first recalculation the check is for the opening texts the labels show.
  const fresh = await open();
  const first = fresh.servo({torque: '3', unit: 'kgcm', factor: '1.5', travel: '45', 'counter-throw': ''}).servo;
  fresh.fields(defaults);
  equal(fresh.view().servo, first, 'the opening check as after recalculating the opening texts');
}
const panelOf = (view) => Object.fromEntries(Object.entries(view.servo.values).map(
  ([k, v]) => [k, [v.value, v.verdict, v.tone]]));
const servoCases = [
  // [what, field changes, torque, unit, factor, travel, rows: [value, verdict, tone], marked, notes]
  ['3 kg·cm on the opening texts', {}, '3', 'kgcm', '1.5', '45',
   {peak: ['0.193 kg·cm bei 9°', '', ''], required: ['0.290 kg·cm', '', ''], margin: ['15.5', '', ''],
    verdict: ['', 'reicht', 'good'], travel: ['19.5°', '', '']}, [], []],
  ['no servo yet: what is needed, no verdict, no mark', {}, '', 'Ncm', '1.5', '45',
   {margin: ['—', '', ''], verdict: ['—', '', '']}, [], []],
  ['a weak servo', {}, '0.25', 'kgcm', '1.5', '45',
   {required: ['0.290 kg·cm', '', ''], verdict: ['', 'zu schwach', 'bad']}, [], []],
  ['lb·in', {}, '1', 'lbin', '2', '45', {verdict: ['', 'reicht', 'good']}, [], []],
  ['a decimal comma in the factor: a note, no fault', {}, '3', 'kgcm', '1,5', '45',
   {required: ['—', '', ''], margin: ['—', '', ''], verdict: ['—', '', ''], travel: ['19.5°', '', '']},
   ['factor'], ['Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)']],
  ['a torque that is no number', {}, '3kg', 'kgcm', '1.5', '45', {verdict: ['—', '', '']}, ['torque'],
   ['Nennmoment: „3kg“ ist keine Zahl']],
  ['a travel beyond half a turn', {}, '3', 'kgcm', '1.5', '200', {travel: ['—', '', '']}, ['travel'], null],
  ['deflection 90: the horn cannot be reached', {4: '90'}, '3', 'kgcm', '1.5', '45',
   {peak: ['—', '', ''], verdict: ['', 'nicht erreichbar', 'bad'], travel: ['', 'nicht erreichbar', 'bad']}, [],
   ['Keine größte Last: bei 90° Ausschlag oder mehr steht das Ruderhorn längs der Schubstange']],
  ['deflection 20: beyond the servo travel', {4: '20'}, '3', 'kgcm', '1.5', '45',
   {verdict: ['', 'über dem Servoweg', 'bad'], travel: ['46.9°', 'über dem Servoweg', 'warning']}, [], []],
  ['... within a travel of 60', {4: '20'}, '3', 'kgcm', '1.5', '60',
   {verdict: ['', 'reicht', 'good'], travel: ['46.9°', '', '']}, [], []],
  ['an input error: no servo moment', {2: '400'}, '3', 'kgcm', '1.5', '45',
   {required: ['—', '', ''], verdict: ['—', '', '']}, [], ['Kein Servomoment: Eingabefehler']],
  ['a fault: its message, never the box', {1: ''}, '3', 'kgcm', '1.5', '45',
   {required: ['—', '', ''], verdict: ['—', '', ''], travel: ['19.5°', '', '']}, [],
   ['Kein Servomoment: Gleitkommadivision durch Null.']],
];
for (const [what, changes, torque, unit, factor, travel, rows, marked, notes] of servoCases) {
  const module = await open();
  const recalculated = module.fields(textsOf(edit(changes)));
  const view = module.servo({torque, unit, factor, travel, 'counter-throw': ''});
  const got = panelOf(view);
  for (const [key, row] of Object.entries(rows)) equal(got[key], row, `${what}: ${key}`);
  equal(Object.entries(view.servo.inputs).filter(([, v]) => v.marked).map(([k]) => k), marked,
        `${what}: the inputs marked`);
  for (const [key, input] of Object.entries(view.servo.inputs)) {
    equal(input.text, {torque, factor, travel, 'counter-throw': ''}[key], `${what}: ${key} as typed`);
    if (input.marked) {
      equal(view.servo.notes.some((n) => input.tooltip.endsWith(n) && input.accessibleDescription.endsWith(n)), true,
            `${what}: ${key}'s problem in its tooltip and description`);
    }
  }
  if (notes) equal(view.servo.notes, notes, `${what}: notes`);
  else equal(view.servo.notes.length, 1, `${what}: one note`);
  equal([recalculated.fault !== null, view.fault], [changes[1] === '', null],
        `${what}: a fault only where the fields make one, and only once`);
  // Every check explains itself: the rule in the verdict's tooltip, the worst position in the
  // largest load's; a screen reader hears the value with its verdict.
  equal(view.servo.values.verdict.tooltip.startsWith('Reicht, wenn'), true, `${what}: the rule`);
  equal(view.servo.values.peak.tooltip.includes('Bedarf und Reserve gelten für die größte Last'), true,
        `${what}: the worst position`);
  for (const row of Object.values(view.servo.values)) {
    equal(row.accessibleValue, [row.value, row.verdict].filter(Boolean).join(' ') || '—', `${what}: ${row.caption} read`);
  }
}

// --- The whole model: its table from the module against the page's own path and the native
// kelvamor-calc.
const utf8 = (text) => new TextEncoder().encode(text);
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
const answer = page.model(utf8(JSON.stringify(fixture)));
equal(answer.error, undefined, 'the fixture reads');
equal(answer.columns.map((c) => [c.key, c.title]),
      [['surface', 'Fläche'], ['hinge', 'Rudermoment'], ['servo', 'Servomoment'], ['required', 'Bedarf'],
       ['rated', 'Servo'], ['margin', 'Reserve'], ['verdict', 'Prüfung'], ['travel', 'Servoweg'],
       ['notes', 'Hinweise']], 'the columns');
equal(answer.rows.length, fixture.surfaces.length, 'a row per surface');
const column = Object.fromEntries(answer.columns.map((c, i) => [c.key, i]));
const cell = (row, key) => row[column[key]];
// The tones by column: 46.9° within 60; 0.2 N·m against some 70 N·cm and 90° beyond any horn;
// an input error; a fault and a travel that is no number. No other cell has a tone.
equal(answer.rows.map((row) => answer.columns.map((c, i) => row[i].tone && `${c.key}:${row[i].tone}`).filter(Boolean)),
      [['verdict:good'], ['verdict:good'], ['verdict:bad', 'travel:bad'], [], []], 'the tones by column');
// Each row against the page's own path for the same texts: the labels of a recalculation on a
// fresh state and the panel for the surface's servo.
for (const [i, surface] of JSON.parse(answer.model).surfaces.entries()) {
  const module = await open();
  const recalculated = module.fields(Object.fromEntries(components.map((c) => [c, surface.fields[keys[c]]])));
  const view = module.servo(surface.servo);
  const row = answer.rows[i];
  const what = `row ${i + 1}`;
  equal(cell(row, 'surface').text, surface.name || `Fläche ${i + 1}`, `${what}: name`);
  equal([cell(row, 'hinge').text, cell(row, 'servo').text],
        recalculated.fault ? ['—', '—'] : [view.results.Lab_MR.caption.trim(), view.results.Lab_SR.caption.trim()],
        `${what}: moments as the labels`);
  const values = view.servo.values;
  equal([cell(row, 'required').text, cell(row, 'margin').text, cell(row, 'verdict').text, cell(row, 'travel').text,
         cell(row, 'notes').text],
        [values.required.value, values.margin.value, values.verdict.verdict, values.travel.accessibleValue,
         view.servo.notes.join('; ')], `${what}: the servo check as the panel's`);
  equal([cell(row, 'verdict').tone, cell(row, 'travel').tone], [values.verdict.tone, values.travel.tone],
        `${what}: the tones as the panel's`);
}
// The file written anew reads back to itself, texts as typed (a number became its text).
equal(page.model(utf8(answer.model)).model, answer.model, 'the written file reads back to itself');
const written = JSON.parse(answer.model);
equal([written.name, written.surfaces[1].name, written.surfaces[2].fields.deflection,
       written.surfaces[3].servo.factor, written.surfaces[0].fields.speed],
      ['Segler 3 m', 'Wölbklappe rechts', '90', '1,5', defaults.TVm], 'the texts in the written file');
equal(answer.model.endsWith('}\n') && answer.model.includes('\n  "surfaces": ['), true, 'indented as a file');

// The table text kelvamor-calc --model prints, from the cells: columns two blanks apart,
// padded by characters, empty columns left out.
function tableText(model) {
  const titles = model.columns.map((c) => c.title);
  const rows = model.rows.map((row) => row.map((c) => c.text));
  const used = titles.map((_, c) => c === 0 || rows.some((row) => row[c] !== ''));
  const widths = titles.map((t, c) => Math.max(...[t, ...rows.map((row) => row[c])].map((x) => [...x].length)));
  return [titles, ...rows].map((cells) => cells.flatMap((text, c) =>
    used[c] ? [text + ' '.repeat(widths[c] - [...text].length)] : []).join('  ').trimEnd() + '\n').join('');
}

// --- Files of every kind: the module decodes the bytes as kelvamor-calc --model does, so each
// gets the same verdict: the same table, or the same words.
const bom = Buffer.from([0xef, 0xbb, 0xbf]);
const utf16 = (text, bigEndian) => {
  const le = Buffer.from('\ufeff' + text, 'utf16le');
  return bigEndian ? le.swap16() : le;
};
const model = (name) => JSON.stringify({kelvamor: 'model', version: 1, name, surfaces: [{name: 'a'}]});
const misspelt = JSON.stringify({kelvamor: 'model', version: 1,
                                 surfaces: [{name: 'Querruder', fields: {flap_chord: '55', ca: '0,9'}}]});
const files = [
  ['the fixture', Buffer.from(answer.model), 'table'],
  ['with a UTF-8 byte order mark', Buffer.concat([bom, Buffer.from(answer.model)]), 'table'],
  ['UTF-16, little-endian', utf16(answer.model, false), 'UTF-16'],
  ['UTF-16, big-endian', utf16(answer.model, true), 'UTF-16'],
  ['UTF-16 without a byte order mark', Buffer.from(answer.model, 'utf16le'), 'UTF-16'],
  ['a name in Windows-1252 ("ä" as E4)', Buffer.from(model('Segler ä'), 'latin1'), 'kein gültiges JSON'],
  ['an overlong "/" (C0 AF)', Buffer.concat([Buffer.from('{"kelvamor": "model", "version": 1, "name": "'),
                                             Buffer.from([0xc0, 0xaf]), Buffer.from('"}')]), 'kein gültiges JSON'],
  ['a surrogate in UTF-8 (ED A0 80)', Buffer.concat([Buffer.from('{"kelvamor": "model", "version": 1, "name": "'),
                                                     Buffer.from([0xed, 0xa0, 0x80]), Buffer.from('"}')]), 'kein gültiges JSON'],
  ['a name with U+FFFD and an emoji', Buffer.from(model('\ufffd 😀')), 'table'],
  ['no JSON', Buffer.from('{"kelvamor": "model",'), 'kein gültiges JSON'],
  ['no model', Buffer.from('{"kelvamor": "sweep", "version": 1, "surfaces": []}'), 'Kein Kelvamor-Modell'],
  ['an unknown unit', Buffer.from(JSON.stringify({kelvamor: 'model', version: 1, surfaces: [{servo: {unit: 'kg'}}]})),
   'muss Ncm, Nm, kgcm, ozin oder lbin sein'],
  ['a field that is no text', Buffer.from(JSON.stringify({kelvamor: 'model', version: 1, surfaces: [{fields: {speed: [1]}}]})),
   '"speed"'],
  ['a misspelt key and a decimal comma', Buffer.from(misspelt), 'table'],
  ['too many surfaces', Buffer.from(JSON.stringify({kelvamor: 'model', version: 1, surfaces: Array(201).fill({})})),
   'Zu viele Flächen'],
  ['too large', Buffer.from(' '.repeat(1 << 20) + '{}'), 'zu groß'],
  ['empty', Buffer.alloc(0), 'kein gültiges JSON'],
];
{
  const dir = mkdtempSync(path.join(os.tmpdir(), 'kelvamor-model-'));
  try {
    const file = path.join(dir, 'modell.json');
    for (const [what, bytes, verdict] of files) {
      writeFileSync(file, bytes);
      const run = spawnSync(native, ['--model', file]);
      const got = page.model(new Uint8Array(bytes));
      if (verdict === 'table') {
        equal(run.status, 0, `${what}: kelvamor-calc --model reads it`);
        equal(tableText(got), run.stdout.toString('utf8'), `${what}: the table as kelvamor-calc --model prints it`);
      } else {
        equal(run.status, 1, `${what}: kelvamor-calc --model refuses it`);
        equal(`kelvamor-calc: ${file}: ${got.error}\n`, run.stderr.toString('utf8'), `${what}: the same words`);
        equal(got.error.includes(verdict), true, `${what}: ${got.error}`);
      }
    }
  } finally {
    rmSync(dir, {recursive: true});
  }
}
// The misspelt key is ignored and the comma's field counts as its digits, as ever, but the
// surface's notes say both, in the reader's and the window's words.
{
  const read = page.model(utf8(misspelt));
  equal(cell(read.rows[0], 'notes').text,
        'Fläche 1, "fields": "flap_chord" ist unbekannt und wird ignoriert – meinten Sie "flap-chord"?; ' +
        'Auftriebsbeiwert: Keine vollständige Zahl, gelesen als 0', 'a misspelt key and a decimal comma noted');
  equal(JSON.parse(read.model).surfaces[0].fields['flap-chord'], defaults.TTK, 'the flap chord as it opens');
  equal(read.notes, undefined, 'nothing to note at the top level');
}
// Reading a model leaves the page's window as it was.
equal(page.view(), opening, 'the window after reading models');

// The servo check's charts for the window as it shows now: two, laid out as shapes whose
// texts are plain strings; without a moment, a reason instead of a curve.
{
  const charts = (what) => valid(page.api.charts(), 'chartsView', what).charts;
  page.servo({torque: '1', unit: 'kgcm', factor: '1.5', travel: '45', 'counter-throw': ''});
  const [overThrow, overSpeed] = charts('charts with a servo');
  equal([overThrow.key, overSpeed.key], ['throw', 'speed'], 'the load over the throw, then over the speed');
  equal(overThrow.without, '', 'a chart to draw');
  equal(overThrow.summary.startsWith('Größte Last 0.193 kg·cm bei 9° (Ausschlag 9° bis -9°); Nennmoment 1 kg·cm'),
        true, overThrow.summary);
  equal(/reicht bis \d+(\.\d)? m\/s bei vollem Ausschlag/.test(overSpeed.summary), true, overSpeed.summary);
  equal(overThrow.shapes.filter((s) => s.ink === 'dashed').length >= 2, true, 'the rated torque and rated ÷ factor');
  equal(overThrow.shapes.some((s) => s.ink === 'text' && s.text === '0.193 kg·cm bei 9°'), true, 'the largest load labelled');
  page.fields({...defaults, TTK: '200'});
  for (const chart of charts('charts after an input error')) {
    equal(chart.without, 'Kein Diagramm: Eingabefehler', `${chart.key} without a moment`);
    equal(chart.shapes.some((s) => s.ink === 'line'), false, `${chart.key}: no curve`);
  }
  page.fields(defaults);
  page.servo({torque: '', unit: 'Ncm', factor: '1.5', travel: '45', 'counter-throw': ''});
}

// --- The linkage helper: the hole lists in the servo request, the pairs ranked in the view,
// and a list that cannot be read named in a note; without the lists, no rows.
{
  const module = await open();
  const glider = {TVm: '35', TTF: '220', TTK: '55', TBK: '600', Teta: '25', TCa: '1.0', TSH: '10', TRH: '18'};
  module.fields(glider);
  const servo = {torque: '3', unit: 'kgcm', factor: '1.5', travel: '45', 'counter-throw': ''};
  equal(module.servo(servo).servo.linkage.active, false, 'no lists: no helper');
  const linkage = module.servo({...servo, armHoles: '8 10', hornHoles: '12, 21'}).servo.linkage;
  // As kelvamor-calc prints it for the same lists (tests/cli/linkage_options_test.cpp).
  equal(linkage.rows.map((row) => [row.cells.arm.text, row.cells.horn.text, row.cells.travel.text,
                                   row.cells.load.text, row.cells.verdict.text]),
        [['8 mm', '12 mm', 'θ 39.3°', '1.80 kg·cm', 'reicht'],
         ['10 mm', '12 mm', 'θ 30.5°', '2.51 kg·cm', 'zu schwach'],
         ['10 mm', '21 mm', 'θ 62.6° über dem Servoweg', '0.941 kg·cm', 'über dem Servoweg'],
         ['8 mm', '21 mm', 'nicht erreichbar', '—', 'nicht erreichbar']], 'the pairs, best first');
  equal(linkage.rows[0].sufficient, true, 'the best pair reicht');
  equal(linkage.rows[3].cells.travel.tone, 'bad', 'unreachable on red');
  const comma = module.servo({...servo, armHoles: '8,5', hornHoles: '12'}).servo.linkage;
  equal([comma.rows.length, comma.inputs.armHoles.marked, comma.notes.length], [0, true, 1], 'a decimal comma');
  equal(comma.notes[0].startsWith('Löcher am Servohebel: „8,5“ ist mehrdeutig'), true, comma.notes[0]);
}

// --- The setup sheet: the pages the module lays out for a model file are those kelvamor-calc
// --sheet writes for it natively, text for text at the same places; its errors are named.
{
  const module = await open();
  const twelve = readFileSync(path.join(here, '..', '..', 'tests', 'cli', 'data', 'twelve-surfaces.json'));
  const sheet = (paper, date, bytes = twelve) => {
    const answer = module.api.sheet(bytes, paper, date);
    return valid(answer, answer.error === undefined ? 'sheetView' : 'error', `sheet ${paper} ${date}`);
  };
  const a4 = sheet('a4', '2027-01-01');
  equal([a4.paper, a4.width, a4.height, a4.pages.length], ['a4', 210, 297, 2], 'A4, two pages');
  const letter = sheet('letter', '2027-01-01');
  equal([letter.paper, letter.width, letter.height, letter.pages.length], ['letter', 215.9, 279.4, 2],
        'US Letter, two pages');
  // The native HTML's texts, page by page, with their places.
  const dir = mkdtempSync(path.join(os.tmpdir(), 'kelvamor-sheet-'));
  const out = path.join(dir, 'sheet.html');
  execFileSync(native, ['--model', path.join(here, '..', '..', 'tests', 'cli', 'data', 'twelve-surfaces.json'),
                        '--sheet', out], {env: {...process.env, SOURCE_DATE_EPOCH: '1798761600'}});
  const html = readFileSync(out, 'utf8');
  rmSync(dir, {recursive: true});
  const unescape = (t) => t.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'").replace(/&amp;/g, '&');
  const nativePages = html.split('<svg ').slice(1).map((page) =>
    [...page.matchAll(/<text x="([^"]*)" y="([^"]*)"[^>]*>([^<]*)<\/text>/g)]
      .map(([, x, y, text]) => [Number(x), Number(y), unescape(text)]));
  const modulePages = a4.pages.map((page) =>
    page.shapes.filter((s) => s.ink === 'text').map((s) => [s.points[0], s.points[1], s.text]));
  equal(modulePages, nativePages, 'the module\'s pages are kelvamor-calc --sheet\'s');
  equal(modulePages[0].some(([, , t]) => t === 'Seite 1 von 2'), true, 'the first page numbered');
  equal(sheet('a5', '2027-01-01').error, '"paper" muss a4 oder letter sein', 'another paper');
  equal(sheet('a4', '1.1.2027').error, '"date" muss ein Datum wie 2027-01-01 sein', 'a date that is none');
  equal(sheet('a4', '2027-01-01', utf8('{}')).error.startsWith('Kein Kelvamor-Modell'), true, 'no model');
}

// --- The window module, which the page starts with: every session above, in both languages,
// answered line for line as the whole module answers it but for the servo panel. Its state
// shows in nothing else, so the whole module, given the same changes when the page hands
// over, goes on from where the window module was (the hinge angle of the sessions' flap
// chords above the surface chord included).
for (const language of ['de', 'en']) {
  for (const session of sessions) {
    const small = KelvamorApi(await createKelvamor(createWindowModule));
    const whole = await open();
    const classic = (view) => {
      const {servo, ...rest} = view;
      return rest;
    };
    const what = `window module, ${language}, session ${JSON.stringify(session[0])}`;
    const smallLanguage = small.language(language);
    const wholeLanguage = whole.api.language(language);
    equal(validate(schema, smallLanguage.view, 'classicView'), [], `${what}: its view in the schema`);
    equal([smallLanguage.language, smallLanguage.languages, smallLanguage.window, smallLanguage.words],
          [wholeLanguage.language, wholeLanguage.languages, wholeLanguage.window, undefined],
          `${what}: the window's words and no others`);
    equal(smallLanguage.view, classic(wholeLanguage.view), `${what}: the opening view`);
    for (const line of session) {
      const view = valid(small.fieldsChanged(textsOf(line)), 'classicView', what);
      equal(view, classic(whole.fields(textsOf(line))), `${what}: line ${JSON.stringify(line)}`);
    }
    equal(valid(small.call({call: 'servo', servo: {}}), 'error', what).error, 'Unbekannter Aufruf',
          `${what}: the servo check is the whole module's`);
  }
}

console.log(`module_test: ${checks} checks passed: ${lines} recalculations (` +
            [...kinds].map(([k, n]) => `${k} ${n}`).join(', ') + `), ${moments} moment pairs in units`);
