// The pause menu's Langue, Chrono and Fantome in the page, in Debian's headless Chromium: the
// page's own buttons and words follow the menu at once, the page remembers the choice as its
// buttons' (storage and address), and a reload starts the page and the game in it; the page's
// buttons still lead while the menu is open; a storage that refuses is said in one plain line.
//
//   node tests/web/page_menu_test.js PAGE_DIR
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const test = require('node:test');
const {launchBrowser, serve} = require('./browser.js');
const {canvasPixels} = require('./page_play.js');

const [pageDir] = process.argv.slice(2);
const kRaceKey = 'skarrow-cave-race';
const kLangKey = 'skarrow-cave-lang';
const kDt = 1 / 60;
const kNoBest = 'No best run kept yet: reach the end of the way with ?timer';
const kNoGhost = 'no best run yet to race: the ghost comes with the first one';
const kLoading = '(the page loads)';  // among the console lines: where each load begins
// The menu's entries, top to bottom (src/overlays/pause_menu.cpp).
const kEntries = ['continue', 'restart', 'sound', 'fullscreen', 'keys', 'quit', 'language', 'timer',
                  'ghost'];
// What the game says for Quitter in the page, in its own language: the game's language seen.
const kQuitLine = {fr: "Pour quitter, fermez l'onglet : la partie est gardee.",
                   en: 'To quit, close the tab: the game is kept.'};
// The page's words in each language: the heading's line, buttons, guide and the timer's button.
const kWords = {
  fr: {about: /^Un petit jeu de plateforme/, title: 'Skarrow Cave',
       buttons: ['Pause (P)', 'Plein \u00e9cran', 'Son\u00a0: oui (M)', 'Enregistrer (F9)', 'Chrono',
                 'Fant\u00f4me', 'Touches', 'English'],
       jump: 'sauter', f8: 'avec le chrono\u00a0: garder la meilleure partie en fichier'},
  en: {about: /^A small puzzle platformer/, title: 'Skarrow Cave',
       buttons: ['Pause (P)', 'Full screen', 'Sound: on (M)', 'Record (F9)', 'Timer', 'Ghost', 'Keys',
                 'Fran\u00e7ais'],
       jump: 'jump', f8: 'with the timer: keep the best run as a file'},
};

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

const ready = (page) => page.waitForFunction(() => typeof Module.skarrowStep === 'function',
                                             {timeout: 10000});
const step = (page, n) => page.evaluate((k, d) => Module.skarrowStep(k, d), n, kDt);

// A new page in `context` at the tests' size, its console lines and errors kept.
async function watchedPage(context, viewport = null) {
  const page = await context.newPage();
  await page.setViewport(viewport || {width: 1280, height: 1024});
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  return {page, lines};
}

// A stepped page in `context`, its console lines and the pictures it fetched kept; `before` runs
// before the page's scripts.
async function openPage(context, query, {before = null, viewport = null} = {}) {
  const {page, lines} = await watchedPage(context, viewport);
  const pictures = [];
  page.on('request', (r) => {
    if (r.isNavigationRequest() && r.frame() === page.mainFrame()) lines.push(kLoading);
    const m = /\/(Sprite\/.*\.png)$/.exec(new URL(r.url()).pathname);
    if (m) pictures.push(m[1]);
  });
  if (before) await before(page);
  await page.goto(server.url + query, {waitUntil: 'load'});
  await ready(page);
  await step(page, 2);
  return {page, lines, pictures};
}

// A key as the game sees a tap: down for one frame, then up.
async function tap(page, code) {
  await page.keyboard.down(code);
  await step(page, 1);
  await page.keyboard.up(code);
  await step(page, 1);
}

// Opens the menu (its cursor on the first entry), chooses each entry named in turn, closes it.
async function inMenu(page, entries) {
  await tap(page, 'KeyP');
  let at = 0;
  for (const entry of entries) {
    const to = kEntries.indexOf(entry);
    assert.ok(to >= 0, `no entry ${entry}`);
    for (; at < to; ++at) await tap(page, 'ArrowDown');
    for (; at > to; --at) await tap(page, 'ArrowUp');
    await tap(page, 'Enter');
  }
  await tap(page, 'Escape');
  // The language chosen last switches from the frame after.
  await step(page, 2);
}

