// The page in Debian's headless Chromium, served on 127.0.0.1 as scripts/web serves it.
//
//   node tests/web/page_test.js PAGE_DIR NATIVE_REPLAY SAME_PIXELS WORK_DIR
//
// PAGE_DIR is build/web; NATIVE_REPLAY the native skarrow-replay and SAME_PIXELS the pixel
// comparer, both from the native build: scripted scenes are played by the native tool and, key
// for key and frame for frame, in the page, and the canvas must equal the native pictures.
'use strict';
const assert = require('node:assert');
const {spawnSync, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {launchBrowser, serve, spoilPicture} = require('./browser.js');
const {canvasPixels, playInPage} = require('./page_play.js');
const {readPng, writePng} = require('../../src/engine/web/png_codec.js');

const [pageDir, nativeReplay, samePixels, workDir] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const kTitle = 'Skarrow Cave - Bellweir Project';
const kName = 'Skarrow Cave';  // the page's title until the game's own
const kSkin = [236, 186, 138];  // the explorer's face and hands, found nowhere else at the start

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

// A fresh page with its console lines and errors collected.
async function openPage(url, viewport = {width: 1280, height: 1024}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const lines = [];
  page.on('console', (m) => lines.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => lines.push({type: 'pageerror', text: e.message}));
  page.on('requestfailed', (r) => lines.push({type: 'requestfailed', text: r.url()}));
  // Every change of the title, with its page time.
  await page.evaluateOnNewDocument(() => {
    window.skarrowTitles = [];
    new MutationObserver(() => {
      window.skarrowTitles.push({t: performance.now(), title: document.title});
    }).observe(document, {subtree: true, childList: true, characterData: true});
  });
  await page.goto(url, {waitUntil: 'load'});
  return {page, lines};
}

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('skarrow-first-frame').length > 0,
                             {timeout: 10000});
  return page.evaluate(() => performance.getEntriesByName('skarrow-first-frame')[0].startTime);
}

// The mean canvas column of the explorer's skin colour.
async function explorerX(page) {
  const px = await canvasPixels(page);
  let sum = 0;
  let count = 0;
  for (let i = 0; i < px.length; i += 4) {
    if (px[i] === kSkin[0] && px[i + 1] === kSkin[1] && px[i + 2] === kSkin[2]) {
      sum += (i / 4) % 1024;
      ++count;
    }
  }
  assert.ok(count > 0, 'the explorer is on the canvas');
  return sum / count;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('the page loads with no console error; the tab shows the name, then the game\'s title', async () => {
  const {page, lines} = await openPage(server.url);
  const first = await firstFrame(page);
  // The page names the game while it loads and while the game's own title is still empty (its
  // first second); the game's full title then takes the tab.
  assert.strictEqual(await page.evaluate(() => document.title), kName,
                     'the name is the title at the first frame');
  await page.waitForFunction((t) => document.title === t, {timeout: 5000}, kTitle);
  const titles = await page.evaluate(() => window.skarrowTitles);
  const set = titles.find((e) => e.title === kTitle);
  // A second of frame time counts from the start of the frames, a little before the first one
  // is shown; half a second is well clear of a title set at once.
  assert.ok(set.t - first >= 500,
            `the title came ${Math.round(set.t - first)} ms after the first frame, not after a second`);
  assert.deepStrictEqual(titles.filter((e) => e.title !== kName && e.title !== kTitle), [],
                         'no other title in between');
  const size = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.width, r.height, r.left, r.top];
  });
  assert.deepStrictEqual(size, [1024, 960, 128, 32], 'the canvas at its own size, centred');
  assert.deepStrictEqual(lines, [], 'no console line at all');
  await page.close();
});

test('holding D walks the explorer right in the animation frames', async () => {
  const {page, lines} = await openPage(server.url);
  await firstFrame(page);
  await sleep(1200);  // the fall onto the floor
  const start = await explorerX(page);
  // Not much longer: after some 0.8 s of walking he drops off the ledge.
  await page.keyboard.down('KeyD');
  await sleep(300);
  const walked = await explorerX(page);
  await page.keyboard.up('KeyD');
  assert.ok(walked > start + 40,
            `held D for 0.3 s: the explorer at canvas x ${walked}, was at ${start}`);
  assert.deepStrictEqual(lines, []);
  await page.close();
});

