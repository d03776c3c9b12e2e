// The page's service worker: this build's files, kept whole in a cache named after the build,
// so that a visit with the network off plays and a new build replaces the old one whole. The
// page plays without it too (a host or a browser that has none).
'use strict';
var kCache = 'skarrow-cave-@SKARROW_BUILD@';
var kFiles = [@SKARROW_WEB_FILES@];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(kCache).then(function (cache) {
    // Asked of the server, never taken as they are from the browser's own cache: no file of an
    // older build gets into this one's.
    return cache.addAll(kFiles.map(function (f) { return new Request(f, {cache: 'no-cache'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

// The page loads every file before its load event, and registers this worker only after it:
// replacing the old build's cache then never hands an old page a new file.
self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('skarrow-cave-') === 0 && k !== kCache; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (e) {
  var request = e.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  var navigation = request.mode === 'navigate';
  e.respondWith(caches.open(kCache).then(function (cache) {
    // The page whatever its address asks (?stepped, ?play): one index.html for the build.
    return cache.match(navigation ? './' : request, {ignoreSearch: navigation}).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