// What the page shows and keeps: its language, words, race buttons, address and storage.
function pageOf(page) {
  return page.evaluate((raceKey, langKey) => {
    const b = (id) => document.getElementById(id);
    const stored = (key) => { try { return localStorage.getItem(key); } catch (e) { return 'refused'; } };
    const guide = {};
    for (const row of document.querySelectorAll('#keys tr[data-control]'))
      guide[row.dataset.control] = row.cells[2].textContent;
    const f8 = document.querySelector('#keys tr[data-page-key="F8"]');
    return {
      lang: document.documentElement.lang, title: document.title, about: b('about').textContent,
      buttons: ['pause', 'fullscreen', 'sound', 'record', 'timer', 'ghost', 'show-guide', 'language']
                   .map((id) => b(id).textContent),
      languageButtonLang: b('language').lang,
      jump: guide.jump, f8: f8 && f8.cells[2].textContent,
      pressed: [b('timer').getAttribute('aria-pressed'), b('ghost').getAttribute('aria-pressed')],
      search: location.search, race: stored(raceKey), stored: stored(langKey),
      notice: b('page-fault').textContent,
    };
  }, kRaceKey, kLangKey);
}

// The race the game runs: F8 answers only in a race, the ghost says as this load started that
// there is no best run to race yet.
async function gameRace(page, lines) {
  const before = lines.length;
  await page.keyboard.press('F8');
  await page.evaluate(() => new Promise((r) => setTimeout(r, 50)));
  const f8 = lines.slice(before).includes(kNoBest);
  const ghost = lines.slice(lines.lastIndexOf(kLoading)).includes(kNoGhost);
  assert.ok(f8 || !ghost, 'a ghost without a race');
  return f8 ? (ghost ? 'ghost' : 'timer') : '';
}

// The language the game speaks: its Quitter line in the page.
async function gameLanguage(page) {
  await inMenu(page, ['quit']);
  const line = await page.$eval('#skarrow-line', (e) => e.textContent);
  const lang = Object.keys(kQuitLine).find((l) => kQuitLine[l] === line);
  assert.ok(lang, `the game's quit line: ${JSON.stringify(line)}`);
  return lang;
}

const kPressed = {'': ['false', 'false'], timer: ['true', 'false'], ghost: ['true', 'true']};

// `offer`: a French page never switched, in a browser of another language, offers English.
function assertPageWords(got, lang, where, {offer = false} = {}) {
  const want = offer ? {...kWords[lang], buttons: kWords[lang].buttons.slice(0, -1).concat(['Play in English'])}
                     : kWords[lang];
  assert.strictEqual(got.lang, lang, `${where}: the lang attribute`);
  assert.strictEqual(got.title, want.title, `${where}: the title`);
  assert.match(got.about, want.about, `${where}: the heading's line`);
  assert.deepStrictEqual(got.buttons, want.buttons, `${where}: the buttons`);
  assert.strictEqual(got.languageButtonLang, lang === 'fr' ? 'en' : 'fr', `${where}: the button's lang`);
  assert.strictEqual(got.jump, want.jump, `${where}: the guide's jump row`);
  assert.strictEqual(got.f8, want.f8, `${where}: the guide's F8 row`);
}

