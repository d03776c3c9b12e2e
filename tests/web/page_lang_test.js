// The page's language in Debian's headless Chromium: ?lang=en gives the page's own words and the
// game's (texts and worded pictures) in English, every picture equal to the native replay tool's
// with `lang en`; the page's button switches and the page remembers it; the first visit is French
// whatever the browser's language, which may only offer English; a storage that refuses is said.
//
//   node tests/web/page_lang_test.js PAGE_DIR NATIVE_REPLAY SAME_PIXELS WORK_DIR
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {launchBrowser, serve} = require('./browser.js');
const {canvasPixels, playInPage} = require('./page_play.js');
const {writePng} = require('../../src/engine/web/png_codec.js');

const [pageDir, nativeReplay, samePixels, workDir] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const kWorded = ['Menu.png', 'BoutonOui.png', 'BoutonNon.png', 'SoonSign.png'];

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

// A page in a context of its own (its own storage), with its console lines, errors and the
// pictures it fetched. `language` is the browser's (navigator.languages), `before` runs first.
async function openPage(context, query, {language = null, before = null, viewport = null} = {}) {
  const page = await context.newPage();
  await page.setViewport(viewport || {width: 1280, height: 1024});
  const lines = [];
  const pictures = [];
  page.on('console', (m) => lines.push({type: m.type(), text: m.text()}));
  page.on('pageerror', (e) => lines.push({type: 'pageerror', text: e.message}));
  page.on('request', (r) => {
    const m = /\/(Sprite\/.*\.png)$/.exec(new URL(r.url()).pathname);
    if (m) pictures.push(m[1]);
  });
  if (language) {
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'language', {get: () => l});
      Object.defineProperty(navigator, 'languages', {get: () => [l]});
    }, language);
  }
  if (before) await before(page);
  await page.goto(server.url + query, {waitUntil: 'load'});
  await page.waitForFunction(
      () => typeof Module.skarrowStep === 'function' ||
          performance.getEntriesByName('skarrow-first-frame').length > 0,
      {timeout: 10000});
  return {page, lines, pictures};
}

// What the page says: its language, heading, line, buttons, guide and notice.
function wordsOf(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const guide = {};
    for (const row of document.querySelectorAll('#keys tr[data-control]'))
      guide[row.dataset.control] = row.cells[2].textContent;
    return {
      lang: document.documentElement.lang,
      about: text('about'),
      buttons: ['fullscreen', 'sound', 'record', 'show-guide', 'language'].map(text),
      offer: document.getElementById('language').classList.contains('offer'),
      guide,
      notice: text('page-fault'),
      stored: (() => { try { return localStorage.getItem('skarrow-cave-lang'); } catch (e) { return 'refused'; } })(),
    };
  });
}

const kFrench = {
  lang: 'fr',
  buttons: ['Plein \u00e9cran', 'Son\u00a0: oui (M)', 'Enregistrer (F9)', 'Touches'],
  jump: 'sauter',
  about: /^Un petit jeu de plateforme/,
};
const kEnglish = {
  lang: 'en',
  buttons: ['Full screen', 'Sound: on (M)', 'Record (F9)', 'Keys', 'Fran\u00e7ais'],
  jump: 'jump',
  about: /^A small puzzle platformer/,
};

function assertWords(got, want, where) {
  assert.strictEqual(got.lang, want.lang, `${where}: the page's language`);
  assert.deepStrictEqual(got.buttons.slice(0, want.buttons.length), want.buttons, `${where}: buttons`);
  assert.strictEqual(got.guide.jump, want.jump, `${where}: the guide's jump row`);
  assert.match(got.about, want.about, `${where}: the line under the heading`);
}

test('both tables of the page\'s words hold the same entries, none empty', async () => {
  const context = await browser.createBrowserContext();
  const {page} = await openPage(context, '?stepped');
  const missing = await page.evaluate(() => {
    const out = [];
    const walk = (fr, en, at) => {
      for (const k of Object.keys(fr)) {
        const where = at + '.' + k;
        if (!(k in en)) out.push('no English ' + where);
        else if (fr[k] !== null && typeof fr[k] === 'object') walk(fr[k], en[k], where);
        else if (typeof fr[k] !== typeof en[k] || (typeof en[k] === 'string' && en[k] === ''))
          out.push('English ' + where + ' is ' + JSON.stringify(en[k]));
      }
      for (const k of Object.keys(en)) if (!(k in fr)) out.push('no French ' + at + '.' + k);
    };
    walk(kPageTexts.fr, kPageTexts.en, 'kPageTexts');
    return out;
  });
  assert.deepStrictEqual(missing, []);
  await context.close();
});

