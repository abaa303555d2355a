// The message box (#message) and the page's errors.
//   const messages = makeMessages(dialog, errorTitle)
//   messages.show(exclamation, title, text)  a box, one at a time, the next
//                                            once it is closed
//   messages.error(error)     an error box, titled errorTitle(); nothing once
//                             the start has halted
//   messages.halt(text, error)  the start cannot go on: `text` says why, once,
//                             whatever fails after it
// Any error the page's scripts throw, or a promise they leave rejected, is
// shown as an error box.

function makeMessages(dialog, errorTitle) {
  const queue = [];
  let halted = false;

  function show(exclamation, title, text) {
    queue.push({ exclamation, title, text });
    if (!dialog.hasAttribute('open')) showNext();
  }

  function showNext() {
    const next = queue.shift();
    if (!next) return;
    $('message-title').textContent = next.title;
    $('message-text').textContent = next.text;
    if (typeof dialog.showModal === 'function') dialog.showModal();
    else dialog.setAttribute('open', '');
  }

  dialog.addEventListener('close', showNext);

  // OK closes the box here, never by the form's own submission: a browser
  // without <dialog> (Safari before 15.4) would send the form, a reload
  // that loses the results.
  dialog.querySelector('form').addEventListener('submit', (event) => {
    event.preventDefault();
    if (typeof dialog.close === 'function') {
      dialog.close();
    } else {
      dialog.removeAttribute('open');
      showNext();
    }
  });

  function error(e) {
    if (halted) return;
    show(true, errorTitle(), String(e && e.message ? e.message : e));
  }

  function halt(text, e) {
    if (e) console.warn(`Ordelin: ${e && e.message ? e.message : e}`);
    if (halted) return;
    halted = true;
    show(true, errorTitle(), text);
  }

  window.addEventListener('error', (event) => error(event.error || event.message));
  window.addEventListener('unhandledrejection', (event) => error(event.reason));

  return { show, error, halt, halted: () => halted };
}
