// Shared by the page's tests: the canvas's pixels, and a replay script played in a stepped page
// the way the replay tool plays it.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {writePng} = require('../../src/engine/web/png_codec.js');

const kScreenW = 256;
const kScreenH = 240;

async function canvasPixels(page) {
  const b64 = await page.evaluate(() => {
    // Through a copy made for reading, so that the page's own canvas stays as the game has it.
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
  return new Uint8Array(Buffer.from(b64, 'base64'));
}

// Plays a replay script in the page the way the replay tool plays it: keys and clicks before
// the next frame, taps and clicks let go after it, frames of the script's dt. The pictures it
// names are read from the canvas into `outDir`. `focusBy` says how the page loses and regains
// the focus: 'window' blurs and focuses the window, 'tab' hides and shows the tab.
async function playInPage(page, scriptText, outDir, focusBy) {
  const kKeyCodes = {SPACE: 'Space', ESCAPE: 'Escape', ENTER: 'Enter', LEFT: 'ArrowLeft',
                     RIGHT: 'ArrowRight', UP: 'ArrowUp', DOWN: 'ArrowDown'};
  const keyCode = (k) => kKeyCodes[k] || (/^[A-Z]$/.test(k) ? 'Key' + k : null);
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {w: r.width, h: r.height, left: r.left, top: r.top};
  });
  let dt = Math.fround(1 / 60);
  let letGo = [];
  const shots = [];
  for (const raw of scriptText.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (line === '') continue;
    const [op, ...args] = line.split(/\s+/);
    if (op === 'dt') {
      dt = Number(args[0]);
    } else if (op === 'frames') {
      let n = Number(args[0]);
      if (n > 0 && letGo.length > 0) {
        await page.evaluate((d) => Module.skarrowStep(1, d), dt);
        for (const up of letGo) await up();
        letGo = [];
        --n;
      }
      if (n > 0) await page.evaluate((k, d) => Module.skarrowStep(k, d), n, dt);
    } else if (op === 'down' || op === 'up' || op === 'tap') {
      const code = keyCode(args[0]);
      assert.ok(code, `no browser key for ${args[0]}`);
      if (op === 'up') await page.keyboard.up(code);
      else await page.keyboard.down(code);
      if (op === 'tap') letGo.push(() => page.keyboard.up(code));
    } else if (op === 'mouse') {
      await page.mouse.move(rect.left + (Number(args[0]) + 0.5) * rect.w / kScreenW,
                            rect.top + (Number(args[1]) + 0.5) * rect.h / kScreenH);
    } else if (op === 'click') {
      await page.mouse.down();
      letGo.push(() => page.mouse.up());
    } else if (op === 'shot') {
      const file = path.join(outDir, path.basename(args[0]));
      const pixels = await canvasPixels(page);
      fs.writeFileSync(file, writePng(pixels, 1024, 960));
      shots.push({name: path.basename(args[0]), file});
    } else if (op === 'focus' && focusBy === 'tab') {
      await page.evaluate((f) => {
        const state = f === '1' ? 'visible' : 'hidden';
        Object.defineProperty(document, 'visibilityState', {value: state, configurable: true});
        Object.defineProperty(document, 'hidden', {value: state === 'hidden', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      }, args[0]);
    } else if (op === 'focus') {
      await page.evaluate((f) => window.dispatchEvent(new FocusEvent(f === '1' ? 'focus' : 'blur')),
                          args[0]);
    } else if (op === 'expect' || op === 'print' || op === 'screen') {
      // The page has no state to print; the native run checks these.
    } else {
      assert.fail(`the page cannot play '${line}'`);
    }
  }
  return shots;
}

module.exports = {canvasPixels, playInPage};
