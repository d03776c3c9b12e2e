// The gamepad in the page, in Debian's headless Chromium: a scripted pad of the standard mapping
// stands in for navigator.getGamepads. Each scene is played with the pad in the page and with
// the keys of the same controls (and the stick for the pointer, which the game draws while the
// pad moves it) in the native replay tool; the pictures must agree.
//
//   node tests/web/page_pad_test.js PAGE_DIR NATIVE_REPLAY SAME_PIXELS WORK_DIR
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
const kDt = Math.fround(1 / 60);
// The standard mapping's buttons and axes the scenes use.
const kPad = {A: 0, X: 2, Y: 3, RB: 5, RIGHT: 15};
const kAxis = {LX: 0, RX: 2, RY: 3};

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

// A stepped page whose navigator.getGamepads returns window.skarrowPads, set by the test.
async function openPadPage() {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 1024});
  const lines = [];
  page.on('console', (m) => lines.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => lines.push({type: 'pageerror', text: e.message}));
  await page.evaluateOnNewDocument(() => {
    window.skarrowPads = [null, null, null, null];
    Object.defineProperty(navigator, 'getGamepads',
                          {value: () => window.skarrowPads, configurable: true});
  });
  await page.goto(server.url + '?stepped', {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  return {page, lines};
}

async function canvasPng(page, file) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const copy = new OffscreenCanvas(c.width, c.height).getContext('2d', {willReadFrequently: true});
    copy.drawImage(c, 0, 0);
    const data = copy.getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(s);
  });
  fs.writeFileSync(file, writePng(new Uint8Array(Buffer.from(b64, 'base64')), 1024, 960));
}

// Plays `steps` in the page: ['frames', n], ['press', button], ['release', button],
// ['axis', index, value], ['plug'], ['unplug'], ['shot', name]. The pad is plugged in at the
// start. `native` is the same scene as a replay script of keys and mouse.
async function samePadPlay(name, steps, native) {
  const dir = path.join(workDir, name);
  fs.mkdirSync(dir, {recursive: true});
  const script = path.join(dir, 'native.replay');
  fs.writeFileSync(script, native.join('\n').replace(/@DIR@/g, dir) + '\n');
  execFileSync(nativeReplay, [script], {cwd: root, stdio: ['ignore', 'ignore', 'inherit']});

  const {page, lines} = await openPadPage();
  const plug = () => page.evaluate(() => {
    const pad = {id: 'scripted pad', index: 0, connected: true, mapping: 'standard',
                 timestamp: 0, axes: [0, 0, 0, 0], buttons: []};
    for (let b = 0; b < 17; ++b) pad.buttons.push({pressed: false, touched: false, value: 0});
    window.skarrowPads[0] = pad;
    window.dispatchEvent(Object.assign(new Event('gamepadconnected'), {gamepad: pad}));
  });
  await plug();
  const shots = [];
  for (const [op, a, b] of steps) {
    if (op === 'frames') {
      await page.evaluate((n, d) => Module.skarrowStep(n, d), a, kDt);
    } else if (op === 'press' || op === 'release') {
      await page.evaluate((i, on) => {
        Object.assign(window.skarrowPads[0].buttons[i], {pressed: on, touched: on, value: on ? 1 : 0});
      }, a, op === 'press');
    } else if (op === 'axis') {
      await page.evaluate((i, v) => { window.skarrowPads[0].axes[i] = v; }, a, b);
    } else if (op === 'unplug') {
      await page.evaluate(() => {
        const pad = window.skarrowPads[0];
        pad.connected = false;
        window.skarrowPads[0] = null;
        window.dispatchEvent(Object.assign(new Event('gamepaddisconnected'), {gamepad: pad}));
      });
    } else if (op === 'shot') {
      const file = path.join(dir, `page-${a}`);
      await canvasPng(page, file);
      shots.push(a);
    } else {
      assert.fail(`no step ${op}`);
    }
  }
  assert.ok(shots.length > 0, 'the scene takes pictures');
  for (const shot of shots) {
    try {
      execFileSync(samePixels, [path.join(dir, shot), path.join(dir, `page-${shot}`)],
                   {stdio: ['ignore', 'ignore', 'pipe']});
    } catch (e) {
      assert.fail(`${name}: the page with the pad differs from the native ${shot}:\n${e.stderr}`);
    }
  }
  assert.deepStrictEqual(lines, [], 'no console line');
  await page.close();
}

test('the d-pad walks, A jumps, X reads the sign, Y opens the hint menu, the right stick and ' +
     'the right shoulder buy a hint: as with the keys and the mouse', async () => {
  // The right stick at full lean down and half lean right (past its dead zone) for 60 frames of
  // 160 px/s takes the pointer from the corner to (80, 160), on Oui.
  const tap = (button) => [['press', button], ['frames', 1], ['release', button]];
  await samePadPlay('pad-menu', [
    ['frames', 60], ['press', kPad.RIGHT], ['frames', 16], ['release', kPad.RIGHT],
    ['frames', 120], ...tap(kPad.X), ['frames', 69], ['shot', 'panel.png'], ...tap(kPad.X),
    ['frames', 2], ...tap(kPad.A), ['frames', 29], ...tap(kPad.X), ['frames', 70], ...tap(kPad.X),
    ['frames', 59], ['shot', 'jumped.png'], ...tap(kPad.Y), ['axis', kAxis.RX, 0.6],
    ['axis', kAxis.RY, 1], ['frames', 60], ['axis', kAxis.RX, 0], ['axis', kAxis.RY, 0],
    ...tap(kPad.RB), ['frames', 69], ['shot', 'hint.png'],
  ], [
    'frames 60', 'down RIGHT', 'frames 16', 'up RIGHT', 'frames 120', 'tap E', 'frames 70',
    'shot @DIR@/panel.png', 'tap E', 'frames 3', 'tap SPACE', 'frames 30', 'tap E', 'frames 71',
    'tap E', 'frames 60', 'shot @DIR@/jumped.png', 'tap H', 'frames 1',
    // The pointer is the pad's: the game draws it, so the native run moves it with the stick too.
    'stick 0.6 1', 'frames 60', 'stick 0 0', 'pad RIGHTSHOULDER down', 'frames 1',
    'pad RIGHTSHOULDER up', 'frames 70', 'shot @DIR@/hint.png',
  ]);
});

test('the left stick walks; unplugging the pad while walking stops the walk', async () => {
  // Held on, the walk would take the explorer over the ledge; unplugged, he slides to rest.
  await samePadPlay('pad-unplug', [
    ['frames', 60], ['axis', kAxis.LX, 0.9], ['frames', 18], ['shot', 'walking.png'],
    ['unplug'], ['frames', 120], ['shot', 'unplugged.png'],
  ], [
    'frames 60', 'down D', 'frames 18', 'shot @DIR@/walking.png', 'up D', 'frames 120',
    'shot @DIR@/unplugged.png',
  ]);
});
