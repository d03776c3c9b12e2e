// docs/web.md's pictures of the page around the canvas, in headless Chromium: wide (1920 x 1080,
// the guide beside the canvas), narrow (a phone held upright, 412 x 915), loading (the wasm
// held back, the bar part way) and a failure (no wasm on the server).
//
//   node tests/web/page_shots.js PAGE_DIR OUT_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {launchBrowser, serve} = require('./browser.js');

const dt = Math.fround(1 / 60);

async function started(browser, url, viewport, out) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url + '?stepped', {waitUntil: 'load'});
  await page.waitForFunction(() => typeof Module.skarrowStep === 'function');
  await page.evaluate((d) => Module.skarrowStep(60, d), dt);
  await page.screenshot({path: out});
  await page.close();
}

(async () => {
  const [pageDir, outDir] = process.argv.slice(2);
  const broken = fs.mkdtempSync(path.join(os.tmpdir(), 'skarrow-shots-'));
  fs.cpSync(pageDir, broken, {recursive: true});
  fs.rmSync(path.join(broken, 'skarrow-cave.wasm'));
  const server = await serve(pageDir);
  const brokenServer = await serve(broken);
  const browser = await launchBrowser();
  try {
    await started(browser, server.url, {width: 1920, height: 1080}, path.join(outDir, 'web-wide.png'));
    await started(browser, server.url, {width: 412, height: 915}, path.join(outDir, 'web-narrow.png'));

    const loading = await browser.newPage();
    await loading.setViewport({width: 1280, height: 1024});
    await loading.setRequestInterception(true);
    loading.on('request', (r) => { if (!/\.wasm$/.test(r.url())) r.continue(); });  // held
    await loading.goto(server.url, {waitUntil: 'domcontentloaded'});
    await loading.waitForFunction(() => /^[1-9]\d* sur/.test(document.getElementById('loaded').textContent));
    await new Promise((r) => setTimeout(r, 500));
    await loading.screenshot({path: path.join(outDir, 'web-loading.png')});
    await loading.close();

    const failed = await browser.newPage();
    await failed.setViewport({width: 1280, height: 1024});
    await failed.goto(brokenServer.url, {waitUntil: 'load'});
    await failed.waitForFunction(() => document.body.classList.contains('failed'));
    await failed.screenshot({path: path.join(outDir, 'web-failure.png')});
    await failed.close();
  } finally {
    await browser.close();
    server.stop();
    brokenServer.stop();
    fs.rmSync(broken, {recursive: true, force: true});
  }
})();
