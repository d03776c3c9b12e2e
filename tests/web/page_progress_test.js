// The progress kept in the page, in Debian's headless Chromium: pagehide and visibilitychange
// write the save into the origin's storage, a reload continues from it with one notice, ?new
// starts afresh, a bad save is set aside under its .bad key, a second tab saves nothing while the
// first keeps the progress, and a storage that throws (as in a private window) means one line and
// a game that plays on. The pause button opens the menu.
//
//   node tests/web/page_progress_test.js PAGE_DIR
'use strict';
const assert = require('node:assert');
const test = require('node:test');
const {launchBrowser, serve} = require('./browser.js');

const [pageDir] = process.argv.slice(2);
const kKey = 'skarrow-cave-progress';
const kDt = Math.fround(1 / 60);

let browser;
let server;
test.before(async () => {
  browser = await launchBrowser({keepProgress: true});
  server = await serve(pageDir);
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

async function open(page, query) {
  await page.goto(server.url + '?stepped' + query, {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
}
const step = (page, n) => page.evaluate((k, d) => Module.skarrowStep(k, d), n, kDt);
const line = (page) => page.evaluate(() => {
  const l = document.getElementById('skarrow-line');
  return l ? l.textContent : '';
});
const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
const hide = (page) => page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
// The tab put in the background: the page stays, hidden.
const toBackground = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
  delete document.visibilityState;
});
// The origin's storage set from a page of the same origin without the game, whose leaving
// would write its own save over it.
async function setStored(page, key, value) {
  await page.goto(server.url + 'Sprite/', {waitUntil: 'load'});
  await page.evaluate((k, v) => (v === null ? localStorage.removeItem(k) : localStorage.setItem(k, v)),
                      key, value);
}

// The hint sign read, which is progress: walk right under it and press E.
async function readTheHintSign(page) {
  await page.keyboard.down('KeyD');
  await step(page, 16);
  await page.keyboard.up('KeyD');
  await step(page, 120);
  await page.keyboard.press('KeyE');
  await step(page, 70);
}

test('a hidden page saves, a reload continues, ?new starts afresh', async () => {
  const page = await browser.newPage();
  await setStored(page, kKey, null);
  await open(page, '');
  await step(page, 60);
  await hide(page);
  assert.strictEqual(await stored(page, kKey), null, 'a run without progress leaves nothing');

  await readTheHintSign(page);
  // The sign read is progress, saved at once; a walk after it is none, saved when hidden.
  const atSign = await stored(page, kKey);
  assert.match(atSign || '', /\nset bHintSignRead 1\n/);
  for (const leave of [toBackground, hide]) {
    const before = await stored(page, kKey);
    await page.keyboard.down('KeyQ');
    await step(page, 10);
    await page.keyboard.up('KeyQ');
    await step(page, 5);
    assert.strictEqual(await stored(page, kKey), before, 'a walk is no progress');
    await leave(page);
    assert.notStrictEqual(await stored(page, kKey), before, `${leave.name} wrote no save`);
  }
  const save = await stored(page, kKey);
  assert.ok(save && save.startsWith('# skarrow-cave save 1\n') && save.endsWith('\n# end of the save\n'), `save: ${save}`);

  await open(page, '');
  await step(page, 1);
  assert.match(await line(page), /Partie reprise/);
  // One notice: the game draws the line, the page's copy stays out of sight, and it goes with
  // the game's notice.
  assert.deepStrictEqual(await page.evaluate(() => [
    document.getElementById('skarrow-line').getBoundingClientRect().width <= 1,
    document.getElementById('skarrow-line').classList.contains('beside')]), [true, true]);
  await page.waitForFunction(() => document.getElementById('skarrow-line').textContent === '',
                             {timeout: 10000});
  await open(page, '&new');
  await step(page, 1);
  assert.doesNotMatch(await line(page), /Partie reprise/);
  // What the continued page wrote as it was left stays while ?new has made no progress.
  const left = await stored(page, kKey);
  assert.match(left, /\nset bHintSignRead 1\n/);
  await step(page, 30);
  await hide(page);
  assert.strictEqual(await stored(page, kKey), left, '?new leaves the save until progress');
  await page.close();
});

test('once there is progress the page asks to keep its storage; a refusal is said once', async () => {
  const kRefused = 'skarrow-cave-persist-refused';
  const kLine = 'Ce navigateur peut effacer la partie gard\u00e9e s\u2019il manque de place\u00a0: ' +
                'installez la page ou ajoutez-la aux favoris pour la garder.';
  const fault = (page) => page.$eval('#page-fault', (e) => e.textContent);
  // The browser's answer counted, and given as a case wants (null: the browser's own, which
  // headless Chromium refuses).
  const answered = (page, grant) => page.evaluateOnNewDocument((g) => {
    window.skarrowAskedToPersist = 0;
    const persist = StorageManager.prototype.persist;
    StorageManager.prototype.persist = function () {
      window.skarrowAskedToPersist += 1;
      return g === null ? persist.call(this) : Promise.resolve(g);
    };
  }, grant);
  const settle = async (page) => {
    await step(page, 2);
    await new Promise((r) => setTimeout(r, 300));
  };
  const asked = (page) => page.evaluate(() => window.skarrowAskedToPersist);

  const page = await browser.newPage();
  await answered(page, null);
  await setStored(page, kKey, null);
  await setStored(page, kRefused, null);
  await open(page, '');
  await settle(page);
  assert.deepStrictEqual([await asked(page), await fault(page)], [0, ''], 'nothing to keep: nothing asked');
  await step(page, 60);
  await readTheHintSign(page);
  await hide(page);
  await open(page, '');
  await settle(page);
  assert.deepStrictEqual([await asked(page), await fault(page)], [1, kLine], 'progress kept: asked, refused, said');
  await open(page, '');
  await settle(page);
  assert.deepStrictEqual([await asked(page), await fault(page)], [0, ''], 'said once, not at every visit');
  await page.close();

  const granted = await browser.newPage();
  await answered(granted, true);
  await setStored(granted, kRefused, null);
  await open(granted, '');
  await settle(granted);
  assert.deepStrictEqual([await asked(granted), await fault(granted)], [1, ''], 'granted: nothing said');
  assert.strictEqual(await stored(granted, kRefused), null);
  await granted.close();
});

test('Exporter offers the progress and settings as one file; Importer takes it back in another browser, checked as a stored save', async () => {
  const fs = require('node:fs');
  const os = require('node:os');
  const path = require('node:path');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'skarrow-carry-'));
  // The file the page offers, taken from its link as the browser would save it.
  const offered = (page) => page.evaluate(() => new Promise((resolve) => {
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      HTMLAnchorElement.prototype.click = click;
      fetch(this.href).then((r) => r.text()).then((text) => resolve({name: this.download, text}));
    };
    document.getElementById('export').click();
  }));
  const importFile = async (page, name, text) => {
    const file = path.join(dir, name);
    fs.writeFileSync(file, text);
    // The buttons sit at the guide's foot: opened first where it is folded.
    if (await page.evaluate(() => document.body.classList.contains('folded') &&
                                  !document.body.classList.contains('guide-open'))) {
      await page.click('#show-guide');
    }
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
    await chooser.accept([file]);
  };
  const fault = (page) => page.$eval('#page-fault', (e) => e.textContent);

  // Two browsers of their own, so that neither leaves its language to the tests after this one.
  const first = await browser.createBrowserContext();
  const page = await first.newPage();
  await open(page, '&lang=en');
  await step(page, 60);
  await readTheHintSign(page);
  const save = await stored(page, kKey);
  const exported = await offered(page);
  assert.strictEqual(exported.name, 'skarrow-cave-game.json');
  const file = JSON.parse(exported.text);
  assert.deepStrictEqual([file.format, file.progress, file.settings.lang], ['skarrow-cave-carry 1', save, 'en']);
  await first.close();

  // Another browser: nothing kept, French; the file brings the progress and the language.
  const context = await browser.createBrowserContext();
  const other = await context.newPage();
  await open(other, '');
  await step(other, 5);
  // A bad file first: said in one line, nothing replaced, no reload.
  const spoilt = {...file, progress: file.progress.replace('set nCoins 0', 'set nCoins 5000')};
  const cases = [
    ['spoilt.json', JSON.stringify(spoilt), /^Importation refus\u00e9e, la partie en cours reste\u00a0: spoilt\.json\u00a0: .*nCoins/],
    ['other.json', 'not json at all', /other\.json\u00a0: ce n\u2019est pas un fichier export\u00e9 par Skarrow Cave\.$/],
    ['lang.json', JSON.stringify({...file, settings: {lang: 'de'}}), /lang.json\u00a0: son r\u00e9glage \u00ab\u00a0lang\u00a0\u00bb/],
  ];
  for (const [name, text, said] of cases) {
    await importFile(other, name, text);
    await other.waitForFunction((n) => document.getElementById('page-fault').textContent.includes(n), {timeout: 5000}, name);
    assert.match(await fault(other), said, name);
    assert.strictEqual(await stored(other, kKey), null, `${name}: the progress stays as it was`);
  }
  await importFile(other, 'skarrow-cave-game.json', exported.text);
  await other.waitForNavigation({waitUntil: 'load'});
  await other.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
  await step(other, 1);
  assert.match(await line(other), /^Game continued/, 'the imported game continues, in English');
  assert.strictEqual(await stored(other, 'skarrow-cave-lang'), 'en');
  assert.match(await stored(other, kKey), /\nset bHintSignRead 1\n/);
  await context.close();
  fs.rmSync(dir, {recursive: true, force: true});
});

