// The page around the canvas, in Debian's headless Chromium: its heading and title from the
// first paint, the key guide against the game's key table, the buttons against their keys, the
// loading bar, each failure's sentence, the recording's safety, and the offline service worker.
//
//   node tests/web/page_home_test.js PAGE_DIR NATIVE_BUILD_DIR WORK_DIR
//
// NATIVE_BUILD_DIR holds the native key guide tool, replay tool and pixel comparer.
'use strict';
const assert = require('node:assert');
const {spawnSync, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {launchBrowser, serve, spoilPicture} = require('./browser.js');
const {canvasPixels, playInPage} = require('./page_play.js');
const {writePng} = require('../../src/engine/web/png_codec.js');

const [pageDir, nativeDir, workDir] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const nativeReplay = path.join(nativeDir, 'tools/replay/skarrow-replay');
const samePixels = path.join(nativeDir, 'tests/web/same_pixels');
const keyGuide = path.join(nativeDir, 'tools/keyguide/skarrow-keyguide');
const kName = 'Skarrow Cave';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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

// A fresh page, in a context of its own (no service worker, no storage of another test), with
// its console lines and errors collected; `before` runs on it before it is opened.
async function openPage(url, {viewport = {width: 1280, height: 1024}, before, wait = 'load'} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const lines = [];
  page.on('console', (m) => lines.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => lines.push({type: 'pageerror', text: e.message}));
  if (before) await before(page);
  if (wait) await page.goto(url, {waitUntil: wait});
  page.closeAll = () => context.close();
  return {page, lines};
}

const firstFrame = (page) => page.waitForFunction(
    () => performance.getEntriesByName('skarrow-first-frame').length > 0, {timeout: 15000});
const stepped = (page) => page.waitForFunction(() => typeof Module.skarrowStep === 'function',
                                               {timeout: 15000});
const visible = (page, selector) => page.evaluate((s) => {
  const e = document.querySelector(s);
  if (!e) return false;
  const r = e.getBoundingClientRect();
  return getComputedStyle(e).display !== 'none' && getComputedStyle(e).visibility !== 'hidden' &&
         r.width > 0 && r.height > 0;
}, selector);
const text = (page, selector) => page.evaluate((s) => document.querySelector(s).textContent, selector);

// A copy of the page to spoil, served on its own port.
async function servedCopy(name, spoil) {
  const dir = path.join(workDir, name);
  fs.cpSync(pageDir, dir, {recursive: true});
  spoil(dir);
  return {dir, server: await serve(dir)};
}

test('at the first paint: the heading, the tab\'s title and the loading bar; the bar moves and gives way to the first frame',
     async () => {
  // The wasm is held back until the test lets it go: the page is caught loading.
  let held = null;
  let release;
  const released = new Promise((r) => { release = r; });
  const {page, lines} = await openPage(server.url, {wait: null, before: async (p) => {
    await p.setRequestInterception(true);
    p.on('request', (r) => {
      if (/\.wasm$/.test(r.url())) {
        held = r;
        released.then(() => r.continue());
      } else {
        r.continue();
      }
    });
  }});
  await page.goto(server.url, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => performance.getEntriesByType('paint').length > 0);
  assert.strictEqual(await page.title(), kName);
  assert.strictEqual(await text(page, 'h1'), kName);
  assert.ok(await visible(page, 'h1'), 'the heading is shown');
  assert.ok(await visible(page, '#about'), 'the line of what the game is');
  assert.ok(await visible(page, '#progress'), 'the loading bar is shown');
  // Everything but the wasm: the bar is part way.
  await page.waitForFunction(() => /^[1-9]\d* sur \d+ Ko$/.test(document.getElementById('loaded').textContent),
                             {timeout: 10000});
  const part = await page.evaluate(() => parseFloat(document.querySelector('#progress div').style.width));
  assert.ok(part > 5 && part < 60, `the bar at ${part} % with the wasm held`);
  // The bar says as much to assistive technology, named by the loading line.
  const bar = await page.evaluate(() => {
    const p = document.getElementById('progress');
    return {role: p.getAttribute('role'), now: Number(p.getAttribute('aria-valuenow')),
            min: p.getAttribute('aria-valuemin'), max: p.getAttribute('aria-valuemax'),
            label: document.getElementById(p.getAttribute('aria-labelledby')).textContent};
  });
  assert.deepStrictEqual(bar, {role: 'progressbar', now: Math.round(part), min: '0', max: '100',
                               label: 'Chargement de la grotte\u2026'});
  // Zoom is the reader's; the page says what it is.
  const head = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name=viewport]').content,
    description: (document.querySelector('meta[name=description]') || {}).content || ''}));
  assert.ok(!/user-scalable\s*=\s*no|maximum-scale/.test(head.viewport), head.viewport);
  assert.ok(head.description.length > 50, `a description: '${head.description}'`);
  assert.ok(held, 'the wasm was asked for');
  release();
  await firstFrame(page);
  await page.waitForFunction(() => !document.body.classList.contains('loading'), {timeout: 5000});
  assert.strictEqual(await visible(page, '#loading'), false, 'the first frame replaced the bar');
  assert.deepStrictEqual(lines, []);
  await page.closeAll();
});

