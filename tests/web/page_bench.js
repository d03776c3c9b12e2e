// The page's figures in Debian's headless Chromium, printed by scripts/bench:
//   - every file a first visit transfers, from the browser's network events (the page's and its
//     service worker's), as they are and as a gzip-serving host sends them;
//   - from the navigation's start to the first paint and to the first frame on the canvas, and
//     the first key's handlers, on the default profile and on a phone's (network and CPU
//     throttled), medians of fresh visits;
//   - the work inside the animation callback, against a bare page that only copies a
//     1024 x 960 picture to the same kind of canvas, the two measured in turn in one browser.
//
//   node tests/web/page_bench.js PAGE_DIR   (SKARROW_BENCH_ROUNDS=N: N rounds of the callback, 0 for none)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {launchBrowser, serve, serveGzip} = require('./browser.js');

const pageDir = process.argv[2];
const kVisits = 5;           // fresh visits timed, each profile
const kRounds = Number(process.env.SKARROW_BENCH_ROUNDS || 4);  // bare page and game measured in turn
const kWarmupMs = 1500;      // start-up and the explorer's fall are not counted
const kCountMs = 3000;
const kMaxFirstVisitGzipBytes = 180 * 1024;
const kMaxPhoneFirstFrameMs = 1500;
// A phone on a slow mobile network: 1.6 Mbit/s down, 150 ms round trip, a CPU four times slower.
const kPhone = {network: {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                          uploadThroughput: 0.75e6 / 8}, cpu: 4};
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

