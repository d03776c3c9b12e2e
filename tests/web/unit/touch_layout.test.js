// The on-screen controls' geometry (web/layout.js's touchLayout) around the canvas where the
// page puts it, over the sweep of viewports, with and without a notch's safe area: each control
// in view and inside the safe area, big enough for a thumb, clear of every other, of the
// heading's words and of the screen areas the game keeps clear (the counter, the hint menu's
// tabs and buttons).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const layout = require('../../../web/layout.js');
const {wordsOf} = require('./page_words.js');
const {touchTable} = require('./game_tables.js');

const kAdvance = 0.602;
const kMin = 48;  // CSS px: the least side of a control
// None, and a notched phone's held upright and on its side.
const kNoNotch = {l: 0, r: 0, t: 0, b: 0};
const kNotchUpright = {l: 0, r: 0, t: 47, b: 34};
const kNotchOnItsSide = {l: 47, r: 47, t: 0, b: 21};

const overlap = (a, b) => Math.max(0, Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left)) *
                          Math.max(0, Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top)) > 0.5;
const box = (r) => `${r.left.toFixed(1)},${r.top.toFixed(1)} ${r.width.toFixed(1)}x${r.height.toFixed(1)}`;

test('the touch table hands the page every control it draws, and the page\'s own buttons apart', () => {
  const t = touchTable();
  const drawn = t.controls.filter((c) => c.label).map((c) => c.name);
  assert.deepStrictEqual(drawn, ['left', 'right', 'jump', 'use', 'door', 'menu', 'back']);
  assert.deepStrictEqual(t.controls.filter((c) => !c.label).map((c) => c.name), ['pause', 'mute'],
                         'the Pause and Sound buttons\' rows, drawn by no touch screen');
  assert.ok(t.keptClear.length > 0, 'areas kept clear');
});

test('every control in view, big enough, and clear of the others, the heading and the game\'s areas', () => {
  const t = touchTable();
  const names = [...t.controls.filter((c) => c.label && c.name !== 'left' && c.name !== 'right').map((c) => c.name),
                 'fullscreen'];
  const failures = [];
  for (let short = 320; short <= 1440; short += 32) {
    for (let long = Math.max(480, short); long <= 2560; long += 32) {
      for (const [w, h] of [[short, long], [long, short]]) {
        for (const safe of [kNoNotch, w < h ? kNotchUpright : kNotchOnItsSide]) {
          const view = {width: w, height: h, dpr: 1, safeTop: safe.t, safe, touch: ['left', 'right', ...names],
                        kept: t.keptClear, screen: t.screen};
          const l = layout.pageLayout(view, wordsOf('fr'), kAdvance);
          const c = l.canvas;
          const got = layout.touchLayout(view, c, safe, names, layout.touchAvoids(l, t.keptClear, t.screen));
          const all = [['pad', got.pad], ...Object.entries(got.controls)];
          const where = `${w} x ${h} safe ${JSON.stringify(safe)}`;
          if (all.length !== names.length + 1) failures.push(`${where}: ${all.length} controls placed`);
          // The game's areas on the canvas, from screen pixels.
          const sx = c.width / t.screen.w, sy = c.height / t.screen.h;
          const kept = t.keptClear.map((a) => ({left: c.left + a.x * sx, top: c.top + a.y * sy, width: a.w * sx, height: a.h * sy}));
          all.forEach(([name, r], i) => {
            if (r.width < kMin || r.height < kMin) failures.push(`${where}: ${name} ${box(r)} too small`);
            if (r.left < safe.l - 0.5 || r.top < safe.t - 0.5 || r.left + r.width > w - safe.r + 0.5 ||
                r.top + r.height > h - safe.b + 0.5) {
              failures.push(`${where}: ${name} ${box(r)} out of the safe area`);
            }
            for (const [other, o] of all.slice(i + 1)) {
              if (overlap(r, o)) failures.push(`${where}: ${name} ${box(r)} over ${other} ${box(o)}`);
            }
            if (overlap(r, l.words)) failures.push(`${where}: ${name} ${box(r)} over the heading's words`);
            for (const k of kept) {
              if (overlap(r, k)) failures.push(`${where}: ${name} ${box(r)} over the game's area ${box(k)}`);
            }
          });
          // The page's notices stand above the controls at its foot.
          const lowest = Math.min(got.pad.top, got.controls.jump.top, got.controls.use.top);
          if (!(h - got.foot <= lowest)) failures.push(`${where}: the notices' foot ${got.foot} under a control`);
        }
      }
    }
  }
  assert.deepStrictEqual(failures.slice(0, 20), [], `${failures.length} placements fail; the first 20 above`);
});