test('the menu\'s Chrono and Fantome: the page\'s buttons follow at once, the page remembers the ' +
         'choice, and a reload and a later visit start the game in that race', async () => {
  // From the race remembered, the entries chosen in one opening of the menu, the race they lead to.
  const cases = [
    {from: '', entries: ['timer'], race: 'timer'},
    {from: '', entries: ['ghost'], race: 'ghost'},               // the ghost brings the timer
    {from: '', entries: ['ghost', 'ghost'], race: 'timer'},      // the ghost off leaves the timer
    {from: '', entries: ['ghost', 'timer'], race: ''},           // the timer off takes the ghost
    {from: '', entries: ['timer', 'timer'], race: ''},
    {from: 'ghost', entries: ['timer'], race: ''},
    {from: 'timer', entries: ['ghost'], race: 'ghost'},
  ];
  for (const c of cases) {
    const where = `from ${c.from || 'none'}, ${c.entries.join(' then ')} to ${c.race || 'none'}`;
    const context = await browser.createBrowserContext();
    const {page, lines} = await openPage(context, '?stepped');
    if (c.from) {
      await page.evaluate((k, v) => localStorage.setItem(k, v), kRaceKey, c.from);
      await page.reload({waitUntil: 'load'});
      await ready(page);
      await step(page, 2);
    }
    assert.strictEqual(await gameRace(page, lines), c.from, `${where}: the game's race before`);
    await inMenu(page, c.entries);
    let got = await pageOf(page);
    assert.deepStrictEqual(got.pressed, kPressed[c.race], `${where}: the buttons at once ${JSON.stringify(got)}`);
    assert.strictEqual(got.race, c.race || null, `${where}: stored`);
    assert.strictEqual(got.search, '?stepped' + (c.race ? '&' + c.race : ''), `${where}: the address`);
    assert.strictEqual(await gameRace(page, lines), c.from, `${where}: this start's race runs on`);

    await page.reload({waitUntil: 'load'});
    await ready(page);
    await step(page, 2);
    got = await pageOf(page);
    assert.deepStrictEqual(got.pressed, kPressed[c.race], `${where}: the buttons after a reload`);
    assert.strictEqual(await gameRace(page, lines), c.race, `${where}: the game's race after a reload`);
    const later = await openPage(context, '?stepped');
    assert.deepStrictEqual((await pageOf(later.page)).pressed, kPressed[c.race], `${where}: a later visit`);
    assert.strictEqual(await gameRace(later.page, later.lines), c.race, `${where}: a later visit's race`);
    const other = lines.concat(later.lines).filter((l) => ![kNoBest, kNoGhost, kLoading].includes(l));
    assert.deepStrictEqual(other, [], `${where}: no other console line`);
    await context.close();
  }
});

test('the volume stepped on Son is kept by the page: a reload starts from it', async () => {
  const kAdjustedKey = 'skarrow-cave-adjusted';
  const context = await browser.createBrowserContext();
  const {page, lines} = await openPage(context, '?stepped');
  // Left on Son, n times, in one opening of the menu.
  const lower = async (n) => {
    await tap(page, 'KeyP');
    for (let at = 0; at < kEntries.indexOf('sound'); ++at) await tap(page, 'ArrowDown');
    for (let i = 0; i < n; ++i) await tap(page, 'ArrowLeft');
    await tap(page, 'Escape');
    await step(page, 2);
  };
  const stored = () => page.evaluate((k) => localStorage.getItem(k), kAdjustedKey);
  assert.strictEqual(await stored(), null, 'nothing kept at the whole volume');
  await lower(2);
  assert.match(await stored() || '', /\nvolume 80\n/);
  await page.reload({waitUntil: 'load'});
  await ready(page);
  await step(page, 2);
  await lower(1);
  assert.match(await stored() || '', /\nvolume 70\n/, 'the reload started from 80');
  assert.deepStrictEqual(lines.filter((l) => ![kNoBest, kLoading].includes(l)), []);
  await context.close();
});

