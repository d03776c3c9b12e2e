// The picture of the page in the README and docs/web.md: headless Chromium at 1280 x 1024 on the page opened with
// ?stepped, the explorer walked to the hint sign and its panel opened, frame by frame as in the
// playthrough's start; QUERY (e.g. "&lang=en") is added to the page's address.
//
//   node tests/web/page_shot.js URL OUT.png [QUERY]
'use strict';
const {launchBrowser} = require('./browser.js');

(async () => {
  const [url, out, query = ''] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 1024});
    await page.goto(url + '?stepped' + query, {waitUntil: 'load'});
    await page.waitForFunction(() => typeof Module.skarrowStep === 'function');
    const dt = Math.fround(1 / 60);
    const step = (n) => page.evaluate((k, d) => Module.skarrowStep(k, d), n, dt);
    await step(60);
    await page.keyboard.down('KeyD');
    await step(16);
    await page.keyboard.up('KeyD');
    await step(120);
    await page.keyboard.down('KeyE');
    await step(1);
    await page.keyboard.up('KeyE');
    await step(69);
    await page.screenshot({path: out});
  } finally {
    await browser.close();
  }
})();
