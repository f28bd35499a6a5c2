// SPDX-License-Identifier: GPL-3.0-or-later
// A JSON Schema (draft 2020-12) validator for the keywords web/site/view.schema.json uses, and
// no others: a keyword it does not know is an error, so the schema never says more than is
// checked. Annotations ($schema, $comment, title, description) are skipped.
//
//   const errors = validate(schema, value);            // against the root
//   const errors = validate(schema, value, 'windowView');  // against $defs.windowView
//   errors: ['/servo/values/verdict/tone: "red" is none of "", "good", "bad", "warning"', ...]

const ANNOTATIONS = new Set(['$schema', '$comment', 'title', 'description']);

function typeOf(value) {
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'array';
  if (Number.isInteger(value)) return 'integer';
  return typeof value;  // 'string', 'number', 'boolean', 'object'
}

function isType(value, type) {
  const actual = typeOf(value);
  return actual === type || (type === 'number' && actual === 'integer');
}

// JSON equality, for enum and const.
function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

export function validate(root, value, def) {
  const errors = [];

  function resolve(ref) {
    const match = /^#\/\$defs\/([A-Za-z0-9_]+)$/.exec(ref);
    if (!match || !root.$defs || !(match[1] in root.$defs)) throw new Error(`unknown $ref ${ref}`);
    return root.$defs[match[1]];
  }

  // The errors of `value` at `where` against `schema`, appended to `out`.
  function check(schema, value, where, out) {
    for (const [keyword, arg] of Object.entries(schema)) {
      if (ANNOTATIONS.has(keyword) || keyword === '$defs') continue;
      switch (keyword) {
        case '$ref':
          check(resolve(arg), value, where, out);
          break;
        case 'type':
          if (!isType(value, arg)) out.push(`${where}: ${typeOf(value)}, not ${arg}`);
          break;
        case 'enum':
          if (!arg.some((option) => same(option, value))) {
            out.push(`${where}: ${JSON.stringify(value)} is none of ${arg.map((o) => JSON.stringify(o)).join(', ')}`);
          }
          break;
        case 'const':
          if (!same(arg, value)) out.push(`${where}: ${JSON.stringify(value)}, not ${JSON.stringify(arg)}`);
          break;
        case 'minLength':
        case 'maxLength':
          if (typeof value === 'string') {
            const length = [...value].length;  // code points
            if (keyword === 'minLength' ? length < arg : length > arg) {
              out.push(`${where}: ${JSON.stringify(value)} has ${length} characters (${keyword} ${arg})`);
            }
          }
          break;
        case 'minItems':
          if (Array.isArray(value) && value.length < arg) out.push(`${where}: ${value.length} items (minItems ${arg})`);
          break;
        case 'maxItems':
          if (Array.isArray(value) && value.length > arg) out.push(`${where}: ${value.length} items (maxItems ${arg})`);
          break;
        case 'items':
          if (Array.isArray(value)) value.forEach((item, i) => check(arg, item, `${where}/${i}`, out));
          break;
        case 'properties':
          if (typeOf(value) === 'object') {
            for (const [name, sub] of Object.entries(arg)) {
              if (name in value) check(sub, value[name], `${where}/${name}`, out);
            }
          }
          break;
        case 'required':
          if (typeOf(value) === 'object') {
            for (const name of arg) if (!(name in value)) out.push(`${where}: no "${name}"`);
          }
          break;
        case 'additionalProperties':
          if (arg !== false) throw new Error('additionalProperties other than false');
          if (typeOf(value) === 'object') {
            for (const name of Object.keys(value)) {
              if (!(name in (schema.properties || {}))) out.push(`${where}: "${name}" is not expected`);
            }
          }
          break;
        case 'allOf':
          for (const sub of arg) check(sub, value, where, out);
          break;
        case 'oneOf': {
          const failures = arg.map((sub) => {
            const own = [];
            check(sub, value, where, own);
            return own;
          });
          const passed = failures.filter((f) => f.length === 0).length;
          if (passed !== 1) {
            out.push(`${where}: matches ${passed} of oneOf's ${arg.length} schemas` +
                     (passed === 0 ? ` (${failures.map((f) => f[0]).join('; ')})` : ''));
          }
          break;
        }
        default:
          throw new Error(`keyword ${keyword} is not checked here`);
      }
    }
  }

  check(def ? resolve(`#/$defs/${def}`) : root, value, '', errors);
  return errors;
}