test('?lang=en: the page\'s words, the touch labels and the game in English, every picture as the ' +
         'native replay tool\'s with lang en; only the English twins of the worded pictures fetched',
     async () => {
       // The hint menu (title, tabs, Oui/Non twins and the purchase lines), then the sign's panel.
       const scene = [
         'frames 60', 'tap H', 'frames 1', 'frames 40', 'shot @PICTURES@/menu.png', 'tap ESCAPE',
         'frames 30', 'down D', 'frames 16', 'up D', 'frames 120', 'tap E', 'frames 70',
         'shot @PICTURES@/panel.png', ''
       ].join('\n');
       const nativeDir = path.join(workDir, 'en', 'native');
       const pageShots = path.join(workDir, 'en', 'page');
       fs.mkdirSync(nativeDir, {recursive: true});
       fs.mkdirSync(pageShots, {recursive: true});
       const script = path.join(workDir, 'en', 'scene.replay');
       fs.writeFileSync(script, 'lang en\n' + scene.replace(/@PICTURES@/g, nativeDir));
       execFileSync(nativeReplay, [script], {cwd: root, stdio: ['ignore', 'ignore', 'inherit']});
       // The same scene natively in French differs: the pictures compared carry the language.
       const frenchDir = path.join(workDir, 'en', 'native-fr');
       fs.mkdirSync(frenchDir, {recursive: true});
       const frenchScript = path.join(workDir, 'en', 'scene-fr.replay');
       fs.writeFileSync(frenchScript, scene.replace(/@PICTURES@/g, frenchDir));
       execFileSync(nativeReplay, [frenchScript], {cwd: root, stdio: ['ignore', 'ignore', 'inherit']});

       const context = await browser.createBrowserContext();
       const {page, lines, pictures} = await openPage(context, '?stepped&lang=en');
       assertWords(await wordsOf(page), kEnglish, '?lang=en');
       const shots = await playInPage(page, scene, pageShots, 'window');
       assert.strictEqual(shots.length, 2);
       for (const shot of shots) {
         try {
           execFileSync(samePixels, [path.join(nativeDir, shot.name), shot.file],
                        {stdio: ['ignore', 'ignore', 'pipe']});
         } catch (e) {
           assert.fail(`the English canvas differs from the native ${shot.name}:\n${e.stderr}`);
         }
         assert.throws(
             () => execFileSync(samePixels, [path.join(frenchDir, shot.name), shot.file],
                                {stdio: ['ignore', 'ignore', 'pipe']}),
             `${shot.name}: the English canvas differs from the French one`);
       }
       for (const w of kWorded) {
         assert.ok(pictures.includes('Sprite/en/' + w), `Sprite/en/${w} fetched`);
         assert.ok(!pictures.includes('Sprite/' + w), `the French Sprite/${w} not fetched`);
       }
       assert.deepStrictEqual(lines, [], 'no console line');
       await page.close();

       // On a touch screen the worded control speaks English too, the others keep the game's.
       const phone = await openPage(context, '?stepped&lang=en', {
         viewport: {width: 393, height: 727, isMobile: true, hasTouch: true},
       });
       await phone.page.waitForSelector('#skarrow-touch [data-control="jump"]');
       const labels = await phone.page.evaluate(() => Object.fromEntries(
           [...document.querySelectorAll('#skarrow-touch [data-control]')].map(
               (e) => [e.dataset.control, e.textContent])));
       assert.strictEqual(labels.jump, 'Jump');
       assert.strictEqual(labels.use, 'E');
       await context.close();
     });

test('the default page is French with no storage, whatever the browser\'s language: a browser in ' +
         'another language is offered English by the button, a French one is not; no English picture',
     async () => {
       const cases = [
         {language: 'en-US', offer: true, button: 'Play in English'},
         {language: 'de-DE', offer: true, button: 'Play in English'},
         {language: 'fr-FR', offer: false, button: 'English'},
         {language: 'fr', offer: false, button: 'English'},
       ];
       for (const c of cases) {
         const context = await browser.createBrowserContext();
         const {page, lines, pictures} = await openPage(context, '?stepped', {language: c.language});
         const got = await wordsOf(page);
         const where = `browser in ${c.language}`;
         assertWords(got, kFrench, where);
         assert.deepStrictEqual([got.buttons[4], got.offer], [c.button, c.offer], `${where}: the offer`);
         assert.strictEqual(got.stored, null, `${where}: nothing remembered by itself`);
         assert.deepStrictEqual(pictures.filter((p) => p.startsWith('Sprite/en/')), [], where);
         for (const w of kWorded) assert.ok(pictures.includes('Sprite/' + w), `${where}: Sprite/${w}`);
         assert.deepStrictEqual(lines, [], `${where}: no console line`);
         await context.close();
       }
     });