test('the game\'s keys do not scroll the page; F5 and Ctrl chords keep the browser\'s meaning',
     async () => {
  const {page} = await openPage(server.url, {width: 600, height: 400});
  await firstFrame(page);
  const prevented = await page.evaluate(() => {
    const out = {};
    for (const [name, init] of [['Space', {key: ' ', code: 'Space'}],
                                ['ArrowDown', {key: 'ArrowDown', code: 'ArrowDown'}],
                                ['E', {key: 'e', code: 'KeyE'}],
                                ['F5', {key: 'F5', code: 'F5'}],
                                ['Ctrl+R', {key: 'r', code: 'KeyR', ctrlKey: true}],
                                ['Alt', {key: 'Alt', code: 'AltLeft'}]]) {
      const e = new KeyboardEvent('keydown', Object.assign({bubbles: true, cancelable: true}, init));
      window.dispatchEvent(e);
      out[name] = e.defaultPrevented;
      window.dispatchEvent(new KeyboardEvent('keyup', Object.assign({bubbles: true}, init)));
    }
    return out;
  });
  assert.deepStrictEqual(prevented, {'Space': true, 'ArrowDown': true, 'E': true, 'F5': false,
                                     'Ctrl+R': false, 'Alt': false});
  await page.close();
});

test('in a small window the canvas is the largest of its aspect that fits, centred',
     async () => {
  const {page} = await openPage(server.url + '?stepped', {width: 800, height: 600});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {w: r.width, h: r.height, left: r.left, top: r.top};
  });
  assert.deepStrictEqual(rect, {w: 640, h: 600, left: 80, top: 0}, 'the canvas fits 800 x 600');
  await page.close();
});

test('on a screen of two device pixels a CSS pixel the canvas is shown crisp, each pixel 2 x 2',
     async () => {
  const {page, lines} = await openPage(server.url + '?stepped',
                                       {width: 1280, height: 1024, deviceScaleFactor: 2});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await page.evaluate(() => Module.skarrowStep(45, Math.fround(1 / 60)));
  const pixels = await canvasPixels(page);
  const shot = readPng(await page.screenshot({clip: {x: 128, y: 32, width: 1024, height: 960}}),
                       1 << 13);
  assert.deepStrictEqual([shot.w, shot.h], [2048, 1920], 'the screenshot in device pixels');
  let differing = 0;
  let first = '';
  for (let y = 0; y < shot.h; ++y) {
    for (let x = 0; x < shot.w; ++x) {
      const s = (y * shot.w + x) * 4;
      const c = ((y >> 1) * 1024 + (x >> 1)) * 4;
      if (shot.data[s] !== pixels[c] || shot.data[s + 1] !== pixels[c + 1] ||
          shot.data[s + 2] !== pixels[c + 2]) {
        if (differing++ === 0) {
          first = `(${x}, ${y}): ${shot.data.subarray(s, s + 3)} against ${pixels.subarray(c, c + 3)}`;
        }
      }
    }
  }
  assert.strictEqual(differing, 0, `${differing} device pixels are not their canvas pixel; first ${first}`);
  assert.deepStrictEqual(lines, []);
  await page.close();
});

// The script played natively and in the page (at `viewport`): every shot the same.
async function samePlay(name, scriptPath, viewport, focusBy = 'window') {
  const nativeDir = path.join(workDir, name, 'native');
  const pageShots = path.join(workDir, name, 'page');
  fs.mkdirSync(nativeDir, {recursive: true});
  fs.mkdirSync(pageShots, {recursive: true});
  const text = fs.readFileSync(scriptPath, 'utf8').replace(/@PLAYTHROUGH_PICTURES@/g, nativeDir);
  const script = path.join(workDir, name, 'script.replay');
  fs.writeFileSync(script, text);
  execFileSync(nativeReplay, [script], {cwd: root, stdio: ['ignore', 'ignore', 'inherit']});

  const {page, lines} = await openPage(server.url + '?stepped', viewport);
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  const shots = await playInPage(page, text, pageShots, focusBy);
  assert.ok(shots.length > 0, 'the script takes pictures');
  for (const shot of shots) {
    try {
      execFileSync(samePixels, [path.join(nativeDir, shot.name), shot.file],
                   {stdio: ['ignore', 'ignore', 'pipe']});
    } catch (e) {
      assert.fail(`${name}: the canvas differs from the native ${shot.name}:\n${e.stderr}`);
    }
  }
  assert.deepStrictEqual(lines, [], 'no console line');
  await page.close();
  return shots.length;
}

test('a scripted start: the canvas equals the headless twin\'s picture', async () => {
  const script = path.join(workDir, 'start.replay');
  fs.writeFileSync(script, 'frames 45\nshot @PLAYTHROUGH_PICTURES@/start.png\n');
  await samePlay('start', script);
});

