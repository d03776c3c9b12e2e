// The page's Chrono and Fantome buttons in Debian's headless Chromium: each shows whether it is
// on, reloads the page into the race chosen (?timer / ?ghost, the ghost bringing the timer), and
// the page remembers it; an explicit ?timer / ?ghost still holds for its visit; a storage that
// refuses is said in one line; F8 is among the page's keys in both languages.
//
//   node tests/web/page_race_buttons_test.js PAGE_DIR
'use strict';
const assert = require('node:assert');
const test = require('node:test');
const {launchBrowser, serve} = require('./browser.js');

const [pageDir] = process.argv.slice(2);
const kKey = 'skarrow-cave-race';
const kNoBest = 'No best run kept yet: reach the end of the way with ?timer';
const kOtherTab = 'Une autre partie garde deja les fichiers, celle-ci joue sans sauvegarder : ' +
    "the page's storage";
const kNoGhost = 'no best run yet to race: the ghost comes with the first one';

let browser;
let server;
test.before(async () => {
  browser = await launchBrowser();
  server = await serve(pageDir);
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

async function ready(page) {
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
}

// A stepped page in `context`, its console lines kept; `before` runs before the page's scripts.
async function openPage(context, query, {before = null} = {}) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 1024});
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  if (before) await before(page);
  await page.goto(server.url + query, {waitUntil: 'load'});
  await ready(page);
  return {page, lines};
}

// What the page shows of its race and what the game runs: the buttons' words and states, the
// address, the storage, and the game's own lines (the ghost's at its start, F8's only in a race).
async function raceOf(page, lines) {
  const shown = await page.evaluate((key) => {
    const b = (id) => document.getElementById(id);
    let stored;
    try { stored = localStorage.getItem(key); } catch (e) { stored = 'refused'; }
    return {
      words: [b('timer').textContent, b('ghost').textContent],
      pressed: [b('timer').getAttribute('aria-pressed'), b('ghost').getAttribute('aria-pressed')],
      search: location.search, stored,
      line: b('skarrow-line').textContent, notice: b('page-fault').textContent,
    };
  }, kKey);
  await page.evaluate(() => Module.skarrowStep(1000 / 60, 2));
  const before = lines.length;
  await page.keyboard.press('F8');
  await page.evaluate(() => new Promise((r) => setTimeout(r, 50)));
  shown.f8 = lines.slice(before);
  return shown;
}

// A click on one of the race buttons, which reloads the page.
async function press(page, id) {
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#' + id)]);
  await ready(page);
}

// secondTab: opened while another tab of the page runs, which keeps the page's files: its game
// says it plays without saving (the ghost's line, said after, stands in its place).
function expectRace(got, race, where, {gameLine = true, secondTab = false} = {}) {
  const pressed = {'': ['false', 'false'], timer: ['true', 'false'], ghost: ['true', 'true']}[race];
  assert.deepStrictEqual(got.pressed, pressed, `${where}: the buttons' states ${JSON.stringify(got)}`);
  assert.deepStrictEqual(got.f8, race ? [kNoBest] : [], `${where}: F8 (only in a race) ${JSON.stringify(got)}`);
  if (!gameLine) return;
  assert.strictEqual(got.line, race === 'ghost' ? kNoGhost : secondTab ? kOtherTab : '',
                     `${where}: the game's line ${JSON.stringify(got)}`);
}

test('the buttons switch the race, the ghost brings the timer, the timer off takes the ghost, ' +
         'and the page remembers the choice across reloads', async () => {
  const context = await browser.createBrowserContext();
  const {page, lines} = await openPage(context, '?stepped');
  let got = await raceOf(page, lines);
  assert.deepStrictEqual(got.words, ['Chrono', 'Fant\u00f4me']);
  assert.strictEqual(got.stored, null);
  expectRace(got, '', 'nothing chosen');

  // Each step: the button pressed, then the race it leads to, its address and what is stored.
  const steps = [
    ['timer', 'timer', '?stepped&timer', 'timer'],
    ['ghost', 'ghost', '?stepped&ghost', 'ghost'],
    ['ghost', 'timer', '?stepped&timer', 'timer'],  // the ghost off leaves the timer
    ['ghost', 'ghost', '?stepped&ghost', 'ghost'],
    ['timer', '', '?stepped', null],                 // the timer off takes the ghost with it
  ];
  for (const [button, race, search, stored] of steps) {
    lines.length = 0;
    await press(page, button);
    got = await raceOf(page, lines);
    const where = `${button} pressed, to ${race || 'none'}`;
    assert.strictEqual(got.search, search, `${where}: the address`);
    assert.strictEqual(got.stored, stored, `${where}: stored`);
    expectRace(got, race, where);
    // Remembered: the plain address opens in the same race.
    const again = await openPage(context, '?stepped');
    const kept = await raceOf(again.page, again.lines);
    expectRace(kept, race, `${where}, then the plain address`, {secondTab: true});
    assert.strictEqual(kept.search, '?stepped', `${where}: the address is not rewritten`);
    await again.page.close();
  }
  assert.deepStrictEqual(lines.filter((l) => l !== kNoBest && l !== kNoGhost), [], 'no other line');
  await context.close();
});

