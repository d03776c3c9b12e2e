// The game's own tables as the page is handed them, from the build's key guide tool (its path in
// SKARROW_KEYGUIDE, as ctest gives it): the key table and the touch table.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');

function tool() {
  const keyguide = process.env.SKARROW_KEYGUIDE;
  if (!keyguide) throw new Error('SKARROW_KEYGUIDE names no key guide tool (ctest sets it)');
  return keyguide;
}

function table(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'skarrow-tables-'));
  try {
    const out = path.join(dir, 'table.json');
    execFileSync(tool(), [...args, out]);
    return JSON.parse(fs.readFileSync(out, 'utf8'));
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

module.exports = {keyTable: () => table([]), touchTable: () => table(['--touch'])};