test('the key guide is the game\'s key table: every key, a key added to the table shown, the pad\'s buttons with a pad',
     async () => {
  const tableFile = path.join(workDir, 'key-table.json');
  execFileSync(keyGuide, [tableFile]);
  const table = JSON.parse(fs.readFileSync(tableFile, 'utf8'));
  // The guide's rows as the page shows them: control, keys, pad buttons.
  const rows = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#keys tr')).map((tr) => ({
    control: tr.dataset.control || tr.dataset.pageKey,
    keys: Array.from(tr.querySelectorAll('td.keys kbd')).map((k) => k.textContent),
    pad: Array.from(tr.querySelectorAll('td.pad kbd')).map((k) => k.textContent),
    action: tr.cells[2].textContent,
  })));
  const {page, lines} = await openPage(server.url, {viewport: {width: 1920, height: 1080}});
  await firstFrame(page);
  const shown = await rows(page);
  // Its columns are named for a screen reader, out of sight.
  const heads = await page.evaluate(() => Array.from(document.querySelectorAll('#guide thead th'))
      .map((th) => [th.scope, th.textContent, th.getBoundingClientRect().width <= 1]));
  assert.deepStrictEqual(heads, [['col', 'Touches', true], ['col', 'Manette', true],
                                 ['col', 'Action', true]]);
  const kNotInPage = ['screenshot'];  // F12 is the browser's in the page
  const kNames = {LEFT: '←', RIGHT: '→', UP: '↑', DOWN: '↓', SPACE: 'Espace', ESCAPE: 'Échap',
                  ENTER: 'Entrée'};
  for (const control of table.controls) {
    const row = shown.find((r) => r.control === control.id);
    if (kNotInPage.includes(control.id)) {
      assert.strictEqual(row, undefined, `${control.id} is not in the page's guide`);
      continue;
    }
    assert.ok(row, `a row for ${control.id}: ${JSON.stringify(shown)}`);
    const expected = control.keys.map((k) => kNames[k] || k);
    if (control.id === 'pointer') expected.push('souris');
    assert.deepStrictEqual(row.keys, expected, `the keys of ${control.id}`);
    assert.ok(row.action.length > 3 && row.action !== control.id, `${control.id} has its words`);
  }
  assert.deepStrictEqual(shown.filter((r) => r.control === 'F9' || r.control === 'F11').map((r) => r.keys),
                         [['F9'], ['F11']], 'the page\'s own keys');
  assert.ok(await visible(page, '#guide'), 'beside the canvas at 1920 x 1080');
  assert.strictEqual(await visible(page, '#keys td.pad'), false, 'no pad column without a pad');
  assert.deepStrictEqual(lines, []);
  await page.closeAll();

  // The table with a key added: the page's guide shows it, the page's text untouched.
  const added = await servedCopy('added-key', (dir) => {
    const file = path.join(dir, 'index.html');
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace(
        '{"id": "jump", "keys": ["SPACE", "Z", "UP"]', '{"id": "jump", "keys": ["SPACE", "Z", "UP", "K8"]'));
  });
  try {
    const more = await openPage(added.server.url, {
      viewport: {width: 1920, height: 1080},
      before: (p) => p.evaluateOnNewDocument(() => {
        // A pad of the standard mapping, with a button pressed: browsers show it from then on.
        const pad = {connected: true, index: 0, id: 'test pad', mapping: 'standard', axes: [0, 0, 0, 0],
                     buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
        Object.defineProperty(navigator, 'getGamepads', {value: () => [pad, null, null, null]});
      })});
    await firstFrame(more.page);
    const jump = (await rows(more.page)).find((r) => r.control === 'jump');
    assert.deepStrictEqual(jump.keys, ['Espace', 'Z', '↑', '8'], 'the added key is in the guide');
    await more.page.waitForFunction(() => document.body.classList.contains('pad'), {timeout: 5000});
    assert.ok(await visible(more.page, '#keys td.pad'), 'the pad column with a pad');
    const pad = await rows(more.page);
    assert.deepStrictEqual(pad.find((r) => r.control === 'jump').pad, ['A']);
    assert.deepStrictEqual(pad.find((r) => r.control === 'left').pad, ['croix ←', 'stick gauche']);
    await more.page.closeAll();
  } finally {
    added.server.stop();
  }
});