test('an explicit ?timer or ?ghost holds for its visit over the remembered choice, which stays',
     async () => {
  const context = await browser.createBrowserContext();
  const {page, lines} = await openPage(context, '?stepped&ghost');
  expectRace(await raceOf(page, lines), 'ghost', '?ghost, nothing stored');
  assert.strictEqual(await page.evaluate((k) => localStorage.getItem(k), kKey), null,
                     'an address word is not remembered');
  await page.evaluate((k) => localStorage.setItem(k, 'ghost'), kKey);
  const timed = await openPage(context, '?stepped&timer');
  expectRace(await raceOf(timed.page, timed.lines), 'timer', '?timer over a remembered ghost',
             {secondTab: true});
  const plain = await openPage(context, '?stepped');
  expectRace(await raceOf(plain.page, plain.lines), 'ghost', 'the remembered ghost after',
             {secondTab: true});
  // Something else in the storage is no race.
  await plain.page.evaluate((k) => localStorage.setItem(k, 'fast'), kKey);
  const odd = await openPage(context, '?stepped');
  expectRace(await raceOf(odd.page, odd.lines), '', 'an unknown stored word', {secondTab: true});
  await context.close();
});

test('a storage that refuses: the race holds for its address and one plain line says so',
     async () => {
  const refuse = (page) => page.evaluateOnNewDocument(() => {
    for (const f of ['getItem', 'setItem', 'removeItem'])
      Storage.prototype[f] = () => { throw new DOMException('refused', 'SecurityError'); };
  });
  const kLine = 'Ce navigateur ne garde pas le chrono ni le fant\u00f4me choisis\u00a0: ' +
                'ils ne valent que pour cette adresse.';
  const context = await browser.createBrowserContext();
  const {page, lines} = await openPage(context, '?stepped', {before: refuse});
  let got = await raceOf(page, lines);
  // Outside a race the progress is kept, and its keeper says the storage refuses in its own line.
  expectRace(got, '', 'refused, nothing chosen', {gameLine: false});
  assert.strictEqual(got.notice, '', 'no line of the race when nothing was chosen');
  assert.ok(!lines.includes(kLine), JSON.stringify(lines));
  // The click says it before the page goes, and the page in its race says it again.
  const going = page.waitForNavigation({waitUntil: 'load'});
  await page.click('#timer');
  assert.strictEqual(await page.$eval('#page-fault', (e) => e.textContent), kLine, 'said before');
  await going;
  await ready(page);
  got = await raceOf(page, lines);
  expectRace(got, 'timer', 'refused, Chrono pressed');
  assert.strictEqual(got.search, '?stepped&timer');
  assert.strictEqual(got.notice, kLine);
  assert.deepStrictEqual(lines.filter((l) => l === kLine).length, 2, JSON.stringify(lines));
  const plain = await openPage(context, '?stepped', {before: refuse});
  got = await raceOf(plain.page, plain.lines);
  expectRace(got, '', 'refused, the plain address again', {gameLine: false});
  assert.strictEqual(got.notice, '');
  await context.close();
});

test('the buttons and F8 in both languages', async () => {
  const kF8 = {fr: 'avec le chrono\u00a0: garder la meilleure partie en fichier',
               en: 'with the timer: keep the best run as a file'};
  const context = await browser.createBrowserContext();
  for (const [lang, words] of [['fr', ['Chrono', 'Fant\u00f4me']], ['en', ['Timer', 'Ghost']]]) {
    const {page, lines} = await openPage(context, `?stepped&lang=${lang}`);
    const got = await raceOf(page, lines);
    assert.deepStrictEqual(got.words, words, lang);
    const keys = await page.evaluate(() => Array.from(document.querySelectorAll('#keys tr[data-page-key]'))
                                               .map((tr) => [tr.dataset.pageKey, tr.cells[2].textContent]));
    assert.deepStrictEqual(keys.map((k) => k[0]), ['F9', 'F8', 'F11'], `${lang}: the page's own keys`);
    assert.strictEqual(keys[1][1], kF8[lang], `${lang}: F8's words`);
    await page.close();
  }
  await context.close();
});

// Down to 900 px wide, where the strip held its buttons whole before these two came; narrower
// strips squeezed them already.
test('the heading\'s strip over a small window keeps every button whole on one line', async () => {
  const context = await browser.createBrowserContext();
  for (const [w, h] of [[1280, 1024], [1100, 1050], [900, 920]]) {
    for (const lang of ['fr', 'en']) {
      const page = await context.newPage();
      await page.setViewport({width: w, height: h});
      await page.goto(server.url + `?stepped&ghost&lang=${lang}`, {waitUntil: 'load'});
      await ready(page);
      await page.evaluate(() => Module.skarrowStep(1000 / 60, 2));
      const got = await page.evaluate(() => {
        const words = document.createRange();
        const bar = document.getElementById('head').getBoundingClientRect();
        return {
          mode: document.body.className,
          cut: [...document.querySelectorAll('#bar button')].filter((b) => {
            words.selectNodeContents(b);
            const r = b.getBoundingClientRect();
            return b.scrollWidth > b.clientWidth + 1 || words.getClientRects().length > 1 ||
                   r.right > bar.right || r.bottom > bar.bottom;
          }).map((b) => b.id),
        };
      });
      assert.match(got.mode, /\bstrip\b/, `${w} x ${h} ${lang}: a strip`);
      assert.deepStrictEqual(got.cut, [], `${w} x ${h} ${lang}: buttons squeezed ${JSON.stringify(got)}`);
      await page.close();
    }
  }
  await context.close();
});
