// Runs first, as the page is read (the build writes it into index.html, so
// that it waits for no request of its own): starts what the start-up would
// otherwise wait for. Written for old browsers too (var, no ?. nor ??): it
// runs before browser-check.js.
//  - The lock that keeps one Ordelin at a time (instance.js), asked for at
//    once, since a browser just started grants it only after a while:
//    window.ordelinLockAsked = { name, granted: a promise of whether this
//    page has it, request: the request's promise }.
//  - The files that the page's <meta name="ordelin-start-files"> names (the
//    start-up's data set) fetched, at a low priority, and read whole:
//    window.ordelinEarlyFiles = { name: a promise of its bytes, an
//    ArrayBuffer }, which the page's script takes.
//  - The program (the .wasm that the page's preload names) compiled, so that
//    it is ready by the time the page's script makes the module
//    (OrdelinCore's instantiateWasm takes it from window.ordelinCompiled). A
//    server that does not send the .wasm as application/wasm has it compiled
//    from its bytes. A browser without WebAssembly does nothing here:
//    browser-check.js tells it.
// A page whose policy refuses inline scripts has the page's script do both,
// a little later.
'use strict';
(function () {
  var locks = navigator.locks;
  if (!locks || typeof locks.request !== 'function' || typeof URL !== 'function') return;
  var name = 'ordelin ' + new URL('./', window.location.href).href;
  var grant;
  var asked = { name: name, granted: new Promise(function (resolve) { grant = resolve; }) };
  // Held for the page's life once granted.
  asked.request = locks.request(name, { ifAvailable: true }, function (lock) {
    grant(!!lock);
    return lock ? new Promise(function () {}) : undefined;
  });
  asked.request.catch(function () {});
  window.ordelinLockAsked = asked;
})();
(function () {
  if (typeof fetch !== 'function' || typeof Promise !== 'function') return;
  var files = {};
  var meta = document.querySelector('meta[name="ordelin-start-files"]');
  var names = meta ? meta.getAttribute('content').split(' ') : [];
  var read = function (name) {
    return fetch(name, { priority: 'low' }).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    });
  };
  for (var i = 0; i < names.length; i++) {
    var name = names[i];
    if (!name) continue;
    files[name] = read(name);
    files[name].catch(function () {});  // the start-up hears of a failure when it asks
  }
  window.ordelinEarlyFiles = files;
})();
(function () {
  var link = document.querySelector('link[rel="preload"][href$=".wasm"]');
  // The page's script ran first and made the module without it: the
  // program is not asked for twice.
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
