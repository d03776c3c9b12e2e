// The on-screen controls of a touch screen. They appear once the page has seen a touch (or at
// once where the primary pointer is coarse) and go when a key is pressed. The game hands over its
// touch table (Module.skarrowTouchSettings: each control's name and label, numbered in order, and
// the screen areas no control may cover); every control drawn here is one row of it, but the rows
// without a label, which the page's own buttons stand for (Pause, Sound). Each touch is followed
// by its place, so that a thumb slides across the walking pad and a touch that slides off a button
// lets go of it. A touch on the canvas that starts on no control is the mouse. Where they go is
// layout.js's touchLayout.
var skarrowTouch = (function() {
'use strict';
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
function send(index, isDown) { skarrowGame.touchButton(index, isDown ? 1 : 0); }
function pointer(phase, t) {
  var r = canvas().getBoundingClientRect();
  skarrowGame.touchPointer(phase, t.clientX - r.left, t.clientY - r.top, r.width, r.height);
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

// A failure in one line, in the console and on the page's notice.
function say(text) {
  console.error(text);
  skarrowPage.say(text);
}

function shown() { return root.classList.contains('skarrow-touch'); }

function show() {
  if (!settings()) return;  // the table is not there yet: made when it comes
  build();
  root.classList.add('skarrow-touch');
  skarrowView.touch(items.map(function(it) { return it.name; }));
}

function hide() {
  if (!shown()) return;
  releaseAll();
  seen = false;
  root.classList.remove('skarrow-touch');
  skarrowView.touch(null);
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
    if (!c.label) return;  // the page's own button stands for it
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

function place(el, r) {
  el.style.left = r.left + 'px';
  el.style.top = r.top + 'px';
  el.style.width = r.width + 'px';
  el.style.height = r.height + 'px';
}

// Each control where touchLayout puts it, around the canvas where the page put it.
function layout() {
  if (!shown() || !overlay || !pad) return;
  var c = canvas().getBoundingClientRect();
  var view = {width: root.clientWidth, height: root.clientHeight};
  var names = items.filter(function(it) { return !it.inPad; }).map(function(it) { return it.name; });
  var page = skarrowView.last();
  var avoid = page ? skarrowLayout.touchAvoids(page, settings().keptClear, settings().screen) : [];
  var l = skarrowLayout.touchLayout(view, {left: c.left, top: c.top, width: c.width, height: c.height},
                                    skarrowView.safeArea(), names, avoid);
  place(pad.el, l.pad);
  items.forEach(function(it) {
    if (!it.inPad && l.controls[it.name]) place(it.el, l.controls[it.name]);
  });
  items.forEach(function(it) {
    it.rect = it.el.getBoundingClientRect();
    it.el.style.fontSize = Math.round(Math.min(20, it.rect.width * 0.3)) + 'px';
  });
  pad.rect = pad.el.getBoundingClientRect();
  // The page's notices stay readable above the controls at the foot of the page.
  root.style.setProperty('--skarrow-touch-foot', l.foot + 'px');
}

// Where the primary pointer is coarse the controls are there from the start.
var coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
skarrowPage.touchReady = function() {
  if (seen || coarse) {
    seen = true;
    show();
  }
};
// The page switched to the other language (view.js): the worded controls follow.
skarrowWordings.push(function() {
  items.forEach(function(it) {
    if (it.index >= 0) it.el.textContent = wording(settings().controls[it.index]);
  });
});

var opts = {capture: true, passive: false};
window.addEventListener('touchstart', onStart, opts);
window.addEventListener('touchmove', onMove, opts);
window.addEventListener('touchend', onEnd, opts);
window.addEventListener('touchcancel', onEnd, opts);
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
// A key pressed (controls.js's one key path): the controls go.
return {layout: layout, hide: hide};
})();
