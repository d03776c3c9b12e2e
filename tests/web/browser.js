// Shared by the browser tests and the benchmark: Debian's Chromium, headless, on a fresh
// profile, driven through puppeteer-core (which downloads no browser).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const puppeteer = require('puppeteer-core');

const kChromium = process.env.SKARROW_CHROMIUM || '/usr/bin/chromium';

// Every page starts without the progress a page before it kept, as every window test starts
// with a save folder of its own; the progress test keeps it ({keepProgress: true}).
async function launchBrowser({keepProgress = false} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skarrow-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
    // A page in a background tab must still get its frames and its focus in a test.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: kChromium, headless: true, args, defaultViewport: null,
    ignoreDefaultArgs: ['--enable-automation'],
  });
  // Every page of the tests: a test's ?stepped in its address steps it (the page itself takes no
  // such word from its address: only window.skarrowTests, set before its scripts run).
  const prepared = (newPage, keep) => async () => {
    const page = await newPage();
    await page.evaluateOnNewDocument((clean) => {
      window.skarrowTests = {stepped: new URLSearchParams(location.search).has('stepped')};
      if (!clean) return;
      try {
        localStorage.removeItem('skarrow-cave-progress');
      } catch (refused) {
        // a page that refuses its storage keeps nothing either
      }
    }, !keep);
    return page;
  };
  browser.newPage = prepared(browser.newPage.bind(browser), keepProgress);
  const createContext = browser.createBrowserContext.bind(browser);
  browser.createBrowserContext = async (...args) => {
    const context = await createContext(...args);
    // As before, a context's pages keep what they wrote from one visit to the next.
    context.newPage = prepared(context.newPage.bind(context), true);
    return context;
  };
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A static server for `dir` on a free port of 127.0.0.1, as scripts/web starts it.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--protocol', 'HTTP/1.1',
                                     '--directory', dir, '0'], {stdio: ['ignore', 'pipe', 'ignore']});
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(String(chunk));
      if (m) resolve({url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill()});
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

// The same folder as a host that compresses what it sends sends it: gzip for everything but the
// pictures (already compressed), at zlib's default level, with the types common hosts give.
function serveGzip(dir) {
  const http = require('http');
  const zlib = require('zlib');
  const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.png': 'image/png', '.json': 'application/json', '.webmanifest': 'application/manifest+json'};
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(path.resolve(dir), path.normalize(name));
    if (!file.startsWith(path.resolve(dir) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const type = kTypes[path.extname(file)] || 'application/octet-stream';
    let body = fs.readFileSync(file);
    const headers = {'Content-Type': type};
    if (type !== 'image/png' && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({url: `http://127.0.0.1:${server.address().port}/`,
                                                 stop: () => server.close()}));
  });
}

// The page's pictures without words come in a pack (pictures.pack: a line of JSON,
// [[name, size], ...], then their bytes in that order), and loose beside them.
function readPack(file) {
  const bytes = fs.readFileSync(file);
  const end = bytes.indexOf(10);
  const files = new Map();
  let at = end + 1;
  for (const [name, size] of JSON.parse(bytes.subarray(0, end).toString())) {
    files.set(name, bytes.subarray(at, at + size));
    at += size;
  }
  return files;
}

function writePack(file, files) {
  const index = JSON.stringify([...files].map(([name, bytes]) => [name, bytes.length]));
  fs.writeFileSync(file, Buffer.concat([Buffer.from(index + '\n'), ...files.values()]));
}

const packsOf = (dir) => fs.readdirSync(dir).filter((n) => /^pictures.*\.pack$/.test(n));

// A picture of a served copy spoilt as a test needs it, loose and in every pack that holds it:
// its bytes replaced, or (bytes null) the picture gone.
function spoilPicture(dir, name, bytes) {
  if (bytes === null) fs.rmSync(path.join(dir, name));
  else fs.writeFileSync(path.join(dir, name), bytes);
  for (const pack of packsOf(dir)) {
    const files = readPack(path.join(dir, pack));
    if (!files.has(name)) continue;
    if (bytes === null) files.delete(name);
    else files.set(name, Buffer.from(bytes));
    writePack(path.join(dir, pack), files);
  }
}

module.exports = {launchBrowser, serve, serveGzip, readPack, spoilPicture};