test('the menu\'s Langue: the page\'s words, its lang attribute and its touch labels follow at ' +
         'once, the page remembers the language, and a reload and a later visit speak it', async () => {
  const cases = [
    {query: '?stepped', from: 'fr', to: 'en', offer: true},
    {query: '?stepped&lang=en', from: 'en', to: 'fr'},
    {query: '?stepped&lang=fr&timer', from: 'fr', to: 'en'},
  ];
  for (const c of cases) {
    const where = `${c.query}, Langue to ${c.to}`;
    const context = await browser.createBrowserContext();
    const {page, lines} = await openPage(context, c.query);
    assertPageWords(await pageOf(page), c.from, `${where}: before`, {offer: c.offer});
    await inMenu(page, ['language']);
    const got = await pageOf(page);
    assertPageWords(got, c.to, `${where}: at once`);
    assert.strictEqual(got.stored, c.to, `${where}: stored`);
    assert.match(got.search, new RegExp(`[?&]lang=${c.to}(&|$)`), `${where}: the address`);
    assert.strictEqual(await gameLanguage(page), c.to, `${where}: the game's language`);

    await page.reload({waitUntil: 'load'});
    await ready(page);
    await step(page, 2);
    assertPageWords(await pageOf(page), c.to, `${where}: after a reload`);
    assert.strictEqual(await gameLanguage(page), c.to, `${where}: the game after a reload`);
    const later = await openPage(context, '?stepped');
    assertPageWords(await pageOf(later.page), c.to, `${where}: a later visit`);
    assert.ok(later.pictures.includes(c.to === 'en' ? 'Sprite/en/Menu.png' : 'Sprite/Menu.png'),
              `${where}: the later visit's menu picture ${JSON.stringify(later.pictures)}`);
    assert.strictEqual(await gameLanguage(later.page), c.to, `${where}: the game on a later visit`);
    const other = lines.concat(later.lines).filter((l) => ![kNoBest, kLoading].includes(l));
    assert.deepStrictEqual(other, [], `${where}: no other console line`);
    await context.close();
  }

  // On a touch screen the worded control follows too (the keys that work the menu hide the
  // controls, which keep their labels for the next touch).
  const context = await browser.createBrowserContext();
  const phone = await openPage(context, '?stepped', {
    viewport: {width: 393, height: 727, isMobile: true, hasTouch: true},
  });
  const label = () => phone.page.$eval('#skarrow-touch [data-control="jump"]', (e) => e.textContent);
  await phone.page.waitForSelector('#skarrow-touch [data-control="jump"]');
  assert.strictEqual(await label(), 'Saut');
  assertPageWords(await pageOf(phone.page), 'fr', 'a phone, before', {offer: true});
  await inMenu(phone.page, ['language']);
  assertPageWords(await pageOf(phone.page), 'en', 'a phone, Langue');
  assert.strictEqual(await label(), 'Jump', 'the touch label after Langue');
  await context.close();
});

test('while the menu is open the page\'s buttons still lead: they toggle from the menu\'s choice ' +
         'and reload into theirs, and the language button leads back', async () => {
  const context = await browser.createBrowserContext();
  const {page, lines} = await openPage(context, '?stepped');
  // Chrono chosen in the menu: the page's Chrono shows it, so a click turns the timer off.
  await inMenu(page, ['timer']);
  await tap(page, 'KeyP');
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#timer')]);
  await ready(page);
  await step(page, 2);
  let got = await pageOf(page);
  assert.deepStrictEqual([got.pressed, got.race, got.search], [kPressed[''], null, '?stepped'],
                         `Chrono pressed after the menu's Chrono: ${JSON.stringify(got)}`);
  assert.strictEqual(await gameRace(page, lines), '');
  // Fantome pressed while paused: the page reloads into the ghost, which the game races.
  await tap(page, 'KeyP');
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#ghost')]);
  await ready(page);
  await step(page, 2);
  got = await pageOf(page);
  assert.deepStrictEqual([got.pressed, got.race], [kPressed.ghost, 'ghost']);
  assert.strictEqual(await gameRace(page, lines), 'ghost');

  // English from the menu, then the page's language button while paused: back to French.
  await inMenu(page, ['language']);
  assertPageWords(await pageOf(page), 'en', 'after Langue');
  await tap(page, 'KeyP');
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#language')]);
  await ready(page);
  await step(page, 2);
  got = await pageOf(page);
  assertPageWords(got, 'fr', 'the language button after Langue');
  assert.strictEqual(got.stored, 'fr');
  assert.strictEqual(await gameLanguage(page), 'fr');
  await context.close();
});

