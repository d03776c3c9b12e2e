// The page around the canvas: its words in its language, the key guide, and where everything
// goes (layout.js's arithmetic, applied here on every resize and change of words).
var kText = kPageTexts[skarrowLang] || kPageTexts.fr;
document.title = kText.name;
// The page in the other language without a reload, when the game's pause menu switches it:
// each part of the page that has words puts how it words itself here, and it runs again.
var skarrowWordings = [];
function skarrowSpeak(lang) {
  skarrowLang = lang;
  kText = kPageTexts[lang];
  document.documentElement.lang = lang;
  document.title = kText.name;
  skarrowWordings.forEach(function (words) { words(); });
  skarrowView.layout();
}

var skarrowView = (function () {
  var $ = function (id) { return document.getElementById(id); };
  $('loading-text').textContent = kText.loading;
  function words() {
    $('name').textContent = kText.name;
    $('about').textContent = kText.about;
    $('guide-title').textContent = kText.keys;
    $('keys-head').textContent = kText.columns[0];
    $('pad-head').textContent = kText.columns[1];
    $('action-head').textContent = kText.columns[2];
    $('show-guide').textContent = kText.keys;
    $('pause').textContent = kText.pause;
    $('close-guide').textContent = kText.closeKeys;
    $('back').textContent = kText.back;
    $('click-to-play').textContent = kText.clickToPlay;
    guide();
  }

  // The key guide, from the key table: one row a control, its keys, then its pad buttons.
  var table = JSON.parse($('key-table').textContent);
  function cell(row, klass, words) {
    var td = row.insertCell();
    td.className = klass;
    words.forEach(function (w, i) {
      if (i > 0) td.appendChild(document.createTextNode(' '));
      var k = document.createElement('kbd');
      k.textContent = w;
      td.appendChild(k);
    });
  }
  function guide() {
    var body = $('keys');
    body.replaceChildren();
    skarrowLayout.keyGuideRows(table, kText).forEach(function (r) {
      var row = body.insertRow();
      if (r.control) row.dataset.control = r.control;
      else row.dataset.pageKey = r.pageKey;
      cell(row, 'keys', r.keys);
      cell(row, 'pad', r.pad);
      row.insertCell().textContent = r.action;
    });
  }
  words();
  skarrowWordings.push(words);

  // A pad shows once a button on it is pressed; the guide then gives its buttons.
  function checkPads() {
    var pads = navigator.getGamepads ? Array.from(navigator.getGamepads() || []) : [];
    document.body.classList.toggle('pad', pads.some(function (p) { return p && p.connected !== false; }));
  }
  window.addEventListener('gamepadconnected', checkPads);
  window.addEventListener('gamepaddisconnected', checkPads);
  setInterval(checkPads, 1000);

  // The heading's font: one character's width per px of its size, measured once.
  var advance = (function () {
    var probe = document.createElement('canvas').getContext('2d');
    probe.font = '100px ' + getComputedStyle(document.body).fontFamily;
    return probe.measureText('0').width / 100 || 0.602;
  })();
  // What the layout takes from the page: the viewport, the touch controls, the words as shown.
  var touchNames = null;  // the on-screen controls' names while they show (touch.js)
  function view() {
    var root = document.documentElement;
    var safe = skarrowView.safeArea();
    var touch = Module.skarrowTouchSettings;
    return {width: root.clientWidth, height: root.clientHeight, dpr: window.devicePixelRatio || 1,
            safeTop: safe.t, safe: safe, touch: touchNames,
            kept: touch ? touch.keptClear : [], screen: touch ? touch.screen : {w: 1, h: 1}};
  }
  function shownWords() {
    // A hidden button (the board's until the page's server answers as one) takes no room.
    var buttons = Array.prototype.map.call(document.querySelectorAll('#bar button:not([hidden])'), function (b) {
      var before = getComputedStyle(b, '::before').content;
      var extra = before && before !== 'none' && before !== 'normal' ? JSON.parse(before) : '';
      return {id: b.id, words: extra + b.textContent, race: b.classList.contains('race')};
    });
    return {name: $('name').textContent, about: $('about').textContent, buttons: buttons,
            full: document.body.classList.contains('full')};
  }
  function place(el, box) {
    ['left', 'top', 'width', 'height'].forEach(function (p) {
      el.style[p] = box[p] === undefined || box[p] === null ? '' : box[p] + 'px';
    });
  }
  var last = null;
  function layout() {
    var l = skarrowLayout.pageLayout(view(), shownWords(), advance);
    last = l;
    var cls = document.body.classList;
    var canvas = $('canvas');
    // The game sizes the canvas to the room (skarrowCanvasRoom); the same size set here follows
    // a change of words or controls, which no resize tells the game.
    canvas.style.width = l.canvas.width + 'px';
    canvas.style.height = l.canvas.height + 'px';
    canvas.style.position = l.shifted ? 'fixed' : '';
    canvas.style.left = l.shifted ? l.canvas.left + 'px' : '';
    canvas.style.top = l.shifted ? l.canvas.top + 'px' : '';
    place($('head'), l.head);
    var guideBox = $('guide');
    place(guideBox, l.guide);
    guideBox.style.maxHeight = l.guide.maxHeight ? l.guide.maxHeight + 'px' : '';
    ['side', 'stack', 'strip', 'column'].forEach(function (m) { cls.toggle(m, m === l.mode); });
    cls.toggle('folded', l.folded);
    ['fit1', 'fit2', 'fit3'].forEach(function (f, i) { cls.toggle(f, l.fit > i); });
    cls.toggle('snug', l.snug);
    place($('loading'), l.loading);
    if (window.skarrowTouch) skarrowTouch.layout();
  }
  skarrowPage.canvasRoom = function () {
    return skarrowLayout.pageLayout(view(), shownWords(), advance).room;
  };
  window.addEventListener('resize', layout);
  $('show-guide').addEventListener('click', function () {
    var open = document.body.classList.toggle('guide-open');
    $('show-guide').setAttribute('aria-expanded', String(open));
  });
  $('close-guide').addEventListener('click', function () {
    document.body.classList.remove('guide-open');
    $('show-guide').setAttribute('aria-expanded', 'false');
  });
  // A button clicked keeps no focus: Space and Enter stay the game's.
  document.querySelectorAll('button').forEach(function (b) {
    b.addEventListener('mousedown', function (e) { e.preventDefault(); });
  });
  return {
    layout: layout,
    last: function () { return last; },
    // The on-screen controls shown (their names) or gone (null): the page makes room for them.
    touch: function (names) { touchNames = names; layout(); },
    // The safe area of a screen with a notch, in CSS px.
    safeArea: function () {
      var probe = $('skarrow-touch-safe');
      if (!probe) {
        probe = document.createElement('div');
        probe.id = 'skarrow-touch-safe';
        document.body.appendChild(probe);
      }
      var s = getComputedStyle(probe);
      return {l: parseFloat(s.paddingLeft) || 0, r: parseFloat(s.paddingRight) || 0,
              t: parseFloat(s.paddingTop) || 0, b: parseFloat(s.paddingBottom) || 0};
    },
  };
})();
