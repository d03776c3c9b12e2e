// The page inside a portal's frame, in Debian's headless Chromium: a host page on another origin
// (another port) holds it in an iframe, as game portals do. A click or tap on the game gives it
// the keys, its "click to play" shows until then, the game's keys never scroll the host, the
// page fits its frame, and full screen works with allow="fullscreen".
//
//   node tests/web/page_frame_test.js PAGE_DIR WORK_DIR
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {launchBrowser, serve} = require('./browser.js');

const [pageDir, workDir] = process.argv.slice(2);
const kDt = Math.fround(1 / 60);
const kFrame = {width: 800, height: 600};

let browser;
let game;
let host;
test.before(async () => {
  fs.rmSync(workDir, {recursive: true, force: true});
  const hostDir = path.join(workDir, 'host');
  fs.mkdirSync(hostDir, {recursive: true});
  browser = await launchBrowser();
  game = await serve(pageDir);
  // A portal's page: a heading, the frame, and far more page under it than the window holds.
  fs.writeFileSync(path.join(hostDir, 'index.html'), `<!doctype html><meta charset="utf-8">
<body style="margin:0"><h1 style="margin:8px">A portal</h1>
<iframe id="game" width="${kFrame.width}" height="${kFrame.height}" allow="fullscreen"
        style="border:0;display:block;margin:0 8px"></iframe>
<div style="height:5000px">more games</div>
<script>document.getElementById('game').src = decodeURIComponent(location.hash.slice(1));</script>`);
  host = await serve(hostDir);
});
test.after(async () => {
  if (browser) await browser.close();
  if (game) game.stop();
  if (host) host.stop();
});