test('where there is no room the guide folds behind "Touches"; the canvas keeps its place', async () => {
  const cases = [
    // viewport, the canvas's box, the guide beside or under it
    {viewport: {width: 1920, height: 1080}, canvas: [448, 60, 1024, 960], folded: false},
    {viewport: {width: 1280, height: 1024}, canvas: [128, 32, 1024, 960], folded: true},
    {viewport: {width: 800, height: 600}, canvas: [80, 0, 640, 600], folded: true},
    {viewport: {width: 412, height: 915}, canvas: [0, 265, 412, 386], folded: false},
  ];
  for (const c of cases) {
    const {page, lines} = await openPage(server.url, {viewport: c.viewport});
    await firstFrame(page);
    const what = `${c.viewport.width} x ${c.viewport.height}`;
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height].map(Math.round);
    });
    assert.deepStrictEqual(box, c.canvas, `${what}: the canvas`);
    assert.ok(await visible(page, 'h1'), `${what}: the heading`);
    assert.strictEqual(await visible(page, '#guide'), !c.folded, `${what}: the guide shown`);
    // Nothing of the page's own over the canvas.
    const over = await page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      return Array.from(document.querySelectorAll('h1, #about, #bar button, #guide')).filter((e) => {
        const r = e.getBoundingClientRect();
        if (r.width === 0 || getComputedStyle(e).display === 'none') return false;
        return r.left < c.right - 1 && r.right > c.left + 1 && r.top < c.bottom - 1 && r.bottom > c.top + 1;
      }).map((e) => e.id || e.tagName);
    });
    assert.deepStrictEqual(over, [], `${what}: nothing over the canvas`);
    if (c.folded) {
      await page.click('#show-guide');
      assert.ok(await visible(page, '#guide'), `${what}: "Touches" unfolds the guide`);
      await page.click('#close-guide');
      assert.strictEqual(await visible(page, '#guide'), false, `${what}: folded again`);
    }
    assert.deepStrictEqual(lines, []);
    await page.closeAll();
  }
});

// The layout's arithmetic (web/layout.js) against what the browser draws: the canvas where the
// game put it, the heading's words as tall as the model measures them, none of them cut or
// spilling out of the heading, and a strip's buttons each on one line.
test('the layout\'s model of the heading and the canvas is what the browser draws', async () => {
  const viewports = [[1920, 1080], [1366, 768], [1280, 1024], [1024, 980], [1000, 1000], [800, 600],
                     [640, 480], [568, 320], [480, 320], [412, 915], [390, 844], [360, 640],
                     [320, 480]];
  for (const [width, height] of viewports) {
    for (const query of ['?stepped', '?stepped&lang=en&ghost']) {
      const {page, lines} = await openPage(server.url + query, {viewport: {width, height}});
      await stepped(page);
      await page.evaluate(() => Module.skarrowStep(2, Math.fround(1 / 60)));
      const got = await page.evaluate(() => {
        const l = skarrowView.last();
        const c = document.getElementById('canvas').getBoundingClientRect();
        const head = document.getElementById('head');
        const h = head.getBoundingClientRect();
        const shown = [...head.querySelectorAll('h1, #about, #bar button')].filter((e) => e.getClientRects().length);
        const bottom = Math.max(...shown.map((e) => e.getBoundingClientRect().bottom));
        const words = document.createRange();
        return {
          mode: l.mode, model: [l.canvas.left, l.canvas.top, l.canvas.width, l.canvas.height],
          canvas: [c.left, c.top, c.width, c.height],
          used: l.used, drawn: bottom - h.top + parseFloat(getComputedStyle(head).paddingBottom),
          tallest: Math.max(...shown.map((e) => e.getBoundingClientRect().height)),
          spilt: head.scrollHeight > head.clientHeight + 1 || head.scrollWidth > head.clientWidth + 1,
          // The line under the title gives way first, elided with its ellipsis: not a cut.
          cut: shown.filter((e) => e.id !== 'about')
                    .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.getBoundingClientRect().right > h.right + 0.5)
                    .map((e) => e.id || e.tagName),
          wrapped: [...head.querySelectorAll('#bar button')].filter((b) => {
            words.selectNodeContents(b);
            return b.getClientRects().length && words.getClientRects().length > 1;
          }).map((b) => b.id),
        };
      });
      const what = `${width} x ${height} ${query} (${got.mode})`;
      got.model.forEach((v, i) => assert.ok(Math.abs(v - got.canvas[i]) < 0.5,
                                           `${what}: canvas ${got.canvas} where the model has ${got.model}`));
      assert.strictEqual(got.spilt, false, `${what}: the heading's words spill out of it`);
      assert.deepStrictEqual(got.cut, [], `${what}: words cut`);
      if (got.mode === 'strip') assert.deepStrictEqual(got.wrapped, [], `${what}: a strip's button on two lines`);
      // The side and column panels are the page's height: their words only need to hold in it.
      // A strip's row is centred in its band: its tallest part is what the model measures.
      const drawn = got.mode === 'strip' ? got.tallest : got.drawn;
      if (got.mode === 'stack' || got.mode === 'strip') {
        assert.ok(Math.abs(got.used - drawn) <= 3, `${what}: the model's heading ${got.used} px, the browser's ${drawn}`);
      }
      assert.deepStrictEqual(lines.filter((l) => l.type === 'error' || l.type === 'pageerror'), [], what);
      await page.closeAll();
    }
  }
});

