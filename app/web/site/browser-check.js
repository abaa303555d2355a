// Runs first: whether this browser can run the program at all, that is
// WebAssembly with its exceptions (the core's errors are C++ exceptions,
// built with -fwasm-exceptions), asked of a tiny module that throws nothing
// but uses try and catch_all. Without them the page shows the notice
// #no-wasm alone, and ordelin.js, which reads window.ordelinUnsupported,
// starts nothing. Written for old browsers too (var, no ?. nor ??), so that
// one too old to read the other scripts still shows the notice.
'use strict';
(function () {
  // (module (func (try (do) (catch_all))))
  var TRY_CATCH_ALL = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 8, 1, 6, 0, 6, 64, 25, 11, 11];
  var supported = false;
  try {
    supported = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function' &&
      typeof WebAssembly.validate === 'function' && WebAssembly.validate(new Uint8Array(TRY_CATCH_ALL));
  } catch (e) {
    supported = false;
  }
  window.ordelinUnsupported = !supported;
  if (supported) return;
  var app = document.getElementById('app');
  var notice = document.getElementById('no-wasm');
  if (app) app.hidden = true;
  if (notice) notice.hidden = false;
})();
