// The page's style sheet and scripts are written into index.html by the
// build (scripts/web/finish-site.sh), each element keeping its file's name
// (data-href, data-src). A server whose Content Security Policy refuses what
// is written into a page stops them: this script, a file of its own that
// runs once the page is read, then takes them from their files, the scripts
// in their order. A page whose scripts ran (browser-check.js, the first,
// always sets window.ordelinUnsupported) is left as it is. Written for old
// browsers too (var, no ?. nor ??).
'use strict';
(function () {
  var styles = document.querySelectorAll('style[data-href]');
  for (var i = 0; i < styles.length; i++) {
    var sheet = styles[i].sheet;
    if (sheet && sheet.cssRules && sheet.cssRules.length > 0) continue;
    var link = document.createElement('link');
    link.rel = 'stylesheet';
    link.href = styles[i].getAttribute('data-href');
    document.head.appendChild(link);
  }
  if (window.ordelinUnsupported !== undefined) return;
  var scripts = document.querySelectorAll('script[data-src]');
  for (var j = 0; j < scripts.length; j++) {
    var script = document.createElement('script');
    script.src = scripts[j].getAttribute('data-src');
    script.async = false;  // run in the order they stand in the page
    document.body.appendChild(script);
  }
})();
