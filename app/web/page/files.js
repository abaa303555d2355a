// The program's files: fetched from the page's folder and handed to the
// module, which holds them in memory (those of the start-up first, a kanji
// set's when it is first chosen), and the list of the files the site holds.
//   const files = makeFiles({ app, caption, messages, errorTitle })
//   files.fetchEarly()        the files that the page's
//                             <meta name="ordelin-start-files"> names (the
//                             start-up's data set), fetched at once (or taken
//                             from ordelin-early.js, which did)
//   files.readSiteList()      the site's list of its files, from the page
//   files.siteHolds(name)     whether the site holds the file `name`
//   files.setModule(module)   the module that intoFolder() hands the files
//                             to, once it is made
//   files.intoFolder(names)   fetches the files of the module's folder and
//                             hands them over: all, or none when any cannot
//                             be had (a promise)
//   files.holds(name)         whether the module holds the file
//   files.held(name)          a copy of the bytes of a file it holds
//   files.download(names)     the files of a command, fetched while the
//                             caption says 読み込み中… and presses wait; false,
//                             after a message, when they cannot be
//   files.busy()              whether download() is fetching
// Which files the site holds comes from the list that
// scripts/web/finish-site.sh writes into the page (#site-files).

// What the caption says while the files the learner waits for come (the
// glyph font's too, glyph-font.js).
const LOADING = '読み込み中…';

function makeFiles({ app, caption, messages, errorTitle }) {
  // When a command's files cannot be had.
  const LOAD_FAILED = '漢字データを読み込めませんでした。ネットワークを確かめてください。';

  const early = new Map(); // file name -> a promise of its bytes
  let siteFiles = null;    // the names of the files the site holds (a Set), once known
  let module = null;
  let busy = false;

  async function fetchNow(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  // A file's bytes: those fetched early, once, else from the network.
  function bytesOf(name) {
    const bytes = early.get(name);
    early.delete(name);
    return bytes || fetchNow(name);
  }

  // Those that ordelin-early.js fetched as the page was read are taken from
  // there.
  function fetchEarly() {
    const fetched = window.ordelinEarlyFiles || {};
    const meta = document.querySelector('meta[name="ordelin-start-files"]');
    for (const name of meta ? meta.getAttribute('content').split(' ').filter(Boolean) : []) {
      const bytes = Object.prototype.hasOwnProperty.call(fetched, name)
        ? fetched[name].then((buffer) => new Uint8Array(buffer)) : fetchNow(name);
      bytes.catch(() => {});  // the start-up hears of a failure when it asks
      early.set(name, bytes);
    }
  }

  // The module takes the site's files for files of its folder before they
  // are fetched (page.siteHolds); without the list (a page not finished by
  // the build) only the files fetched count.
  function readSiteList() {
    const list = document.getElementById('site-files');
    try {
      siteFiles = list ? new Set(JSON.parse(list.textContent)) : null;
    } catch (error) {
      siteFiles = null;
    }
  }

  function siteHolds(name) {
    return siteFiles !== null && siteFiles.has(name);
  }

  function setModule(made) {
    module = made;
  }

  function holds(name) {
    return module.ccall('heldFileSize', 'number', ['string'], [name]) >= 0;
  }

  function held(name) {
    const size = module.ccall('heldFileSize', 'number', ['string'], [name]);
    const at = module.ccall('heldFile', 'number', ['string'], [name]);
    return module.HEAPU8.slice(at, at + size);
  }

  // Each file into the room the module makes for it (none for one it holds
  // already); the module's memory is looked up after, as making room may
  // have grown it.
  async function intoFolder(names) {
    const bytes = await Promise.all(names.map(bytesOf));
    names.forEach((name, i) => {
      const at = module.ccall('holdFile', 'number', ['string', 'number'], [name, bytes[i].length]);
      if (at) module.HEAPU8.set(bytes[i], at);
    });
  }

  async function download(names) {
    busy = true;
    app.setAttribute('aria-busy', 'true');
    caption.textContent = LOADING;
    try {
      await intoFolder(names);
      keepOffline(names);
      return true;
    } catch (error) {
      console.warn(`Ordelin: ${error && error.message ? error.message : error}`);
      messages.show(true, errorTitle(), LOAD_FAILED);
      return false;
    } finally {
      busy = false;
      app.removeAttribute('aria-busy');
      caption.textContent = document.title;
    }
  }

  // A page that its service worker does not control yet (the first visit)
  // fetched the files past it: the worker is asked to keep them too.
  function keepOffline(names) {
    const workers = navigator.serviceWorker;
    if (!workers || workers.controller) return;
    workers.ready.then((registration) => registration.active?.postMessage({ keep: names })).catch(() => {});
  }

  return { fetchEarly, readSiteList, siteHolds, setModule, intoFolder, holds, held, download, busy: () => busy };
}
