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
// worker with a new cache, which holds that version's files alone. The
// cache is named after the worker's scope too, so that two copies of the
// folder on one host (/ordelin/ and /ordelin-test/) keep one each.
'use strict';
const VERSION = 'unfinished';
const FILES = [];
const ON_DEMAND = [];
const SCOPE = self.registration.scope;
const PREFIX = `ordelin ${SCOPE} `;
const CACHE = PREFIX + VERSION;
const onDemand = new Set(ON_DEMAND.map((file) => new URL(file, self.location.href).href));

// A response as it is kept: one the server reached through a redirect
// (hosts that send …/index.html on to …/) made plain, from its body,
// status and headers, since a browser refuses a redirected response for a
// page it opens.
function plain(response) {
  if (!response.redirected) return response;
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers: response.headers });
}

// The files kept at install, asked for with GET and no query, go straight
// to this version's cache, where a browser has such routes (Chromium): it
// answers them without starting the worker, which a start from the cache
// otherwise waits for. (A file the cache lost goes to the network.) Every
// other request comes to the worker's fetch below.
const escapePattern = (text) => text.replace(/[\\:*?+(){}]/g, '\\$&');
function cacheRoutes() {
  return ['./', ...FILES].map((file) => {
    const url = new URL(file, self.location.href);
    return {
      requestMethod: 'GET',
      urlPattern: {
        protocol: escapePattern(url.protocol.slice(0, -1)), hostname: escapePattern(url.hostname),
        port: escapePattern(url.port), pathname: escapePattern(url.pathname), search: '',
      },
    };
  });
}

// Install: fetch every file past the browser's HTTP cache and keep it; the
// folder's own address, where the page is usually opened, is its index.html
// (kept under both, whether or not the server answers the folder's address).
// A browser that refuses the routes still has the worker answer.
self.addEventListener('install', (event) => {
  if (typeof event.addRoutes === 'function') {
    try {
      event.waitUntil(event.addRoutes({ condition: { or: cacheRoutes() }, source: { cacheName: CACHE } }).catch(() => {}));
    } catch (error) {
      // no routes
    }
  }
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((file) =>
    fetch(new Request(file, { cache: 'reload' })).then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return cache.put(file, plain(response));
    })))
    .then(() => cache.match('index.html'))
    .then((page) => cache.put('./', page))));
});

// A page asks the waiting worker of a new version to take over now.
function takeOverNow(event) {
  if (!event.data || event.data.takeOver !== true) return false;
  event.waitUntil(self.skipWaiting());
  return true;
}

// Activate: drop this scope's caches of other versions, the files they
// kept on demand with them (a page that asked for this version reloads). Another copy's caches (another scope) stay; of
// the caches named before scopes were (ordelin-<version>), only the one
// that kept this scope's own address goes.
self.addEventListener('activate', (event) => {
  const ours = (name) => (name.startsWith(PREFIX) ? Promise.resolve(name !== CACHE)
    : /^ordelin-[0-9a-f]+$/.test(name) ? caches.open(name).then((cache) => cache.match(SCOPE)).then((page) => !!page)
      : Promise.resolve(false));
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .map((name) => ours(name).then((old) => old && caches.delete(name))))));
});

// This version's cache, opened once for every request the worker answers.
let opened = null;
function ourCache() {
  if (!opened) opened = caches.open(CACHE);
  return opened;
}

// A file of ON_DEMAND from the network, kept before it is answered.
function fetchAndKeep(cache, request) {
  return fetch(request).then((response) => {
    if (request.method !== 'GET' || !response.ok || !onDemand.has(request.url)) return response;
    return cache.put(request, plain(response.clone())).then(() => response, () => response);
  });
}

// Fetch: this origin's GET (and HEAD, with which the page may ask whether a
// file is there) from the cache first, else from the network (a file of
// ON_DEMAND then kept); a file the cache does not hold answers 404 when the
// network is gone, as the server would. The page itself is found whatever
// its address's query (…/?from=launcher). Every other request goes to the
// network untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (!['GET', 'HEAD'].includes(request.method) ||
      new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(ourCache().then((cache) => cache
    .match(request, { ignoreMethod: true, ignoreSearch: request.mode === 'navigate' })
    .then((cached) => cached || fetchAndKeep(cache, request).catch(() =>
      new Response(null, { status: 404, statusText: 'Not Found' })))));
});

// A page this worker did not control yet fetched files of ON_DEMAND past it
// (on the first visit, before the worker was active): { keep: [names] }
// keeps them as a fetch through the worker would have.
self.addEventListener('message', (event) => {
  if (takeOverNow(event)) return;
  const names = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const urls = names.map((name) => new URL(String(name), self.location.href).href).filter((url) => onDemand.has(url));
  if (urls.length === 0) return;
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(urls.map((url) => cache
    .match(url).then((kept) => kept || cache.add(url)).catch(() => {})))));
});
