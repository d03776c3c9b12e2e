// Installed or offline: the service worker (sw.js) keeps this build's files (none is needed).
// Asked for once the game runs, so that its copies never compete with the loading. A new build's
// worker waits while a page of this build is open; a page that starts while one waits has it take
// over and reloads into the new build whole, before the player has done anything in this one (a
// visit that records or plays a dropped recording keeps its build). A test's stepped page keeps
// no worker.
(function () {
  if (!('serviceWorker' in navigator) || Module.skarrowStepped || location.protocol === 'file:') return;
  var worker = navigator.serviceWorker;
  if (worker.controller && !Module.skarrowAsked) {
    worker.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting) return;
      worker.addEventListener('controllerchange', function () { location.reload(); });
      registration.waiting.postMessage('take over');
    }).catch(function () {});
  }
  skarrowLoading.onFirstFrame(function () {
    setTimeout(function () { worker.register('sw.js').catch(function () {}); }, 500);
  });
})();
