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
// The browser may clear a site's storage when room runs short, and the progress with it: once
// there is progress to lose, the page asks for its storage to be kept (a browser may ask the
// player, or grant it to an installed page). A refusal is said once in this browser, not at
// every visit: it stands until the player installs or bookmarks the page.
(function () {
  var kRefusedKey = 'skarrow-cave-persist-refused';
  var storage = navigator.storage;
  if (!storage || !storage.persist) return;
  skarrowLoading.onFirstFrame(function () {
    try {
      if (localStorage.getItem('skarrow-cave-progress') === null ||
          localStorage.getItem(kRefusedKey) !== null) return;
    } catch (e) {
      return;  // a storage that refuses says so itself
    }
    storage.persisted().then(function (kept) {
      return kept || storage.persist();
    }).then(function (kept) {
      if (kept) return;
      console.warn(kText.faults.storageNotKept);
      skarrowPage.say(kText.faults.storageNotKept);
      try { localStorage.setItem(kRefusedKey, '1'); } catch (e) {}
    }).catch(function () {});
  });
})();
