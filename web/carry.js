// The game carried to another browser: Exporter offers the progress and the settings as one
// small file; Importer takes one back, its progress checked by the game as a stored save is
// (skarrowGame.checkImport), its settings against the page's own, then reloads into it (start.js
// puts it in the storage before anything reads it, after this page has written its last save).
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var kFormat = 'skarrow-cave-carry 1';
  var kFileName = 'skarrow-cave-game.json';
  // Far more than a save and its settings: a bigger file is none of ours.
  var kMostBytes = 1 << 20;
  var kKeys = {lang: kLanguageKey, race: kRaceKey, muted: 'skarrow-cave-muted'};
  var kAllowed = {lang: kLanguages, race: [''].concat(kRaces), muted: ['0', '1']};
  function say(text) {
    console.error(text);
    skarrowPage.say(text);
  }
  function words() {
    $('carry-title').textContent = kText.carry.title;
    $('export').textContent = kText.carry.exportGame;
    $('import').textContent = kText.carry.importGame;
    // The Solution: each room's heading, then its steps.
    $('solution-title').textContent = kText.solution.title;
    var rooms = $('solution-rooms');
    rooms.replaceChildren();
    kText.solution.rooms.forEach(function (room) {
      var h = document.createElement('h3');
      h.textContent = room[0];
      var list = document.createElement('ol');
      room.slice(1).forEach(function (step) {
        var li = document.createElement('li');
        li.textContent = step;
        list.appendChild(li);
      });
      rooms.append(h, list);
    });
  }
  words();
  skarrowWordings.push(words);

  $('export').addEventListener('click', function () {
    var file = {format: kFormat, progress: null, settings: {}};
    try {
      file.progress = localStorage.getItem('skarrow-cave-progress');
      Object.keys(kKeys).forEach(function (k) {
        var v = localStorage.getItem(kKeys[k]);
        if (v !== null) file.settings[k] = v;
      });
    } catch (e) {
      say(kText.carry.nothingKept);
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([JSON.stringify(file, null, 1) + '\n'],
                                             {type: 'application/json'}));
    link.download = kFileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  });

  // Why a file is not one to import ('' when it is).
  function refused(file) {
    if (!file || typeof file !== 'object' || file.format !== kFormat) return kText.carry.notOurs;
    var settings = file.settings || {};
    for (var k in settings) {
      if (!kAllowed[k] || kAllowed[k].indexOf(settings[k]) < 0) return kText.carry.badSetting(k);
    }
    if (file.progress === null || file.progress === undefined) return '';
    if (typeof file.progress !== 'string') return kText.carry.notOurs;
    return skarrowGame.checkImport(file.progress);
  }
  var picker = $('import-file');
  $('import').addEventListener('click', function () { picker.click(); });
  picker.addEventListener('change', function () {
    var chosen = picker.files[0];
    picker.value = '';
    if (!chosen) return;
    if (chosen.size > kMostBytes) {
      say(kText.carry.refused(chosen.name, kText.carry.notOurs));
      return;
    }
    chosen.text().then(function (text) {
      var file = null;
      try { file = JSON.parse(text); } catch (e) {}
      var why = refused(file);
      if (why) {
        say(kText.carry.refused(chosen.name, why));
        return;
      }
      try {
        sessionStorage.setItem('skarrow-cave-import', JSON.stringify(file));
      } catch (e) {
        say(kText.carry.nothingKept);
        return;
      }
      skarrowAddress.leave(skarrowAddress.with({lang: null, timer: null, ghost: null, new: null}));
    });
  });
})();