test('each button does what its key does: full screen, the sound with M, recording with F9', async () => {
  const {page, lines} = await openPage(server.url, {viewport: {width: 1920, height: 1080}});
  await firstFrame(page);
  await page.waitForFunction((t) => document.title === t, {timeout: 5000}, 'Skarrow Cave - Bellweir Project');
  // Full screen: entered and left, the guide hidden while in it.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null &&
                             document.body.classList.contains('full'), {timeout: 5000});
  assert.strictEqual(await visible(page, '#guide'), false, 'no guide in full screen');
  assert.strictEqual(await text(page, '#fullscreen'), 'Quitter le plein écran');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null &&
                             !document.body.classList.contains('full'), {timeout: 5000});
  assert.ok(await visible(page, '#guide'), 'the guide back');

  // The sound: the button is M, and shows what M did.
  const muted = () => page.evaluate(() => localStorage.getItem('skarrow-cave-muted'));
  assert.strictEqual(await text(page, '#sound'), 'Son\u00a0: oui (M)');
  await page.click('#sound');
  await page.waitForFunction(() => localStorage.getItem('skarrow-cave-muted') === '1', {timeout: 5000});
  assert.strictEqual(await text(page, '#sound'), 'Son\u00a0: coupé (M)');
  await page.keyboard.press('KeyM');
  await page.waitForFunction(() => localStorage.getItem('skarrow-cave-muted') === '0', {timeout: 5000});
  assert.strictEqual(await text(page, '#sound'), 'Son\u00a0: oui (M)', 'M shown on the button');
  assert.strictEqual(await muted(), '0');
  assert.deepStrictEqual(lines, []);
  await page.closeAll();

  // Recording: the button says first that the game starts again, then records with its time;
  // clicked again it offers the file, which the native replay tool checks.
  const rec = await openPage(server.url + '?stepped');
  await stepped(rec.page);
  await rec.page.click('#record');
  assert.match(await text(rec.page, '#record'), /recommence le jeu/);
  await rec.page.waitForNavigation({waitUntil: 'load'});
  await stepped(rec.page);
  assert.match(await text(rec.page, '#record'), /^enregistrement 0:0\d/);
  await playInPage(rec.page, ['frames 60', 'down D', 'frames 16', 'up D', 'frames 120'].join('\n'),
                   workDir, 'window');
  await rec.page.waitForFunction(() => /^enregistrement 0:0[1-9]/.test(document.getElementById('record').textContent),
                                 {timeout: 5000});
  await rec.page.evaluate(() => {
    window.skarrowDownloads = [];
    HTMLAnchorElement.prototype.click = function () { window.skarrowDownloads.push(this.href); };
  });
  await rec.page.click('#record');
  const files = await rec.page.evaluate(() => Promise.all(window.skarrowDownloads.map(
      async (href) => (await fetch(href)).text())));
  assert.strictEqual(files.length, 1, 'one file offered');
  assert.strictEqual(await text(rec.page, '#record'), 'Enregistrer (F9)');
  const file = path.join(workDir, 'button.replay');
  fs.writeFileSync(file, files[0]);
  const native = spawnSync(nativeReplay, [file], {cwd: root, encoding: 'utf8'});
  assert.strictEqual(native.status, 0, `the native replay: ${native.stdout}${native.stderr}`);
  assert.deepStrictEqual(rec.lines, []);
  await rec.page.closeAll();
});

