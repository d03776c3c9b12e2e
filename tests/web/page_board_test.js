// The board of runs in the page, in Debian's headless Chromium against a real skarrow-board on a
// temporary SQLite file on loopback, which serves the page too: the Classement / Board view
// (both categories, the player's own best marked, in both languages), Envoyer / Submit with its
// name asked once and remembered, the board's refusal said in one line, ?watch=ID played back as
// a dropped recording and ?race=ID raced as a best run kept; and the same page on a plain static
// server, where no view shows and nothing of a board is asked.
//
//   node tests/web/page_board_test.js PAGE_DIR SKARROW_BOARD SHOT_DIR
'use strict';
const assert = require('node:assert');
const test = require('node:test');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const {launchBrowser, serve} = require('./browser.js');
const {playInPage} = require('./page_play.js');

const [pageDir, boardProgram, shotDir] = process.argv.slice(2);
const root = path.join(__dirname, '../..');
const kRun = fs.readFileSync(path.join(root, 'tests/timer/playthrough_run.replay'), 'utf8');
const kEdited = kRun.replace(/^expect nCoins 2$/m, 'expect nCoins 5');
const kEditedLine = kRun.split('\n').indexOf('expect nCoins 2') + 1;

// A real board on a fresh SQLite file and a free port of 127.0.0.1, serving the built page.
function startBoard(dir) {
  return new Promise((resolve, reject) => {
    const board = spawn(boardProgram, ['--database', `sqlite:${path.join(dir, 'board.sqlite')}`,
                                       '--port', '0', '--page', pageDir, '--game', root, '--workers', '2'],
                        {cwd: root, stdio: ['ignore', 'pipe', 'pipe']});
    let out = '';
    const seen = (chunk) => {
      out += chunk;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve({url: m[1], stop: () => board.kill()});
    };
    board.stdout.on('data', seen);
    board.stderr.on('data', seen);
    board.on('error', reject);
    board.on('exit', (code) => reject(new Error(`skarrow-board ended (${code}): ${out}`)));
  });
}

let browser;
let board;
let plain;
let dir;
test.before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'skarrow-board-page-'));
  fs.mkdirSync(shotDir, {recursive: true});
  browser = await launchBrowser();
  board = await startBoard(dir);
  plain = await serve(pageDir);
});
test.after(async () => {
  if (browser) await browser.close();
  if (board) board.stop();
  if (plain) plain.stop();
  if (dir) fs.rmSync(dir, {recursive: true, force: true});
});

// A stepped page at `url`, its console lines and requests kept, its storage set first.
async function openPage(context, url, {storage = {}, answers = []} = {}) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 1024});
  const lines = [];
  const requests = [];
  const dialogs = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  page.on('request', (r) => requests.push(r.method() + ' ' + new URL(r.url()).pathname));
  page.on('dialog', async (d) => {
    dialogs.push(d.message());
    await d.accept(answers.shift() || '');
  });
  await page.evaluateOnNewDocument((kept) => {
    for (const [k, v] of Object.entries(kept)) localStorage.setItem(k, v);
  }, storage);
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  // The page asks after a board once the game has run its first frame.
  await page.evaluate(() => Module.skarrowStep(30, 1 / 60));
  return {page, lines, requests, dialogs};
}

const boardShown = (page) => page.waitForFunction(
    () => !document.getElementById('board-button').hidden, {timeout: 10000});

// What the view lists: each category's rows as [rank, name, time, own].
function listed(page) {
  return page.evaluate(() => Object.fromEntries(['any', 'all-coins'].map((c) => [c,
    [...document.querySelectorAll(`#board-${c} tbody tr`)].map((tr) =>
        [...tr.cells].slice(0, 3).map((td) => td.textContent).concat(tr.className === 'own'))])));
}

async function post(name, text) {
  const r = await fetch(`${board.url}api/runs?name=${encodeURIComponent(name)}`, {method: 'POST', body: text});
  return {status: r.status, answer: await r.json()};
}

test('a static host: no board button, no view, nothing asked past the page\'s own HEAD', async () => {
  const context = await browser.createBrowserContext();
  const {page, lines, requests} = await openPage(context, plain.url + '?stepped');
  await page.evaluate(() => Module.skarrowStep(30, 1 / 60));
  await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
  const shown = await page.evaluate(() => ({
    button: document.getElementById('board-button').hidden,
    view: document.getElementById('board').hidden,
    fault: document.getElementById('page-fault').textContent,
  }));
  assert.deepStrictEqual(shown, {button: true, view: true, fault: ''});
  assert.deepStrictEqual(requests.filter((r) => /api|board\.js/.test(r)), [], 'nothing of a board asked');
  assert.ok(requests.includes('HEAD /'), `the page asked its own headers: ${requests}`);
  assert.deepStrictEqual(lines, [], 'no console line');
  await context.close();
});

