// One Ordelin at a time in a browser, per copy of the page's folder: a
// page that finds another running says so (#other-instance) and waits for
// it to close, or takes its place with ここで使う (a first tab left open and
// forgotten), which stops the page that ran.
//   oneInstance(name, start, stop)
//     start() is called once this page is the one that runs (at once when
//     no other runs); stop() when another page took its place.
// With Web Locks, the lock `name` is held for the page's life (asked for
// as the page was read, by ordelin-early.js, where it could); without them,
// the pages ask one another over a BroadcastChannel of that name.

function oneInstance(name, start, stop) {
  const takeOver = $('take-over');
  let stopped = false;
  const stopOnce = () => {
    if (stopped) return;
    stopped = true;
    stop();
  };

  function showOtherInstance(shown) {
    $('other-instance').hidden = !shown;
    $('app').hidden = shown;
  }

  if (navigator.locks && navigator.locks.request) {
    let held = false;
    const hold = () => {
      if (!held && !stopped) {
        held = true;
        showOtherInstance(false);
        start();
      }
      return new Promise(() => {});
    };
    const lost = (error) => { if (held && error && error.name === 'AbortError') stopOnce(); };
    const wait = () => {
      showOtherInstance(true);
      navigator.locks.request(name, hold).catch(lost);
      takeOver.onclick = () => {
        takeOver.disabled = true;
        navigator.locks.request(name, { steal: true }, hold).catch(lost);
      };
    };
    // The first ask, made as the page was read (ordelin-early.js), else now.
    const asked = window.ordelinLockAsked;
    if (asked && asked.name === name) {
      asked.request.catch(lost);
      asked.granted.then((lock) => (lock ? hold() : wait()));
      return;
    }
    navigator.locks.request(name, { ifAvailable: true }, (lock) => {
      if (lock) return hold();
      wait();
      return undefined;
    }).catch(lost);
    return;
  }
  if (typeof BroadcastChannel !== 'function') {
    start();
    return;
  }
  // Without Web Locks: a page asks who is there; the running one answers,
  // and says goodbye when it goes.
  const channel = new BroadcastChannel(name);
  let running = false;
  let answered = false;
  const begin = () => { running = true; showOtherInstance(false); start(); };
  const ask = () => {
    answered = false;
    channel.postMessage('who');
    setTimeout(() => {
      showOtherInstance(answered);
      if (!answered && !running && !stopped) begin();
    }, 300);
  };
  channel.onmessage = (event) => {
    if (event.data === 'who' && running) channel.postMessage('here');
    else if (event.data === 'here') answered = true;
    else if (event.data === 'gone' && !running && !stopped) ask();
    else if (event.data === 'take' && running) { running = false; stopOnce(); }
  };
  takeOver.onclick = () => {
    takeOver.disabled = true;
    channel.postMessage('take');
    if (!running) begin();
  };
  window.addEventListener('pagehide', () => { if (running) channel.postMessage('gone'); });
  ask();
}