// The Pause and Sound buttons press the game's own controls for them, never a made-up P or M:
// a click toggles even while the player holds the key, lets go of nothing the player holds, and
// a recording says the button was pressed (and plays back natively).
test('Pause and Sound press the game\'s controls: a held key stays held, the recording says the button',
     async () => {
  const {page, lines} = await openPage(server.url + '?stepped&record');
  await stepped(page);
  const step = (n) => page.evaluate((k) => Module.skarrowStep(k, Math.fround(1 / 60)), n);
  await step(30);
  // M held down mutes; the button clicked meanwhile unmutes; M let go changes nothing. The
  // game tells the page, whose Sound button follows.
  const sound = () => page.$eval('#sound', (b) => b.getAttribute('aria-pressed'));
  await page.keyboard.down('KeyM');
  await step(2);
  assert.strictEqual(await sound(), 'false', 'M mutes');
  await page.click('#sound');
  await step(2);
  assert.strictEqual(await sound(), 'true', 'the Sound button unmutes while M is held');
  await page.keyboard.up('KeyM');
  await step(2);
  assert.strictEqual(await sound(), 'true', 'M let go: still on');
  // P held opens the pause menu; the button closes it. Paused, the picture stands still; the
  // cave's lamps flicker while the game runs.
  const paused = async () => {
    await step(2);
    const a = await canvasPixels(page);
    await step(30);
    return Buffer.compare(Buffer.from(a), Buffer.from(await canvasPixels(page))) === 0;
  };
  assert.strictEqual(await paused(), false, 'the game runs');
  await page.keyboard.down('KeyP');
  assert.strictEqual(await paused(), true, 'P opens the pause menu');
  await page.click('#pause');
  assert.strictEqual(await paused(), false, 'the Pause button closes it while P is held');
  await page.keyboard.up('KeyP');
  await page.click('#pause');
  assert.strictEqual(await paused(), true, 'and opens it again');
  await page.click('#pause');
  assert.strictEqual(await paused(), false, 'and closes it');
  await page.evaluate(() => {
    window.skarrowDownloads = [];
    HTMLAnchorElement.prototype.click = function () { window.skarrowDownloads.push(this.href); };
  });
  await page.keyboard.press('F9');
  const [recording] = await page.evaluate(() => Promise.all(window.skarrowDownloads.map(
      async (href) => (await fetch(href)).text())));
  const said = recording.split('\n').filter((l) => /^(down|up|touch) /.test(l));
  assert.deepStrictEqual(said, ['down M', 'touch mute down', 'touch mute up', 'up M', 'down P',
                                'touch pause down', 'touch pause up', 'up P', 'touch pause down',
                                'touch pause up', 'touch pause down', 'touch pause up'],
                         'each key and each button as pressed');
  const file = path.join(workDir, 'buttons.replay');
  fs.writeFileSync(file, recording);
  const native = spawnSync(nativeReplay, [file], {cwd: root, encoding: 'utf8'});
  assert.strictEqual(native.status, 0, `the native replay: ${native.stdout}${native.stderr}`);
  assert.deepStrictEqual(lines.filter((l) => l.type === 'error' || l.type === 'pageerror'), []);
  await page.closeAll();
});

test('each failure is one French sentence on the page and in the console, and no uncaught error',
     async () => {
  const wasm = fs.readFileSync(path.join(pageDir, 'skarrow-cave.wasm'));
  const script = fs.readFileSync(path.join(pageDir, 'skarrow-cave.js'));
  const cases = [
    {name: 'no WebAssembly', sentence: /ne sait pas exécuter WebAssembly/, fatal: true,
     before: (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; })},
    {name: 'a missing wasm', sentence: /ne donne pas son fichier skarrow-cave\.wasm/, fatal: true,
     spoil: (dir) => fs.rmSync(path.join(dir, 'skarrow-cave.wasm'))},
    {name: 'a broken wasm', sentence: /skarrow-cave\.wasm est abîmé/, fatal: true,
     spoil: (dir) => fs.writeFileSync(path.join(dir, 'skarrow-cave.wasm'), wasm.subarray(0, 5000))},
    {name: 'a missing script', sentence: /ne donne pas son fichier skarrow-cave\.js/, fatal: true,
     spoil: (dir) => fs.rmSync(path.join(dir, 'skarrow-cave.js'))},
    {name: 'a broken script', sentence: /skarrow-cave\.js est abîmé/, fatal: true,
     spoil: (dir) => fs.writeFileSync(path.join(dir, 'skarrow-cave.js'), script.subarray(0, 3000))},
    {name: 'a missing, an empty and a broken picture', fatal: false,
     sentence: /^3 images manquent ou sont abîmées\s:\sSprite\/(.*)\s;\sle jeu continue sans elles\.$/,
     spoil: (dir) => {
       spoilPicture(dir, 'Sprite/Chest.png', null);
       spoilPicture(dir, 'Sprite/Door0.png', '');
       spoilPicture(dir, 'Sprite/Door1.png',
                    fs.readFileSync(path.join(dir, 'Sprite/Door1.png')).subarray(0, 60));
     }},
  ];
  for (const c of cases) {
    const copy = await servedCopy(c.name.replace(/\W+/g, '-'), c.spoil || (() => {}));
    try {
      const {page, lines} = await openPage(copy.server.url, {before: c.before});
      const where = c.fatal ? '#loading-text' : '#page-fault';
      await page.waitForFunction((s) => document.querySelector(s).textContent !== '' &&
                                        document.querySelector(s).className === 'fault',
                                 {timeout: 10000}, where);
      const said = await text(page, where);
      assert.match(said, c.sentence, c.name);
      assert.ok(await visible(page, where), `${c.name}: the sentence is shown`);
      assert.ok(await visible(page, 'h1'), `${c.name}: never a black page`);
      if (c.fatal) {
        assert.deepStrictEqual(lines.filter((l) => l.type === 'error' && !/Failed to load resource/.test(l.text))
                                    .map((l) => l.text), [said], `${c.name}: the sentence in the console`);
      } else {
        await firstFrame(page);
        assert.strictEqual(await visible(page, '#loading'), false, 'the game plays on');
        assert.match(said, /Chest\.png \(introuvable\)/);
        assert.match(said, /Door0\.png \(abîmée\)/);
        assert.match(said, /Door1\.png \(abîmée\)/);
      }
      assert.deepStrictEqual(lines.filter((l) => l.type === 'pageerror'), [], `${c.name}: no uncaught error`);
      await page.closeAll();
    } finally {
      copy.server.stop();
    }
  }

  // A full storage: the dropped file cannot be kept over the reload; the page says so and plays on.
  const {page, lines} = await openPage(server.url + '?stepped', {before: (p) => p.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
    };
  })});
  await stepped(page);
  await page.evaluate(() => {
    const files = new DataTransfer();
    files.items.add(new File(['recording 1\n'], 'run.replay', {type: 'text/plain'}));
    document.getElementById('canvas').dispatchEvent(
        new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
  });
  await page.waitForFunction(() => document.getElementById('page-fault').textContent !== '', {timeout: 5000});
  const full = await text(page, '#page-fault');
  assert.match(full, /^Le stockage du navigateur est plein/);
  assert.deepStrictEqual(lines.map((l) => l.text), [full], 'the sentence in the console, nothing else');
  await page.closeAll();
});

