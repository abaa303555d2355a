// Ordelin's service worker: keeps every file of the page's folder in one
// cache, so that the page starts and a kanji can be practised without the
// network. It stores nothing else: no result, no setting.
//
// VERSION and FILES are written by the build (scripts/web/finish-site.sh):
// FILES lists every file of the folder, VERSION is a digest of their
// contents, so a changed file makes a new worker with a new cache.
'use strict';
const VERSION = 'unfinished';
const FILES = [];
const CACHE = `ordelin-${VERSION}`;

// Install: fetch every file past the browser's HTTP cache and keep it; the
// folder's own address, where the page is usually opened, is its index.html
// (kept under both, whether or not the server answers the folder's address).
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache
    .addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))
    .then(() => cache.match('index.html'))
    .then((page) => cache.put('./', page))));
});

// Activate: drop the caches of other versions.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('ordelin-') && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// Fetch: this origin's GET (and HEAD, with which the page may ask whether a
// file is there) from the cache first, else from the network; a file the
// folder did not have answers 404 when the network is gone, as the server
// would. Every other request goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (!['GET', 'HEAD'].includes(request.method) ||
      new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreMethod: true }))
    .then((cached) => cached || fetch(request).catch(() =>
      new Response(null, { status: 404, statusText: 'Not Found' }))));
});