test('a storage that refuses: the menu\'s choice holds for the address, which a reload keeps, and ' +
         'one plain line says so, in the page\'s language', async () => {
  const refuse = (page) => page.evaluateOnNewDocument(() => {
    for (const f of ['getItem', 'setItem', 'removeItem'])
      Storage.prototype[f] = () => { throw new DOMException('refused', 'SecurityError'); };
  });
  const kRaceLine = 'Ce navigateur ne garde pas le chrono ni le fant\u00f4me choisis\u00a0: ' +
                    'ils ne valent que pour cette adresse.';
  const kLangLine = 'This browser keeps no settings: the language holds for this address only.';
  const context = await browser.createBrowserContext();
  const {page, lines} = await openPage(context, '?stepped', {before: refuse});
  lines.length = 0;
  await inMenu(page, ['timer']);
  let got = await pageOf(page);
  assert.deepStrictEqual([got.pressed, got.search, got.notice], [kPressed.timer, '?stepped&timer', kRaceLine]);
  assert.deepStrictEqual(lines.filter((l) => l === kRaceLine).length, 1, JSON.stringify(lines));
  lines.length = 0;
  await inMenu(page, ['language']);
  got = await pageOf(page);
  assertPageWords(got, 'en', 'refused, Langue');
  assert.strictEqual(got.notice, kLangLine);
  assert.strictEqual(got.search, '?stepped&timer&lang=en');
  assert.deepStrictEqual(lines, [kLangLine]);

  // The address holds both: the reloaded page races in English, and says so again.
  await page.reload({waitUntil: 'load'});
  await ready(page);
  await step(page, 2);
  got = await pageOf(page);
  assertPageWords(got, 'en', 'refused, reloaded');
  assert.deepStrictEqual(got.pressed, kPressed.timer);
  assert.strictEqual(await gameRace(page, lines), 'timer');
  assert.strictEqual(await gameLanguage(page), 'en');
  await context.close();
});

// The hint menu (H) as the canvas shows it; it stays open.
async function hintMenu(page) {
  await tap(page, 'KeyH');
  await step(page, 2);
  return Buffer.from(await canvasPixels(page));
}

// How many pixels of two canvases differ.
function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4) n += a.readUInt32LE(i) !== b.readUInt32LE(i) ? 1 : 0;
  return n;
}

function assertSameMenu(got, want, where) {
  assert.strictEqual(got.length, want.length, `${where}: the canvas's size`);
  const n = differing(got, want);
  assert.strictEqual(n, 0, `${where}: ${n} of ${got.length / 4} pixels differ`);
}

// Closes the hint menu, once it has been shown long enough to close (overlays/page.h).
async function closeHintMenu(page) {
  await step(page, 70);
  await tap(page, 'KeyH');
  await step(page, 2);
}

const kWordedPictures = ['Menu.png', 'BoutonOui.png', 'BoutonNon.png', 'SoonSign.png'];
const wordedOf = (lang) => kWordedPictures.map((f) => (lang === 'en' ? 'Sprite/en/' : 'Sprite/') + f).sort();

// The hint menu of a page opened in each language: what the menu's Langue must lead to.
async function hintMenusOpenedIn() {
  const menus = {};
  for (const lang of ['fr', 'en']) {
    const context = await browser.createBrowserContext();
    const {page} = await openPage(context, `?stepped&lang=${lang}`);
    menus[lang] = await hintMenu(page);
    await context.close();
  }
  assert.ok(differing(menus.fr, menus.en) > 0, 'the two languages\' hint menus differ');
  return menus;
}

