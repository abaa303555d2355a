// The start-up, and the page's parts put together. The module
// (ordelin-core.js, made by OrdelinCore()) runs the program; the page is its
// host: it keeps the caption, the menus, the cells, the message box and the
// sounds that the module asks for (the `page` object of the module's
// settings, called from app/web/WebHost.cpp and WebCell.cpp), draws what it
// hands on, and hands it the learner's presses and menu clicks:
//   _menuModel()           the menus and items, and what the page must know, as JSON (app/web/main.cpp)
//   _startFiles()          the files the start-up reads, as JSON
//   _start()               the start-up, 1 when the group cells show
//   _pointerDown(kind, id, button, buttons, time, x, y, dpr, side, cell)
//                          a pointer pressed on the board, as the browser reports it
//   _pointerMove(kind, id, buttons, time, x, y, dpr, side)
//                          a pointer held down moved, each point the browser coalesced
//   _pointerUp(kind, id, button, time, x, y, dpr, side)
//                          a pointer released, wherever it is
//   _pointerCancel(kind, id, time, x, y, dpr, side)
//                          a pointer lost to the browser, wherever it is
//   _pressBack()           戻る
//   _pressCellFromKey(index)  a cell chosen from the keyboard
//   _breakDoublePress()    another key, or a menu opened
//   _filesOf(item)         the files a menu item would read, as JSON
//   _click(item)           a menu item, numbered as data-item
//   _glyphFontFile()       the glyph font of the kanji set in use
//   _screen()              the screen shown, a number
// The parts: messages.js (the message box), surface.js (the surface and the
// line of a stroke being written), cells.js, menus.js, sound.js,
// presses.js, files.js, glyph-font.js, instance.js (one page at a time),
// and dom.js, helpers they share.

// When the start cannot have the program or the data set every start
// begins with.
const PROGRAM_FAILED = 'プログラムを読み込めませんでした。ネットワークを確かめて、再読み込みしてください。';
const START_DATA_FAILED = '漢字データを読み込めませんでした。ネットワークを確かめて、再読み込みしてください。';

const app = $('app');
const board = $('board');
const stage = $('stage');
const canvas = $('surface');
const caption = $('caption');
const back = $('back');

let core = null;    // the module, once started
let model = null;   // the module's menu tables, window texts and page facts
let stopped = false; // another page took this one's place

// Before the module's texts are there, the error box is titled as the
// page's own title reads.
const errorTitle = () => (model ? model.texts.errorTitle : 'エラー');

const messages = makeMessages($('message'), errorTitle);
const surface = makeSurface({ stage, board, canvas, trail: $('trail'), caption },
  () => (model ? model.page.trail : null));
const cells = makeCells(board, canvas, () => model.page.results);
const files = makeFiles({ app, caption, messages, errorTitle });
const glyphFont = makeGlyphFont(board, { app, caption, files, core: () => core, model: () => model });
const menus = makeMenus($('menubar'), board, {
  core: () => core, busy: files.busy, command: runCommand, error: messages.error,
});
const sound = makeSound(() => model.page.sounds);
const presses = makePresses({ board, canvas, back },
  { core: () => core, busy: files.busy, model: () => model, sound, glyphFont });

// A menu item's command: the files it reads that the module does not hold
// yet are fetched first (a kanji set chosen for the first time); when
// they cannot be, the command is not run and what was in use stays.
async function runCommand(item) {
  const missing = JSON.parse(core.UTF8ToString(core._filesOf(item))).filter((name) => !files.holds(name));
  if (missing.length > 0 && !(await files.download(missing))) return;
  core._click(item);
  presses.afterCommand();
  glyphFont.use();
}

function setCaption(text) {
  document.title = text;
  if (!files.busy() && !glyphFont.awaited()) caption.textContent = text;
}

