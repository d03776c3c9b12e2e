// The on-screen controls of a touch screen. They appear once the page has seen a touch (or at
// once where the primary pointer is coarse) and go when a key is pressed. The game hands over its
// touch table (Module.skarrowTouchSettings: each control's name and label, numbered in order, and
// the screen areas no control may cover); every control drawn here is one row of it. Each touch is
// followed by its place, so that a thumb slides across the walking pad and a touch that slides off
// a button lets go of it. A touch on the canvas that starts on no control is the mouse.
(function() {
'use strict';
var kMin = 48;         // CSS px: the least side of a control
var kGap = 10;         // CSS px between controls and from the edges
var kFullScreen = -1;  // the page's own control, in no table of the game's

var root = document.documentElement;
var overlay = null;       // the controls' layer, made when the table arrives
var items = [];           // {index, name, el, rect}; index kFullScreen for the full-screen button
var pad = null;           // the walking pad: {el, rect, left, right} (indices of its halves)
var seen = false;         // a touch came since the last key
var touches = new Map();  // touch identifier -> {kind: 'button'|'pad'|'pointer'|'none', index}
var down = new Set();     // the controls' numbers the game holds down now

function settings() { return window.Module && Module.skarrowTouchSettings; }
function canvas() { return document.getElementById('canvas'); }
function inside(r, x, y) { return r && x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The game's side: a control's number down or up, the touch that is the mouse.
function send(index, isDown) {
  if (window.Module && Module._skarrow_touch_button)
    Module._skarrow_touch_button(index, isDown ? 1 : 0);
}
function pointer(phase, t) {
  var r = canvas().getBoundingClientRect();
  if (window.Module && Module._skarrow_touch_pointer) {
    Module._skarrow_touch_pointer(phase, t.clientX - r.left, t.clientY - r.top, r.width, r.height);
  }
}

// The controls that the touches hold, against those held: what changed goes to the game.
function sync() {
  var want = new Set();
  touches.forEach(function(t) {
    if ((t.kind === 'button' || t.kind === 'pad') && t.index >= 0) want.add(t.index);
  });
  down.forEach(function(i) {
    if (!want.has(i)) {
      down.delete(i);
      send(i, false);
    }
  });
  want.forEach(function(i) {
    if (!down.has(i)) {
      down.add(i);
      send(i, true);
    }
  });
  items.forEach(function(it) { it.el.classList.toggle('held', down.has(it.index)); });
}

// Every touch let go, as a key is when the page loses the focus.
function releaseAll() {
  touches.forEach(function(t) {
    if (t.kind === 'pointer') pointer(2, t.last);
  });
  touches.clear();
  sync();
}

function padSide(x) { return x < (pad.rect.left + pad.rect.right) / 2 ? pad.left : pad.right; }

// What a touch at (x, y) takes: a half of the pad, a button, the canvas as the mouse, or nothing.
function take(t) {
  var x = t.clientX, y = t.clientY;
  if (shown() && pad && inside(pad.rect, x, y)) return {kind: 'pad', index: padSide(x)};
  for (var i = 0; shown() && i < items.length; ++i) {
    if (inside(items[i].rect, x, y)) return {kind: 'button', index: items[i].index};
  }
  var pointing = false;
  touches.forEach(function(o) {
    if (o.kind === 'pointer') pointing = true;
  });
  if (!pointing && inside(canvas().getBoundingClientRect(), x, y))
    return {kind: 'pointer', index: -1};
  return {kind: 'none', index: -1};
}

function rectOf(index) {
  for (var i = 0; i < items.length; ++i)
    if (items[i].index === index) return items[i].rect;
  return null;
}

// A touch over the game: on the controls, or on the canvas and whatever the page lays over it
// but its buttons and links, which keep their clicks.
function ours(e) {
  if (overlay && overlay.contains(e.target)) return true;
  if (e.target.closest && e.target.closest('button, a, input, select, textarea')) return false;
  var t = e.changedTouches && e.changedTouches[0];
  return e.target === canvas() || e.target === document.body || e.target === root ||
      Boolean(t && inside(canvas().getBoundingClientRect(), t.clientX, t.clientY));
}

function onStart(e) {
  // The touch that brings the controls takes nothing: where it landed, nothing was shown.
  var revealing = !shown();
  seen = true;
  if (revealing) show();
  // Kept from the browser from its start to its end, wherever it goes: no scroll, zoom,
  // selection or mouse events made of it.
  var kept = ours(e);
  for (var i = 0; i < e.changedTouches.length; ++i) {
    var t = e.changedTouches[i];
    var held = revealing ? {kind: 'none', index: -1} : take(t);
    held.last = {clientX: t.clientX, clientY: t.clientY};
    held.kept = kept;
    touches.set(t.identifier, held);
    if (held.kind === 'pointer') pointer(0, t);
  }
  sync();
  if (kept && e.cancelable) e.preventDefault();
}

// Whether any touch that changed in `e` started over the game.
function keptTouch(e) {
  for (var i = 0; i < e.changedTouches.length; ++i) {
    var held = touches.get(e.changedTouches[i].identifier);
    if (held && held.kept) return true;
  }
  return false;
}

function onMove(e) {
  var kept = keptTouch(e);
  for (var i = 0; i < e.changedTouches.length; ++i) {
    var t = e.changedTouches[i];
    var held = touches.get(t.identifier);
    if (!held) continue;
    held.last = {clientX: t.clientX, clientY: t.clientY};
    if (held.kind === 'pad') {
      if (inside(pad.rect, t.clientX, t.clientY))
        held.index = padSide(t.clientX);
      else
        held.kind = 'none';  // slid off the pad: the walk stops
    } else if (held.kind === 'button' && !inside(rectOf(held.index), t.clientX, t.clientY)) {
      held.kind = 'none';
    } else if (held.kind === 'pointer') {
      pointer(1, t);
    }
  }
  sync();
  if (kept && e.cancelable) e.preventDefault();
}

function onEnd(e) {
  var kept = keptTouch(e);
  for (var i = 0; i < e.changedTouches.length; ++i) {
    var t = e.changedTouches[i];
    var held = touches.get(t.identifier);
    if (!held) continue;
    touches.delete(t.identifier);
    if (held.kind === 'pointer') pointer(2, t);
    // Full screen may only be asked for in the gesture's end.
    if (held.kind === 'button' && held.index === kFullScreen && e.type === 'touchend')
      toggleFullScreen();
  }
  sync();
  if (kept && e.cancelable) e.preventDefault();
}

function toggleFullScreen() {
  if (document.fullscreenElement)
    document.exitFullscreen();
  else
    root.requestFullscreen().catch(function(
        e) { say('Plein \u00e9cran refus\u00e9\u00a0: ' + e.message); });
}

// A failure in one line, in the console and over the top of the page, where no control is.
function say(text) {
  console.error(text);
  if (Module.skarrowSay) return Module.skarrowSay(text);  // the page's notice
  var line = document.getElementById('skarrow-touch-line');
  if (!line) {
    line = document.createElement('div');
    line.id = 'skarrow-touch-line';
    document.body.appendChild(line);
  }
  line.textContent = text;
}

function shown() { return root.classList.contains('skarrow-touch'); }

function show() {
  if (!settings()) return;  // the table is not there yet: made when it comes
  build();
  root.classList.add('skarrow-touch');
  layout();
}

function hide() {
  releaseAll();
  seen = false;
  root.classList.remove('skarrow-touch');
}

// A control's label in the page's language: the game's own unless the page words it.
function wording(c) {
  var words = window.kText && kText.touchLabels;
  return (words && words[c.name]) || c.label;
}

function button(index, name, label, parent) {
  var el = document.createElement('div');
  el.className = 'skarrow-touch-control';
  el.dataset.control = name;
  el.textContent = label;
  parent.appendChild(el);
  var it = {index: index, name: name, el: el, rect: null};
  items.push(it);
  return it;
}

function build() {
  if (overlay) return;
  overlay = document.createElement('div');
  overlay.id = 'skarrow-touch';
  var controls = settings().controls;
  var padEl = null;
  controls.forEach(function(c, index) {
    if (c.name === 'left' || c.name === 'right') {
      if (!padEl) {
        padEl = document.createElement('div');
        padEl.className = 'skarrow-touch-pad';
        overlay.appendChild(padEl);
        pad = {el: padEl, rect: null, left: -1, right: -1};
      }
      pad[c.name] = index;
      var half = document.createElement('div');
      half.className = 'skarrow-touch-control';
      half.dataset.control = c.name;
      half.textContent = wording(c);
      padEl.appendChild(half);
      // The halves light up as buttons do, but the pad follows the touches as one.
      items.push({index: index, name: c.name, el: half, rect: null, inPad: true});
    } else {
      button(index, c.name, wording(c), overlay);
    }
  });
  if (document.fullscreenEnabled) button(kFullScreen, 'fullscreen', '', overlay);
  document.body.appendChild(overlay);
}

// The safe area of a screen with a notch, in CSS px.
function safeArea() {
  var probe = document.getElementById('skarrow-touch-safe');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'skarrow-touch-safe';
    document.body.appendChild(probe);
  }
  var s = getComputedStyle(probe);
  return {
    l: parseFloat(s.paddingLeft) || 0,
    r: parseFloat(s.paddingRight) || 0,
    t: parseFloat(s.paddingTop) || 0,
    b: parseFloat(s.paddingBottom) || 0
  };
}

function place(el, x, y, w, h) {
  el.style.left = x + 'px';
  el.style.top = y + 'px';
  el.style.width = w + 'px';
  el.style.height = h + 'px';
}

function named(name) {
  for (var i = 0; i < items.length; ++i)
    if (items[i].name === name && !items[i].inPad) return items[i];
  return null;
}

// Portrait: the controls in the space below the canvas. Landscape: the walking pad at the foot of
// the band left of the canvas and the rest in the band right of it (the page's heading and
// buttons take the top of the left band). Where the room runs out the controls go over the
// canvas's lower corners, which the counter and the hint menu's tabs and buttons leave free. The
// canvas keeps the place the page gives it.
function layout() {
  if (!shown() || !overlay || !pad) return;
  var vw = root.clientWidth, vh = root.clientHeight;
  var c = canvas().getBoundingClientRect();
  var s = safeArea();
  var left = s.l + kGap, right = vw - s.r - kGap, bottom = vh - s.b - kGap, top = s.t + kGap;
  var big, small, half;
  var menu = ['menu', 'back', 'door', 'fullscreen'].map(named).filter(Boolean);
  var use = named('use'), jump = named('jump');
  if (vh - c.bottom >= vw - c.right) {
    var room = bottom - Math.max(c.bottom + kGap, top);
    big = Math.max(kMin, Math.min(96, vw / 5, (room - kGap) * 0.6));
    small = Math.max(kMin, Math.min(72, big * 0.75));
    half = big;
    place(pad.el, left, bottom - big, 2 * half, big);
    if (jump) place(jump.el, right - big, bottom - big, big, big);
    if (use) place(use.el, right - 2 * big - kGap, bottom - big, big, big);
    // The small ones on a row above, from the right.
    var y = bottom - big - kGap - small;
    menu.forEach(function(
        it, i) { place(it.el, right - (i + 1) * small - i * kGap, y, small, small); });
  } else {
    var bandL = c.left - left - kGap, bandR = right - c.right - kGap;
    big = Math.max(kMin, Math.min(96, vh / 4.5, bandR));
    small = Math.max(kMin, Math.min(64, big * 0.75));
    half = Math.max(kMin, Math.min(big, bandL / 2));
    place(pad.el, left, bottom - big, 2 * half, big);
    if (jump) place(jump.el, right - big, bottom - big, big, big);
    // E beside Saut where the band has room for both, else above it.
    var side = bandR >= 2 * big + kGap;
    if (use)
      place(
          use.el, side ? right - 2 * big - kGap : right - big,
          side ? bottom - big : bottom - 2 * big - kGap, big, big);
    // The small ones at the top of the right band, as many a row as it holds.
    var perRow = Math.max(1, Math.floor((bandR + kGap) / (small + kGap)));
    menu.forEach(function(it, i) {
      var row = Math.floor(i / perRow), col = i % perRow;
      place(
          it.el, right - (col + 1) * small - col * kGap, top + row * (small + kGap), small, small);
    });
  }
  items.forEach(function(it) {
    it.rect = it.el.getBoundingClientRect();
    it.el.style.fontSize = Math.round(Math.min(20, it.rect.width * 0.3)) + 'px';
  });
  pad.rect = pad.el.getBoundingClientRect();
  // The page's notices stay readable above the controls at the foot of the page.
  var foot = Math.min(pad.rect.top, jump ? jump.rect.top : vh, use ? use.rect.top : vh);
  root.style.setProperty('--skarrow-touch-foot', Math.max(0, vh - foot + kGap) + 'px');
}

// Where the primary pointer is coarse the controls are there from the start.
var coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
Module.skarrowTouchReady = function() {
  if (seen || coarse) {
    seen = true;
    show();
  }
};
Module.skarrowTouchLayout = layout;  // for tests: the layout now
// The page switched to the other language (index.html): the worded controls follow.
if (window.skarrowWordings) {
  skarrowWordings.push(function() {
    items.forEach(function(it) {
      if (it.index >= 0) it.el.textContent = wording(settings().controls[it.index]);
    });
  });
}

var opts = {capture: true, passive: false};
window.addEventListener('touchstart', onStart, opts);
window.addEventListener('touchmove', onMove, opts);
window.addEventListener('touchend', onEnd, opts);
window.addEventListener('touchcancel', onEnd, opts);
window.addEventListener('keydown', function(e) {
  if (!e.repeat) hide();
}, true);
window.addEventListener('blur', releaseAll);
document.addEventListener('visibilitychange', function() {
  if (document.hidden) releaseAll();
});
// No long-press menu over the game.
window.addEventListener('contextmenu', function(e) {
  if (seen && ours(e)) e.preventDefault();
}, true);
// The canvas is sized on the window's resize too: the controls follow once it has been.
window.addEventListener('resize', function() { requestAnimationFrame(layout); });
if (window.ResizeObserver) new ResizeObserver(function() { layout(); }).observe(canvas());
})();
