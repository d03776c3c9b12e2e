// Key-to-pixel latency of the page in Debian's headless Chromium, printed by scripts/bench: from
// a keydown's timestamp to the end of the first animation callback after which the canvas shows
// the response, against a bare page that paints its response in its next animation frame; the
// two visited in turn, each visit fresh (so each visit's first key is a first key), A and D
// pressed in turn at random moments while the explorer stands on the floor. The game's response
// is the explorer turning round (its face's side of its figure, as scripts/lib/latency.sh reads
// the window); the bare page's is its whole canvas changing colour. Also the intervals between
// the game page's animation frames over the visit.
//
//   node tests/web/page_latency.js PAGE_DIR   (SKARROW_LATENCY_ROUNDS, SKARROW_LATENCY_PRESSES)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {launchBrowser, serve} = require('./browser.js');

const pageDir = process.argv[2];
const kRounds = Number(process.env.SKARROW_LATENCY_ROUNDS || 2);
const kPresses = Number(process.env.SKARROW_LATENCY_PRESSES || 18);
const kSettleMs = 2500;        // the first frame to the explorer standing on the floor
const kGapMs = [150, 350];     // the random wait before each press
const kLimitMs = 400;          // how long a press waits for its response
// The canvas's pixels around the explorer standing at the start, and its face's and the cave's
// colours (as in scripts/lib/latency.sh).
const kRegion = {x: 160, y: 448, w: 320, h: 128};
const kFace = [0xEC, 0xBA, 0x8A];
const kBackground = [0x40, 0x40, 0x40];

const kBarePage = `<!doctype html><html><head><meta charset="utf-8"><title>bare</title>
<link rel="icon" href="data:,"><style>html, body { margin: 0; background: #111; }
canvas { display: block; }</style></head><body>
<canvas id="canvas" width="1024" height="960"></canvas><script>
const context = document.getElementById('canvas').getContext('2d', {alpha: false});
let shade = 0;
let pending = true;
addEventListener('keydown', (e) => { if (!e.repeat) { shade = 1 - shade; pending = true; } });
function frame() {
  if (pending) { context.fillStyle = shade ? '#c0d0e0' : '#203040'; context.fillRect(0, 0, 1024, 960); pending = false; }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>`;

// In the page before its own scripts: each keydown's timestamp and what the canvas showed then,
// and after each animation callback what it shows, until the key's response is seen.
function watchResponses(region, face, background) {
  window.skarrowLatency = {keys: [], frames: []};
  const state = () => {
    const canvas = document.getElementById('canvas');
    const context = canvas && canvas.getContext('2d');
    if (!context) return 0;
    const d = context.getImageData(region.x, region.y, region.w, region.h).data;
    if (window.skarrowBare) return d[0] + 1;  // any colour, never 0
    let all = 0, nAll = 0, marks = 0, nMarks = 0;
    for (let i = 0, x = 0; i < d.length; i += 4, x = (x + 1) % region.w) {
      if (d[i] === background[0] && d[i + 1] === background[1] && d[i + 2] === background[2]) continue;
      all += x; ++nAll;
      if (d[i] === face[0] && d[i + 1] === face[1] && d[i + 2] === face[2]) { marks += x; ++nMarks; }
    }
    return nAll && nMarks ? (marks / nMarks < all / nAll ? -1 : 1) : 0;
  };
  const shows = (key, now) => (window.skarrowBare ? now !== key.before : key.before !== 0 && now === -key.before);
  addEventListener('keydown', (e) => {
    if (e.repeat) return;
    window.skarrowLatency.keys.push({at: e.timeStamp, before: state(), frames: 0, ms: null});
  }, true);
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    callback(t);
    const frames = window.skarrowLatency.frames;
    const fresh = frames[frames.length - 1] !== t;  // the page's other callbacks share a frame
    if (fresh) frames.push(t);
    const key = window.skarrowLatency.keys[window.skarrowLatency.keys.length - 1];
    if (!key || key.ms !== null) return;
    if (fresh) ++key.frames;
    if (shows(key, state())) key.ms = performance.now() - key.at;
  });
}

