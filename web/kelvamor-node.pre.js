// SPDX-License-Identifier: GPL-3.0-or-later
// Run first inside createKelvamor and createKelvamorWindow (emcc --pre-js). Under Node, which
// has fetch since version 18, Emscripten's loader would fetch the module's .wasm by its file
// path, which fetch refuses: there the bytes are read from the file beside the script
// instead, kelvamor.wasm beside kelvamor.js. A browser fetches it.
if (typeof process == "object" && typeof process.versions == "object" &&
    typeof process.versions.node == "string" && !Module["wasmBinary"]) {
  Module["wasmBinary"] = require("fs").readFileSync(__filename.replace(/\.js$/, ".wasm"));
}
