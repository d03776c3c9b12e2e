// The board of runs (docs/board.md), only where the page's own server is one: its answers carry
// X-Skarrow-Board and /api/health answers. Only then is board.js, the view and its requests,
// fetched; a static host shows nothing of a board and is asked for nothing it lacks.
// Asked once the game runs, so that it never competes with the loading; never offline.
skarrowLoading.onFirstFrame(function () {
  if (location.protocol === 'file:' || navigator.onLine === false) return;
  // A HEAD of the page itself: the service worker lets it through to the server.
  // Its (empty) body is read so that the request ends whole rather than aborted.
  fetch('./', {method: 'HEAD', cache: 'no-store'}).then(function (page) {
    return page.arrayBuffer().then(function () { return page.headers.get('X-Skarrow-Board'); });
  }).then(function (board) {
    if (!board) return null;
    return fetch('api/health', {cache: 'no-store'}).then(function (health) {
      return health.ok ? health.json() : null;
    });
  }).then(function (health) {
    if (!health || health.status !== 'ok') return;
    var script = document.createElement('script');
    script.src = 'board.js';
    document.body.appendChild(script);
  }).catch(function () {});
});
