// docs/web.md's pictures of the page on a phone, by touch only: headless Chromium with a phone's
// touch screen, the page opened with ?stepped. Portrait: the first coin taken, the counter showing.
// Landscape: the hint menu open on room 1's first hint.
//
//   node tests/web/page_touch_shot.js URL PORTRAIT.png LANDSCAPE.png
'use strict';
const {launchBrowser} = require('./browser.js');

const kPhone = {
  width: 393,
  height: 727,
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true
};
const kPhoneWide = {
  width: 852,
  height: 353,
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true
};

(async () => {
  const [url, portraitOut, landscapeOut] = process.argv.slice(2);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport(kPhone);
    const cdp = await page.createCDPSession();
    await page.goto(url + '?stepped', {waitUntil: 'load'});
    await page.waitForFunction(() => typeof Module.skarrowStep === 'function');
    const dt = Math.fround(1 / 60);
    const step = (n) => page.evaluate((k, d) => Module.skarrowStep(k, d), n, dt);
    const at = (name) => page.evaluate((n) => {
      const r =
          document.querySelector(`#skarrow-touch [data-control="${n}"]`).getBoundingClientRect();
      return {x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2, id: 1};
    }, name);
    const hold = async (name) =>
        cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [await at(name)]});
    const lift = () => cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    const tap = async (name) => {
      await hold(name);
      await step(1);
      await lift();
    };
    // The playthrough's start, by touch: to the sign, read it, jump and take lamp 1's coin.
    await step(60);
    await hold('right');
    await step(16);
    await lift();
    await step(120);
    for (const [name, after] of [['use', 69], ['use', 2], ['jump', 29], ['use', 70]]) {
      await tap(name);
      await step(after);
    }
    await tap('use');
    await step(60);
    await page.screenshot({path: portraitOut});
    // Turned, the controls are laid out again after the canvas (an animation frame later).
    await page.setViewport(kPhoneWide);
    await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await tap('menu');
    await step(30);
    await page.screenshot({path: landscapeOut});
  } finally {
    await browser.close();
  }
})();
