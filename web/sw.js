// The page's service worker: this build's files, kept whole in a cache named after the build,
// so that a visit with the network off plays and a new build replaces the old one whole. The
// page plays without it too (a host or a browser that has none).
//
// A new build's worker waits while a page of the old build is open, so that the old worker
// keeps handing that page its own build's files (a picture it fetches late, as the menu's Langue
// does); a page that starts while one waits asks it to take over (the 'take over' message) and
// reloads into the new build whole (web/service.js).
'use strict';
var kCache = 'skarrow-cave-@SKARROW_BUILD@';
var kFiles = [@SKARROW_WEB_FILES@];  // each file and its SHA-256

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
}

// A file of this build: the copy the page has just loaded when its digest is this build's (no
// second download), else the server's; a file of another build never enters this cache.
function fetchChecked(name, digest) {
  var checked = function (response) {
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return response.clone().arrayBuffer().then(function (body) {
      return crypto.subtle.digest('SHA-256', body);
    }).then(function (got) {
      return hex(got) === digest ? response : null;
    });
  };
  return fetch(name, {cache: 'force-cache'}).then(checked).then(function (response) {
    return response || fetch(name, {cache: 'reload'}).then(checked).then(function (fresh) {
      if (!fresh) throw new Error(name + ': not the file of this build');
      return fresh;
    });
  });
}

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(kCache).then(function (cache) {
    return Promise.all(kFiles.map(function (file) {
      return fetchChecked(file[0], file[1]).then(function (response) { return cache.put(file[0], response); });
    }));
  }));
});

self.addEventListener('message', function (e) {
  if (e.data === 'take over') self.skipWaiting();
});

// Active once no page of the old build is open (or one asked it to take over, and reloads): the
// old build's cache then goes.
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
    // The page whatever its address asks (?play, ?lang=): one index.html for the build.
    return cache.match(navigation ? './' : request, {ignoreSearch: navigation}).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
