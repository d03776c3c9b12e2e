// The key guide's table (web/layout.js's keyGuideRows) from the game's key table as the build's
// key guide tool writes it: a row for every control the page words, in both languages, each key
// and pad button named, then the page's own keys.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const layout = require('../../../web/layout.js');
const kPageTexts = require('../../../web/texts.js');
const {keyTable} = require('./game_tables.js');

test('every control of the game\'s key table is worded in both languages', () => {
  const table = keyTable();
  for (const lang of ['fr', 'en']) {
    const missing = table.controls.map((c) => c.id).filter((id) => kPageTexts[lang].controls[id] === undefined);
    assert.deepStrictEqual(missing, [], `${lang}: controls without words`);
  }
});

test('the guide\'s rows: each control with its keys and pad buttons named, the page\'s keys last', () => {
  const table = keyTable();
  for (const lang of ['fr', 'en']) {
    const t = kPageTexts[lang];
    const rows = layout.keyGuideRows(table, t);
    const controls = rows.filter((r) => r.control);
    // The screenshot key is the window's only: no row.
    assert.deepStrictEqual(controls.map((r) => r.control),
                           table.controls.map((c) => c.id).filter((id) => t.controls[id] !== null), lang);
    for (const r of controls) {
      const control = table.controls.find((c) => c.id === r.control);
      assert.strictEqual(r.action, t.controls[r.control], `${lang} ${r.control}: its words`);
      // Every key by the name the page gives it, never the engine's own (a digit key's plain).
      assert.strictEqual(r.keys.length, control.keys.length + (r.control === 'pointer' ? 1 : 0), `${lang} ${r.control}`);
      control.keys.forEach((k, i) => {
        const named = t.keyNames[k] || (/^K\d$/.test(k) ? k.slice(1) : /^[A-Z]$|^F\d+$/.test(k) ? k : null);
        assert.strictEqual(r.keys[i], named, `${lang} ${r.control}: key ${k} named ${r.keys[i]}`);
      });
      for (const b of control.pad) {
        assert.ok(t.padNames[b], `${lang} ${r.control}: pad button ${b} has a name`);
        assert.ok(r.pad.includes(t.padNames[b]), `${lang} ${r.control}: ${b} shown`);
      }
      assert.strictEqual(new Set(r.pad).size, r.pad.length, `${lang} ${r.control}: each pad name once`);
    }
    const pointer = controls.find((r) => r.control === 'pointer');
    assert.strictEqual(pointer.keys[pointer.keys.length - 1], t.pointerKeys, `${lang}: the mouse for the pointer`);
    assert.strictEqual(pointer.pad[0], t.padPointer, `${lang}: the stick for the pointer`);
    assert.deepStrictEqual(rows.slice(controls.length).map((r) => [r.pageKey, r.action]), t.pageKeys,
                           `${lang}: the page's own keys after the game's`);
  }
});