// Drops `text` as a file named `name` on the page.
const drop = (page, name, body) => page.evaluate((n, t) => {
  const files = new DataTransfer();
  files.items.add(new File([t], n, {type: 'text/plain'}));
  document.getElementById('canvas').dispatchEvent(
      new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
}, name, body);

test('a recording in progress is not thrown away: leaving asks, a dropped file offers it first', async () => {
  const {page, lines} = await openPage(server.url + '?stepped&record');
  await stepped(page);
  assert.strictEqual(await page.evaluate(() => Module.skarrowRecording), true);
  await page.keyboard.press('KeyD');  // a gesture: browsers ask before leaving only after one
  await page.evaluate(() => Module.skarrowStep(30, Math.fround(1 / 60)));
  // F5 or a close: the browser asks; staying keeps the recording going.
  const asked = [];
  page.on('dialog', (d) => {
    asked.push(d.type());
    d.dismiss();
  });
  await page.evaluate(() => { location.reload(); });
  await sleep(500);
  assert.deepStrictEqual(asked, ['beforeunload'], 'asked before the reload');
  assert.strictEqual(await page.evaluate(() => Module.skarrowRecording), true, 'still recording');

  // A file dropped: the recording is offered first, then the dropped file plays.
  await page.evaluate(() => {
    window.skarrowDownloads = [];
    HTMLAnchorElement.prototype.click = function () {
      window.skarrowDownloads.push({name: this.download, href: this.href});
      fetch(this.href).then((r) => r.text()).then((t) => { sessionStorage.setItem('offered', t); });
    };
  });
  await Promise.all([page.waitForNavigation({waitUntil: 'load', timeout: 10000}),
                     drop(page, 'other.replay', 'recording 1\ndt 0.0166666675\nframes 10\nend\n')]);
  await stepped(page);
  const offered = await page.evaluate(() => sessionStorage.getItem('offered'));
  assert.ok(offered && /^recording 1$/m.test(offered) && /\nend\n$/.test(offered),
            `the recording was offered before the page went: ${String(offered).slice(0, 80)}`);
  const file = path.join(workDir, 'kept.replay');
  fs.writeFileSync(file, offered);
  const native = spawnSync(nativeReplay, [file], {cwd: root, encoding: 'utf8'});
  assert.strictEqual(native.status, 0, `the offered recording replays: ${native.stdout}${native.stderr}`);
  assert.deepStrictEqual(asked, ['beforeunload'], 'no question once the recording was offered');
  assert.deepStrictEqual(lines.filter((l) => l.type === 'pageerror'), []);
  await page.closeAll();
});

test('after a dropped recording has played, its outcome stays and any key gives the game back', async () => {
  const {page, lines} = await openPage(server.url + '?stepped');
  await stepped(page);
  // As the recorder writes it: frame times, and the trail (computed by the native tool) before
  // the end, which a recording played back must have.
  const frames = 'frame 0.0166666675\nframes 29\n';
  const traced = path.join(workDir, 'short-trail.replay');
  fs.writeFileSync(traced, frames + 'print trail\n');
  const trail = spawnSync(nativeReplay, [traced], {cwd: root, encoding: 'utf8'}).stdout.trim();
  assert.match(trail, /^trail=[0-9a-f]{16}$/, 'the native tool prints the trail');
  const recording = `recording 1\n${frames}expect ${trail.replace('=', ' ')}\nend\n`;
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), drop(page, 'short.replay', recording)]);
  await stepped(page);
  await page.evaluate(() => Module.skarrowStep(100, 1));
  await page.waitForFunction(() => Module.skarrowPlayEnded === true, {timeout: 5000});
  assert.match(await text(page, '#skarrow-line'), /played to its end|check failed/);
  assert.ok(await visible(page, '#back'), 'the button that gives the game back');
  assert.ok(await visible(page, '#skarrow-line'), 'the outcome stays shown');
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.keyboard.press('KeyE')]);
  await stepped(page);
  assert.strictEqual(await page.evaluate(() => Module.skarrowPlayEnded), false, 'the game again');
  assert.strictEqual(await page.evaluate(() => location.search), '?stepped');
  // The game plays: walking moves the picture.
  const before = await canvasPixels(page);
  await page.keyboard.down('KeyD');
  await page.evaluate(() => Module.skarrowStep(60, Math.fround(1 / 60)));
  await page.keyboard.up('KeyD');
  const after = await canvasPixels(page);
  assert.notDeepStrictEqual(Buffer.from(after), Buffer.from(before), 'the game answers the keys');
  assert.deepStrictEqual(lines.filter((l) => l.type === 'pageerror'), []);
  await page.closeAll();
});

