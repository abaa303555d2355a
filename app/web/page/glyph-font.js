// The glyph font of the kanji set in use, in which the kanji cells show:
// each font the module has read is added once under a family of its own,
// from the bytes the module holds (one download, same origin). The
// font of the set every start begins with is fetched once the group cells
// show, which show digits alone: the module reads it for the first kanji.
//   const glyphFont = makeGlyphFont(board, { app, caption, files, core, model })
//   glyphFont.fetch()     the start's font fetched into the module's folder
//   glyphFont.use()       the kanji cells in the font of the set in use
//   glyphFont.coming()    whether the start's font is still coming
//   glyphFont.wait()      a promise of its arrival (or failure), while the
//                         caption says 読み込み中… (fetched first, if fetch()
//                         has not been called yet)
//   glyphFont.awaited()   whether wait() is waiting
// core() is the module once started, model() its model.

function makeGlyphFont(board, { app, caption, files, core, model }) {
  const families = new Map(); // file name -> family
  let inUse = '';
  let coming = null;          // the start's font being fetched
  let awaited = null;         // the same, while the page says so
  let asked = false;          // whether fetch() has been called

  // A font the browser refuses is left to the module's own reading, which
  // says why.
  function use() {
    const file = core().UTF8ToString(core()._glyphFontFile());
    if (!file || file === inUse || !files.holds(file)) return;
    inUse = file;
    let family = families.get(file);
    if (!family) {
      const first = model().page.glyphFamily;
      family = families.size === 0 ? first : `${first} ${file.replace(/\.[^.]*$/, '')}`;
      families.set(file, family);
      if (typeof FontFace === 'function') {
        const face = new FontFace(family, files.held(file), { weight: 'bold' });
        document.fonts.add(face);
        face.load().catch(() => {});
      }
    }
    board.style.setProperty('--glyph-family', `"${family}"`);
  }

  // While it comes, the kanji cells say 読み込み中… and the presses on them
  // wait for it; one that cannot be had is left to the module, which says so
  // when a kanji is opened.
  function fetchFont() {
    asked = true;
    const file = core().UTF8ToString(core()._glyphFontFile());
    if (!file || coming || files.holds(file)) return;
    coming = files.intoFolder([file])
      .then(() => use(), (error) => console.warn(`Ordelin: ${error && error.message ? error.message : error}`))
      .finally(() => { coming = null; });
  }

  function wait() {
    if (!asked) fetchFont();
    if (!coming) return Promise.resolve();
    if (!awaited) {
      awaited = coming;
      app.setAttribute('aria-busy', 'true');
      caption.textContent = LOADING;
      awaited.finally(() => {
        awaited = null;
        if (!files.busy()) {
          app.removeAttribute('aria-busy');
          caption.textContent = document.title;
        }
      });
    }
    return awaited;
  }

  return { fetch: fetchFont, use, wait, coming: () => coming !== null, awaited: () => awaited !== null };
}