async function visit(browser, url, bare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 1024});
  await page.evaluateOnNewDocument((b) => { window.skarrowBare = b; }, bare);
  await page.evaluateOnNewDocument(watchResponses, kRegion, kFace, kBackground);
  await page.goto(url, {waitUntil: 'load'});
  if (!bare) {
    await page.waitForFunction(() => performance.getEntriesByName('skarrow-first-frame').length > 0,
                               {timeout: 60000});
  }
  await new Promise((r) => setTimeout(r, bare ? 300 : kSettleMs));
  const firstFrame = await page.evaluate(() => window.skarrowLatency.frames.length);
  const presses = [];
  for (let i = 0; i < kPresses; ++i) {
    const key = i % 2 === 0 ? 'KeyA' : 'KeyD';
    await new Promise((r) => setTimeout(r, kGapMs[0] + Math.random() * (kGapMs[1] - kGapMs[0])));
    await page.keyboard.down(key);
    const start = Date.now();
    let got = null;
    while (Date.now() - start < kLimitMs) {
      got = await page.evaluate(() => window.skarrowLatency.keys[window.skarrowLatency.keys.length - 1]);
      if (got && got.ms !== null) break;
      await new Promise((r) => setTimeout(r, 5));
    }
    await page.keyboard.up(key);
    presses.push(got && got.ms !== null ? got : {ms: null, frames: null});
  }
  const frames = (await page.evaluate(() => window.skarrowLatency.frames)).slice(firstFrame);
  await context.close();
  const intervals = [];
  for (let i = 1; i < frames.length; ++i) intervals.push(frames[i] - frames[i - 1]);
  return {presses, intervals};
}

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => {
  const s = sorted(xs);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const rank = (xs, p) => sorted(xs)[Math.max(0, Math.ceil(p * xs.length) - 1)];

function summary(visits) {
  const all = visits.flatMap((v) => v.presses);
  const shown = all.filter((p) => p.ms !== null);
  const firsts = visits.map((v) => v.presses[0]);
  const ms = shown.map((p) => p.ms);
  return {
    median: median(ms), p90: rank(ms, 0.9), n: shown.length, missed: all.length - shown.length,
    nextFrame: shown.filter((p) => p.frames === 1).length,
    firsts: firsts.map((p) => (p.ms === null ? 'missed' : `${p.ms.toFixed(1)} ms, frame ${p.frames}`)),
  };
}

(async () => {
  const bareDir = fs.mkdtempSync(path.join(os.tmpdir(), 'skarrow-bare-key-'));
  fs.writeFileSync(path.join(bareDir, 'index.html'), kBarePage);
  const game = await serve(pageDir);
  const bare = await serve(bareDir);
  const browser = await launchBrowser();
  try {
    const bareVisits = [];
    const gameVisits = [];
    for (let round = 0; round < kRounds; ++round) {
      bareVisits.push(await visit(browser, bare.url, true));
      gameVisits.push(await visit(browser, game.url, false));
    }
    const g = summary(gameVisits);
    const b = summary(bareVisits);
    for (const [who, s] of [['game', g], ['bare page', b]]) {
      console.log(`page, ${who}: keydown to the callback that shows it, median ${s.median.toFixed(2)} ms, ` +
                  `p90 ${s.p90.toFixed(2)} ms (${s.n} presses, ${s.missed} missed); in the next animation ` +
                  `frame ${s.nextFrame} of ${s.n}; each visit's first key: ${s.firsts.join('; ')}`);
    }
    const every = g.missed === 0 && g.nextFrame === g.n;
    console.log(`page: ratio ${(g.median / b.median).toFixed(2)} to the bare page; every key shown in ` +
                `the next animation frame (goal): ${every ? 'met' : 'NOT met'}`);
    const intervals = gameVisits.flatMap((v) => v.intervals);
    console.log(`page, game: animation frame intervals p50 ${median(intervals).toFixed(2)} ms, p99 ` +
                `${rank(intervals, 0.99).toFixed(2)} ms, ${intervals.filter((t) => t > 20).length} of ` +
                `${intervals.length} over 20 ms`);
  } finally {
    await browser.close();
    game.stop();
    bare.stop();
    fs.rmSync(bareDir, {recursive: true, force: true});
  }
})();