// Waits until the page's service worker has cached its build (every file its list names) and
// controls the page.
const cached = (page) => page.waitForFunction(async (files) => {
  if (!navigator.serviceWorker.controller) return false;
  const keys = (await caches.keys()).filter((k) => k.startsWith('skarrow-cave-'));
  return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length === files;
}, {timeout: 20000, polling: 200},
(fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8').match(/^\s*\['/gm) || []).length);

test('offline: after one visit the whole playthrough plays with the network off, picture for picture',
     async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 1024});
  const lines = [];
  page.on('pageerror', (e) => lines.push(e.message));
  await page.goto(server.url, {waitUntil: 'load'});
  await firstFrame(page);
  await page.reload({waitUntil: 'load'});  // a page the worker controls from its start
  await cached(page);
  await page.setOfflineMode(true);
  const nativeShots = path.join(workDir, 'offline', 'native');
  const pageShots = path.join(workDir, 'offline', 'page');
  fs.mkdirSync(nativeShots, {recursive: true});
  fs.mkdirSync(pageShots, {recursive: true});
  const scriptText = fs.readFileSync(path.join(root, 'tests/puzzles/playthrough.replay'), 'utf8')
                         .replace(/@PLAYTHROUGH_PICTURES@/g, nativeShots);
  const script = path.join(workDir, 'offline', 'playthrough.replay');
  fs.writeFileSync(script, scriptText);
  execFileSync(nativeReplay, [script], {cwd: root, stdio: ['ignore', 'ignore', 'inherit']});
  await page.goto(server.url + '?stepped', {waitUntil: 'load'});
  await stepped(page);
  const shots = await playInPage(page, scriptText, pageShots, 'window');
  assert.ok(shots.length >= 10, `${shots.length} pictures`);
  for (const shot of shots) {
    execFileSync(samePixels, [path.join(nativeShots, shot.name), shot.file], {stdio: ['ignore', 'ignore', 'inherit']});
  }
  assert.deepStrictEqual(lines, []);
  await context.close();
});