test('the menu\'s Langue brings the other language\'s worded pictures as it switches: the hint ' +
         'menu is the one of a page opened in that language, and no picture is missing', async () => {
  const menus = await hintMenusOpenedIn();
  const cases = [
    {query: '?stepped', through: ['en', 'fr']},
    {query: '?stepped&lang=en', through: ['fr', 'en']},
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    const {page, lines, pictures} = await openPage(context, c.query);
    const from = c.through[c.through.length - 1];
    // A first visit fetches its own language's worded pictures only.
    assert.deepStrictEqual(pictures.filter((p) => wordedOf(c.through[0]).includes(p)), [],
                           `${c.query}: the other language's pictures fetched up front`);
    for (const [i, lang] of c.through.entries()) {
      const where = `${c.query}, Langue ${i === 0 ? from : c.through[i - 1]} to ${lang}`;
      const before = pictures.length;
      await inMenu(page, ['language']);
      // Only the first switch needs pictures: the way back finds its own.
      const want = i === 0 ? wordedOf(lang) : [];
      assert.deepStrictEqual(pictures.slice(before).sort(), want, `${where}: the pictures fetched`);
      assertSameMenu(await hintMenu(page), menus[lang], `${where}, against a page opened with ?lang=${lang}`);
      await closeHintMenu(page);
      assert.strictEqual(await gameLanguage(page), lang, `${where}: the game's language`);
    }
    assert.deepStrictEqual(lines.filter((l) => ![kNoBest, kLoading].includes(l)), [],
                           `${c.query}: no other console line`);
    assert.strictEqual((await pageOf(page)).notice, '', `${c.query}: the page's notice`);
    await context.close();
  }
});

test('the menu\'s Langue offline, after one visit: the service worker gives the other language\'s ' +
         'pictures', async () => {
  const menus = await hintMenusOpenedIn();
  const files = (fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8').match(/^\s*\['/gm) || []).length;
  const context = await browser.createBrowserContext();
  const {page, lines} = await watchedPage(context);
  // A page that runs by itself registers the worker (a stepped one does not).
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForFunction(() => performance.getEntriesByName('skarrow-first-frame').length > 0,
                             {timeout: 15000});
  await page.reload({waitUntil: 'load'});  // a page the worker controls from its start
  await page.waitForFunction(async (n) => {
    if (!navigator.serviceWorker.controller) return false;
    const keys = (await caches.keys()).filter((k) => k.startsWith('skarrow-cave-'));
    return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length === n;
  }, {timeout: 20000, polling: 200}, files);
  await page.setOfflineMode(true);
  await page.goto(server.url + '?stepped', {waitUntil: 'load'});
  await ready(page);
  await step(page, 2);
  await inMenu(page, ['language']);
  assertSameMenu(await hintMenu(page), menus.en, 'offline, Langue to en');
  assert.deepStrictEqual(lines.filter((l) => ![kNoBest, kLoading].includes(l)), [],
                         'offline: no other console line');
  await context.close();
});

test('the menu\'s Langue with a picture the server refuses: one sentence names it, and the game ' +
         'switches and goes on', async () => {
  const kRefused = 'Sprite/en/Menu.png';
  const context = await browser.createBrowserContext();
  const {page, lines} = await openPage(context, '?stepped', {before: async (p) => {
    await p.setBypassServiceWorker(true);  // every request seen here, none from a cache
    await p.setRequestInterception(true);
    p.on('request', (r) => {
      if (new URL(r.url()).pathname === '/' + kRefused) {
        r.respond({status: 404, contentType: 'text/plain', body: 'no'});
      } else {
        r.continue();
      }
    });
  }});
  await inMenu(page, ['language']);
  const got = await pageOf(page);
  assert.strictEqual(got.notice, `Une image manque ou est ab\u00eem\u00e9e\u00a0: ${kRefused} ` +
                                 '(introuvable)\u00a0; le jeu continue sans elle.');
  assert.strictEqual(await page.evaluate(() => Module.skarrowHeld), null, 'the frames are not held');
  assertPageWords(got, 'en', 'a picture refused, Langue');
  assert.strictEqual(await gameLanguage(page), 'en', 'a picture refused: the game\'s language');
  const other = lines.filter((l) => ![kNoBest, kLoading].includes(l));
  assert.strictEqual(other.length, 2, JSON.stringify(other));
  assert.match(other[0], /404/, 'the browser\'s own line for the refused request');
  assert.match(other[1], /^olc::Sprite: cannot load "\.\/Sprite\/en\/Menu\.png": /);
  await context.close();
});