// One visit in a fresh browser context (empty cache, no service worker): every response of the
// page and of its worker with its body's bytes and the bytes on the wire, the times from the
// navigation's start, and the first key's cost.
async function firstVisit(browser, url, conditions) {
  const context = await browser.createBrowserContext();
  const files = new Map();
  const watch = async (session, who) => {
    session.on('Network.responseReceived', (e) => files.set(`${who} ${e.requestId}`, {
      url: e.response.url, who, status: e.response.status, body: 0, wire: 0,
      gzip: /gzip/.test(e.response.headers['Content-Encoding'] || e.response.headers['content-encoding'] || '')}));
    session.on('Network.dataReceived', (e) => {
      const f = files.get(`${who} ${e.requestId}`);
      if (f) f.body += e.dataLength;
    });
    session.on('Network.loadingFinished', (e) => {
      const f = files.get(`${who} ${e.requestId}`);
      if (f) f.wire = e.encodedDataLength;
    });
    await session.send('Network.enable');
  };
  context.on('targetcreated', async (target) => {
    if (target.type() !== 'service_worker') return;
    const worker = await target.createCDPSession();
    await watch(worker, 'worker');
    await worker.send('Runtime.runIfWaitingForDebugger').catch(() => {});
  });
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 1024});
  await page.evaluateOnNewDocument(() => {
    window.skarrowFrameTimes = [];
    const tick = (t) => { window.skarrowFrameTimes.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const session = await page.createCDPSession();
  await watch(session, 'page');
  if (conditions) {
    await session.send('Network.emulateNetworkConditions', conditions.network);
    await session.send('Emulation.setCPUThrottlingRate', {rate: conditions.cpu});
  }
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => performance.getEntriesByName('skarrow-first-frame').length > 0,
                             {timeout: 60000});
  await new Promise((r) => setTimeout(r, 1200));  // the game's first second
  const keyAt = await page.evaluate(() => performance.now());
  await page.keyboard.press('KeyH');
  await new Promise((r) => setTimeout(r, 1500));  // the key's frames, the worker's caching
  const times = await page.evaluate((at) => {
    const input = performance.getEntriesByType('first-input')[0];
    const frames = window.skarrowFrameTimes.filter((t) => t >= at - 20 && t <= at + 500);
    let gap = 0;
    for (let i = 1; i < frames.length; ++i) gap = Math.max(gap, frames[i] - frames[i - 1]);
    const paint = performance.getEntriesByName('first-paint')[0];
    return {firstFrameMs: performance.getEntriesByName('skarrow-first-frame')[0].startTime,
            firstPaintMs: paint ? paint.startTime : NaN,
            firstKeyMs: input ? input.processingEnd - input.processingStart : NaN, gapAfterKeyMs: gap};
  }, keyAt);
  await context.close();
  return Object.assign(times, {files: [...files.values()]});
}

// Every file of a visit, its body's bytes and the bytes on the wire (headers included).
function printFiles(how, files) {
  const base = (u) => u.replace(/^https?:\/\/[^/]+\//, '') || 'index.html (/)';
  const of = (who) => files.filter((f) => f.who === who);
  console.log(`a first visit, ${how}: every response, body bytes / bytes on the wire`);
  for (const f of of('page')) console.log(`  ${base(f.url).padEnd(34)} ${String(f.body).padStart(7)} / ${String(f.wire).padStart(7)}${f.gzip ? ' gzip' : ''}`);
  const sum = (list, k) => list.reduce((s, f) => s + f[k], 0);
  const page = of('page');
  const worker = of('worker');
  const total = sum(page, 'wire');
  console.log(`  the page: ${page.length} responses, ${(sum(page, 'body') / 1024).toFixed(1)} KiB of bodies, ` +
              `${(total / 1024).toFixed(1)} KiB on the wire` +
              (how === 'gzip-served' ? `; goal at most ${kMaxFirstVisitGzipBytes / 1024} KiB: ` +
                                       `${total <= kMaxFirstVisitGzipBytes ? 'within' : 'OVER'}` : ''));
  console.log(`  its service worker after the first frame: ${worker.length} responses (` +
              `${worker.filter((f) => f.status === 304).length} unchanged, 304), ` +
              `${(sum(worker, 'wire') / 1024).toFixed(1)} KiB on the wire`);
  for (const f of worker.filter((w) => w.wire > 0)) {
    console.log(`    ${base(f.url).padEnd(32)} ${String(f.body).padStart(7)} / ${String(f.wire).padStart(7)}${f.gzip ? ' gzip' : ''}`);
  }
  console.log(`  the first visit with its offline copy: ${((total + sum(worker, 'wire')) / 1024).toFixed(1)} KiB on the wire`);
}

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
  const gzipped = await serveGzip(pageDir);
  const bare = await serve(bareDir);
  const browser = await launchBrowser();
  try {
    // Size and start: fresh visits with an empty cache, served plainly and gzipped, on the
    // default profile and the phone's.
    for (const [profile, conditions] of [['default', null], ['phone', kPhone]]) {
      const visits = [];
      for (let i = 0; i < kVisits; ++i) visits.push(await firstVisit(browser, gzipped.url, conditions));
      const firsts = visits.map((v) => v.firstFrameMs);
      console.log(`${profile} profile, gzip-served, ${kVisits} visits with an empty cache: navigation start ` +
                  `to the first frame median ${median(firsts).toFixed(0)} ms (${firsts.map((t) => t.toFixed(0)).join(', ')})` +
                  (profile === 'phone' ? `; goal at most ${kMaxPhoneFirstFrameMs} ms: ` +
                                         `${median(firsts) <= kMaxPhoneFirstFrameMs ? 'within' : 'OVER'}` : ''));
      const paints = visits.map((v) => v.firstPaintMs);
      console.log(`  first paint (the heading and the loading bar) median ${median(paints).toFixed(0)} ms`);
      const keys = visits.map((v) => v.firstKeyMs);
      const gaps = visits.map((v) => v.gapAfterKeyMs);
      console.log(`  the first key (H): its handlers take median ${median(keys).toFixed(1)} ms ` +
                  `(${keys.map((t) => t.toFixed(1)).join(', ')}); the longest frame interval in the ` +
                  `half second after it median ${median(gaps).toFixed(1)} ms`);
      if (profile === 'default') printFiles('gzip-served', visits[0].files);
    }
    const plainVisit = await firstVisit(browser, game.url, null);
    printFiles('served as they are', plainVisit.files);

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
    gzipped.stop();
    bare.stop();
    fs.rmSync(bareDir, {recursive: true, force: true});
  }
})();
