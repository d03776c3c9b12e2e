// One visit of the page in a folder, served on 127.0.0.1 as a static host serves it, in Debian's
// headless Chromium: the game runs (the game's own title takes the tab after its first second),
// every request the page makes is answered, and nothing is said on the console. The browser
// stage tests the page itself; this proves a copy of it, such as the unpacked archive, whole.
//
//   node tests/package/page_load.js PAGE_DIR
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const test = require('node:test');
const {launchBrowser, serve} = require('../web/browser.js');

const [pageDir] = process.argv.slice(2);
const kTitle = 'Skarrow Cave - Bellweir Project';
const kTitleWait = 30000;  // ms: the wasm compiled and a second of play, on a busy machine

test('the page plays from its folder, every request answered, no console line', async () => {
  assert.ok(pageDir, 'usage: page_load.js PAGE_DIR');
  const browser = await launchBrowser();
  const server = await serve(path.resolve(pageDir));
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 1024});
    const lines = [];
    page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
    page.on('requestfailed', (r) => lines.push(`requestfailed: ${r.url()}`));
    page.on('response', (r) => {
      if (r.status() >= 400) lines.push(`${r.status()}: ${r.url()}`);
    });
    await page.goto(server.url, {waitUntil: 'load'});
    await page.waitForFunction((t) => document.title === t, {timeout: kTitleWait}, kTitle);
    assert.deepStrictEqual(lines, [], 'no console line, failed request or error status');
    await page.close();
  } finally {
    await browser.close();
    server.stop();
  }
});
