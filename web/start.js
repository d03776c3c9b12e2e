// The page's start, run in its head: its language, its race and the pictures it fetches from
// the start (@...@: the build's lists, put in by web/page.cmake).
// A game imported from a file (carry.js, which checked it) goes into the storage first, after
// the page before this one wrote its last save and before anything here reads it.
(function () {
  try {
    var file = JSON.parse(sessionStorage.getItem('skarrow-cave-import'));
    sessionStorage.removeItem('skarrow-cave-import');
    if (!file) return;
    var keys = {lang: 'skarrow-cave-lang', race: 'skarrow-cave-race', muted: 'skarrow-cave-muted'};
    Object.keys(keys).forEach(function (k) {
      var v = file.settings[k];
      if (v === undefined || v === '') localStorage.removeItem(keys[k]);
      else localStorage.setItem(keys[k], v);
    });
    if (file.progress === null) localStorage.removeItem('skarrow-cave-progress');
    else localStorage.setItem('skarrow-cave-progress', file.progress);
  } catch (e) {}
})();
// The page's language: its address's ?lang=, else the one it remembers, else French; never
// the browser's own (a browser in another language is only offered English, by a button).
var kLanguages = ['fr', 'en'];
var kLanguageKey = 'skarrow-cave-lang';
var skarrowAskedLang = new URLSearchParams(location.search).get('lang');
var skarrowLang = (function () {
  if (kLanguages.indexOf(skarrowAskedLang) >= 0) return skarrowAskedLang;
  try {
    var kept = localStorage.getItem(kLanguageKey);
    if (kLanguages.indexOf(kept) >= 0) return kept;
  } catch (e) {}
  return 'fr';
})();
document.documentElement.lang = skarrowLang;
// The race (the timer, or the ghost, which brings the timer): the address's ?ghost / ?timer
// for this visit, else the one the page's buttons chose and remember, else none.
var kRaces = ['timer', 'ghost'];
var kRaceKey = 'skarrow-cave-race';
var skarrowAskedRace = (function (asked) {
  return asked.has('ghost') ? 'ghost' : asked.has('timer') ? 'timer' : null;
})(new URLSearchParams(location.search));
var skarrowRaceRefused = false;
var skarrowRace = (function () {
  var kept = null;
  try {
    kept = localStorage.getItem(kRaceKey);
  } catch (e) {
    skarrowRaceRefused = true;
  }
  if (skarrowAskedRace !== null) return skarrowAskedRace;
  return kRaces.indexOf(kept) >= 0 ? kept : '';
})();
// The game's pictures in that language (the worded ones' English twins in Sprite/en/), each
// fetched from the start of the page. A dropped recording plays in its own language, which
// its lines may switch, and a race's hidden games (its best's proof and ghost, its run's
// timing) start in French whatever the page's: they get the worded pictures of both.
var skarrowPictures = (function (french, english, both) {
  var list = french.map(function (name) {
    var twin = name.replace(/^Sprite\//, 'Sprite/en/');
    return skarrowLang === 'en' && english.indexOf(twin) >= 0 ? twin : name;
  });
  if (!both) return list;
  return list.concat(french.concat(english).filter(function (name) {
    var twin = name.replace(/^Sprite\/(en\/)?/, 'Sprite/');
    return list.indexOf(name) < 0 && english.indexOf(twin.replace('Sprite/', 'Sprite/en/')) >= 0;
  }));
})([@SKARROW_WEB_PICTURES@], [@SKARROW_WEB_ENGLISH_PICTURES@],
   new URLSearchParams(location.search).has('play') || skarrowRace !== '');
// Those without words come in one file, the pack (the pictures one after the other); the
// worded ones one by one.
var skarrowPack = {file: 'pictures.pack', names: [@SKARROW_WEB_PACKED@]};
var skarrowFetched = [skarrowPack.file].concat(skarrowPictures.filter(function (name) {
  return skarrowPack.names.indexOf(name) < 0;
}));
skarrowFetched.forEach(function (name) {
  var link = document.createElement('link');
  link.rel = 'preload';
  link.href = name;
  link.as = 'fetch';
  link.crossOrigin = 'anonymous';
  document.head.appendChild(link);
});
