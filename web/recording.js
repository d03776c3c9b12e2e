// Recording and a dropped recording: F9 (or the button) records, the page starting again with
// the recording (said first), and F9 again offers the file. A recording dropped on the page is
// played from the start; at its end any key or the button gives the game back. The page's
// address for what a reload asks lives here too.
var skarrowAddress = (function () {
  var leaving = false;
  // The page's address with words set (a value, '' for a bare ?word) or dropped (null); the
  // requests of a visit (record, play) never stay in it.
  function addressWith(words) {
    var kept = new URLSearchParams(location.search);
    kept.delete('record');
    kept.delete('play');
    Object.keys(words).forEach(function (w) {
      kept.delete(w);
      if (words[w] !== null) kept.set(w, words[w]);
    });
    var query = kept.toString().replace(/=(&|$)/g, '$1');
    return location.pathname + (query ? '?' + query : '');
  }
  function pageWith(word) {
    var words = {};
    if (word) words[word] = '';
    return addressWith(words);
  }
  return {
    with: addressWith,
    page: pageWith,
    // Leaving on purpose: a recording in progress asks nothing.
    leave: function (address) {
      leaving = true;
      location.href = address;
    },
    reloadWith: function (word) {
      leaving = true;
      location.href = pageWith(word);
    },
    leaving: function () { return leaving; },
  };
})();

var skarrowRecorder = (function () {
  var $ = function (id) { return document.getElementById(id); };
  var params = new URLSearchParams(location.search);
  // Reloaded, the page starts as the game does; its address keeps no request of this visit.
  if (params.has('record') || params.has('play')) {
    Module.skarrowAsked = params.has('play') ? 'play' : 'record';
    history.replaceState(null, '', skarrowAddress.page(null));
  }

  // Recording: the button shows it with its time, and the page asks before it goes.
  var recording = false;
  var since = 0;
  var clock = 0;
  function showRecording() {
    var b = $('record');
    b.classList.toggle('on', recording);
    if (!recording) {
      b.textContent = kText.record;
      return;
    }
    var s = Math.floor((performance.now() - since) / 1000);
    b.textContent = kText.recording + ' ' + Math.floor(s / 60) + ':' + String(s % 60).padStart(2, '0') +
                    ' ' + kText.stopRecording;
  }
  skarrowPage.recording = function (on) {
    recording = on;
    clearInterval(clock);
    if (recording) {
      since = performance.now();
      clock = setInterval(showRecording, 250);
    }
    showRecording();
  };
  showRecording();
  skarrowWordings.push(showRecording);
  var warned = false;
  function record() {
    if (recording) {
      skarrowGame.stopRecording();
      return;
    }
    if (warned) return;
    warned = true;
    // Said first: recording starts the game again.
    $('record').textContent = kText.recordWarning;
    setTimeout(function () { skarrowAddress.reloadWith('record'); }, 700);
  }
  window.addEventListener('beforeunload', function (e) {
    if (!recording || skarrowAddress.leaving()) return;
    e.preventDefault();
    e.returnValue = '';
  });
  $('record').addEventListener('click', record);

  // A dropped recording played to its end: its outcome stays, a key gives the game back.
  var played = false;
  skarrowPage.playEnded = function (v) {
    played = v;
    document.body.classList.toggle('played', played);
    $('notice').classList.remove('empty');
  };
  function backToGame() { skarrowAddress.reloadWith(null); }
  $('back').addEventListener('click', backToGame);

  var kMostRecordingBytes = 64 * 1024 * 1024;
  window.addEventListener('dragover', function (e) { e.preventDefault(); });
  window.addEventListener('drop', function (e) {
    e.preventDefault();
    var file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) return;
    // Past the most a recording holds (replay.h, kMostRecordingBytes) it is none, whatever it
    // holds: said for its size, and never read into the page.
    if (file.size > kMostRecordingBytes) {
      skarrowPage.notice('droppedTooLarge');
      return;
    }
    file.text().catch(function () {
      skarrowPage.notice('droppedUnread');
      return null;
    }).then(function (text) {
      if (text === null) return;
      try {
        sessionStorage.setItem('skarrow-dropped-name', file.name);
        sessionStorage.setItem('skarrow-dropped-text', text);
      } catch (full) {
        sessionStorage.removeItem('skarrow-dropped-name');
        sessionStorage.removeItem('skarrow-dropped-text');
        skarrowPage.notice('storageFull');
        return;
      }
      // A recording in progress is offered first, then the dropped one plays.
      if (recording) {
        skarrowGame.stopRecording();
        skarrowPage.say(kText.faults.recordingKept);
        setTimeout(function () { skarrowAddress.reloadWith('play'); }, 500);
        return;
      }
      skarrowAddress.reloadWith('play');
    });
  });
  return {
    record: record,
    backToGame: backToGame,
    played: function () { return played; },
    words: showRecording,
  };
})();
