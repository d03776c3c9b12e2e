// Every name the page and the game's wasm share, both ways, declared here once: the values on
// Module the wasm reads and writes (the EM_JS bodies of src/engine/web/*.cpp and
// src/program/web_*.cpp, and host_png.js), skarrowPage (what the game calls on the page, each
// set by the page's part of that concern) and skarrowGame (the wasm's exports the page calls:
// no other part of the page calls one). A unit test holds this list to the sources.
var skarrowPage = {
  say: function (text) { console.error(text); },  // a failure the game plays on through
  notice: function (key) {},      // a failure the page words, by its key in the texts' faults
  chosen: function (name, value) {},  // the game switched 'lang', 'race' or 'muted' ('1' or '0')
  touchReady: function () {},     // the on-screen controls' table has come
  recording: function (on) {},    // a recording started or ended
  playEnded: function () {},      // a dropped recording has played to its end
  bestKept: function () {},       // a timed run reached the end and was kept as the best run
  canvasRoom: function () { return null; },  // the room the canvas may take, {width, height}
  // The board of runs (web/board.js), for the page's other parts: boardFound is called once the
  // page's server answers as a board; then submitRun() sends the best run kept and resolves to
  // {ok, status, run, line} (the line also said in the board's view). Null where there is none.
  boardFound: function () {},
  submitRun: null,
};

var Module = (function () {
  // Game to page: states the page shows as they change, each calling skarrowPage's hook of its
  // name (web_page_files.cpp).
  var shown = {skarrowRecording: false, skarrowPlayEnded: false, skarrowBestKept: false};
  var module = {
    canvas: document.getElementById('canvas'),
    // Page to game, read as the game starts.
    skarrowPictures: skarrowPictures,  // host_png.js: the pictures decoded before the first frame
    skarrowPack: skarrowPack,          // host_png.js: {file, names}, most of them in one file
    skarrowSettings: {lang: skarrowLang, race: skarrowRace},  // page_platform.cpp: chosen
    // page_platform.cpp: one tab at a time keeps the page's files. The browser holds this lock
    // for as long as the tab lives (as the kernel holds the window's on its folder); a tab that
    // does not get it within a second (a reload gets it as the page it replaces lets go) is
    // told (skarrowSettings.owner '0') and plays without saving. A dropped recording played
    // keeps nothing and asks none.
    preRun: [function () {
      if (!navigator.locks || typeof AbortSignal.timeout !== 'function' ||
          Module.skarrowAsked === 'play') {
        return;
      }
      addRunDependency('skarrow-owner');
      var given = function (owner) {
        if (Module.skarrowSettings.owner) return;
        Module.skarrowSettings.owner = owner;
        removeRunDependency('skarrow-owner');
      };
      navigator.locks.request('skarrow-cave-files', {signal: AbortSignal.timeout(1000)},
                              function () {
                                given('1');
                                return new Promise(function () {});  // held while the tab lives
                              }).catch(function () { given('0'); });
    }],
    skarrowAsked: null,     // web_page_files.cpp: 'record' or 'play', taken off the address
    // Only a test's page (window.skarrowTests, set before the page loads; the address cannot):
    // web_canvas.cpp runs no frame by itself on a stepped page, skarrowStep(frames, dt) runs
    // them; web_audio.cpp measures the loudest sample sent (skarrowAudioPeak).
    skarrowTesting: Boolean(window.skarrowTests),
    skarrowStepped: Boolean(window.skarrowTests && window.skarrowTests.stepped),
    // Game to page: calls.
    skarrowSay: function (text) { skarrowPage.say(text); },            // web_page_files.cpp
    skarrowNotice: function (key) { skarrowPage.notice(key); },        // the page's own parts
    skarrowChosen: function (name, value) { skarrowPage.chosen(name, value); },  // web_page_files.cpp
    skarrowTouchReady: function () { skarrowPage.touchReady(); },      // web_touch.cpp
    // web_canvas.cpp: the room the game fits the canvas in (the viewport less the page's band).
    skarrowCanvasRoom: function () { return skarrowPage.canvasRoom(); },
    // Game to page: values.
    skarrowTouchSettings: null,  // web_touch.cpp: {controls: [{name, label}], keptClear, screen}
    skarrowBestKey: false,       // page_platform.cpp: a race runs, so F8 offers its best run
    // The wasm's own, kept on Module between its calls; named so that the page takes none.
    skarrowContext: null, skarrowImage: null,  // web_canvas.cpp: the canvas's context and picture
    skarrowHeld: null,           // host_png.js: a promise while the frames wait for pictures
    skarrowPng: null, skarrowPngCodec: null,   // host_png.js, png_codec.js
    skarrowStorageWhy: null,     // web_page_files.cpp: why the storage refused
    skarrowAudio: null, skarrowAudioNode: null, skarrowAudioFailed: false,  // web_audio.cpp
    skarrowAudioStarted: false, skarrowAudioPeak: 0,
    skarrowStep: null,           // web_canvas.cpp, on a stepped page
    skarrowImported: null,       // web_main.cpp: {progress, why} of a file to import (carry.js)
  };
  Object.keys(shown).forEach(function (name) {
    var hook = name[7].toLowerCase() + name.slice(8);
    Object.defineProperty(module, name, {
      get: function () { return shown[name]; },
      set: function (v) {
        shown[name] = Boolean(v);
        skarrowPage[hook](shown[name]);
      },
    });
  });
  return module;
})();

// Page to game: the wasm's exports, each called only once the game runs.
var skarrowGame = (function () {
  var call = function (name) {
    return function () {
      var f = Module['_skarrow_' + name];
      return f ? f.apply(null, arguments) : undefined;
    };
  };
  var touchButton = call('touch_button');      // web_touch.cpp: (control, down 1 / up 0)
  // An on-screen control by its name in the game's touch table, pressed and let go: the page's
  // Pause and Sound buttons are rows of that table, recorded as what they are.
  function press(name) {
    var settings = Module.skarrowTouchSettings;
    var controls = settings ? settings.controls : [];
    for (var i = 0; i < controls.length; ++i) {
      if (controls[i].name !== name) continue;
      touchButton(i, 1);
      touchButton(i, 0);
      return true;
    }
    return false;
  }
  return {
    touchButton: touchButton,
    touchPointer: call('touch_pointer'),       // web_touch.cpp: (phase, x, y, w, h)
    stopRecording: call('stop_recording'),     // web_page_files.cpp
    downloadBest: call('download_best'),       // page_platform.cpp
    // web_main.cpp: a save's text checked as a stored save is; '' when good, else why not.
    checkImport: function (progress) {
      if (!Module._skarrow_check_import) return 'the game is not running';
      Module.skarrowImported = {progress: progress, why: 'not checked'};
      Module._skarrow_check_import();
      var why = Module.skarrowImported.why;
      Module.skarrowImported = null;
      return why;
    },
    press: press,
    // Exports the wasm calls itself, from its own EM_JS: _skarrow_audio_fill (web_audio.cpp),
    // _skarrow_page_hidden (web_page_files.cpp), _skarrow_step (web_canvas.cpp).
  };
})();