test('the button switches the language and the page remembers it; ?lang= wins over the memory',
     async () => {
       const context = await browser.createBrowserContext();
       const {page} = await openPage(context, '');
       assertWords(await wordsOf(page), kFrench, 'first visit');
       const switched = page.waitForNavigation({waitUntil: 'load'});
       await page.click('#language');
       await switched;
       await page.waitForFunction(() => performance.getEntriesByName('skarrow-first-frame').length > 0);
       let got = await wordsOf(page);
       assertWords(got, kEnglish, 'after the button');
       assert.strictEqual(got.stored, 'en');
       assert.strictEqual(await page.evaluate(() => location.search), '?lang=en');
       await page.close();

       // A later visit at the plain address is English, until the button says French again.
       const again = await openPage(context, '?stepped');
       assertWords(await wordsOf(again.page), kEnglish, 'next visit, remembered');
       assert.ok(again.pictures.includes('Sprite/en/Menu.png'), 'the English menu fetched');
       await again.page.close();
       const asked = await openPage(context, '?stepped&lang=fr');
       got = await wordsOf(asked.page);
       assertWords(got, kFrench, '?lang=fr over the memory');
       assert.deepStrictEqual([got.buttons[4], got.offer, got.stored], ['English', false, 'fr']);
       await asked.page.close();
       const last = await openPage(context, '?stepped');
       assertWords(await wordsOf(last.page), kFrench, 'back to French, remembered');
       await context.close();
     });

test('a storage that refuses: the language holds for its address and one plain line says so',
     async () => {
       const refuse = (page) => page.evaluateOnNewDocument(() => {
         for (const f of ['getItem', 'setItem', 'removeItem'])
           Storage.prototype[f] = () => { throw new DOMException('refused', 'SecurityError'); };
       });
       const kLine = 'This browser keeps no settings: the language holds for this address only.';
       const context = await browser.createBrowserContext();
       const english = await openPage(context, '?stepped&lang=en', {before: refuse});
       const got = await wordsOf(english.page);
       assertWords(got, kEnglish, 'storage refused, ?lang=en');
       assert.strictEqual(got.notice, kLine);
       assert.deepStrictEqual(english.lines, [{type: 'error', text: kLine}], 'the line in the console');
       await english.page.close();
       const plain = await openPage(context, '?stepped', {before: refuse});
       const french = await wordsOf(plain.page);
       assertWords(french, kFrench, 'storage refused, no ?lang');
       assert.strictEqual(french.notice, '', 'no line when nothing was chosen');
       assert.deepStrictEqual(plain.lines, []);
       await context.close();
     });

test('a run recorded in the English page keeps its language: it starts with lang en, replays ' +
         'natively to status 0 and, dropped on a French page, plays in English as natively',
     async () => {
       const dir = path.join(workDir, 'recorded');
       fs.mkdirSync(dir, {recursive: true});
       const context = await browser.createBrowserContext();
       const {page, lines} = await openPage(context, '?stepped&lang=en');
       await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.keyboard.press('F9')]);
       await page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
       assert.strictEqual(await page.evaluate(() => Module.skarrowRecording), true, 'recording');
       // The hint menu open at the end: its worded picture and its line are the last picture's.
       await playInPage(page, ['frames 60', 'tap H', 'frames 1', 'frames 40'].join('\n'), dir, 'window');
       await page.evaluate(() => {
         window.skarrowDownloads = [];
         HTMLAnchorElement.prototype.click = function () { window.skarrowDownloads.push(this.href); };
       });
       await page.keyboard.press('F9');
       const text = await page.evaluate(async () => (await fetch(window.skarrowDownloads[0])).text());
       assert.deepStrictEqual(lines, [], 'no console line while recording');
       const commands = text.split('\n').filter((l) => l !== '' && !l.startsWith('#'));
       assert.deepStrictEqual(commands.slice(0, 2), ['recording 1', 'lang en'], 'lang en first');
       const file = path.join(dir, 'english.replay');
       const nativeShot = path.join(dir, 'native-end.png');
       fs.writeFileSync(file, text.replace(/end\n$/, `shot ${nativeShot}\nend\n`));
       const native = execFileSync(nativeReplay, [file], {cwd: root, encoding: 'utf8'});
       assert.ok(fs.existsSync(nativeShot), native);
       await page.close();

       const french = await openPage(context, '?stepped&lang=fr');
       await Promise.all([
         french.page.waitForNavigation({waitUntil: 'load'}),
         french.page.evaluate((t) => {
           const files = new DataTransfer();
           files.items.add(new File([t], 'english.replay', {type: 'text/plain'}));
           document.getElementById('canvas').dispatchEvent(
               new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
         }, text),
       ]);
       await french.page.waitForFunction(() => typeof Module.skarrowStep === 'function', {timeout: 10000});
       await french.page.evaluate(() => Module.skarrowStep(1000000, 1));
       assert.strictEqual(await french.page.evaluate(() => document.documentElement.lang), 'fr');
       // Both languages' worded pictures are there for the recording's own: none missing.
       const said = french.lines.map((l) => l.text);
       assert.ok(said.length === 1 && /^english\.replay: played to its end\b/.test(said[0]),
                 `one line, its outcome: ${JSON.stringify(said)}`);
       const pageShot = path.join(dir, 'page-end.png');
       fs.writeFileSync(pageShot, writePng(await canvasPixels(french.page), 1024, 960));
       execFileSync(samePixels, [nativeShot, pageShot], {stdio: ['ignore', 'ignore', 'inherit']});
       await context.close();
     });
