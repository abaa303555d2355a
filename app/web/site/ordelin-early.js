// Runs as soon as it arrives, while the page is still being read: starts
// compiling the program (the .wasm that the page's preload names), so that
// it is ready by the time ordelin.js makes the module (OrdelinCore's
// instantiateWasm takes it from window.ordelinCompiled). A server that does
// not send the .wasm as application/wasm has it compiled from its bytes. A
// browser without WebAssembly does nothing here: browser-check.js tells it.
'use strict';
(function () {
  var link = document.querySelector('link[rel="preload"][href$=".wasm"]');
  // ordelin.js ran first (this script came late) and made the module
  // without it: the program is not asked for twice.
  if (window.ordelinCompiled !== undefined || !link || typeof WebAssembly !== 'object' ||
      typeof WebAssembly.compileStreaming !== 'function' || typeof fetch !== 'function') return;
  var url = link.href;
  var get = function () {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      return response;
    });
  };
  // A program that is no WebAssembly this browser reads (a CompileError) is
  // not fetched again; one sent as another type (a TypeError) is.
  var compiled = WebAssembly.compileStreaming(get()).catch(function (error) {
    if (!(error instanceof TypeError)) throw error;
    return get().then(function (response) { return response.arrayBuffer(); }).then(function (bytes) {
      return WebAssembly.compile(bytes);
    });
  });
  compiled.catch(function () {});
  window.ordelinCompiled = compiled;
})();
