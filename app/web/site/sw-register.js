// Registers the service worker (sw.js) that keeps the program's files, so
// that the page starts again without the network. It waits for the page's
// load and for its start-up (the group cells shown: data-ready="1" on the
// root element, or at most START_WAIT ms) so that the worker's first fetch of
// every file does not compete with the page's own start-up. Browsers without service workers (or pages not
// served over HTTPS or from localhost) simply go to the network every time.
//
// Every start also asks the server for a new version of the folder. Once
// its worker is installed (waiting beside the one that serves this page),
// the page moves to it: at once, with a reload, while the learner has not
// pressed anything yet; else it shows #update, 新しい版があります, whose
// button does the same. The new worker serves its own version's files from
// its own cache, and the page reloads as soon as that worker is active, so
// that one version's ordelin-core-….js never meets another's .wasm.
'use strict';
(function () {
  var workers = navigator.serviceWorker;
  if (!workers) return;
  var START_WAIT = 10000;
  var begun = false;     // the learner has pressed or typed in the page
  var moving = false;    // a new version asked to take over: reload when it has

  function markBegun(event) {
    var app = document.getElementById('app');
    if (app && app.contains(event.target)) begun = true;
  }
  document.addEventListener('pointerdown', markBegun, true);
  document.addEventListener('keydown', markBegun, true);

  function moveTo(worker) {
    moving = true;
    worker.addEventListener('statechange', function () {
      if (worker.state === 'activated') window.location.reload();
    });
    worker.postMessage({ takeOver: true });
  }

  // A new version's worker is waiting (this page is served by an older one).
  function offer(registration) {
    var worker = registration.waiting;
    if (!worker || !workers.controller || moving) return;
    if (!begun) {
      moveTo(worker);
      return;
    }
    var notice = document.getElementById('update');
    var button = document.getElementById('update-now');
    if (!notice || !button) return;
    button.onclick = function () {
      button.disabled = true;
      if (registration.waiting) moveTo(registration.waiting);
      else window.location.reload();
    };
    notice.hidden = false;
  }

  function follow(registration) {
    var installing = registration.installing;
    if (!installing) return;
    installing.addEventListener('statechange', function () {
      if (installing.state === 'installed') offer(registration);
    });
  }

  function watch(registration) {
    registration.addEventListener('updatefound', function () { follow(registration); });
    follow(registration);
    offer(registration);
    if (registration.active) {
      registration.update().catch(function () {});
    }
  }

  function register() {
    workers.register('sw.js', { scope: './' }).then(watch).catch(function (error) {
      console.warn('Ordelin: no offline copy (' + error.message + ')');
    });
  }

  // Once the page has started (or has waited START_WAIT ms for it).
  function afterStart(then) {
    var root = document.documentElement;
    var done = false;
    var observer = null;
    function once() {
      if (done) return;
      done = true;
      if (observer) observer.disconnect();
      then();
    }
    if (root.getAttribute('data-ready') === '1') return once();
    if (typeof MutationObserver === 'function') {
      observer = new MutationObserver(function () { if (root.getAttribute('data-ready') === '1') once(); });
      observer.observe(root, { attributes: true, attributeFilter: ['data-ready'] });
    }
    setTimeout(once, START_WAIT);
    return undefined;
  }

  window.addEventListener('load', function () { afterStart(register); });
})();
