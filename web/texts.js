// Every word the page says, in one table per language; the unit tests hold the two to the same
// entries and the key guide's controls to the game's key table.
var kPageTexts = (function () {
function kb(bytes) { return Math.round(bytes / 1024); }
return {
  fr: {
    name: 'Skarrow Cave',
    about: 'Un petit jeu de plateforme et d\u2019\u00e9nigmes\u00a0: explorez les trois salles ' +
           'd\u2019une grotte, r\u00e9solvez leurs \u00e9nigmes et trouvez les cinq pi\u00e8ces-lampes.',
    fullscreen: 'Plein \u00e9cran', leaveFullscreen: 'Quitter le plein \u00e9cran',
    soundOn: 'Son\u00a0: oui (M)', soundOff: 'Son\u00a0: coup\u00e9 (M)',
    record: 'Enregistrer (F9)', recording: 'enregistrement',
    stopRecording: '\u2014 F9 pour le garder en fichier',
    recordWarning: 'Enregistrer recommence le jeu depuis le d\u00e9but\u2026',
    pause: 'Pause (P)',
    timer: 'Chrono', ghost: 'Fant\u00f4me',
    // Shown while the page has no focus (in a portal's frame, until it is clicked).
    clickToPlay: 'Cliquez ou touchez le jeu pour jouer',
    keys: 'Touches', columns: ['Touches', 'Manette', 'Action'], closeKeys: 'Fermer', back: 'Reprendre le jeu (une touche)',
    loading: 'Chargement de la grotte\u2026',
    loaded: function (done, total) { return kb(done) + ' sur ' + kb(total) + ' Ko'; },
    // Each control of the key table by its id; null: not a key of the page.
    controls: {
      left: 'marcher \u00e0 gauche', right: 'marcher \u00e0 droite', jump: 'sauter',
      use: 'utiliser\u00a0: ouvrir, poser, prendre une pi\u00e8ce, lire un panneau, fermer une page',
      door: 'ouvrir la porte de la deuxi\u00e8me salle (maintenir)',
      menu: 'ouvrir et fermer le menu des indices',
      back: 'fermer la fen\u00eatre de la pi\u00e8ce, le menu des indices ou le panneau ouvert',
      pointer: 'le pointeur du menu des indices', mute: 'couper et remettre le son',
      restart: 'recharger la page (pour recommencer\u00a0: P, puis Recommencer)', screenshot: null,
      pause: 'le menu de pause\u00a0: continuer, recommencer, son, plein \u00e9cran, touches',
      resume: 'fermer le menu de pause', choose: 'menu de pause\u00a0: choisir', menuUp: 'menu de pause\u00a0: monter',
      menuDown: 'menu de pause\u00a0: descendre',
    },
    pointerKeys: 'souris',
    // The page's own keys, after the game's.
    pageKeys: [['F9', 'enregistrer une partie, puis la garder en fichier'],
               ['F8', 'avec le chrono\u00a0: garder la meilleure partie en fichier'],
               ['F11', 'plein \u00e9cran']],
    keyNames: {LEFT: '\u2190', RIGHT: '\u2192', UP: '\u2191', DOWN: '\u2193', SPACE: 'Espace',
               ESCAPE: '\u00c9chap', ENTER: 'Entr\u00e9e', TAB: 'Tab', SHIFT: 'Maj', CTRL: 'Ctrl',
               BACK: 'Retour arri\u00e8re', DEL: 'Suppr', INS: 'Inser', HOME: 'D\u00e9but',
               END: 'Fin', PGUP: 'Page pr\u00e9c.', PGDN: 'Page suiv.'},
    padNames: {A: 'A', B: 'B', X: 'X', Y: 'Y', BACK: 'Select (maintenir)', START: 'Start',
               GUIDE: 'Guide', LEFTSHOULDER: 'g\u00e2chette haute gauche',
               RIGHTSHOULDER: 'g\u00e2chette haute droite (clic)', DPAD_UP: 'croix \u2191',
               DPAD_DOWN: 'croix \u2193', DPAD_LEFT: 'croix \u2190', DPAD_RIGHT: 'croix \u2192',
               LSTICK_LEFT: 'stick gauche', LSTICK_RIGHT: 'stick gauche', LSTICK_UP: 'stick gauche',
               LSTICK_DOWN: 'stick gauche', LEFTSTICK: 'stick gauche (clic)',
               RIGHTSTICK: 'stick droit (clic)'},
    padPointer: 'stick droit',
    faults: {
      noWasm: 'Ce navigateur ne sait pas ex\u00e9cuter WebAssembly\u00a0: le jeu ne peut pas y tourner.',
      wasmMissing: 'Le jeu ne peut pas d\u00e9marrer\u00a0: le serveur ne donne pas son fichier skarrow-cave.wasm.',
      wasmBroken: 'Le jeu ne peut pas d\u00e9marrer\u00a0: son fichier skarrow-cave.wasm est ab\u00eem\u00e9.',
      scriptMissing: 'Le jeu ne peut pas d\u00e9marrer\u00a0: le serveur ne donne pas son fichier skarrow-cave.js.',
      scriptBroken: 'Le jeu ne peut pas d\u00e9marrer\u00a0: son fichier skarrow-cave.js est ab\u00eem\u00e9.',
      stopped: 'Le jeu s\u2019est arr\u00eat\u00e9 sur une erreur\u00a0; rechargez la page pour recommencer.',
      pictures: function (list) {
        return (list.length === 1 ? 'Une image manque ou est ab\u00eem\u00e9e\u00a0: '
                                  : list.length + ' images manquent ou sont ab\u00eem\u00e9es\u00a0: ') +
               list.join(', ') + '\u00a0; le jeu continue sans ' +
               (list.length === 1 ? 'elle.' : 'elles.');
      },
      missing: 'introuvable', broken: 'ab\u00eem\u00e9e',
      storageFull: 'Le stockage du navigateur est plein\u00a0: le fichier d\u00e9pos\u00e9 ne peut pas \u00eatre gard\u00e9 pour le rejouer.',
      droppedTooLarge: 'Le fichier d\u00e9pos\u00e9 est trop gros pour un enregistrement (64\u00a0Mio au plus)\u00a0: il n\u2019est pas rejou\u00e9.',
      droppedUnread: 'Le fichier d\u00e9pos\u00e9 ne peut pas \u00eatre lu\u00a0: il n\u2019est pas rejou\u00e9.',
      recordingKept: 'L\u2019enregistrement en cours vous est d\u2019abord propos\u00e9 en fichier.',
      languageNotKept: 'Ce navigateur ne garde pas la langue choisie\u00a0: elle ne vaut que pour cette adresse.',
      raceNotKept: 'Ce navigateur ne garde pas le chrono ni le fant\u00f4me choisis\u00a0: ils ne valent que pour cette adresse.',
      storageNotKept: 'Ce navigateur peut effacer la partie gard\u00e9e s\u2019il manque de place\u00a0: installez la page ou ajoutez-la aux favoris pour la garder.',
    },
    // Exporter and Importer (carry.js): the game carried to another browser as one small file.
    carry: {
      title: 'Votre partie', exportGame: 'Exporter', importGame: 'Importer',
      notOurs: 'ce n\u2019est pas un fichier export\u00e9 par Skarrow Cave',
      badSetting: function (name) { return 'son r\u00e9glage \u00ab\u00a0' + name + '\u00a0\u00bb n\u2019est pas valable'; },
      refused: function (file, why) { return 'Importation refus\u00e9e, la partie en cours reste\u00a0: ' + file + '\u00a0: ' + why + '.'; },
      nothingKept: 'Ce navigateur ne garde rien\u00a0: il n\u2019y a pas de partie \u00e0 exporter ni \u00e0 importer.',
    },
    // The other language's button, in the words of the language it leads to.
    otherLanguage: 'en', switchLanguage: 'English', offerLanguage: 'Play in English',
    // The on-screen controls whose label is a word, by name; the others keep the game's.
    touchLabels: {jump: 'Saut'},
  },
  en: {
    name: 'Skarrow Cave',
    about: 'A small puzzle platformer: explore the three rooms of a cave, solve their puzzles ' +
           'and find the five lamp coins.',
    fullscreen: 'Full screen', leaveFullscreen: 'Leave full screen',
    soundOn: 'Sound: on (M)', soundOff: 'Sound: off (M)',
    record: 'Record (F9)', recording: 'recording',
    stopRecording: '\u2014 F9 to keep it as a file',
    recordWarning: 'Recording starts the game again from the beginning\u2026',
    pause: 'Pause (P)',
    timer: 'Timer', ghost: 'Ghost',
    clickToPlay: 'Click or tap the game to play',
    keys: 'Keys', columns: ['Keys', 'Pad', 'Action'], closeKeys: 'Close', back: 'Back to the game (any key)',
    loading: 'Loading the cave\u2026',
    loaded: function (done, total) { return kb(done) + ' of ' + kb(total) + ' KB'; },
    controls: {
      left: 'walk left', right: 'walk right', jump: 'jump',
      use: 'use: open, put down, pick up a coin, read a sign, close a page',
      door: 'open the second room\u2019s door (hold)',
      menu: 'open and close the hint menu',
      back: 'close the coin\u2019s window, the hint menu or the open sign',
      pointer: 'the hint menu\u2019s pointer', mute: 'mute and unmute the sound',
      restart: 'reload the page (to start again: P, then Restart)', screenshot: null,
      pause: 'the pause menu: continue, start again, sound, full screen, keys',
      resume: 'close the pause menu', choose: 'pause menu: choose', menuUp: 'pause menu: up',
      menuDown: 'pause menu: down',
    },
    pointerKeys: 'mouse',
    pageKeys: [['F9', 'record a game, then keep it as a file'],
               ['F8', 'with the timer: keep the best run as a file'],
               ['F11', 'full screen']],
    keyNames: {LEFT: '\u2190', RIGHT: '\u2192', UP: '\u2191', DOWN: '\u2193', SPACE: 'Space',
               ESCAPE: 'Esc', ENTER: 'Enter', TAB: 'Tab', SHIFT: 'Shift', CTRL: 'Ctrl',
               BACK: 'Backspace', DEL: 'Del', INS: 'Ins', HOME: 'Home',
               END: 'End', PGUP: 'Page Up', PGDN: 'Page Down'},
    padNames: {A: 'A', B: 'B', X: 'X', Y: 'Y', BACK: 'Select (hold)', START: 'Start',
               GUIDE: 'Guide', LEFTSHOULDER: 'left bumper',
               RIGHTSHOULDER: 'right bumper (click)', DPAD_UP: 'd-pad \u2191',
               DPAD_DOWN: 'd-pad \u2193', DPAD_LEFT: 'd-pad \u2190', DPAD_RIGHT: 'd-pad \u2192',
               LSTICK_LEFT: 'left stick', LSTICK_RIGHT: 'left stick', LSTICK_UP: 'left stick',
               LSTICK_DOWN: 'left stick', LEFTSTICK: 'left stick (click)',
               RIGHTSTICK: 'right stick (click)'},
    padPointer: 'right stick',
    faults: {
      noWasm: 'This browser cannot run WebAssembly: the game cannot run in it.',
      wasmMissing: 'The game cannot start: the server does not give its file skarrow-cave.wasm.',
      wasmBroken: 'The game cannot start: its file skarrow-cave.wasm is damaged.',
      scriptMissing: 'The game cannot start: the server does not give its file skarrow-cave.js.',
      scriptBroken: 'The game cannot start: its file skarrow-cave.js is damaged.',
      stopped: 'The game stopped on an error; reload the page to start again.',
      pictures: function (list) {
        return (list.length === 1 ? 'A picture is missing or damaged: '
                                  : list.length + ' pictures are missing or damaged: ') +
               list.join(', ') + '; the game goes on without ' +
               (list.length === 1 ? 'it.' : 'them.');
      },
      missing: 'not found', broken: 'damaged',
      storageFull: 'The browser\u2019s storage is full: the dropped file cannot be kept to play it.',
      droppedTooLarge: 'The dropped file is too large for a recording (64 MiB at most): it is not played.',
      droppedUnread: 'The dropped file cannot be read: it is not played.',
      recordingKept: 'The recording in progress is offered to you as a file first.',
      languageNotKept: 'This browser keeps no settings: the language holds for this address only.',
      raceNotKept: 'This browser keeps no settings: the timer and the ghost hold for this address only.',
      storageNotKept: 'This browser may clear the kept game when it runs short of room: install or bookmark the page to keep it.',
    },
    carry: {
      title: 'Your game', exportGame: 'Export', importGame: 'Import',
      notOurs: 'it is not a file exported by Skarrow Cave',
      badSetting: function (name) { return 'its setting \u201c' + name + '\u201d is not valid'; },
      refused: function (file, why) { return 'Import refused, the game in progress stays: ' + file + ': ' + why + '.'; },
      nothingKept: 'This browser keeps nothing: there is no game to export or import.',
    },
    otherLanguage: 'fr', switchLanguage: 'Fran\u00e7ais', offerLanguage: 'Fran\u00e7ais',
    touchLabels: {jump: 'Jump'},
  },
};
})();
if (typeof module === 'object') module.exports = kPageTexts;