test('the sign\'s panel and the hint menu by mouse in a small window, as natively', async () => {
  // Walk to the sign, tap E (the panel opens), close it, open the hint menu and buy a hint with
  // a click: in an 800 x 600 window the canvas is shown at 640 x 600.
  const script = path.join(workDir, 'sign-and-menu.replay');
  fs.writeFileSync(script, [
    'frames 60', 'down D', 'frames 16', 'up D', 'frames 120', 'tap E', 'frames 70',
    'shot @PLAYTHROUGH_PICTURES@/panel.png', 'tap E', 'frames 3', 'tap SPACE', 'frames 30',
    'tap E', 'frames 1', 'frames 70', 'tap E', 'frames 60', 'tap H', 'frames 1',
    'mouse 90 165', 'click', 'frames 70', 'shot @PLAYTHROUGH_PICTURES@/hint.png', ''].join('\n'));
  await samePlay('sign-and-menu', script, {width: 800, height: 600});
});

test('a blur or a hidden tab while D is held stops the walk; back in focus D is up, as natively', async () => {
  // Held on, D would take the explorer over the ledge; with the blur he slides to rest before it.
  const script = path.join(workDir, 'blur.replay');
  fs.writeFileSync(script, ['frames 60', 'down D', 'frames 18', 'focus 0', 'frames 120',
                            'shot @PLAYTHROUGH_PICTURES@/blurred.png', 'focus 1', 'frames 60',
                            'shot @PLAYTHROUGH_PICTURES@/back.png', 'up D', ''].join('\n'));
  await samePlay('blur', script);
  // The same with the tab hidden and shown again in place of the window's blur.
  await samePlay('hidden-tab', script, undefined, 'tab');
});

test('the whole playthrough in the page, every picture as natively', async () => {
  const n = await samePlay('playthrough', path.join(root, 'tests/puzzles/playthrough.replay'));
  assert.ok(n >= 10, `${n} pictures`);
});

test('every picture as the browser decoded it has libpng\'s pixels', async () => {
  const {page, lines} = await openPage(server.url + '?stepped');
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  const names = fs.readdirSync(path.join(pageDir, 'Sprite')).filter((n) => n.endsWith('.png'));
  assert.ok(names.length >= 28, `${names.length} pictures`);
  const dir = path.join(workDir, 'decoded');
  fs.mkdirSync(dir, {recursive: true});
  for (const name of names) {
    const picture = await page.evaluate((n) => {
      const p = Module.skarrowPng.prepared('Sprite/' + n);
      return p && p.data ? {w: p.w, h: p.h, data: Array.from(p.data)} : p;
    }, name);
    assert.ok(picture && picture.data, `${name}: ${JSON.stringify(picture)}`);
    const file = path.join(dir, name);
    fs.writeFileSync(file, writePng(Uint8Array.from(picture.data), picture.w, picture.h));
    try {
      execFileSync(samePixels, [path.join(pageDir, 'Sprite', name), file],
                   {stdio: ['ignore', 'ignore', 'pipe']});
    } catch (e) {
      assert.fail(`${name}: the browser's pixels differ from libpng's:\n${e.stderr}`);
    }
  }
  assert.deepStrictEqual(lines, []);
  await page.close();
});

test('a missing, an empty and a corrupt picture: one console line each, and the game runs',
     async () => {
  const broken = path.join(workDir, 'broken-page');
  fs.cpSync(pageDir, broken, {recursive: true});
  spoilPicture(broken, 'Sprite/Chest.png', null);
  spoilPicture(broken, 'Sprite/Door0.png', '');
  const door1 = fs.readFileSync(path.join(broken, 'Sprite/Door1.png'));
  spoilPicture(broken, 'Sprite/Door1.png', door1.subarray(0, 60));
  const brokenServer = await serve(broken);
  try {
    const {page, lines} = await openPage(brokenServer.url);
    await firstFrame(page);
    await page.waitForFunction((t) => document.title === t, {timeout: 5000}, kTitle);
    const x = await explorerX(page);
    assert.ok(x > 0, 'the explorer is drawn');
    const game = lines.filter((l) => l.type !== 'error' || !/Failed to load resource/.test(l.text));
    const named = (file) => game.filter((l) => l.text.includes(file)).map((l) => l.text);
    assert.deepStrictEqual(named('Chest.png'),
                           ['olc::Sprite: cannot load "./Sprite/Chest.png": No such file or directory']);
    assert.deepStrictEqual(named('Door0.png'),
                           ['olc::Sprite: cannot load "./Sprite/Door0.png": not a PNG image']);
    assert.strictEqual(named('Door1.png').length, 1, JSON.stringify(game));
    assert.match(named('Door1.png')[0], /^olc::Sprite: cannot load "\.\/Sprite\/Door1\.png": .+/);
    assert.strictEqual(game.length, 3, `only those three lines: ${JSON.stringify(game)}`);
    // The pictures come in one pack, which holds no Chest.png: no request of the page fails.
    const browserLines = lines.filter((l) => !game.includes(l));
    assert.strictEqual(browserLines.length, 0, JSON.stringify(browserLines));
    await page.close();
  } finally {
    brokenServer.stop();
  }
});