test('a bad save is set aside with one line and the game starts afresh', async () => {
  const page = await browser.newPage();
  await setStored(page, kKey, 'recording 1\nset nCoins 5000\nend\n');
  await open(page, '');
  await step(page, 2);
  assert.match(await line(page), /\.bad/);
  assert.strictEqual(await stored(page, kKey + '.bad'), 'recording 1\nset nCoins 5000\nend\n');
  assert.strictEqual(await stored(page, kKey), null);
  await page.close();
});

test('each bad save is kept beside the last, and one too large to set aside is cut to what ' +
     'fits, said, and saving goes on', async () => {
  const page = await browser.newPage();
  for (const key of ['.bad', '.bad.2', '.bad.3']) await setStored(page, kKey + key, null);
  for (const [bad, key] of [['first bad\n', '.bad'], ['second bad\n', '.bad.2']]) {
    await setStored(page, kKey, bad);
    await open(page, '');
    await step(page, 2);
    assert.match(await line(page), new RegExp(`${kKey}\\${key} \\(`));
    assert.strictEqual(await stored(page, kKey + key), bad);
  }
  assert.strictEqual(await stored(page, kKey + '.bad'), 'first bad\n', 'the first one replaced');
  // 3 MiB of garbage: its copy would pass the origin's quota.
  const garbage = 'x'.repeat(3 << 20);
  await setStored(page, kKey, garbage);
  await open(page, '');
  await step(page, 2);
  assert.match(await line(page), /\.bad\.3 \(its first 65536 of 3145728 bytes: the storage had no room/);
  assert.strictEqual(await stored(page, kKey + '.bad.3'), garbage.slice(0, 65536));
  assert.strictEqual(await stored(page, kKey), null);
  await step(page, 60);
  await readTheHintSign(page);
  assert.match(await stored(page, kKey) || '', /\nset bHintSignRead 1\n/, 'saving went on');
  for (const key of ['.bad', '.bad.2', '.bad.3']) await setStored(page, kKey + key, null);
  await page.close();
});

test('one tab at a time keeps the progress: a second says so and saves nothing, and once the ' +
     'first is gone the next one keeps it', async () => {
  const first = await browser.newPage();
  await setStored(first, kKey, null);
  await open(first, '&new');
  await step(first, 60);
  await readTheHintSign(first);
  const second = await browser.newPage();
  await open(second, '&new');
  await step(second, 2);
  // The first, hidden behind the second, has saved as it went.
  const kept = await stored(first, kKey);
  assert.match(kept || '', /\nset bHintSignRead 1\n/);
  assert.strictEqual(await line(second), 'Une autre partie garde deja les fichiers, celle-ci ' +
                     "joue sans sauvegarder : the page's storage");
  await step(second, 60);
  await readTheHintSign(second);
  await hide(second);
  assert.strictEqual(await stored(second, kKey), kept, 'the second tab wrote over the first');
  await second.close();
  await first.close();
  const next = await browser.newPage();
  await open(next, '');
  await step(next, 2);
  assert.match(await line(next), /Partie reprise/, 'the next tab after the first had gone');
  await next.close();
});

test('a storage that throws means one line and a game that plays on', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The storage is refused', 'SecurityError'); },
    });
  });
  await open(page, '');
  await step(page, 60);
  await readTheHintSign(page);
  await hide(page);
  assert.match(await line(page), /Sauvegarde impossible/);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('the pause button opens the menu and the game stands still under it', async () => {
  const page = await browser.newPage();
  await open(page, '&new');
  await step(page, 30);
  await page.click('#pause');
  await step(page, 1);
  const before = await page.evaluate(() => document.getElementById('canvas').toDataURL());
  await step(page, 90);
  const after = await page.evaluate(() => document.getElementById('canvas').toDataURL());
  assert.strictEqual(after, before, 'the paused picture moved');
  await page.keyboard.press('Escape');
  await step(page, 2);
  const back = await page.evaluate(() => document.getElementById('canvas').toDataURL());
  assert.notStrictEqual(back, before, 'Esc did not close the menu');
  await page.close();
});

test('the menu\'s Recommencer: Oui starts the game again from its beginning, Non keeps it', async () => {
  const tap = async (page, code) => {
    await page.keyboard.down(code);
    await step(page, 1);
    await page.keyboard.up(code);
    await step(page, 1);
  };
  for (const answer of ['Non', 'Oui']) {
    const page = await browser.newPage();
    await setStored(page, kKey, null);
    await open(page, '');
    await step(page, 60);
    await readTheHintSign(page);
    assert.match(await stored(page, kKey) || '', /\nset bHintSignRead 1\n/, `${answer}: the sign read`);
    // The menu, its second entry, and the question (Non under the cursor until it moves).
    await tap(page, 'KeyP');
    await tap(page, 'ArrowDown');
    await tap(page, 'Enter');
    if (answer === 'Oui') await tap(page, 'ArrowLeft');
    await tap(page, 'Enter');
    await step(page, 5);
    await hide(page);
    const save = await stored(page, kKey) || '';
    if (answer === 'Oui') {
      assert.doesNotMatch(save, /\nset bHintSignRead 1\n/, 'Oui: the game did not start again');
    } else {
      assert.match(save, /\nset bHintSignRead 1\n/, 'Non: the game started again');
    }
    await page.close();
  }
});
