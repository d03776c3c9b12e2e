// The heading's words as the page shows them, from its own texts, in each state that changes
// their length: as it starts, recording (the longest button), racing with the ghost (the race
// buttons ticked), in full screen, muted, with English offered.
'use strict';
const kPageTexts = require('../../../web/texts.js');

// The bar's buttons in the page's order (index.html), each as {id, words, race}.
function wordsOf(lang, state = {}) {
  const t = kPageTexts[lang];
  const tick = '\u2713\u00a0';
  const record = state.recording ? `\u25cf ${t.recording} 59:59 ${t.stopRecording}` : t.record;
  const buttons = [
    ['pause', t.pause],
    ['fullscreen', state.full ? t.leaveFullscreen : t.fullscreen],
    ['sound', state.muted ? t.soundOff : t.soundOn],
    ['record', record],
    ['timer', (state.race ? tick : '') + t.timer, true],
    ['ghost', (state.race === 'ghost' ? tick : '') + t.ghost, true],
    ['show-guide', t.keys],
    ['language', state.offer ? t.offerLanguage : t.switchLanguage],
  ].map(([id, words, race]) => ({id, words, race: Boolean(race)}));
  return {name: t.name, about: t.about, buttons, full: Boolean(state.full)};
}

const kStates = [
  {}, {recording: true}, {race: 'ghost'}, {full: true}, {muted: true, race: 'timer'}, {offer: true},
];

module.exports = {wordsOf, kStates};