test('a host without the pictures\' pack, or with a broken one: each picture comes on its own, the same',
     async () => {
  const cases = [
    {name: 'no pack', spoil: (dir) => fs.rmSync(path.join(dir, 'pictures.pack'))},
    {name: 'a cut pack', spoil: (dir) => {
      const pack = path.join(dir, 'pictures.pack');
      fs.writeFileSync(pack, fs.readFileSync(pack).subarray(0, 2000));
    }},
    {name: 'a pack that is no pack', spoil: (dir) => fs.writeFileSync(path.join(dir, 'pictures.pack'), 'x')},
  ];
  const names = fs.readdirSync(path.join(pageDir, 'Sprite')).filter((n) => n.endsWith('.png'));
  for (const c of cases) {
    const dir = path.join(workDir, c.name.replace(/\W+/g, '-'));
    fs.cpSync(pageDir, dir, {recursive: true});
    c.spoil(dir);
    const site = await serve(dir);
    try {
      const {page, lines} = await openPage(site.url + '?stepped');
      await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
      for (const name of names) {
        const got = await page.evaluate(async (n) => {
          const p = Module.skarrowPng.prepared('Sprite/' + n);
          if (!p || !p.data) return p;
          const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', p.data));
          return {w: p.w, h: p.h, digest: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('')};
        }, name);
        const want = readPng(fs.readFileSync(path.join(pageDir, 'Sprite', name)), 4096);
        assert.ok(got && got.digest, `${c.name}: ${name}: ${JSON.stringify(got)}`);
        const digest = require('node:crypto').createHash('sha256').update(want.data).digest('hex');
        assert.deepStrictEqual([got.w, got.h, got.digest], [want.w, want.h, digest],
                               `${c.name}: ${name}, its pixels as the replay tool decodes them`);
      }
      const said = lines.filter((l) => !/Failed to load resource/.test(l.text));
      assert.deepStrictEqual(said, [], `${c.name}: no line but the browser's for a missing pack`);
      await page.close();
    } finally {
      site.stop();
    }
  }
});

// The sound: no audio before the first key (browsers allow none), the game's sounds reach the
// speakers after it, and M is remembered by the page across visits.
test('the sound starts with the first key, and the page remembers M', async () => {
  const kHeard = 0.1;  // the menu's notes peak at 0.18
  const audioState = (page) => page.evaluate(() => ({
    made: Boolean(Module.skarrowAudio),
    state: Module.skarrowAudio ? Module.skarrowAudio.state : '',
    peak: Module.skarrowAudioPeak,
    muted: localStorage.getItem('skarrow-cave-muted'),
  }));
  const running = (page) => page.waitForFunction(
      () => Module.skarrowAudio && Module.skarrowAudio.state === 'running', {timeout: 10000});
  const heard = (page) => page.waitForFunction(
      (h) => Module.skarrowAudioPeak > h, {timeout: 10000}, kHeard);

  const {page, lines} = await openPage(server.url);
  await firstFrame(page);
  await page.waitForFunction((t) => document.title === t, {timeout: 5000}, kTitle);
  await new Promise((r) => setTimeout(r, 300));
  // The context is made while the page loads, held suspended: no sound before a key.
  assert.deepStrictEqual(await audioState(page), {made: true, state: 'suspended', peak: 0, muted: null},
                         'no sound before a key');
  // H, the first key: the context is made and the menu's opening is heard.
  await page.keyboard.press('KeyH');
  await running(page);
  await heard(page);
  await new Promise((r) => setTimeout(r, 1200));  // the menu may close after a second
  await page.keyboard.press('KeyH');  // closed: the player has control again
  await page.keyboard.press('KeyM');
  await page.waitForFunction(() => localStorage.getItem('skarrow-cave-muted') === '1',
                             {timeout: 5000});
  assert.deepStrictEqual(lines.filter((l) => l.type === 'error'), []);
  await page.close();

  // The next visit starts muted: the menu is silent until M.
  const again = await openPage(server.url);
  await firstFrame(again.page);
  await again.page.waitForFunction((t) => document.title === t, {timeout: 5000}, kTitle);
  await again.page.keyboard.press('KeyH');
  await running(again.page);
  await new Promise((r) => setTimeout(r, 1200));
  assert.strictEqual((await audioState(again.page)).peak, 0, 'muted from the last visit');
  await again.page.keyboard.press('KeyM');
  await again.page.waitForFunction(() => localStorage.getItem('skarrow-cave-muted') === '0',
                                   {timeout: 5000});
  await again.page.keyboard.press('KeyH');  // the menu closes, heard
  await heard(again.page);
  await again.page.close();
});

