// The learner's presses, handed to the module: every pointer pressed on the
// board as the browser reports it, whichever finger it is (a thumb held on
// the header makes every later tap a pointer that is not the primary one),
// its moves, release and loss, a cell chosen from the keyboard, 戻る and any
// other key. The module decides which pixel, which ink and which press it
// is; the page only reports where and how it came.
//   const presses = makePresses({ board, canvas, back }, { core, busy, model, sound, glyphFont })
//   presses.afterCommand()  what every press and command may have changed
//                           besides what the module set itself: 戻る, the
//                           screen on the root element, and the focus of a
//                           keyboard user whose cell went
// core() is the module once started (else null: presses then do nothing),
// busy() whether a command's files are being fetched (a press then is
// dropped), model() the module's model; sound wakes with a press, and the
// presses on the kanji cells wait for glyphFont while it comes.

function makePresses({ board, canvas, back }, { core, busy, model, sound, glyphFont }) {
  // The pointer kinds as the module numbers them.
  const POINTER_KINDS = { mouse: 0, touch: 1, pen: 2 };
  const kindOf = (event) => POINTER_KINDS[event.pointerType] ?? 0;
  let keyboardPress = false; // the press being handed on came from the keyboard

  // Where and when `event` happened, as the module takes it: its time stamp,
  // (x, y) from the canvas's corner, the device pixel ratio and the canvas's
  // side, in CSS pixels.
  function placeOf(event, rect) {
    return [event.timeStamp, event.clientX - rect.left, event.clientY - rect.top, window.devicePixelRatio || 1, rect.width];
  }

  function pointerDown(event) {
    if (!core() || busy()) return;
    sound.wake();
    const cell = event.target.closest('.cell');
    const args = [kindOf(event), event.pointerId, event.button, event.buttons,
      ...placeOf(event, canvas.getBoundingClientRect()), cell ? Number(cell.dataset.index) : -1];
    handOn(() => {
      core()._pointerDown(...args);
      afterCommand();
    });
  }

  // A pointer held down moved: every point the browser gathered into this
  // event since the last (a fast pen gives several a frame), in order, so
  // that a stroke being written loses none of its way.
  function pointerMove(event) {
    if (!core()) return;
    const rect = canvas.getBoundingClientRect();
    const coalesced = typeof event.getCoalescedEvents === 'function' ? event.getCoalescedEvents() : [];
    const moves = (coalesced.length > 0 ? coalesced : [event])
      .map((e) => [kindOf(event), event.pointerId, e.buttons, ...placeOf(e, rect)]);
    handOn(() => {
      for (const move of moves) core()._pointerMove(...move);
    });
  }

  // The presses go to the module in their order: at once, or, while the
  // kanji cells wait for the glyph font (which the module reads for the
  // kanji a press opens), once it has come.
  let held = null; // what the presses waiting for the glyph font follow

  function handOn(press) {
    if (!held && glyphFont.coming() && core()._screen() >= model().page.kanjiScreen) held = glyphFont.wait();
    if (!held) {
      press();
      return;
    }
    const next = held.then(() => { if (core()) press(); });
    held = next;
    next.then(() => { if (held === next) held = null; });
  }

  board.addEventListener('pointerdown', (event) => {
    // No focus move, no selection, no mouse events made up from touch.
    event.preventDefault();
    // The canvas keeps a pointer pressed on it: its moves and its release
    // come to the board wherever it goes, a stroke written past the board's
    // edge included. (A pointer already up, or made up by a script, cannot
    // be kept.)
    if (event.target === canvas) {
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // nothing to keep
      }
    }
    pointerDown(event);
  });

  // A pointer held down moved. Another mouse button pressed while one is
  // held comes as a move with that button (and one released, as a move
  // without it in `buttons`, which the module leaves out).
  board.addEventListener('pointermove', (event) => {
    if (event.buttons !== 0) pointerMove(event);
    if (event.button >= 0) pointerDown(event);
  });

  // A pointer's release or loss, wherever it happens (a finger that slid
  // off the board, a touch the browser took for a scroll): the module
  // holds a finger as down until it hears of it. The release ends a stroke
  // being written, which is judged then, and a press and hold; a loss only
  // drops them. A touch's release also counts as the page's user
  // activation in some browsers, its press in others: the sound may start
  // from either.
  window.addEventListener('pointerup', (event) => {
    if (!core()) return;
    sound.wake();
    const args = [kindOf(event), event.pointerId, event.button, ...placeOf(event, canvas.getBoundingClientRect())];
    handOn(() => {
      core()._pointerUp(...args);
      afterCommand();
    });
  }, true);
  window.addEventListener('pointercancel', (event) => {
    if (!core()) return;
    const args = [kindOf(event), event.pointerId, ...placeOf(event, canvas.getBoundingClientRect())];
    handOn(() => core()._pointerCancel(...args));
  }, true);
  board.addEventListener('contextmenu', (event) => event.preventDefault());

  // A cell pressed from the keyboard (Enter or Space: a click without a
  // pointer) is a left press.
  board.addEventListener('click', (event) => {
    const cell = event.target.closest('.cell');
    if (!cell || event.detail !== 0 || !core() || busy()) return;
    sound.wake();
    const index = Number(cell.dataset.index);
    handOn(() => {
      keyboardPress = true;
      core()._pressCellFromKey(index);
      afterCommand();
    });
  });

  // Any other key ends a double press.
  document.addEventListener('keydown', () => { if (core()) handOn(() => core()._breakDoublePress()); }, true);

  // 戻る: a right press, on the screens where one goes back.
  back.addEventListener('click', () => {
    if (!core() || busy() || isDisabled(back)) return;
    sound.wake();
    handOn(() => {
      core()._pressBack();
      afterCommand();
      if (isDisabled(back)) (board.querySelector('.cell') || canvas).focus?.();
    });
  });

  function afterCommand() {
    const screen = core()._screen();
    document.documentElement.dataset.screen = String(screen);
    setDisabled(back, screen < model().page.kanjiScreen);
    if (screen >= model().page.kanjiScreen) glyphFont.wait();
    if (keyboardPress) {
      keyboardPress = false;
      if (!board.contains(document.activeElement)) board.querySelector('.cell')?.focus();
    }
  }

  return { afterCommand };
}
