// The page on a touch screen, in Debian's headless Chromium with several touch points through the
// DevTools protocol (Input.dispatchTouchEvent): the on-screen controls and their layouts, taps on
// the canvas as the mouse, and scripted scenes played by touch only, every picture equal to the
// native twin's playing the same scene by keys.
//
//   node tests/web/page_touch_test.js PAGE_DIR NATIVE_REPLAY SAME_PIXELS WORK_DIR
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {launchBrowser, serve} = require('./browser.js');
const {writePng} = require('../../src/engine/web/png_codec.js');

const [pageDir, nativeReplay, samePixels, workDir] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const kMin = 48;  // CSS px: the least side of an on-screen control
const kPhone = {
  width: 393,
  height: 727
};  // a phone's page in portrait, the browser's bars off
const kPhoneWide = {
  width: 852,
  height: 353
};  // the same phone turned
const kTablet = {
  width: 820,
  height: 1106
};
const kTabletWide = {
  width: 1180,
  height: 746
};
// The game's keys as the on-screen controls that stand for the same controls.
const kKeyControl = {
  D: 'right',
  RIGHT: 'right',
  Q: 'left',
  A: 'left',
  LEFT: 'left',
  SPACE: 'jump',
  Z: 'jump',
  UP: 'jump',
  E: 'use',
  G: 'door',
  H: 'menu',
  ESCAPE: 'back'
};

let browser;
let server;
test.before(async () => {
  fs.rmSync(workDir, {recursive: true, force: true});
  fs.mkdirSync(workDir, {recursive: true});
  browser = await launchBrowser();
  server = await serve(pageDir);
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

// A page on a touch screen (`coarse`: the browser says its pointer is coarse, as a phone's is),
// stepped unless `paced`, `query` added to its address; with its console lines and a DevTools
// session for the touches.
async function openTouchPage(
    viewport, {coarse = true, paced = false, insets = null, before = null, query = ''} = {}) {
  // A page asked for a language remembers it: in a context of its own, so that no other page
  // of these tests is in that language.
  const page = await (query ? await browser.createBrowserContext() : browser).newPage();
  const cdp = await page.createCDPSession();
  // A screen with a notch: env(safe-area-inset-*) as such a phone gives them.
  if (insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
  await page.setViewport(
      Object.assign({deviceScaleFactor: 1, isMobile: coarse, hasTouch: coarse}, viewport));
  const lines = [];
  page.on('console', (m) => lines.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => lines.push({type: 'pageerror', text: e.message}));
  if (before) await before(page);
  await page.goto(server.url + (paced ? '?' : '?stepped&') + query, {waitUntil: 'load'});
  if (paced) {
    await page.waitForFunction(
        () => performance.getEntriesByName('skarrow-first-frame').length > 0, {timeout: 10000});
  } else {
    await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  }
  return {page, lines, cdp, fingers: new Fingers(cdp)};
}

// The touch points on the screen: each change sends the points that remain, so that Chromium
// makes one touch event per point that went down, moved or came up.
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.points = new Map();
    this.next = 1;
  }
  list() {
    return [...this.points].map(([id, p]) => ({x: p.x, y: p.y, id, radiusX: 4, radiusY: 4}));
  }
  async down(x, y) {
    const id = this.next++;
    this.points.set(id, {x, y});
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: this.list()});
    return id;
  }
  async move(id, x, y) {
    this.points.set(id, {x, y});
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: this.list()});
  }
  async up(id) {
    this.points.delete(id);
    const type = this.points.size === 0 ? 'touchEnd' : 'touchMove';
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: this.list()});
  }
  async tap(x, y) { await this.up(await this.down(x, y)); }
}

const step = (page, n, dt = Math.fround(1 / 60)) =>
    page.evaluate((k, d) => Module.skarrowStep(k, d), n, dt);