// Drops `text` as a file named `name` on the page, which reloads itself to play it.
async function dropRecording(page, name, text) {
  await Promise.all([
    page.waitForNavigation({waitUntil: 'load'}),
    page.evaluate((n, t) => {
      const files = new DataTransfer();
      files.items.add(new File([t], n, {type: 'text/plain'}));
      document.getElementById('canvas').dispatchEvent(
          new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
    }, name, text),
  ]);
}

const lineUnderCanvas = (page) =>
  page.evaluate(() => (document.getElementById('skarrow-line') || {}).textContent || '');

test('a run recorded in the page (F9 to F9) replays natively to status 0 and plays back when dropped',
     async () => {
  const dir = path.join(workDir, 'recorded');
  fs.mkdirSync(dir, {recursive: true});
  // F9 on a stepped page reloads it to record from the game's start.
  const {page, lines} = await openPage(server.url + '?stepped');
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.keyboard.press('F9')]);
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  assert.strictEqual(await page.evaluate(() => Module.skarrowRecording), true, 'recording');
  assert.strictEqual(await page.evaluate(() => location.search), '?stepped',
                     'the address keeps no record request');
  // Walk, read the sign, jump and take lamp 1, at frame times of the page's own choosing.
  // The last frames at other times, so that the recording holds more than one.
  const script = ['frames 60', 'down D', 'frames 16', 'up D', 'frames 120', 'tap E', 'frames 70',
                  'tap E', 'frames 3', 'tap SPACE', 'frames 30', 'tap E', 'frames 1',
                  `dt ${Math.fround(1 / 144)}`, 'frames 20', 'dt 0.02', 'frames 5'];
  await playInPage(page, script.join('\n'), dir, 'window');
  await page.evaluate(() => {
    window.skarrowDownloads = [];
    HTMLAnchorElement.prototype.click = function () {
      window.skarrowDownloads.push({name: this.download, href: this.href});
    };
  });
  await page.keyboard.press('F9');
  const downloads = await page.evaluate(async () => Promise.all(window.skarrowDownloads.map(
      async (d) => ({name: d.name, text: await (await fetch(d.href)).text()}))));
  assert.strictEqual(downloads.length, 1, 'one file offered');
  assert.strictEqual(downloads[0].name, 'skarrow-cave-recording.replay');
  const text = downloads[0].text;
  assert.strictEqual(await page.evaluate(() => Module.skarrowRecording), false, 'stopped');
  assert.deepStrictEqual(lines, [], 'no console line while recording');
  assert.match(text, /^recording 1$/m);
  assert.match(text, /^expect nCoins 1$/m, 'the lamp taken in the recorded state');
  assert.match(text, /\nend\n$/, 'the recording ends with its end mark');
  const file = path.join(dir, 'skarrow-cave-recording.replay');
  fs.writeFileSync(file, text);
  const native = spawnSync(nativeReplay, [file], {cwd: root, encoding: 'utf8'});
  assert.strictEqual(native.status, 0, `the native replay: ${native.stdout}${native.stderr}`);

  // Dropped back on the stepped page: its frames take the recorded times, whatever is asked.
  await dropRecording(page, 'run.replay', text);
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await page.keyboard.down('KeyQ');  // ignored while playing: the run stays as recorded
  await page.evaluate(() => Module.skarrowStep(1000000, 1));
  await page.keyboard.up('KeyQ');
  assert.match(await lineUnderCanvas(page), /played to its end/);
  assert.deepStrictEqual(lines.map((l) => l.text),
                         ['run.replay: played to its end: its frames and input, run from the start, give the trail and the state it recorded']);
  // The picture it ends on is the native replay's last one.
  const nativeShot = path.join(dir, 'native-end.png');
  fs.writeFileSync(path.join(dir, 'with-shot.replay'), text.replace(/end\n$/, `shot ${nativeShot}\nend\n`));
  execFileSync(nativeReplay, [path.join(dir, 'with-shot.replay')], {cwd: root, stdio: 'ignore'});
  const pageShot = path.join(dir, 'page-end.png');
  fs.writeFileSync(pageShot, writePng(await canvasPixels(page), 1024, 960));
  execFileSync(samePixels, [nativeShot, pageShot], {stdio: ['ignore', 'ignore', 'inherit']});

  // An edited recording fails its check, on the page as in the replay tool.
  lines.length = 0;
  await dropRecording(page, 'edited.replay', text.replace(/^expect nCoins 1$/m, 'expect nCoins 2'));
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await page.evaluate(() => Module.skarrowStep(1000000, 1));
  assert.match(await lineUnderCanvas(page), /check failed \(status 3/);
  const edited = text.split('\n').indexOf('expect nCoins 1') + 1;
  assert.deepStrictEqual(lines.map((l) => l.text), [`line ${edited}: expected nCoins 2, got 1`],
                         'the failed expect in the console');
  await page.close();

  // On a page of animation frames the recording plays at its pace to its end.
  const paced = await openPage(server.url);
  await firstFrame(paced.page);
  await dropRecording(paced.page, 'run.replay', text);
  await paced.page.waitForFunction(() => /played to its end/.test(
      (document.getElementById('skarrow-line') || {}).textContent || ''), {timeout: 30000});
  await paced.page.close();
});