test('the view, Envoyer / Submit with its name asked once, a refusal, both languages', async () => {
  // Another player's four-second-slower entry first, so that the player's own is marked among two.
  assert.strictEqual((await post('Zoe', kRun)).status, 201);
  const context = await browser.createBrowserContext();
  const {page, lines, dialogs} = await openPage(context, board.url + '?stepped&lang=en',
                                                {storage: {'skarrow-best-run': kRun}, answers: ['Alice']});
  await boardShown(page);
  assert.strictEqual(await page.$eval('#board-button', (b) => b.textContent), 'Board');
  await page.click('#board-button');
  await page.waitForSelector('#board-any tbody tr');
  assert.deepStrictEqual(await listed(page), {'any': [['1', 'Zoe', '1:05.850', false]],
                                              'all-coins': [['1', 'Zoe', '1:05.850', false]]});
  await page.click('#board-submit');
  await page.waitForFunction(() => /rank/.test(document.getElementById('board-said').textContent));
  assert.strictEqual(await page.$eval('#board-said', (p) => p.textContent),
                     'Run submitted: 1:05.850, rank 2 (With the five coins).');
  assert.deepStrictEqual(dialogs, ['Your name on the board (1 to 24 letters, digits, spaces, - _ .):']);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('skarrow-board-name')), 'Alice');
  await page.waitForFunction(() => document.querySelectorAll('#board-any tbody tr').length === 2);
  assert.deepStrictEqual(await listed(page), {
    'any': [['1', 'Zoe', '1:05.850', false], ['2', 'Alice', '1:05.850', true]],
    'all-coins': [['1', 'Zoe', '1:05.850', false], ['2', 'Alice', '1:05.850', true]]});
  await page.screenshot({path: path.join(shotDir, 'board-en.png')});
  // Each row's links: watch, race, and its splits as the board writes them for LiveSplit.
  const links = await page.$$eval('#board-all-coins tbody tr.own a', (as) => as.map((a) => a.getAttribute('href')));
  assert.deepStrictEqual(links, ['/?stepped&lang=en&watch=2', '/?stepped&lang=en&race=2', 'api/runs/2/splits.lss']);
  const lss = await page.evaluate(async (href) => (await fetch(href)).text(), links[2]);
  assert.match(lss, /<Run[\s>][\s\S]*<RealTime>00:01:05\.85/);

  // Again, through the function the page's other parts call: the name is not asked again.
  const again = await page.evaluate(() => skarrowPage.submitRun());
  assert.deepStrictEqual([again.ok, again.status, again.run.id, again.line],
                         [true, 200, 2, 'Already on the board: 1:05.850, rank 2 (With the five coins).']);
  assert.strictEqual(dialogs.length, 1, 'the name asked once');
  assert.deepStrictEqual(lines, [], 'no console line');

  // A best run that does not prove: the board's one line, on the page and in the console.
  await page.evaluate((t) => localStorage.setItem('skarrow-best-run', t), kEdited);
  const refused = await page.evaluate(() => skarrowPage.submitRun());
  const line = `The board refuses the run (422): line ${kEditedLine}: expected nCoins 5, got 2`;
  assert.deepStrictEqual([refused.ok, refused.status, refused.line], [false, 422, line]);
  assert.strictEqual(await page.$eval('#board-said', (p) => p.textContent), line);
  // (beside the browser's own line for the 422 answer)
  assert.deepStrictEqual(lines.filter((l) => !/^Failed to load resource/.test(l)), [line]);
  assert.strictEqual((await (await fetch(`${board.url}api/runs`)).json()).runs.length, 2, 'nothing listed for it');

  // In French, in the same browser: the name remembered, the player's own still marked.
  await page.close();  // one game of the page at a time holds its files
  const fr = await openPage(context, board.url + '?stepped&lang=fr');
  await boardShown(fr.page);
  await fr.page.click('#board-button');
  await fr.page.waitForSelector('#board-any tbody tr');
  assert.deepStrictEqual((await listed(fr.page))['all-coins'][1], ['2', 'Alice', '1:05.850', true]);
  assert.deepStrictEqual(await fr.page.evaluate(() => [document.getElementById('board-button').textContent,
      document.getElementById('board-title').textContent, document.querySelector('#board-any h3').textContent]),
      ['Classement', 'Classement', 'Jusqu\u2019au bout']);
  await fr.page.screenshot({path: path.join(shotDir, 'board-fr.png')});
  await context.close();
});

