// SPDX-License-Identifier: GPL-3.0-or-later
// The page's scripts as the site serves them: each file given minified in place by terser
// (Debian's node-terser), its comments and blanks dropped and its local names shortened;
// names other scripts use (the top level's) stay. About half of a script's gzipped size, and
// what the page downloads before its first paint is counted in kilobytes. The sources in
// web/site stay as they are written; scripts/web runs this on the copies in the site.
//
//   node web/minify.cjs build/web/page.js build/web/window.js ...
"use strict";

const fs = require("fs");
const {minify} = require("terser");

(async () => {
  for (const file of process.argv.slice(2)) {
    const source = fs.readFileSync(file, "utf8");
    const result = await minify(source, {compress: true, mangle: true, format: {comments: /SPDX-License-Identifier/}});
    if (!result.code) throw new Error(file + ": terser gave nothing");
    fs.writeFileSync(file, result.code + "\n");
  }
})().catch((error) => {
  console.error("minify.cjs: " + error.message);
  process.exit(1);
});
