// The page's layout (web/layout.js) over every viewport from 320 x 480 to 2560 x 1440, held
// upright and turned, in both languages and in the states that lengthen the heading's words,
// with and without a touch screen's controls: the canvas wholly in view and uncovered, the
// heading and the guide clear of it, of each other and of the controls, and the heading's words
// whole in its band.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const layout = require('../../../web/layout.js');
const {wordsOf, kStates} = require('./page_words.js');

const kAdvance = 0.602;  // DejaVu Sans Mono's character, per px of its size
const kStep = 16;        // px between two viewports' sides in the sweep
const kTouchNames = ['left', 'right', 'jump', 'use', 'door', 'menu', 'back', 'fullscreen'];
const kNoSafeArea = {l: 0, r: 0, t: 0, b: 0};

// Every viewport of the sweep: each short side from 320 to 1440 with each long side from 480
// to 2560 at least as long, both ways round.
function viewports() {
  const out = [];
  for (let short = 320; short <= 1440; short += kStep) {
    for (let long = Math.max(480, short); long <= 2560; long += kStep) {
      out.push([short, long], [long, short]);
    }
  }
  return out;
}

const area = (a, b) => Math.max(0, Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left)) *
                       Math.max(0, Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top));
const overlaps = (a, b) => area(a, b) > 0.5;  // px², past a browser's rounding
const box = (r) => `${r.left.toFixed(1)},${r.top.toFixed(1)} ${r.width.toFixed(1)}x${r.height.toFixed(1)}`;

// The guide's panel where it shows: beside or under the canvas; folded behind its button it
// opens over the page, as a dialog, and takes nothing's place.
const guideShown = (l) => (l.folded ? null : l.guide);

function problems(w, h, l, touch) {
  const got = [];
  const c = l.canvas;
  if (!(c.width > 0 && c.height > 0)) got.push(`no canvas ${box(c)}`);
  if (c.left < -0.5 || c.top < -0.5 || c.left + c.width > w + 0.5 || c.top + c.height > h + 0.5) {
    got.push(`canvas ${box(c)} not wholly in view`);
  }
  // Made smaller only to leave the heading a band: never below half its size in the viewport.
  const natural = layout.fitCanvas(layout.picture, {width: w, height: h}, 1);
  if (c.height < natural.height / 2) got.push(`canvas ${box(c)} less than half of ${natural.height} high`);
  if (overlaps(l.head, c)) got.push(`heading ${box(l.head)} over the canvas ${box(c)}`);
  const guide = guideShown(l);
  if (guide && overlaps(guide, c)) got.push(`guide ${box(guide)} over the canvas`);
  if (guide && overlaps(guide, l.head)) got.push(`guide ${box(guide)} over the heading ${box(l.head)}`);
  if (l.head.left < 0 || l.head.top < 0 || l.head.left + l.head.width > w + 0.5 || l.head.top + l.head.height > h + 0.5) {
    got.push(`heading ${box(l.head)} out of view`);
  }
  // Its words whole: what they take holds in the heading's band.
  if (!(l.used <= l.head.height)) got.push(`${l.mode} heading's words take ${l.used} px of ${l.head.height}`);
  if (touch) {
    if (guide) got.push(`the guide ${box(guide)} shown beside the controls`);
    const t = layout.touchLayout({width: w, height: h}, c, kNoSafeArea,
                                 kTouchNames.filter((n) => n !== 'left' && n !== 'right'), [l.words]);
    const controls = [['pad', t.pad], ...Object.entries(t.controls)];
    for (const [name, r] of controls) {
      if (overlaps(r, l.words)) got.push(`${name} ${box(r)} over the heading's words ${box(l.words)}`);
    }
  }
  return got;
}

test('every viewport lays the page out whole, the canvas in view and nothing over it', () => {
  const failures = [];
  for (const [w, h] of viewports()) {
    for (const lang of ['fr', 'en']) {
      for (const state of kStates) {
        for (const touch of [false, true]) {
          const view = {width: w, height: h, dpr: 1, safeTop: 0, safe: kNoSafeArea, touch: touch ? kTouchNames : null};
          const l = layout.pageLayout(view, wordsOf(lang, state), kAdvance);
          for (const p of problems(w, h, l, touch)) {
            failures.push(`${w} x ${h} ${lang} ${JSON.stringify(state)}${touch ? ' touch' : ''} (${l.mode}): ${p}`);
          }
        }
      }
    }
  }
  assert.deepStrictEqual(failures.slice(0, 20), [], `${failures.length} layouts fail; the first 20 above`);
});

// The layouts the page has always had where it had room, as the browser tests see them.
test('where the page has room, the canvas stays centred as it was', () => {
  const cases = [
    // viewport, the canvas's box, the heading's mode, the guide folded
    [[1920, 1080], [448, 60, 1024, 960], 'side', false],
    // The guide folds: its 273 px band cut its descriptions.
    [[1366, 768], [273.5, 0, 819, 768], 'side', true],
    [[1280, 1024], [128, 32, 1024, 960], 'strip', true],
    [[800, 600], [80, 0, 640, 600], 'column', true],
    [[412, 915], [0, 264.5, 412, 386], 'stack', false],
    [[390, 844], [0, 239.5, 390, 365], 'stack', false],
  ];
  for (const [[w, h], canvas, mode, folded] of cases) {
    const l = layout.pageLayout({width: w, height: h, dpr: 1}, wordsOf('fr'), kAdvance);
    const c = l.canvas;
    assert.deepStrictEqual({canvas: [c.left, c.top, c.width, c.height], mode: l.mode, folded: l.folded},
                           {canvas, mode, folded}, `${w} x ${h}`);
  }
});

test('a viewport with no band around the canvas makes one: the canvas moves, then shrinks', () => {
  // 1024 x 980: the canvas's own size leaves 10 px above it; 480 x 320: a phone on its side.
  for (const [w, h] of [[1024, 980], [480, 320], [1000, 960]]) {
    const l = layout.pageLayout({width: w, height: h, dpr: 1}, wordsOf('en'), kAdvance);
    assert.ok(l.canvas.top >= l.head.top + l.head.height, `${w} x ${h}: the canvas under the heading`);
    assert.ok(l.room.height < h, `${w} x ${h}: the game is given less room than the viewport`);
    assert.strictEqual(l.canvas.height, layout.fitCanvas(layout.picture, l.room, 1).height);
  }
});

test('the words of the heading are measured as the font sets them', () => {
  const lines = (text, width) => layout.lines(text, 10, width, 0.6, false).count;  // 6 px a character
  assert.strictEqual(lines('abc def', 42), 1, 'seven characters in seven');
  assert.strictEqual(lines('abc def', 41), 2, 'broken at the space');
  assert.strictEqual(lines('pi\u00e8ces-lampes', 42), 2, 'broken after the hyphen');
  assert.strictEqual(lines('Son\u00a0: oui', 30), 2, 'not at the no-break space');
  assert.strictEqual(layout.lines('abcdefghij', 10, 30, 0.6, true).count, 2, 'anywhere where it must');
});