test('a dropped recording that checks shows its time, the one skarrow-replay --time proves', async () => {
  const file = path.join(root, 'tests/timer/playthrough_run.replay');
  const native = spawnSync(nativeReplay, ['--time', file], {cwd: root, encoding: 'utf8'});
  assert.strictEqual(native.status, 0, native.stderr);
  const splits = Object.fromEntries(native.stdout.trim().split('\n').map((l) => l.split(' ')));
  const {page} = await openPage(server.url + '?stepped');
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await dropRecording(page, 'playthrough_run.replay', fs.readFileSync(file, 'utf8'));
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await page.evaluate(() => Module.skarrowStep(1000000, 1));
  assert.strictEqual(await lineUnderCanvas(page),
                     'Recording played to its end: its frames and input give the trail and the ' +
                     'state it recorded; its time ' +
                     `total ${splits.total} (trapdoor ${splits.trapdoor}, door ${splits.door}, ` +
                     `shaft ${splits.shaft})`);
  await page.close();
});

test('a dropped file larger than any recording is said too large and not played', async () => {
  const {page} = await openPage(server.url + '?stepped');
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  const search = await page.evaluate(() => {
    const files = new DataTransfer();
    files.items.add(new File([new Uint8Array((64 << 20) + 1)], 'huge.replay'));
    document.getElementById('canvas').dispatchEvent(
        new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
    return location.search;
  });
  await page.waitForFunction(
      () => /trop gros pour un enregistrement/.test(document.getElementById('page-fault').textContent),
      {timeout: 5000});
  assert.strictEqual(await page.evaluate(() => location.search), search, 'the page reloaded');
  assert.strictEqual(await page.evaluate(() => document.getElementById('page-fault').textContent),
                     'Le fichier d\u00e9pos\u00e9 est trop gros pour un enregistrement ' +
                     '(64\u00a0Mio au plus)\u00a0: il n\u2019est pas rejou\u00e9.');
  await page.close();
});

test('?play without a dropped recording says so in one line, and the game starts as it is',
     async () => {
  const {page} = await openPage(server.url + '?stepped&play');
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await page.evaluate(() => Module.skarrowStep(30, 1 / 60));
  assert.strictEqual(await lineUnderCanvas(page),
                     '?play, but no recording was dropped on the page: the game starts as it is');
  await page.close();
});

test('with ?timer a best run kept that holds what the recorder never writes, or that claims ' +
     'ten million frames, is refused at its line before any frame', async () => {
  const good = fs.readFileSync(path.join(root, 'tests/timer/playthrough_run.replay'), 'utf8');
  const cases = [
    {best: good.replace('frames 59\n', 'frames 59\nshot /tmp/skarrow-victim.png\n'),
     why: "line 6: a recording played back holds only what the recorder writes, not 'shot'"},
    {best: 'recording 1\nframe 0.016666668\n' + 'frames 99999\n'.repeat(100) +
           'expect trail 0123456789abcdef\nend\n',
     why: 'line 7: refused before any frame: the recording runs more than 7200 s of game time, ' +
          'more than any run of this cave needs'},
  ];
  const url = server.url + '?stepped&timer';
  const {page, lines} = await openPage(url);
  for (const c of cases) {
    await page.evaluate((text) => localStorage.setItem('skarrow-best-run', text), c.best);
    lines.length = 0;
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
    const want = 'the best run kept by the page does not check: ' + c.why;
    assert.deepStrictEqual(lines.map((l) => l.text), [want]);
    assert.strictEqual(await lineUnderCanvas(page), want);
  }
  await page.evaluate(() => localStorage.removeItem('skarrow-best-run'));
  await page.close();
});

test('with ?timer a best that takes an hour of frames to prove holds back neither the first ' +
     'frame nor the next: it is proved a slice after each frame', async () => {
  const slow = 'recording 1\nframe 0.001\nframes 3499999\nexpect trail 0123456789abcdef\nend\n';
  const {page, lines} = await openPage(server.url);
  await page.evaluate((text) => localStorage.setItem('skarrow-best-run', text), slow);
  lines.length = 0;
  await page.goto(server.url + '?timer', {waitUntil: 'load'});
  await firstFrame(page);
  // The animation frames go on (a frame that held the whole proof would hold them for minutes).
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const start = performance.now();
    let n = 0;
    const next = () => {
      if (++n === 30 || performance.now() - start > 10000) resolve(n);
      else requestAnimationFrame(next);
    };
    requestAnimationFrame(next);
  }));
  assert.strictEqual(frames, 30);
  assert.deepStrictEqual(lines.map((l) => l.text), [], 'nothing said while it is proved');
  await page.evaluate(() => localStorage.removeItem('skarrow-best-run'));
  await page.close();
});

