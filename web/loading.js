// Loading and its failures: the bytes loaded of the build's total under a bar, replaced by
// the game's first frame; each failure in one sentence on the page and in the console.
var skarrowLoading = (function () {
  var kBytes = @SKARROW_WEB_SIZES@;  // each file the game loads, in bytes, from the build
  var total = ['skarrow-cave.js', 'skarrow-cave.wasm'].concat(skarrowFetched)
      .reduce(function (s, f) { return s + kBytes[f]; }, 0);
  var done = {};
  var $ = function (id) { return document.getElementById(id); };
  var stopped = false;
  var firstFrame = [];  // what waits for the game's first frame
  var loading = {onFirstFrame: function (f) { firstFrame.push(f); }};
  function showProgress() {
    if (stopped) return;
    var n = Object.keys(done).reduce(function (s, f) { return s + done[f]; }, 0);
    n = Math.min(n, total);
    $('progress').firstChild.style.width = (100 * n / total) + '%';
    $('progress').setAttribute('aria-valuenow', String(Math.round(100 * n / total)));
    $('loaded').textContent = kText.loaded(n, total);
  }
  showProgress();
  // A failure that stops the game: said in place of the bar.
  function fatal(key) {
    if (stopped) return;
    stopped = true;
    console.error(kText.faults[key]);
    $('loading-text').textContent = kText.faults[key];
    $('loading-text').className = 'fault';
    $('progress').style.display = 'none';
    $('loaded').textContent = '';
    document.body.classList.add('failed');
  }
  // A failure the game plays on through: said under the canvas.
  function notice(text) {
    $('page-fault').textContent = text;
    $('notice').classList.remove('empty');
  }
  skarrowPage.say = notice;
  // The engine's own line (a played recording's outcome) shows the notice too.
  // Not a line the game draws itself as its notice (.beside, out of sight), which leaves the box
  // as it is.
  new MutationObserver(function () {
    var line = $('skarrow-line');
    if (line.textContent && !line.classList.contains('beside')) $('notice').classList.remove('empty');
  }).observe($('skarrow-line'), {childList: true, characterData: true, subtree: true});
  skarrowPage.notice = function (key) {
    console.error(kText.faults[key]);
    notice(kText.faults[key]);
  };

  // The pictures and the script as they end; the wasm as its bytes come (below).
  var base = new URL('.', location.href).href;
  if (window.PerformanceObserver) {
    var count = function (entries) {
      entries.forEach(function (e) {
        var name = e.name.indexOf(base) === 0 ? decodeURIComponent(e.name.slice(base.length)) : '';
        if (kBytes[name] !== undefined && !/\.wasm$/.test(name)) done[name] = kBytes[name];
      });
      showProgress();
    };
    new PerformanceObserver(function (list) { count(list.getEntries()); })
        .observe({type: 'resource', buffered: true});
    // The first frame on the canvas replaces the bar.
    var first = function () {
      document.body.classList.remove('loading');
      skarrowView.layout();
      firstFrame.forEach(function (f) { f(); });
      firstFrame = [];
    };
    new PerformanceObserver(function (list) {
      if (list.getEntriesByName('skarrow-first-frame').length) first();
    }).observe({type: 'mark', buffered: true});
  }

  // The wasm, compiled as it streams in, its bytes counted on the way.
  Module.instantiateWasm = function (imports, receive) {
    fetch('skarrow-cave.wasm', {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw {skarrow: 'wasmMissing'};
      var counted = 0;
      var stream = response.body.pipeThrough(new TransformStream({
        transform: function (chunk, out) {
          counted += chunk.length;
          done['skarrow-cave.wasm'] = counted;
          showProgress();
          out.enqueue(chunk);
        },
      }));
      var bytes = new Response(stream, {headers: {'Content-Type': 'application/wasm'}});
      return WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(bytes, imports)
          : bytes.arrayBuffer().then(function (b) { return WebAssembly.instantiate(b, imports); });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (e) {
      fatal(e && e.skarrow ? e.skarrow : e instanceof TypeError ? 'wasmMissing' : 'wasmBroken');
    });
    return {};
  };
  // The engine's lines to stderr: kept in the console, and a picture it cannot load said here.
  var pictures = [];
  Module.printErr = function (text) {
    console.warn(text);
    var m = /^olc::Sprite: cannot load "(?:\.\/)?(.+?)": (.*)$/.exec(text);
    if (!m) return;
    pictures.push(m[1] + ' (' + (/No such file/.test(m[2]) ? kText.faults.missing : kText.faults.broken) + ')');
    notice(kText.faults.pictures(pictures));
  };
  Module.onAbort = function () { fatal('stopped'); };

  // The script's own failures: not found, or not a script this browser can run.
  window.addEventListener('error', function (e) {
    if (e.filename && /\/skarrow-cave\.js$/.test(new URL(e.filename, location.href).pathname)) {
      e.preventDefault();
      fatal(stopped || Module.calledRun ? 'stopped' : 'scriptBroken');
    }
  });
  if (typeof WebAssembly !== 'object') {
    fatal('noWasm');
    return loading;
  }
  var script = document.createElement('script');
  script.src = 'skarrow-cave.js';
  script.onerror = function () { fatal('scriptMissing'); };
  document.body.appendChild(script);
  return loading;
})();
