// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts joined into one, in the order given, as the page loads them before its window takes
// input: one file for the browser to fetch and read instead of five. Each keeps its own mode:
// a strict script (its first statement "use strict") goes in as the body of a function of its
// own, where the directive holds for it alone, and a script that declares what others use at
// its top level (the layout, the module's factory) goes in as it is, at the top level.
//
//   node web/bundle.cjs build/web/start.js build/web/layout.js build/web/kelvamor-window.js ...
"use strict";

const fs = require("fs");

const [out, ...parts] = process.argv.slice(2);
if (!out || parts.length === 0) {
  console.error("usage: node web/bundle.cjs out.js first.js [more.js ...]");
  process.exit(2);
}

// Comments and blanks before a first statement that is the "use strict" directive.
const STRICT = /^(?:\s+|\/\/[^\n]*\n|\/\*[^]*?\*\/)*["']use strict["'];/;

const joined = parts.map((file) => {
  const source = fs.readFileSync(file, "utf8");
  return STRICT.test(source) ? "(function () {\n" + source + "\n})();\n" : source + "\n";
});
fs.writeFileSync(out, joined.join(""));