test('a race in English is timed and kept, and raced as a ghost in French; a French best is ' +
     'raced in English: every hidden game has the pictures of its language', async () => {
  const text = fs.readFileSync(path.join(root, 'tests/puzzles/playthrough.replay'), 'utf8')
                   .replace(/^shot .*$/gm, '');
  const {page, lines} = await openPage(server.url + '?stepped');
  const race = async (query) => {
    lines.length = 0;
    await page.goto(server.url + '?stepped&' + query, {waitUntil: 'load'});
    await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  };
  for (const [made, raced] of [['en', 'fr'], ['fr', 'en']]) {
    await page.evaluate(() => localStorage.removeItem('skarrow-best-run'));
    await race('timer&lang=' + made);
    await playInPage(page, text, workDir, 'window');
    assert.strictEqual(lines.length, 1, `made in ${made}: ${JSON.stringify(lines)}`);
    assert.match(lines[0].text, /^A new best run, kept by the page/, `made in ${made}`);
    const stored = await page.evaluate(() => localStorage.getItem('skarrow-best-run'));
    const kept = path.join(workDir, `kept-${made}.replay`);
    fs.writeFileSync(kept, stored);
    const proved = spawnSync(nativeReplay, ['--time', kept], {cwd: root, encoding: 'utf8'});
    assert.strictEqual(proved.status, 0, proved.stderr);
    // Its ghost, in the other language: the best proves there (beside the game, over its first
    // frames), with no picture missing.
    const total = proved.stdout.match(/^total (.*)$/m)[1];
    await race('ghost&lang=' + raced);
    await page.evaluate(() => Module.skarrowStep(120, 1 / 60));
    assert.deepStrictEqual(lines.map((l) => l.text),
                           [`The best run kept by the page is proved, total ${total}: its ghost ` +
                            'races from here'], `made in ${made}, raced in ${raced}`);
  }
  // The page remembers the language its address gave: the next tests find it as they expect it.
  await page.evaluate(() => {
    localStorage.removeItem('skarrow-best-run');
    localStorage.removeItem('skarrow-cave-lang');
  });
  await page.close();
});

