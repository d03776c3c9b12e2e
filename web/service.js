// Installed or offline: the service worker (sw.js) keeps this build's files (none is needed).
// Asked for once the game runs, so that its copies never compete with the loading, and every
// file of this visit is in hand before a new build's worker can take over. A test's stepped
// page keeps none.
(function () {
  if (!('serviceWorker' in navigator) || Module.skarrowStepped || location.protocol === 'file:') return;
  skarrowLoading.onFirstFrame(function () {
    setTimeout(function () { navigator.serviceWorker.register('sw.js').catch(function () {}); }, 500);
  });
})();