// What the start-up needs comes at once, while the page waits for its
// turn to run (one instance): the module, made as soon as the script runs,
// and the files that the page's <meta name="ordelin-start-files"> names
// (the start-up's data set), fetched early.
function makeModule() {
  files.fetchEarly();
  // The program that cannot be had (no network, a filter, a server that
  // refuses .wasm) is said so once, whether the module aborts, rejects or both.
  const settings = {
    page: {
      setCaption, playSound: sound.play, drawSurface: surface.draw, addTrail: surface.addTrail,
      clearTrail: surface.clearTrail, showMessage: messages.show, siteHolds: files.siteHolds,
      ...menus.host, ...cells.host,
    },
    onAbort: (what) => (core ? messages.error(what) : messages.halt(PROGRAM_FAILED, what)),
  };
  // The program compiled while the page was read (ordelin-early.js); when
  // that script has not run yet, the module fetches the program itself,
  // and the script, when it comes, leaves it alone.
  const compiled = window.ordelinCompiled;
  if (!compiled) window.ordelinCompiled = null;
  if (compiled) {
    settings.instantiateWasm = (imports, receive) => {
      compiled.then((wasm) => WebAssembly.instantiate(wasm, imports))
        .then((instance) => receive(instance), (error) => messages.halt(PROGRAM_FAILED, error));
      return {};
    };
  }
  const loading = OrdelinCore(settings);
  loading.catch(() => {});
  return loading;
}

// All that comes before the group cells show, done while this page may
// still wait for its turn: the module made, its menu tables read, and the
// files the start-up reads in the module's folder. Resolves to the module, or to
// why the start cannot go on ({ halt: [text, error] }), said once it is
// this page's turn.
async function prepare(loading) {
  let module;
  try {
    module = await loading;
  } catch (error) {
    return { halt: [PROGRAM_FAILED, error] };
  }
  if (messages.halted()) return {};
  model = JSON.parse(module.UTF8ToString(module._menuModel()));
  files.readSiteList();
  files.setModule(module);
  // The files the start-up reads; one the site does not hold is left to
  // the start-up, which says what is missing; one that the network could
  // not bring stops the start with a message of its own.
  const names = JSON.parse(module.UTF8ToString(module._startFiles()));
  const unreached = [];
  await Promise.all(names.map((name) => files.intoFolder([name]).catch((error) => {
    if (error instanceof TypeError || files.siteHolds(name)) unreached.push(error);
  })));
  if (unreached.length > 0) return { halt: [START_DATA_FAILED, unreached[0]] };
  return { module };
}

async function run(prepared) {
  const { module, halt } = await prepared;
  if (halt) messages.halt(...halt);
  if (!module || messages.halted() || stopped) return;
  // The menu bar and the surface's side set in the same task as the group
  // cells, so that the browser lays them out once, in the frame that shows
  // them: built sooner, they would be laid out on their own when the data
  // set's download ends (the browser then settles the page's fonts).
  surface.setSide(model.page.surfaceSide);
  menus.build(model);
  core = module;
  if (core._start()) {
    presses.afterCommand();
    document.documentElement.dataset.ready = '1';
    // The glyph font and the sounds once the group cells are on the screen
    // (a frame drawn, then a task of their own), so that their requests do
    // not hold back that frame; a kanji screen shown sooner asks for the
    // font itself (glyphFont.wait()).
    requestAnimationFrame(() => setTimeout(() => {
      if (stopped) return;
      glyphFont.fetch();
      sound.fetchAll();
    }, 0));
  } else {
    presses.afterCommand();
  }
}

// Another tab took this one's place (its ここで使う): this one shows so
// and acts no more.
function stop() {
  stopped = true;
  core = null;
  menus.close(false);
  app.hidden = true;
  $('other-instance').hidden = true;
  $('taken-over').hidden = false;
}

// The folder this page is served from: two copies of it on one host keep
// a single instance each.
const INSTANCE_LOCK = `ordelin ${new URL('./', window.location.href).href}`;

// browser-check.js, which runs first, found no WebAssembly or none with
// exceptions, and shows the notice #no-wasm.
if (window.ordelinUnsupported !== false || typeof WebAssembly !== 'object') {
  app.hidden = true;
  $('no-wasm').hidden = false;
} else if (typeof OrdelinCore !== 'function') {
  messages.halt(PROGRAM_FAILED, 'ordelin-core.js');
} else {
  const prepared = prepare(makeModule());
  oneInstance(INSTANCE_LOCK, () => run(prepared).catch((error) => messages.error(error)), stop);
}
