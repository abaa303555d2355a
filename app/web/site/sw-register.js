// Registers the service worker (sw.js) that keeps the program's files, so
// that the page starts again without the network. It waits for the page's
// load so that the worker's first fetch of every file does not compete with
// the page's own start-up. Browsers without service workers (or pages not
// served over HTTPS or from localhost) simply go to the network every time.
'use strict';
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js', { scope: './' }).catch((error) => {
      console.warn(`Ordelin: no offline copy (${error.message})`);
    });
  });
}
