// Lighthouse's performance audit of the page (the version pinned in package-lock.json), as a
// phone and as a desktop, in Debian's headless Chromium on a gzip-serving host: the score and the
// figures it is made of, against the page's goals. Run by the browser stage (tests/web/run.sh);
// figures, not a check: the scores are timings (Lighthouse's simulated phone scales what it
// measured on this shared machine), and the layout shift moves with them from run to run.
//
//   node tests/web/page_lighthouse.js PAGE_DIR
'use strict';
const {launchBrowser, serveGzip} = require('./browser.js');

const pageDir = process.argv[2];
const kGoals = {mobile: 99, desktop: 100};  // performance scores
const kMostBlockingMs = 50;
const kMostLayoutShift = 0;

(async () => {
  const {default: lighthouse} = await import('lighthouse');
  const {default: desktopConfig} = await import('lighthouse/core/config/desktop-config.js');
  const host = await serveGzip(pageDir);
  const browser = await launchBrowser();
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    for (const [form, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
      const result = await lighthouse(host.url, {port, output: 'json', logLevel: 'error',
                                                 onlyCategories: ['performance']}, config);
      const lhr = result.lhr;
      if (lhr.runtimeError) throw new Error(`${form}: ${lhr.runtimeError.message}`);
      const score = Math.round(lhr.categories.performance.score * 100);
      const audit = (id) => lhr.audits[id].numericValue;
      const blocking = audit('total-blocking-time');
      const shift = audit('cumulative-layout-shift');
      console.log(`Lighthouse ${lhr.lighthouseVersion} as a ${form === 'mobile' ? 'phone' : 'desktop'}: ` +
                  `performance ${score} (goal at least ${kGoals[form]}: ${score >= kGoals[form] ? 'within' : 'OVER'}); ` +
                  `first contentful paint ${audit('first-contentful-paint').toFixed(0)} ms, ` +
                  `largest contentful paint ${audit('largest-contentful-paint').toFixed(0)} ms, ` +
                  `speed index ${audit('speed-index').toFixed(0)} ms, ` +
                  `total blocking time ${blocking.toFixed(0)} ms (goal under ${kMostBlockingMs}: ${blocking < kMostBlockingMs ? 'within' : 'OVER'}), ` +
                  `layout shift ${shift.toFixed(4)} (goal ${kMostLayoutShift}: ${shift <= kMostLayoutShift ? 'within' : 'OVER'})`);
    }
  } finally {
    await browser.close();
    host.stop();
  }
  process.exit(0);
})().catch((e) => {
  console.error(`page_lighthouse: ${e.stack || e}`);
  process.exit(1);
});
