// The page's figures in Debian's headless Chromium, printed by scripts/bench:
//   - the whole page transferred on a first visit (HTML, script, wasm, pictures);
//   - from the load event to the end of the first frame on the canvas;
//   - the work inside the animation callback, against a bare page that only copies a
//     1024 x 960 picture to the same kind of canvas, the two measured in turn in one browser.
//
//   node tests/web/page_bench.js PAGE_DIR
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {launchBrowser, serve} = require('./browser.js');

const pageDir = process.argv[2];
const kLoads = 7;            // fresh visits timed
const kRounds = 4;           // bare page and game measured in turn
const kWarmupMs = 1500;      // start-up and the explorer's fall are not counted
const kCountMs = 3000;
const kMaxPageBytes = 1 << 20;
const kMaxFirstFrameMs = 300;
const kMaxFrameRatio = 1.5;

// The bare page: the same canvas, the same 2D context and the same copy of a picture held in
// memory, and nothing else.
const kBarePage = `<!doctype html><html><head><meta charset="utf-8"><title>bare</title>
<link rel="icon" href="data:,"><style>html, body { margin: 0; height: 100%; background: #111; }
body { display: flex; align-items: center; justify-content: center; }
canvas { display: block; image-rendering: pixelated; }</style></head><body>
<canvas id="canvas" width="1024" height="960"></canvas><script>
const context = document.getElementById('canvas').getContext('2d', {alpha: false});
const memory = new Uint8ClampedArray(1024 * 960 * 4);
for (let i = 0; i < memory.length; ++i) memory[i] = (i * 7) & 0xff;
const image = new ImageData(memory, 1024, 960);
function frame() { context.putImageData(image, 0, 0); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script></body></html>`;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Times every animation callback of the page from its start.
async function timedPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 1024});
  await page.evaluateOnNewDocument(() => {
    window.skarrowCallbackMs = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((t) => {
      const start = performance.now();
      callback(t);
      window.skarrowCallbackMs.push(performance.now() - start);
    });
  });
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// Walking right and left in turn near the start, so that the view scrolls in most frames and
// the whole picture changes.
async function walkToAndFro(page, ms) {
  const kLegMs = 350;  // short of the ledge on the right
  const end = Date.now() + ms;
  for (let leg = 0; Date.now() < end; ++leg) {
    const key = leg % 2 === 0 ? 'KeyD' : 'KeyA';
    await page.keyboard.down(key);
    await new Promise((r) => setTimeout(r, kLegMs));
    await page.keyboard.up(key);
  }
}

async function callbackCost(browser, url, walking) {
  const page = await timedPage(browser, url);
  await new Promise((r) => setTimeout(r, kWarmupMs));
  const skip = await page.evaluate(() => window.skarrowCallbackMs.length);
  if (walking) {
    await walkToAndFro(page, kCountMs);
  } else {
    await new Promise((r) => setTimeout(r, kCountMs));
  }
  const times = (await page.evaluate(() => window.skarrowCallbackMs)).slice(skip);
  await page.close();
  // The mean, not the median: the page's clock is coarsened to 0.1 ms, and only an average over
  // many frames sees below that.
  return {ms: times.reduce((a, b) => a + b, 0) / times.length, frames: times.length};
}

(async () => {
  const bareDir = fs.mkdtempSync(path.join(os.tmpdir(), 'skarrow-bare-'));
  fs.writeFileSync(path.join(bareDir, 'index.html'), kBarePage);
  const game = await serve(pageDir);
  const bare = await serve(bareDir);
  const browser = await launchBrowser();
  try {
    // Size and start, each visit with an empty cache.
    const bytes = [];
    const starts = [];
    const fromNavigation = [];
    for (let i = 0; i < kLoads; ++i) {
      const page = await browser.newPage();
      await page.setCacheEnabled(false);
      await page.setViewport({width: 1280, height: 1024});
      await page.goto(game.url, {waitUntil: 'load'});
      await page.waitForFunction(() => performance.getEntriesByName('skarrow-first-frame').length > 0);
      const r = await page.evaluate(() => {
        const nav = performance.getEntriesByType('navigation')[0];
        const files = performance.getEntriesByType('resource').map((e) => ({name: e.name, size: e.transferSize}));
        files.push({name: nav.name, size: nav.transferSize});
        return {files, load: nav.loadEventStart, start: nav.startTime,
                first: performance.getEntriesByName('skarrow-first-frame')[0].startTime};
      });
      bytes.push(r.files);
      starts.push(r.first - r.load);
      fromNavigation.push(r.first - r.start);
      await page.close();
    }
    const files = bytes[0];
    const total = files.reduce((s, f) => s + f.size, 0);
    const of = (re) => files.filter((f) => re.test(f.name)).reduce((s, f) => s + f.size, 0);
    console.log(`page transferred: ${(total / 1024).toFixed(0)} KiB in ${files.length} files ` +
                `(wasm ${(of(/\.wasm$/) / 1024).toFixed(0)} KiB, script ${(of(/\.js$/) / 1024).toFixed(0)} KiB, ` +
                `pictures ${(of(/\.png$/) / 1024).toFixed(0)} KiB, HTML ${(of(/\/$|\.html$/) / 1024).toFixed(1)} KiB), ` +
                `headers included; target at most 1024 KiB: ${total <= kMaxPageBytes ? 'within' : 'OVER'}`);
    const start = median(starts);
    console.log(`load event to the end of the first frame: median ${start.toFixed(1)} ms of ${kLoads} ` +
                `fresh visits (${starts.map((s) => s.toFixed(0)).join(', ')}); target under ` +
                `${kMaxFirstFrameMs} ms: ${start < kMaxFirstFrameMs ? 'within' : 'OVER'}`);
    console.log(`(from the start of the navigation to the end of the first frame: median ` +
                `${median(fromNavigation).toFixed(1)} ms; the page's preloads end before its load event)`);

    const bareMs = [];
    const standMs = [];
    const walkMs = [];
    for (let round = 1; round <= kRounds; ++round) {
      const b = await callbackCost(browser, bare.url, false);
      const stand = await callbackCost(browser, game.url, false);
      const walk = await callbackCost(browser, game.url, true);
      console.log(`round ${round}: bare page ${b.ms.toFixed(3)} ms (${b.frames} frames), ` +
                  `game standing ${stand.ms.toFixed(3)} ms (${stand.frames}), walking to and fro ` +
                  `${walk.ms.toFixed(3)} ms (${walk.frames}) a callback`);
      bareMs.push(b.ms);
      standMs.push(stand.ms);
      walkMs.push(walk.ms);
    }
    // Medians of the rounds' means.
    const base = median(bareMs);
    for (const [what, ms] of [['standing at the start', standMs], ['walking, the view scrolling', walkMs]]) {
      const ratio = median(ms) / base;
      console.log(`animation callback, ${what}: ${median(ms).toFixed(3)} ms against ` +
                  `${base.toFixed(3)} ms for the bare page, ratio ${ratio.toFixed(2)}; target at ` +
                  `most ${kMaxFrameRatio}: ${ratio <= kMaxFrameRatio ? 'within' : 'OVER'}`);
    }
  } finally {
    await browser.close();
    game.stop();
    bare.stop();
    fs.rmSync(bareDir, {recursive: true, force: true});
  }
})();
