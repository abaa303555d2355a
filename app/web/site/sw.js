// Ordelin's service worker: keeps the files of the page's folder in one
// cache, so that the page starts and a kanji can be practised without the
// network. It stores nothing else: no result, no setting.
//
// VERSION, FILES and ON_DEMAND are written by the build
// (scripts/web/finish-site.sh): FILES lists the files kept at install (the
// page, the program, the set every start begins with), ON_DEMAND the files
// of the other kanji sets, kept once the page has first fetched them, so
// that a first visit downloads no set that the learner has not chosen.
// VERSION is a digest of all their contents: a changed file makes a new
// worker with a new cache, which holds that version's files alone.
'use strict';
const VERSION = 'unfinished';
const FILES = [];
const ON_DEMAND = [];
const CACHE = `ordelin-${VERSION}`;
const onDemand = new Set(ON_DEMAND.map((file) => new URL(file, self.location.href).href));

// Install: fetch every file past the browser's HTTP cache and keep it; the
// folder's own address, where the page is usually opened, is its index.html
// (kept under both, whether or not the server answers the folder's address).
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache
    .addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))
    .then(() => cache.match('index.html'))
    .then((page) => cache.put('./', page))));
});

// Activate: drop the caches of other versions, the files they kept on
// demand with them.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('ordelin-') && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// A file of ON_DEMAND from the network, kept before it is answered.
function fetchAndKeep(cache, request) {
  return fetch(request).then((response) => {
    if (request.method !== 'GET' || !response.ok || !onDemand.has(request.url)) return response;
    return cache.put(request, response.clone()).then(() => response, () => response);
  });
}

// Fetch: this origin's GET (and HEAD, with which the page may ask whether a
// file is there) from the cache first, else from the network (a file of
// ON_DEMAND then kept); a file the cache does not hold answers 404 when the
// network is gone, as the server would. Every other request goes to the
// network untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (!['GET', 'HEAD'].includes(request.method) ||
      new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache
    .match(request, { ignoreMethod: true })
    .then((cached) => cached || fetchAndKeep(cache, request).catch(() =>
      new Response(null, { status: 404, statusText: 'Not Found' })))));
});

// A page this worker did not control yet fetched files of ON_DEMAND past it
// (on the first visit, before the worker was active): { keep: [names] }
// keeps them as a fetch through the worker would have.
self.addEventListener('message', (event) => {
  const names = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const urls = names.map((name) => new URL(String(name), self.location.href).href).filter((url) => onDemand.has(url));
  if (urls.length === 0) return;
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(urls.map((url) => cache
    .match(url).then((kept) => kept || cache.add(url)).catch(() => {})))));
});