test('?watch=ID plays the board\'s run back; ?race=ID races it, the player\'s own best untouched', async () => {
  const context = await browser.createBrowserContext();
  const watch = await openPage(context, board.url + '?stepped&lang=en&watch=1');
  await watch.page.waitForFunction(() => Module.skarrowAsked === 'play', {timeout: 10000});
  await watch.page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await watch.page.evaluate(() => Module.skarrowStep(1000000, 1));
  const played = await watch.page.evaluate(() => ({
    search: location.search, line: document.getElementById('skarrow-line').textContent}));
  assert.strictEqual(played.search, '?stepped&lang=en', 'the address keeps neither watch nor play');
  assert.match(played.line, /^Recording played to its end: .*1:05\.850/);

  // A run the board does not have: said in one line, and the game plays on.
  const missing = await openPage(context, board.url + '?stepped&lang=en&watch=999');
  await missing.page.waitForFunction(() => document.getElementById('page-fault').textContent !== '');
  assert.strictEqual(await missing.page.$eval('#page-fault', (p) => p.textContent), 'Run 999 is not on the board.');

  const mine = kRun.replace(/\nend\n$/, '\n\nend\n');
  const race = await openPage(context, board.url + '?stepped&lang=en&race=1', {storage: {'skarrow-best-run': mine}});
  await race.page.waitForFunction(() => /raced/.test(location.search), {timeout: 10000});
  await race.page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  assert.strictEqual(await race.page.evaluate(() => location.search), '?stepped&lang=en&raced&ghost');
  for (let i = 0; i < 100 && !/proved/.test(await race.page.$eval('#skarrow-line', (p) => p.textContent)); ++i) {
    await race.page.evaluate(() => Module.skarrowStep(10, 1 / 60));
  }
  assert.match(await race.page.$eval('#skarrow-line', (p) => p.textContent), /is proved, total 1:05\.850/);
  const kept = await race.page.evaluate(() => [localStorage.getItem('skarrow-board-ghost'),
                                               localStorage.getItem('skarrow-best-run')]);
  assert.deepStrictEqual(kept, [kRun, mine], 'the board\'s run raced, the player\'s own best as it was');
  await context.close();
});

test('a timed run to the end kept as the new best opens the view on its Envoyer, which sends it', async () => {
  const context = await browser.createBrowserContext();
  const {page, lines} = await openPage(context, board.url + '?stepped&lang=en&timer',
                                       {storage: {'skarrow-board-name': 'Carol'}});
  await boardShown(page);
  assert.strictEqual(await page.$eval('#board', (b) => b.hidden), true, 'no view before the end');
  const shots = path.join(dir, 'shots');
  fs.mkdirSync(shots, {recursive: true});
  const script = fs.readFileSync(path.join(root, 'tests/puzzles/playthrough.replay'), 'utf8')
                     .replace(/@PLAYTHROUGH_PICTURES@/g, shots);
  await playInPage(page, script, shots, 'window');
  await page.waitForFunction(() => !document.getElementById('board').hidden, {timeout: 10000});
  assert.strictEqual(await page.$eval('#board-said', (p) => p.textContent), 'A new best run: submit it to the board?');
  await page.screenshot({path: path.join(shotDir, 'board-new-best-en.png')});
  await page.click('#board-submit');
  await page.waitForFunction(() => /rank/.test(document.getElementById('board-said').textContent));
  const said = await page.$eval('#board-said', (p) => p.textContent);
  const sent = await page.evaluate(() => localStorage.getItem('skarrow-best-run'));
  const listed = (await (await fetch(`${board.url}api/runs?category=any`)).json()).runs.filter((r) => r.name === 'Carol');
  assert.strictEqual(listed.length, 1, 'Carol\'s run listed');
  const recording = await (await fetch(`${board.url}api/runs/${listed[0].id}/recording`)).text();
  assert.strictEqual(recording, sent, 'the best run kept is what the board keeps');
  assert.match(said, /^Run submitted: \d:\d\d\.\d{3}, rank \d+ \(/);
  assert.deepStrictEqual(lines.filter((l) => !/^A new best run, kept by the page/.test(l)), [], 'no other console line');
  await context.close();
});
