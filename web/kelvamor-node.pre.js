// SPDX-License-Identifier: GPL-3.0-or-later
// Run first inside createKelvamor (emcc --pre-js). Under Node, which has fetch since version
// 18, Emscripten's loader would fetch kelvamor.wasm by its file path, which fetch refuses:
// there the bytes are read from the file beside kelvamor.js instead. A browser fetches it.
if (typeof process == "object" && typeof process.versions == "object" &&
    typeof process.versions.node == "string" && !Module["wasmBinary"]) {
  Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "kelvamor.wasm"));
}