// A second build deployed while a page of the first is open: that page keeps getting its own
// build's files (a picture fetched late, as the menu's Langue fetches the other language's), and
// the next visit reloads into the second build whole.
test('an update: an open page keeps its build\'s files; the next visit takes the second build whole',
     async () => {
  const dir = path.join(workDir, 'update');
  fs.cpSync(pageDir, dir, {recursive: true});
  const site = await serve(dir);
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(site.url, {waitUntil: 'load'});
    await firstFrame(page);
    await page.reload({waitUntil: 'load'});
    await cached(page);
    const first = await page.evaluate(async () => (await caches.keys()));
    const late = 'Sprite/en/Menu.png';
    const firstPicture = fs.readFileSync(path.join(dir, late));
    // The second build: another script, another page and another picture, so another name.
    const js = path.join(dir, 'skarrow-cave.js');
    fs.appendFileSync(js, '\n// the second build\n');
    const html = path.join(dir, 'index.html');
    fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<body', '<!-- the second build --><body'));
    const picture = path.join(dir, late);
    fs.writeFileSync(picture, Buffer.concat([firstPicture, Buffer.from('the second build')]));
    // Its worker, as the build writes it: its name and each file's digest.
    const digest = (f) => require('node:crypto').createHash('sha256').update(fs.readFileSync(f)).digest('hex');
    const sw = path.join(dir, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8')
        .replace(/skarrow-cave-[0-9a-f]+'/, 'skarrow-cave-second0build00\'')
        .replace(/(\['(?:\.\/|index\.html)', ')[0-9a-f]+/g, `$1${digest(html)}`)
        .replace(/(\['skarrow-cave\.js', ')[0-9a-f]+/, `$1${digest(js)}`)
        .replace(/(\['Sprite\/en\/Menu\.png', ')[0-9a-f]+/, `$1${digest(picture)}`));
    // The open page finds the second worker, which takes its build whole and waits.
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return (await caches.keys()).includes('skarrow-cave-second0build00') && !registration.installing &&
             /second/.test(await (await fetch('sw.js', {cache: 'no-store'})).text());
    }, {timeout: 20000, polling: 200});
    const open = await page.evaluate(async (name) => ({
      page: document.documentElement.outerHTML.includes('the second build'),
      picture: Array.from(new Uint8Array(await (await fetch(name)).arrayBuffer())),
    }), late);
    assert.strictEqual(open.page, false, 'the open page is the first build');
    assert.deepStrictEqual(Buffer.from(open.picture), firstPicture, `the open page's ${late} is its build's`);
    assert.ok(await page.evaluate(async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting)),
              'the second worker waits');
    // The next visit: the second build whole, the first's cache gone.
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => document.documentElement.outerHTML.includes('the second build'),
                               {timeout: 20000, polling: 200});
    await firstFrame(page);
    const now = await page.evaluate(async (name) => ({
      caches: await caches.keys(),
      script: (await (await caches.match('skarrow-cave.js')).text()).endsWith('// the second build\n'),
      picture: new TextDecoder().decode(await (await fetch(name)).arrayBuffer()).endsWith('the second build'),
      loaded: performance.getEntriesByType('resource').map((e) => e.name)
          .filter((n) => /skarrow-cave\.js$/.test(n)).length,
    }), late);
    assert.notDeepStrictEqual(first, ['skarrow-cave-second0build00']);
    assert.deepStrictEqual(now, {caches: ['skarrow-cave-second0build00'], script: true, picture: true, loaded: 1},
                           'the second build only');
    await context.close();
  } finally {
    site.stop();
  }
});

test('the key guide holds whole, no word cut and nothing to scroll, in every viewport from 1024 x 600 up', async () => {
  const failures = [];
  for (const lang of ['fr', 'en']) {
    for (const [w, h] of [[1024, 600], [1024, 768], [1280, 720], [1366, 768], [1440, 900], [1600, 900],
                          [1680, 1050], [1920, 1080], [2560, 1440]]) {
      const {page} = await openPage(server.url + '?lang=' + lang, {viewport: {width: w, height: h}});
      await firstFrame(page);
      const got = await page.evaluate(() => {
        if (document.body.classList.contains('folded')) document.getElementById('show-guide').click();
        const g = document.getElementById('guide');
        const r = g.getBoundingClientRect();
        return {sw: g.scrollWidth, cw: g.clientWidth, sh: g.scrollHeight, ch: g.clientHeight,
                inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5};
      });
      if (got.sw > got.cw || got.sh > got.ch || !got.inside) failures.push(`${lang} ${w} x ${h}: ${JSON.stringify(got)}`);
      await page.closeAll();
    }
  }
  assert.deepStrictEqual(failures, []);
});

test('the Aide hint\'s Solution: a folded section marked as a spoiler, the way through the three rooms and the five coins, in both languages', async () => {
  for (const [lang, spoiler, coin, rooms] of [
    ['fr', /^Solution \(attention\u00a0: elle d\u00e9voile tout\)$/, /Skarrow Coin/, ['Salle 1', 'Salle 2', 'Salle 3']],
    ['en', /^Solution \(beware: it gives everything away\)$/, /Skarrow Coin/, ['Room 1', 'Room 2', 'Room 3']]]) {
    const {page} = await openPage(server.url + '?lang=' + lang, {viewport: {width: 1366, height: 768}});
    await firstFrame(page);
    const got = await page.evaluate(() => {
      const d = document.getElementById('solution');
      const steps = [...d.querySelectorAll('li')].map((li) => li.textContent);
      return {open: d.open, summary: d.querySelector('summary').textContent,
              hidden: d.querySelector('#solution-rooms').getClientRects().length === 0,
              rooms: [...d.querySelectorAll('h3')].map((h) => h.textContent.split(',')[0]), steps};
    });
    assert.strictEqual(got.open, false, `${lang}: folded`);
    assert.ok(got.hidden, `${lang}: nothing of it shows folded`);
    assert.match(got.summary, spoiler);
    assert.deepStrictEqual(got.rooms, rooms);
    // Five coins: three in room 1, one in each of the others; and the keys of the five puzzles.
    assert.strictEqual(got.steps.filter((s) => coin.test(s)).length, 3, `${lang}: ${got.steps}`);
    assert.match(got.steps[0], lang === 'fr' ? /trois/ : /three/);
    assert.strictEqual(got.steps.filter((s) => /\bE\b/.test(s)).length, 5, `${lang}: E for the coins, the chest, the hiding place, the trapdoor and the clue stone`);
    assert.ok(got.steps.some((s) => /\bG\b/.test(s)), `${lang}: G for the door`);
    await page.closeAll();
  }
});