async function openInFrame(query, viewport = {width: 1366, height: 768}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const address = game.url + query;
  assert.notStrictEqual(new URL(address).origin, new URL(host.url).origin);
  await page.goto(host.url + '#' + encodeURIComponent(address), {waitUntil: 'load'});
  const handle = await page.waitForSelector('#game');
  const frame = await handle.contentFrame();
  // A frame of another origin runs in a process of its own, which no test script reaches
  // before it loads: it runs its own frames, on the clock.
  await frame.waitForFunction(() => performance.getEntriesByName('skarrow-first-frame').length > 0 &&
                                    !document.body.classList.contains('loading'), {timeout: 15000});
  const box = await handle.boundingBox();
  return {page, frame, box, errors, close: () => context.close()};
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const step = (frame, n) => sleep(n * kDt * 1000);
const scrollY = (page) => page.evaluate(() => window.scrollY);
const shown = (frame, id) => frame.evaluate((i) => {
  const e = document.getElementById(i);
  return Boolean(e) && getComputedStyle(e).display !== 'none' && e.getClientRects().length > 0;
}, id);

test('a click on the game gives it the keys, and its keys never scroll the host', async () => {
  for (const lang of ['fr', 'en']) {
    const t = await openInFrame(`?lang=${lang}`);
    await t.page.focus('h1').catch(() => {});
    assert.strictEqual(await t.frame.evaluate(() => document.hasFocus()), false,
                       'the host has the focus at first');
    assert.ok(await shown(t.frame, 'click-to-play'), `${lang}: "click to play" shows without the focus`);
    assert.strictEqual(await t.frame.evaluate(() => document.getElementById('click-to-play').textContent),
                       lang === 'fr' ? 'Cliquez ou touchez le jeu pour jouer' : 'Click or tap the game to play');

    // A click on the canvas, in the frame's middle, as a player would.
    await t.page.mouse.click(t.box.x + t.box.width / 2, t.box.y + t.box.height / 2);
    await t.frame.waitForFunction(() => document.hasFocus(), {timeout: 3000}).catch(() => {});
    assert.strictEqual(await t.frame.evaluate(() => document.hasFocus()), true,
                       `${lang}: the frame has the focus after a click on the game`);
    assert.ok(!(await shown(t.frame, 'click-to-play')), `${lang}: "click to play" goes with the focus`);

    // The keys are the game's: walking right under the hint sign and reading it is progress,
    // kept at once; and none of the keys that scroll moved the host.
    // The frame runs on its own clock: E is pressed all along the walk, until the sign is read.
    const read = () => t.frame.evaluate(() => /\nset bHintSignRead 1\n/.test(
        localStorage.getItem('skarrow-cave-progress') || ''));
    await t.page.keyboard.down('KeyD');
    for (let i = 0; i < 60 && !(await read()); ++i) {
      await t.page.keyboard.press('KeyE');
      await sleep(30);
    }
    await t.page.keyboard.up('KeyD');
    const kept = await t.frame.evaluate(() => localStorage.getItem('skarrow-cave-progress'));
    assert.match(kept || '', /\nset bHintSignRead 1\n/, `${lang}: the game took D and E`);
    for (const key of ['ArrowDown', 'Space', 'PageDown', 'End', 'ArrowUp', 'ArrowRight']) {
      await t.page.keyboard.press(key);
      await step(t.frame, 2);
    }
    // Held, as a player walks: the repeats too.
    await t.page.keyboard.down('ArrowDown');
    for (let i = 0; i < 5; ++i) await t.page.keyboard.down('ArrowDown');
    await t.page.keyboard.up('ArrowDown');
    await sleep(200);
    assert.strictEqual(await scrollY(t.page), 0, `${lang}: the host never scrolled`);
    assert.deepStrictEqual(t.errors, []);
    await t.close();
  }
});

test('a click beside the canvas gives the keys too; a click on the host takes them back', async () => {
  const t = await openInFrame('');
  // The frame's top-left corner: the heading, not the canvas.
  await t.page.mouse.click(t.box.x + 4, t.box.y + 4);
  await t.frame.waitForFunction(() => document.hasFocus(), {timeout: 3000}).catch(() => {});
  assert.strictEqual(await t.frame.evaluate(() => document.hasFocus()), true);
  await t.page.mouse.click(t.box.x + t.box.width / 2, t.box.y + t.box.height + 40);
  await t.frame.waitForFunction(() => !document.hasFocus(), {timeout: 3000});
  assert.ok(await shown(t.frame, 'click-to-play'), '"click to play" is back once the host has the focus');
  await t.close();
});

test('the page fits its frame, and full screen works from the frame', async () => {
  for (const viewport of [{width: 1366, height: 768}, {width: 1024, height: 700}]) {
    const t = await openInFrame('', viewport);
    const sizes = await t.frame.evaluate(() => {
      const r = document.documentElement;
      return {sw: r.scrollWidth, sh: r.scrollHeight, cw: r.clientWidth, ch: r.clientHeight,
              iw: innerWidth, ih: innerHeight};
    });
    assert.ok(sizes.sw <= sizes.cw && sizes.sh <= sizes.ch, `no scrolling in the frame: ${JSON.stringify(sizes)}`);
    assert.strictEqual(sizes.cw, sizes.iw, `no scroll bar: ${JSON.stringify(sizes)}`);
    assert.strictEqual(sizes.ch, sizes.ih, `no scroll bar: ${JSON.stringify(sizes)}`);
    const canvas = await t.frame.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom};
    });
    assert.ok(canvas.left >= 0 && canvas.top >= 0 && canvas.right <= kFrame.width &&
              canvas.bottom <= kFrame.height, `the canvas inside the frame: ${JSON.stringify(canvas)}`);

    const button = await t.frame.$('#fullscreen');
    await button.click();
    await t.frame.waitForFunction(() => document.fullscreenElement === document.documentElement,
                                  {timeout: 5000});
    await t.frame.waitForFunction(() => document.body.classList.contains('full'));
    await (await t.frame.$('#fullscreen')).click();
    await t.frame.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
    await t.close();
  }
});
