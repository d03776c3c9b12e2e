// The bridge (web/bridge.js) declares every name the page and the wasm share: each Module.skarrow*
// named anywhere in the game's sources or the page, each export of the wasm; and the page calls
// the wasm's exports only through it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const kRoot = path.join(__dirname, '../../..');
const read = (f) => fs.readFileSync(path.join(kRoot, f), 'utf8');
function files(dir, pattern) {
  return fs.readdirSync(path.join(kRoot, dir), {recursive: true})
      .filter((f) => pattern.test(f)).map((f) => path.join(dir, f));
}
const kSources = [...files('src', /\.(cpp|h|js)$/), ...files('web', /\.js$/)];
const kBridge = read('web/bridge.js');
const named = (re) => [...new Set(kSources.flatMap((f) => [...read(f).matchAll(re)].map((m) => m[1])))].sort();

test('every Module.skarrow* the sources name is declared in the bridge', () => {
  const names = named(/Module\.(skarrow[A-Za-z]*)/g);
  assert.ok(names.length > 20, `found ${names.length}`);
  const undeclared = names.filter((n) => !new RegExp(`\\b${n}:`).test(kBridge));
  assert.deepStrictEqual(undeclared, [], 'named in the sources, not in web/bridge.js');
});

test('every export of the wasm is declared in the bridge, and only the bridge calls one', () => {
  const exports = named(/EMSCRIPTEN_KEEPALIVE\s+[\w*]+\s+(skarrow_\w+)\s*\(/g);
  assert.ok(exports.length >= 6, `found ${exports.length}`);
  const undeclared = exports.filter((e) => !kBridge.includes(`'${e.slice('skarrow_'.length)}'`) && !kBridge.includes(`_${e}`));
  assert.deepStrictEqual(undeclared, [], 'exported by the wasm, not in web/bridge.js');
  const calling = files('web', /\.js$/).filter((f) => f !== path.join('web', 'bridge.js') && /_skarrow_/.test(read(f)));
  assert.deepStrictEqual(calling, [], 'page parts that call the wasm past the bridge');
});

test('no part of the page makes up a key: the buttons press the game\'s own controls', () => {
  for (const f of files('web', /\.(js|html)$/)) {
    assert.doesNotMatch(read(f), /new KeyboardEvent|dispatchEvent/, `${f} dispatches an event`);
  }
});
