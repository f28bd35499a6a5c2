// SPDX-License-Identifier: GPL-3.0-or-later
// The first script the page runs, while the rest of it is still being read: it starts
// fetching and compiling the window module's WebAssembly, which then no longer waits for the
// deferred scripts; page.js instantiates what it compiled. Opened from disk a page fetches
// nothing, and page.js takes the bytes from kelvamor-window-wasm.js instead.
"use strict";

(function (exports) {
  function compile(file) {
    const fetched = () => fetch(file, {credentials: "same-origin"});
    // Streaming needs the server to say application/wasm; a host that says otherwise still
    // gets the bytes compiled.
    return WebAssembly.compileStreaming(fetched()).catch(
      () => fetched().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  }
  exports.KELVAMOR_COMPILED = location.protocol === "file:" || !self.WebAssembly ? {} :
    {"kelvamor-window": compile("kelvamor-window.wasm")};
})(self);