// The canvas's and every shown control's rectangle, in CSS px.
function layoutOf(page) {
  return page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: r.width, h: r.height};
    };
    const controls = {};
    for (const e of document.querySelectorAll('#skarrow-touch .skarrow-touch-control')) {
      if (e.getClientRects().length > 0) controls[e.dataset.control] = box(e);
    }
    // The page's heading and buttons around the canvas, as shown.
    const page = [...document.querySelectorAll('#head h1, #head p, #head button, #notice:not(.empty)')]
                     .filter((e) => e.getClientRects().length > 0)
                     .map((e) => Object.assign(box(e), {
                       what: e.id || e.tagName.toLowerCase(),
                       // Seen whole: its corners and centre show itself, not the canvas over it
                       // or beyond its band's clipped edge.
                       whole: [[0.1, 0.1], [0.9, 0.1], [0.5, 0.5], [0.1, 0.9], [0.9, 0.9]].every(([fx, fy]) => {
                         const r = e.getBoundingClientRect();
                         const hit = document.elementFromPoint(r.left + fx * r.width, r.top + fy * r.height);
                         return hit !== null && (hit === e || e.contains(hit));
                       })
                     }));
    return {
      page,
      canvas: box(document.getElementById('canvas')),
      controls,
      viewport: {w: document.documentElement.clientWidth, h: document.documentElement.clientHeight},
      settings: Module.skarrowTouchSettings
    };
  });
}

const centre = (r) => ({x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2});
const overlap = (a, b) =>
    a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

async function controlAt(page, name) {
  const layout = await layoutOf(page);
  assert.ok(
      layout.controls[name], `the control ${name} is shown: ${JSON.stringify(layout.controls)}`);
  return centre(layout.controls[name]);
}

async function canvasPixels(page) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const copy =
        new OffscreenCanvas(c.width, c.height).getContext('2d', {willReadFrequently: true});
    copy.drawImage(c, 0, 0);
    const data = copy.getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000)
      s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return new Uint8Array(Buffer.from(b64, 'base64'));
}