test('the menu\'s Langue in a page that runs by itself: its frames wait for the pictures, then go ' +
         'on in the other language', async () => {
  const menus = await hintMenusOpenedIn();
  const context = await browser.createBrowserContext();
  const {page, lines} = await watchedPage(context);
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForFunction(() => performance.getEntriesByName('skarrow-first-frame').length > 0,
                             {timeout: 15000});
  // Each key held over a few of the browser's frames, then a few frames before the next.
  const press = async (code) => {
    await page.keyboard.press(code, {delay: 80});
    await page.evaluate(() => new Promise((r) => setTimeout(r, 80)));
  };
  await press('KeyP');
  for (let i = 0; i < kEntries.indexOf('language'); ++i) await press('ArrowDown');
  await press('Enter');
  await press('Escape');
  await page.waitForFunction(() => document.documentElement.lang === 'en' && !Module.skarrowHeld,
                             {timeout: 5000});
  await press('KeyH');
  assertSameMenu(Buffer.from(await canvasPixels(page)), menus.en, 'a running page, Langue to en');
  assert.deepStrictEqual(lines.filter((l) => ![kNoBest, kLoading].includes(l)), [],
                         'a running page: no other console line');
  await context.close();
});

test('a run recorded across the menu\'s Langue, its pictures slow to come: no frame of the ' +
         'recording counts the wait, and dropped back it plays to its end and checks', async () => {
  const kSlowMs = 1000;
  const kMostDtS = 0.5;  // s: well under the wait, well over a frame on a loaded machine
  const context = await browser.createBrowserContext();
  const {page, lines} = await watchedPage(context);
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    if (/\/Sprite\/en\/Menu\.png$/.test(new URL(r.url()).pathname)) {
      setTimeout(() => r.continue(), kSlowMs);
    } else {
      r.continue();
    }
  });
  const firstFrame = () => page.waitForFunction(
      () => performance.getEntriesByName('skarrow-first-frame').length > 0, {timeout: 15000});
  const press = async (code) => {
    await page.keyboard.press(code, {delay: 80});
    await page.evaluate(() => new Promise((r) => setTimeout(r, 80)));
  };
  await page.goto(server.url, {waitUntil: 'load'});
  await firstFrame();
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.keyboard.press('F9')]);
  await firstFrame();
  assert.strictEqual(await page.evaluate(() => Module.skarrowRecording), true, 'recording');
  await press('KeyP');
  for (let i = 0; i < kEntries.indexOf('language'); ++i) await press('ArrowDown');
  await press('Enter');
  await press('Escape');
  await page.waitForFunction(() => document.documentElement.lang === 'en' && !Module.skarrowHeld,
                             {timeout: 5000});
  await press('KeyH');
  await page.evaluate(() => {
    window.skarrowDownloads = [];
    HTMLAnchorElement.prototype.click = function () { window.skarrowDownloads.push(this.href); };
  });
  await page.keyboard.press('F9');
  const texts = await page.evaluate(() => Promise.all(window.skarrowDownloads.map(
      async (href) => (await fetch(href)).text())));
  assert.strictEqual(texts.length, 1, 'one file offered');
  // Each frame's time, on the recording's "frame T T ..." lines.
  const dts = texts[0].split('\n').filter((l) => /^frame /.test(l))
                  .flatMap((l) => l.split(' ').slice(1).map(Number));
  assert.ok(dts.length > 10, `the recording's frame times ${dts.slice(0, 9)}`);
  assert.ok(Math.max(...dts) < kMostDtS, `a frame of the recording counts the wait: ${Math.max(...dts)} s`);
  assert.deepStrictEqual(lines.filter((l) => ![kNoBest, kLoading].includes(l)), [],
                         'no console line while recording');

  await Promise.all([
    page.waitForNavigation({waitUntil: 'load'}),
    page.evaluate((t) => {
      const files = new DataTransfer();
      files.items.add(new File([t], 'langue.replay', {type: 'text/plain'}));
      document.getElementById('canvas').dispatchEvent(
          new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
    }, texts[0]),
  ]);
  await page.waitForFunction(() => /played to its end/.test(
      (document.getElementById('skarrow-line') || {}).textContent || ''), {timeout: 30000});
  await context.close();
});
