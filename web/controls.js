// The page's buttons and its own keys. Pause and Sound press the game's own controls for them
// (rows of its touch table, skarrowGame.press): no key is made up, so none is recorded as
// pressed nor let go under a player's finger. Every key the page itself answers goes through
// the one key path at the end.
(function () {
  var $ = function (id) { return document.getElementById(id); };

  // The sound, as the game has it (M, the pause menu or this button; the game tells the page).
  var muted = false;
  try { muted = localStorage.getItem('skarrow-cave-muted') === '1'; } catch (e) {}
  function showSound() {
    $('sound').textContent = muted ? kText.soundOff : kText.soundOn;
    $('sound').setAttribute('aria-pressed', String(!muted));
  }
  showSound();
  $('sound').addEventListener('click', function () { skarrowGame.press('mute'); });
  // The pause menu: the game opens and closes it.
  $('pause').addEventListener('click', function () { skarrowGame.press('pause'); });

  // Full screen: the whole page, the guide hidden.
  function showFull() {
    var full = Boolean(document.fullscreenElement) ||
               window.matchMedia('(display-mode: fullscreen)').matches;
    document.body.classList.toggle('full', full);
    $('fullscreen').textContent = full ? kText.leaveFullscreen : kText.fullscreen;
    $('fullscreen').setAttribute('aria-pressed', String(full));
  }
  document.addEventListener('fullscreenchange', function () {
    showFull();
    skarrowView.layout();
  });
  window.matchMedia('(display-mode: fullscreen)').addEventListener('change', showFull);
  showFull();
  // No button that cannot work: an iPhone's Safari has no Fullscreen API (the home screen's
  // standalone page takes the whole screen there).
  $('fullscreen').hidden = !document.fullscreenEnabled;
  $('fullscreen').addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  });

  // The language: the button reloads into the other one, which the page then remembers. A
  // browser in another language than French is offered English, never switched by itself.
  var browserFrench = /^fr\b/i.test(navigator.language || '');
  var chosen = kLanguages.indexOf(skarrowAskedLang) >= 0;
  try { chosen = chosen || localStorage.getItem(kLanguageKey) !== null; } catch (e) {}
  function showLanguage() {
    var offer = skarrowLang === 'fr' && !chosen && !browserFrench;
    $('language').textContent = offer ? kText.offerLanguage : kText.switchLanguage;
    $('language').lang = kText.otherLanguage;
    $('language').classList.toggle('offer', offer);
  }
  showLanguage();
  $('language').addEventListener('click', function () {
    location.href = skarrowAddress.with({lang: kText.otherLanguage});
  });
  if (kLanguages.indexOf(skarrowAskedLang) >= 0) {
    try {
      localStorage.setItem(kLanguageKey, skarrowAskedLang);
    } catch (e) {
      console.error(kText.faults.languageNotKept);
      skarrowPage.say(kText.faults.languageNotKept);
    }
  }

  // The timer and the ghost: each button shows whether it is on and reloads the page into the
  // race chosen, which the page remembers. The ghost brings the timer; the timer off takes the
  // ghost with it, as the pause menu's entries do.
  function showRace() {
    $('timer').textContent = kText.timer;
    $('ghost').textContent = kText.ghost;
    $('timer').setAttribute('aria-pressed', String(skarrowRace !== ''));
    $('ghost').setAttribute('aria-pressed', String(skarrowRace === 'ghost'));
  }
  showRace();
  function raceWords(race) {
    var words = {timer: null, ghost: null};
    if (race) words[race] = '';
    return words;
  }
  function chooseRace(race) {
    var kept = true;
    try {
      if (race) localStorage.setItem(kRaceKey, race);
      else localStorage.removeItem(kRaceKey);
    } catch (e) {
      kept = false;
    }
    var address = skarrowAddress.with(raceWords(race));
    if (kept) {
      skarrowAddress.leave(address);
      return;
    }
    // Said first; the page reloaded into the address's race says it again.
    console.error(kText.faults.raceNotKept);
    skarrowPage.say(kText.faults.raceNotKept);
    setTimeout(function () { skarrowAddress.leave(address); }, 700);
  }
  $('timer').addEventListener('click', function () { chooseRace(skarrowRace ? '' : 'timer'); });
  $('ghost').addEventListener('click', function () {
    chooseRace(skarrowRace === 'ghost' ? 'timer' : 'ghost');
  });
  if (skarrowRace && skarrowRaceRefused) {
    console.error(kText.faults.raceNotKept);
    skarrowPage.say(kText.faults.raceNotKept);
  }

  // The language, the race or the sound the player switched in the game (page_platform.cpp):
  // the page follows at once and remembers the language and the race, in its storage and its
  // address, as its own button would, but without reloading (the menu's race comes with the
  // next start).
  function remember(key, value, fault) {
    try {
      if (value) localStorage.setItem(key, value);
      else localStorage.removeItem(key);
    } catch (e) {
      console.error(kText.faults[fault]);
      skarrowPage.say(kText.faults[fault]);
    }
  }
  skarrowPage.chosen = function (name, value) {
    if (name === 'lang' && kLanguages.indexOf(value) >= 0 && value !== skarrowLang) {
      chosen = true;
      skarrowSpeak(value);
      remember(kLanguageKey, value, 'languageNotKept');
      history.replaceState(null, '', skarrowAddress.with({lang: value}));
    } else if (name === 'race' && (value === '' || kRaces.indexOf(value) >= 0)) {
      skarrowRace = value;
      showRace();
      remember(kRaceKey, value, 'raceNotKept');
      history.replaceState(null, '', skarrowAddress.with(raceWords(value)));
    } else if (name === 'muted') {
      // The game keeps it; the button follows.
      muted = value === '1';
      showSound();
    }
  };
  skarrowWordings.push(function () {
    showSound();
    showFull();
    showLanguage();
    showRace();
  });
  // The heading fitted to its buttons' words.
  skarrowView.layout();

  // In a portal's frame the page has the keys only once it has the focus, which the canvas's
  // own press (no text selection) keeps the browser from giving: a press anywhere on the page
  // gives it, and until then the page says to click.
  var canvas = $('canvas');
  window.addEventListener('pointerdown', function () {
    if (document.activeElement !== canvas) canvas.focus({preventScroll: true});
  }, true);
  function showFocus() { document.body.classList.toggle('unfocused', !document.hasFocus()); }
  window.addEventListener('focus', showFocus);
  window.addEventListener('blur', showFocus);
  showFocus();
  // The keys that scroll: a page that cannot scroll passes them to the one around its frame.
  var kScrollKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'PageUp',
                     'PageDown', 'Home', 'End'];

  // The one key path of the page's own keys. Any key takes the on-screen controls away; at the
  // end of a dropped recording any key but F9 gives the game back; F9 records, and F8 offers
  // the best run while a race runs. The game's keys are the game's (web_canvas.cpp).
  window.addEventListener('keydown', function (e) {
    if (kScrollKeys.indexOf(e.code) >= 0 && !e.altKey && !e.ctrlKey && !e.metaKey) e.preventDefault();
    if (e.repeat) return;
    skarrowTouch.hide();
    if (skarrowRecorder.played() && e.code !== 'F9') {
      e.preventDefault();
      skarrowRecorder.backToGame();
    } else if (e.code === 'F9') {
      e.preventDefault();
      skarrowRecorder.record();
    } else if (e.code === 'F8' && Module.skarrowBestKey) {
      e.preventDefault();
      skarrowGame.downloadBest();
    }
  }, true);
})();