// Plays a replay script on the page by touch only, as the replay tool plays it by keys: a key
// held is a finger on the control that stands for the same control (a finger each, so that
// walking and jumping are two points), a tap lets go after the next frame, a click is a tap on
// the canvas where the script's pointer is. `# page: WORDS` lines are the page's own steps
// (`rotate W H`, `slide FROM TO`, `slide-off KEY`, `blur`, `focus`), comments to the native tool.
async function playByTouch(t, scriptText, outDir) {
  const {page, fingers} = t;
  const held = new Map();  // key -> finger
  let dt = Math.fround(1 / 60);
  let letGo = [];
  let pointer = {x: 0, y: 0};
  const shots = [];
  for (const raw of scriptText.split('\n')) {
    const own = /^#\s*page:\s*(.*)$/.exec(raw.trim());
    const line = own ? '' : raw.replace(/#.*/, '').trim();
    if (own) {
      const [op, a, b] = own[1].split(/\s+/);
      if (op === 'rotate') {
        await page.setViewport({
          width: Number(a),
          height: Number(b),
          deviceScaleFactor: 1,
          isMobile: true,
          hasTouch: true
        });
        await page.evaluate(
            () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      } else if (op === 'slide') {  // the finger on one half of the pad slides to the other
        const to = await controlAt(page, kKeyControl[b]);
        const finger = held.get(a);
        held.delete(a);
        held.set(b, finger);
        await fingers.move(finger, to.x, to.y);
      } else if (op === 'slide-off') {  // the finger leaves its control upwards, still down
        const finger = held.get(a);
        const p = fingers.points.get(finger);
        await fingers.move(finger, p.x, p.y - 120);
        held.delete(a);
        letGo.push(() => fingers.up(finger));
      } else if (op === 'blur' || op === 'focus') {
        await page.evaluate((f) => window.dispatchEvent(new FocusEvent(f)), op);
      } else {
        assert.fail(`no page step ${own[1]}`);
      }
      continue;
    }
    if (line === '') continue;
    const [op, ...args] = line.split(/\s+/);
    if (op === 'dt') {
      dt = Number(args[0]);
    } else if (op === 'frames') {
      let n = Number(args[0]);
      if (n > 0 && letGo.length > 0) {
        await step(page, 1, dt);
        for (const up of letGo) await up();
        letGo = [];
        --n;
      }
      if (n > 0) await step(page, n, dt);
    } else if (op === 'down' && held.has(args[0])) {
      // Held already: a finger slid onto it.
    } else if (op === 'down' || op === 'tap') {
      assert.ok(kKeyControl[args[0]], `no on-screen control for ${args[0]}`);
      const at = await controlAt(page, kKeyControl[args[0]]);
      const finger = await fingers.down(at.x, at.y);
      if (op === 'tap')
        letGo.push(() => fingers.up(finger));
      else
        held.set(args[0], finger);
    } else if (op === 'up') {
      if (held.has(args[0])) await fingers.up(held.get(args[0]));
      held.delete(args[0]);
    } else if (op === 'mouse') {
      pointer = {x: Number(args[0]), y: Number(args[1])};
    } else if (op === 'click') {
      const c = (await layoutOf(page)).canvas;
      const finger = await fingers.down(
          c.left + (pointer.x + 0.5) * c.w / 256, c.top + (pointer.y + 0.5) * c.h / 240);
      letGo.push(() => fingers.up(finger));
    } else if (op === 'shot') {
      const file = path.join(outDir, path.basename(args[0]));
      fs.writeFileSync(file, writePng(await canvasPixels(page), 1024, 960));
      shots.push({name: path.basename(args[0]), file});
    } else if (op === 'expect' || op === 'print' || op === 'screen') {
      // The native run checks these.
    } else if (op === 'focus') {
      await page.evaluate(
          (f) => window.dispatchEvent(new FocusEvent(f === '1' ? 'focus' : 'blur')), args[0]);
    } else {
      assert.fail(`the page cannot play '${line}' by touch`);
    }
  }
  return shots;
}

// The script played natively by keys and on a touch page by touch: every shot the same.
async function sameByTouch(name, scriptText, viewport = kPhone) {
  const nativeDir = path.join(workDir, name, 'native');
  const pageShots = path.join(workDir, name, 'page');
  fs.mkdirSync(nativeDir, {recursive: true});
  fs.mkdirSync(pageShots, {recursive: true});
  const text = scriptText.replace(/@PLAYTHROUGH_PICTURES@/g, nativeDir);
  const script = path.join(workDir, name, 'script.replay');
  fs.writeFileSync(script, text);
  execFileSync(nativeReplay, [script], {cwd: root, stdio: ['ignore', 'ignore', 'inherit']});
  const t = await openTouchPage(viewport);
  const shots = await playByTouch(t, text, pageShots);
  assert.ok(shots.length > 0, 'the script takes pictures');
  for (const shot of shots) {
    try {
      execFileSync(
          samePixels, [path.join(nativeDir, shot.name), shot.file],
          {stdio: ['ignore', 'ignore', 'pipe']});
    } catch (e) {
      assert.fail(`${name}: the canvas differs from the native ${shot.name}:\n${e.stderr}`);
    }
  }
  assert.deepStrictEqual(t.lines, [], 'no console line');
  await t.page.close();
  return shots.length;
}

test(
    'with a fine pointer the controls come with the first touch, not before, and go with a key',
    async () => {
      const t = await openTouchPage(kPhone, {coarse: false});
      const shown = () =>
          t.page.evaluate(() => ({
                            cls: document.documentElement.classList.contains('skarrow-touch'),
                            drawn: [...document.querySelectorAll('.skarrow-touch-control')]
                                       .filter((e) => e.getClientRects().length > 0)
                                       .length,
                          }));
      assert.deepStrictEqual(await shown(), {cls: false, drawn: 0}, 'no control before a touch');
      const before = await layoutOf(t.page);
      await t.fingers.tap(10, 700);  // below the canvas, on nothing
      await step(t.page, 1);
      const after = await shown();
      assert.strictEqual(after.cls, true, 'the controls after the first touch');
      // One control for each row of the game's table with a label (the others are the page's own
      // buttons), the pad's two halves among them, and full screen where the browser has it.
      const fullScreen = await t.page.evaluate(() => document.fullscreenEnabled);
      const drawn = before.settings.controls.filter((c) => c.label);
      assert.strictEqual(after.drawn, drawn.length + (fullScreen ? 1 : 0));
      const names = Object.keys((await layoutOf(t.page)).controls).sort();
      assert.deepStrictEqual(names.filter((n) => n !== 'fullscreen'), drawn.map((c) => c.name).sort());
      await t.page.keyboard.press('KeyE');
      assert.deepStrictEqual(await shown(), {cls: false, drawn: 0}, 'a key takes them away');
      const keyed = await layoutOf(t.page);
      assert.deepStrictEqual(
          keyed.canvas, before.canvas, 'the canvas back where it was without touch');
      assert.deepStrictEqual(t.lines, []);
      await t.page.close();
      // A phone says its pointer is coarse: the controls are there from the start.
      const phone = await openTouchPage(kPhone);
      assert.strictEqual(
          (await phone.page.evaluate(() => document.documentElement.className))
              .includes('skarrow-touch'),
          true);
      await phone.page.close();
    });

test(
    'a table of layouts: each control at least 48 px, in the viewport, apart, and clear of the ' +
        'counter, the hint menu\'s tabs and buttons and the page\'s heading and buttons; the canvas ' +
        'full width in portrait, full height and centred in landscape',
    async () => {
      const viewports = [
        ['phone', kPhone],
        ['phone turned', kPhoneWide],
        ['small phone', {width: 360, height: 560}],
        ['small phone turned', {width: 640, height: 300}],
        ['tablet', kTablet],
        ['tablet turned', kTabletWide],
        ['square window', {width: 800, height: 780}],
        ['notched phone', kPhone, {top: 47, bottom: 34}],
        ['notched phone turned', kPhoneWide, {left: 47, right: 47, bottom: 21}],
        // The English heading's words are longer.
        ['phone in English', kPhone, null, 'lang=en'],
        ['small phone in English', {width: 360, height: 560}, null, 'lang=en'],
        ['notched phone in English', kPhone, {top: 47, bottom: 34}, 'lang=en'],
      ];
      const table = [];
      for (const [name, viewport, insets, query] of viewports) {
        const t = await openTouchPage(viewport, {insets, query});
        const safe = Object.assign({top: 0, left: 0, right: 0, bottom: 0}, insets);
        const l = await layoutOf(t.page);
        const {canvas, controls, settings} = l;
        const sx = canvas.w / settings.screen.w, sy = canvas.h / settings.screen.h;
        const clear = settings.keptClear.map((a) => ({
                                               left: canvas.left + a.x * sx,
                                               top: canvas.top + a.y * sy,
                                               right: canvas.left + (a.x + a.w) * sx,
                                               bottom: canvas.top + (a.y + a.h) * sy
                                             }));
        const where = `${name} ${viewport.width} x ${viewport.height}`;
        // Portrait: the canvas as wide as the page, the controls below it where there is room; a
        // page with no band above a full-width canvas (a square window) makes it a little
        // smaller, centred, under the heading.
        const portrait = viewport.width / viewport.height < settings.screen.w / settings.screen.h;
        if (portrait) {
          const heading = Math.max(...l.page.filter((e) => e.what !== 'notice').map((e) => e.bottom));
          if (canvas.w !== viewport.width) {
            assert.ok(canvas.top >= heading && canvas.w >= 0.9 * viewport.width &&
                          Math.abs(canvas.left - (viewport.width - canvas.right)) <= 1,
                      `${where}: the canvas ${canvas.w} wide, not full width, yet not under the heading`);
          }
          // The heading, each of its words and buttons whole: none covered by the canvas, cut
          // off by its band's edges or under the notch.
          for (const p of l.page.filter((e) => e.what !== 'notice')) {
            assert.ok(
                p.whole && p.top >= safe.top,
                `${where}: the page's ${p.what} ${JSON.stringify(p)} covered, cut off or under ` +
                    `the notch (canvas top ${canvas.top}, safe top ${safe.top})`);
          }
          if (viewport.height - safe.bottom - canvas.bottom >= 2 * kMin + 30) {
            for (const [c, r] of Object.entries(controls)) {
              assert.ok(r.top >= canvas.bottom, `${where}: ${c} below the canvas`);
            }
          }
        } else {
          assert.ok(
              Math.abs(canvas.h - viewport.height) < 1,
              `${where}: the canvas full height (${canvas.h})`);
          assert.ok(
              Math.abs(canvas.left - (viewport.width - canvas.right)) <= 1,
              `${where}: the canvas centred`);
        }
        const entries = Object.entries(controls);
        assert.ok(entries.length >= settings.controls.filter((c) => c.label).length,
                  `${where}: every control shown`);
        // The page's own heading and buttons stay uncovered too.
        for (const p of l.page) {
          for (const [c, r] of entries) {
            assert.ok(!overlap(r, p), `${where}: ${c} covers the page's ${p.what}`);
          }
        }
        for (const [c, r] of entries) {
          assert.ok(r.w >= kMin && r.h >= kMin, `${where}: ${c} is ${r.w} x ${r.h}`);
          assert.ok(
              r.left >= safe.left && r.top >= safe.top && r.right <= viewport.width - safe.right &&
                  r.bottom <= viewport.height - safe.bottom,
              `${where}: ${c} inside the safe area of the viewport: ${JSON.stringify(r)}`);
          for (const a of clear)
            assert.ok(
                !overlap(r, a), `${where}: ${c} ${JSON.stringify(r)} covers ${JSON.stringify(a)}`);
          for (const [d, s] of entries) {
            if (d !== c && !((c === 'left' && d === 'right') || (c === 'right' && d === 'left'))) {
              assert.ok(!overlap(r, s), `${where}: ${c} and ${d} overlap`);
            }
          }
          if (!portrait)
            assert.ok(
                !overlap(r, canvas) || canvas.left < kMin * 2,
                `${where}: ${c} over the canvas although the bands have room`);
        }
        table.push({
          viewport: `${viewport.width}x${viewport.height}` +
              (insets ? ` insets ${JSON.stringify(insets)}` : ''),
          canvas: `${canvas.w}x${canvas.h}@${canvas.left},${canvas.top}`,
          controls: entries
                        .map(
                            ([c, r]) => `${c} ${Math.round(r.w)}x${Math.round(r.h)}@${
                                Math.round(r.left)},${Math.round(r.top)}`)
                        .join('; ')
        });
        await t.page.close();
      }
      fs.writeFileSync(
          path.join(workDir, 'layouts.txt'), table.map((r) => JSON.stringify(r)).join('\n') + '\n');
    });

test(
    'walking with a held thumb that slides across the pad, as D then Q held natively', async () => {
      await sameByTouch('walk', [
        'frames 60', 'down D', 'frames 16', 'shot @PLAYTHROUGH_PICTURES@/right.png',
        '# page: slide D Q', 'up D', 'down Q', 'frames 20', 'shot @PLAYTHROUGH_PICTURES@/left.png',
        'up Q', 'frames 30', 'shot @PLAYTHROUGH_PICTURES@/stopped.png', ''
      ].join('\n'));
    });

test(
    'jumping while walking, two fingers at once, as D held and Space tapped: on a phone ' +
        'upright and turned, and on a tablet',
    async () => {
      const script = [
        'frames 60', 'down D', 'frames 6', 'tap SPACE', 'frames 12',
        'shot @PLAYTHROUGH_PICTURES@/up.png', 'frames 20', 'shot @PLAYTHROUGH_PICTURES@/landed.png',
        'up D', 'frames 30', 'shot @PLAYTHROUGH_PICTURES@/rest.png', ''
      ].join('\n');
      await sameByTouch('walk-and-jump', script, kPhone);
      await sameByTouch('walk-and-jump-turned', script, kPhoneWide);
      await sameByTouch('walk-and-jump-tablet', script, kTablet);
    });

test(
    'a thumb sliding off the pad lets go of it; a thumb held through a blur is let go',
    async () => {
      await sameByTouch('slide-off', [
        'frames 60', 'down D', 'frames 10', '# page: slide-off D', 'up D', 'frames 40',
        'shot @PLAYTHROUGH_PICTURES@/off.png', ''
      ].join('\n'));
      // The finger stays down through the blur and after: the walk stops with the blur as a key's.
      await sameByTouch('blur', [
        'frames 60', 'down D', 'frames 18', '# page: blur', 'focus 0', 'frames 120',
        'shot @PLAYTHROUGH_PICTURES@/blurred.png', '# page: focus', 'focus 1', 'frames 60',
        'shot @PLAYTHROUGH_PICTURES@/back.png', 'up D', 'frames 5',
        'shot @PLAYTHROUGH_PICTURES@/up.png', ''
      ].join('\n'));
    });

test(
    'the hint menu by taps: opened, a tab chosen, a hint bought with Oui; on a phone turned ' +
        'and on a tablet turned',
    async () => {
      // Walk to the sign, read it, jump for lamp 1's coin, then H, the second tab, and Oui.
      const script = [
        'frames 60',
        'down D',
        'frames 16',
        'up D',
        'frames 120',
        'tap E',
        'frames 70',
        'tap E',
        'frames 3',
        'tap SPACE',
        'frames 30',
        'tap E',
        'frames 1',
        'frames 70',
        'tap E',
        'frames 60',
        'tap H',
        'frames 30',
        'shot @PLAYTHROUGH_PICTURES@/menu.png',
        'mouse 100 70',
        'click',
        'frames 20',
        'shot @PLAYTHROUGH_PICTURES@/tab.png',
        'mouse 90 165',
        'click',
        'frames 70',
        'shot @PLAYTHROUGH_PICTURES@/bought.png',
        'tap ESCAPE',
        'frames 20',
        'shot @PLAYTHROUGH_PICTURES@/closed.png',
        ''
      ].join('\n');
      await sameByTouch('menu', script, kPhoneWide);
      await sameByTouch('menu-tablet', script, kTabletWide);
    });

test(
    'the whole playthrough by touch on a phone, turned twice on the way, every picture as natively',
    async () => {
      const text =
          fs.readFileSync(path.join(root, 'tests/puzzles/playthrough.replay'), 'utf8').split('\n');
      // Turned to landscape after the first coin and back after the chest: the game goes on as it
      // was.
      const at = (re) => text.findIndex((l) => re.test(l));
      text.splice(
          at(/02-first-coin/) + 1, 0, `# page: rotate ${kPhoneWide.width} ${kPhoneWide.height}`);
      text.splice(at(/04-chest/) + 1, 0, `# page: rotate ${kPhone.width} ${kPhone.height}`);
      const n = await sameByTouch('playthrough', text.join('\n'));
      assert.ok(n >= 10, `${n} pictures`);
    });

test('turning the phone keeps the game and lays the controls out again', async () => {
  const t = await openTouchPage(kPhone);
  await step(t.page, 60);
  const before = await canvasPixels(t.page);
  const portrait = await layoutOf(t.page);
  await t.page.setViewport(
      Object.assign({deviceScaleFactor: 1, isMobile: true, hasTouch: true}, kPhoneWide));
  await t.page.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const landscape = await layoutOf(t.page);
  assert.ok(
      Buffer.from(before).equals(Buffer.from(await canvasPixels(t.page))), 'the same picture');
  assert.ok(landscape.controls.jump.left >= landscape.canvas.right, 'jump in the right band');
  assert.ok(landscape.controls.left.right <= landscape.canvas.left, 'the pad in the left band');
  assert.ok(
      portrait.controls.jump.top >= portrait.canvas.bottom, 'in portrait, jump below the canvas');
  assert.strictEqual(
      await t.page.evaluate(() => typeof Module.skarrowStep), 'function', 'the same page');
  await t.page.close();
});

test(
    'no scroll or zoom after a swipe, a double tap or a pinch over the game or its controls; ' +
        'the page keeps those touches to itself',
    async () => {
      const t = await openTouchPage(kPhone);
      await t.page.evaluate(() => {
        // After the page's own listeners: whether each touch was kept from the browser.
        window.skarrowKept = [];
        for (const type of ['touchstart', 'touchmove', 'touchend']) {
          window.addEventListener(
              type, (e) => window.skarrowKept.push(`${type} ${e.defaultPrevented}`));
        }
      });
      const view = () => t.page.evaluate(() => ({
                                           x: scrollX,
                                           y: scrollY,
                                           scale: visualViewport.scale,
                                           left: visualViewport.offsetLeft,
                                           top: visualViewport.offsetTop,
                                           selected: String(getSelection())
                                         }));
      const still = await view();
      assert.deepStrictEqual(still, {x: 0, y: 0, scale: 1, left: 0, top: 0, selected: ''});
      const jump = await controlAt(t.page, 'jump');
      for (const [x, y] of [[200, 200], [jump.x, jump.y], [100, 500]]) {
        const where = `at (${x}, ${y})`;
        await t.page.evaluate(() => {
          window.skarrowKept = [];
        });
        // A swipe and two quick taps with the protocol's raw touch points.
        const f = await t.fingers.down(x, y);
        for (let i = 1; i <= 5; ++i) await t.fingers.move(f, x - i * 10, y - i * 40);
        await t.fingers.up(f);
        await t.fingers.tap(x, y);
        await t.fingers.tap(x, y);
        const kept = await t.page.evaluate(() => window.skarrowKept);
        assert.deepStrictEqual(
            kept.filter((k) => !k.endsWith('true')), [], `${where}: every touch kept`);
        assert.ok(kept.length >= 9, `${where}: ${kept.length} touch events`);
        // The same through the browser's gestures, and a pinch.
        await t.cdp.send(
            'Input.synthesizeScrollGesture',
            {x, y, yDistance: -300, xDistance: -100, gestureSourceType: 'touch'});
        await t.cdp.send(
            'Input.synthesizeTapGesture', {x, y, tapCount: 2, gestureSourceType: 'touch'});
        await t.cdp.send(
            'Input.synthesizePinchGesture', {x, y, scaleFactor: 2.5, gestureSourceType: 'touch'});
        await t.page.evaluate(() => new Promise((r) => setTimeout(r, 400)));
        assert.deepStrictEqual(
            await view(), still, `${where}: after a swipe, a double tap and a pinch`);
      }
      await t.page.close();
    });

test('the first touch starts the sound, as the first key does', async () => {
  const t = await openTouchPage(kPhone, {paced: true});
  await new Promise((r) => setTimeout(r, 300));
  assert.notStrictEqual(
      await t.page.evaluate(() => Module.skarrowAudio && Module.skarrowAudio.state), 'running',
      'no sound before');
  await t.fingers.tap(200, 200);
  await t.page.waitForFunction(
      () => Module.skarrowAudio && Module.skarrowAudio.state === 'running', {timeout: 10000});
  await t.page.close();
});

test(
    'the full-screen button: there where the browser has full screen, and it works; absent ' +
        'where the browser has none; a refusal said in one line',
    async () => {
      const t = await openTouchPage(kPhoneWide);
      assert.strictEqual(
          await t.page.evaluate(() => document.fullscreenEnabled), true,
          'this Chromium has full screen');
      const at = centre((await layoutOf(t.page)).controls.fullscreen);
      await t.fingers.tap(at.x, at.y);
      await t.page.waitForFunction(
          () => document.fullscreenElement === document.documentElement, {timeout: 5000});
      await t.fingers.tap(at.x, at.y);
      await t.page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
      assert.deepStrictEqual(t.lines, []);
      await t.page.close();

      // A browser without full screen (a phone's, mostly): no button, every other control.
      const none = await openTouchPage(kPhoneWide, {
        before: (page) => page.evaluateOnNewDocument(
            () =>
                Object.defineProperty(Document.prototype, 'fullscreenEnabled', {get: () => false})),
      });
      const controls = Object.keys((await layoutOf(none.page)).controls);
      assert.ok(!controls.includes('fullscreen'), `no full-screen button: ${controls}`);
      assert.ok(controls.includes('jump') && controls.includes('menu'), `${controls}`);
      // Nor in the heading (an iPhone's Safari has no Fullscreen API at all).
      assert.strictEqual(await none.page.$eval('#fullscreen', (b) => b.getClientRects().length), 0,
                         'the heading\'s full-screen button shows without full screen');
      await none.page.close();

      // A refusal: one line on the page and in the console.
      const refused = await openTouchPage(kPhoneWide, {
        before: (page) => page.evaluateOnNewDocument(() => {
          Element.prototype.requestFullscreen = () => Promise.reject(new Error('denied'));
        }),
      });
      const button = centre((await layoutOf(refused.page)).controls.fullscreen);
      await refused.fingers.tap(button.x, button.y);
      const kRefused = 'Plein \u00e9cran refus\u00e9\u00a0: denied';
      await refused.page.waitForFunction(
          (t) => document.body.innerText.includes(t), {timeout: 5000}, kRefused);
      assert.deepStrictEqual(refused.lines.map((l) => l.text), [kRefused]);
      await refused.page.close();
    });

test('tapping the page\'s Pause button opens the menu and leaves the touch controls shown, upright and turned', async () => {
  for (const phone of [kPhone, kPhoneWide]) {
    const t = await openTouchPage(phone, {coarse: false});
    const shown = () => t.page.evaluate(() => document.documentElement.classList.contains('skarrow-touch'));
    await t.fingers.tap(10, 10);  // the controls come
    await step(t.page, 1);
    assert.strictEqual(await shown(), true, `${phone.width} x ${phone.height}: the controls after a touch`);
    if (await t.page.evaluate(() => document.body.classList.contains('guide-open'))) {
      await t.page.click('#close-guide');
    }
    const box = await (await t.page.$('#pause')).boundingBox();
    const before = await t.page.evaluate(() => document.getElementById('canvas').toDataURL());
    await t.fingers.tap(box.x + box.width / 2, box.y + box.height / 2);
    await step(t.page, 3);
    assert.notStrictEqual(await t.page.evaluate(() => document.getElementById('canvas').toDataURL()), before,
                          'the menu opened');
    assert.strictEqual(await shown(), true, `${phone.width} x ${phone.height}: the controls stay after Pause`);
    await t.page.close();
  }
});

test('a run recorded in the page by touch (F9 to F9) replays natively to status 0', async () => {
  const dir = path.join(workDir, 'recorded');
  fs.mkdirSync(dir, {recursive: true});
  const t = await openTouchPage(kPhone);
  await Promise.all([t.page.waitForNavigation({waitUntil: 'load'}), t.page.keyboard.press('F9')]);
  await t.page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  assert.strictEqual(await t.page.evaluate(() => Module.skarrowRecording), true, 'recording');
  // Walk, read the sign, jump for lamp 1's coin, open the menu and buy its hint: all by touch.
  await playByTouch(
      t,
      [
        'frames 60', 'down D',    'frames 16',    'up D',     'frames 120',
        'tap E',     'frames 70', 'tap E',        'frames 3', 'tap SPACE',
        'frames 30', 'tap E',     'frames 71',    'tap E',    'frames 60',
        'tap H',     'frames 2',  'mouse 90 165', 'click',    'frames 70'
      ].join('\n'),
      dir);
  await t.page.evaluate(() => {
    window.skarrowDownloads = [];
    HTMLAnchorElement.prototype.click =
        function() { window.skarrowDownloads.push({name: this.download, href: this.href}); };
  });
  await t.page.keyboard.press('F9');
  const text =
      await t.page.evaluate(async () => (await fetch(window.skarrowDownloads[0].href)).text());
  assert.match(text, /^touch right down$/m, 'the pad in the recording');
  assert.match(text, /^touch jump down$/m);
  assert.match(text, /^down MOUSE_LEFT$/m, 'the tap on Oui as the mouse');
  assert.match(text, /^expect nHintsUnlocked 1$/m, 'the hint bought in the recorded state');
  const file = path.join(dir, 'touch.replay');
  fs.writeFileSync(file, text);
  const native =
      require('node:child_process').spawnSync(nativeReplay, [file], {cwd: root, encoding: 'utf8'});
  assert.strictEqual(native.status, 0, `the native replay: ${native.stdout}${native.stderr}`);
  assert.deepStrictEqual(t.lines, [], 'no console line');
  await t.page.close();
});
