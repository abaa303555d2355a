// The bare page's service worker (scripts/web/bench-startup.sh): keeps the
// page and its empty module as Ordelin's worker keeps Ordelin's files, so
// that a warm start of the bare page is the floor of a warm start: the
// browser's routes answer the files from the cache without starting the
// worker, the worker's fetch answers what they do not.
'use strict';
const CACHE = 'bare-page';
const FILES = ['./', 'index.html', 'empty.wasm'];

self.addEventListener('install', (event) => {
  if (typeof event.addRoutes === 'function') {
    const routes = FILES.map((file) => ({
      requestMethod: 'GET',
      urlPattern: { pathname: new URL(file, self.location.href).pathname, search: '' },
    }));
    event.waitUntil(event.addRoutes({ condition: { or: routes }, source: { cacheName: CACHE } }).catch(() => {}));
  }
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('fetch', (event) => {
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request))
    .then((cached) => cached || fetch(event.request)));
});