test('with ?timer the page races: a run to the end is kept in its storage, F8 offers it, ' +
     'a slower run leaves it, and ?ghost races it', async () => {
  const dir = path.join(workDir, 'race');
  const nativeDir = path.join(dir, 'native');
  const pageShots = path.join(dir, 'page');
  fs.mkdirSync(nativeDir, {recursive: true});
  fs.mkdirSync(pageShots, {recursive: true});
  const text = fs.readFileSync(path.join(root, 'tests/puzzles/playthrough.replay'), 'utf8')
                   .replace(/@PLAYTHROUGH_PICTURES@/g, nativeDir);
  fs.writeFileSync(path.join(dir, 'timed.replay'), 'timer\n' + text);
  execFileSync(nativeReplay, [path.join(dir, 'timed.replay')], {cwd: root, stdio: 'ignore'});

  const url = server.url + '?stepped&timer';
  const {page, lines} = await openPage(url);
  await page.evaluate(() => localStorage.removeItem('skarrow-best-run'));
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  // Every picture with the timer's corner and, at the soon sign, the end's table, as natively.
  const shots = await playInPage(page, text, pageShots, 'window');
  assert.ok(shots.length >= 10, `${shots.length} pictures`);
  for (const shot of shots) {
    execFileSync(samePixels, [path.join(nativeDir, shot.name), shot.file],
                 {stdio: ['ignore', 'ignore', 'inherit']});
  }
  const stored = await page.evaluate(() => localStorage.getItem('skarrow-best-run'));
  assert.ok(stored, 'the run kept in the storage');
  const kept = path.join(dir, 'kept.replay');
  fs.writeFileSync(kept, stored);
  const proved = spawnSync(nativeReplay, ['--time', kept], {cwd: root, encoding: 'utf8'});
  assert.strictEqual(proved.status, 0, proved.stderr);
  const splits = Object.fromEntries(proved.stdout.trim().split('\n').map((l) => l.split(' ')));
  assert.notStrictEqual(splits.total, '-:--.---', 'the kept run reaches the end');
  assert.deepStrictEqual(lines.map((l) => l.text), [
    'A new best run, kept by the page (F8 offers it as a file): ' +
    `total ${splits.total} (trapdoor ${splits.trapdoor}, door ${splits.door}, shaft ${splits.shaft})`]);

  await page.evaluate(() => {
    window.skarrowDownloads = [];
    HTMLAnchorElement.prototype.click = function () {
      window.skarrowDownloads.push({name: this.download, href: this.href});
    };
  });
  await page.keyboard.press('F8');
  const downloads = await page.evaluate(async () => Promise.all(window.skarrowDownloads.map(
      async (d) => ({name: d.name, text: await (await fetch(d.href)).text()}))));
  assert.deepStrictEqual(downloads, [{name: 'skarrow-cave-best.replay', text: stored}]);

  // A second run a second slower (a wait at the hint sign) leaves the best as it was.
  lines.length = 0;
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  const slower = text.replace(/^shot .*$/gm, '').replace('up D\nframes 120\n', 'up D\nframes 180\n');
  await playInPage(page, slower, pageShots, 'window');
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('skarrow-best-run')), stored);
  const [m, s] = splits.total.split(':').map(Number);
  const slowerTotal = `${m}:${(s + 1).toFixed(3).padStart(6, '0')}`;
  // The best is proved beside the game over the run's first frames, and said.
  const provedLine = `The best run kept by the page is proved, total ${splits.total}`;
  assert.strictEqual(lines.length, 2, JSON.stringify(lines));
  assert.strictEqual(lines[0].text, provedLine + ': the time to beat');
  assert.match(lines[1].text, new RegExp(`^The run: total ${slowerTotal} \\(.*\\); ` +
                                         `the best kept stays, total ${splits.total}$`));

  // ?ghost races the kept run once it is proved (its line), and the game runs.
  lines.length = 0;
  await page.goto(server.url + '?stepped&ghost', {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  // The same steps with and without it: only the translucent explorer differs, near the sign.
  const steps = ['frames 90', 'down D', 'frames 26', 'up D', 'frames 10',
                 'shot @PLAYTHROUGH_PICTURES@/ghost.png'].join('\n');
  const [withGhost] = await playInPage(page, steps, pageShots, 'window');
  assert.deepStrictEqual(lines.map((l) => l.text), [provedLine + ': its ghost races from here'],
                         'the ghost found its run');
  fs.renameSync(withGhost.file, path.join(dir, 'with-ghost.png'));
  // The documented picture of a run against the ghost was made natively from the same steps.
  execFileSync(samePixels, [path.join(root, 'docs/timer-ghost.png'), path.join(dir, 'with-ghost.png')],
               {stdio: ['ignore', 'ignore', 'inherit']});
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  const [without] = await playInPage(page, steps, pageShots, 'window');
  const differs = spawnSync(samePixels, [path.join(dir, 'with-ghost.png'), without.file]);
  assert.notStrictEqual(differs.status, 0, 'the ghost is drawn');
  await page.close();
});
