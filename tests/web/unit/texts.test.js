// The page's words (web/texts.js): the two languages word the same things, each word said.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const kPageTexts = require('../../../web/texts.js');

// Every entry of a table as [path, value], tables and lists walked into.
function entries(value, at = '') {
  if (value && typeof value === 'object') {
    return Object.keys(value).flatMap((k) => entries(value[k], at ? `${at}.${k}` : k));
  }
  return [[at, value]];
}

test('French and English word the same entries, each of the same kind', () => {
  const fr = new Map(entries(kPageTexts.fr));
  const en = new Map(entries(kPageTexts.en));
  assert.deepStrictEqual([...en.keys()].filter((k) => !fr.has(k)), [], 'in English only');
  assert.deepStrictEqual([...fr.keys()].filter((k) => !en.has(k)), [], 'in French only');
  for (const [k, v] of fr) {
    assert.strictEqual(typeof en.get(k), typeof v, `${k}: ${typeof v} in French, ${typeof en.get(k)} in English`);
    // null: a control of the game's that is not the page's, in both.
    assert.strictEqual(en.get(k) === null, v === null, `${k}: null in one language only`);
  }
});

test('every word is said: no empty text, and the worded faults give a sentence', () => {
  for (const lang of ['fr', 'en']) {
    for (const [k, v] of entries(kPageTexts[lang])) {
      if (typeof v === 'string') assert.ok(v.trim().length > 0, `${lang} ${k}: empty`);
    }
    const t = kPageTexts[lang];
    assert.match(t.loaded(2048, 10240), /^2\D+10\D/, `${lang}: the bytes loaded, in KB`);
    for (const list of [['Sprite/Menu.png (x)'], ['Sprite/Menu.png (x)', 'Sprite/Coin.png (y)']]) {
      const said = t.faults.pictures(list);
      for (const name of list) assert.ok(said.includes(name), `${lang}: ${said} names ${name}`);
      assert.ok(said.includes(String(list.length)) || list.length === 1, `${lang}: ${said} counts them`);
    }
    assert.notStrictEqual(t.otherLanguage, lang, `${lang}: the other language's button leads away`);
  }
});
