// The board of runs in the page (docs/board.md), fetched by board_link.js once the page's own
// server answers /api/health. Its view, Classement / Board, lists the best runs of each category,
// the player's own best marked; Envoyer / Submit sends the best run kept, under a name asked once
// and remembered; ?watch=ID plays a board run back as a dropped recording plays, ?race=ID races
// it as the best run kept is raced. A name is always set as text, never as HTML.
(function () {
  var kNameKey = 'skarrow-board-name';
  var kBestKey = 'skarrow-best-run';      // page_platform.cpp: the best run the race keeps
  var kRacedKey = 'skarrow-board-ghost';  // page_platform.cpp: the race's best with ?raced
  var kCategories = ['any', 'all-coins'];
  var kListed = 10;  // runs shown of each category
  var $ = function (id) { return document.getElementById(id); };
  var words = function () { return kText.board; };
  function stored(key) {
    try { return localStorage.getItem(key); } catch (e) { return null; }
  }
  function element(tag, text, className) {
    var e = document.createElement(tag);
    if (text !== undefined && text !== null) e.textContent = String(text);
    if (className) e.className = className;
    return e;
  }
  // 65850 -> 1:05.850, as the game writes a run's time.
  function timeOf(ms) {
    var s = Math.floor(ms / 1000);
    return Math.floor(s / 60) + ':' + String(s % 60).padStart(2, '0') + '.' +
           String(ms % 1000).padStart(3, '0');
  }
  function fault(line) {
    console.error(line);
    skarrowPage.say(line);
  }

  // The links: the run fetched, then the page again as it plays a dropped recording (?play) or
  // races a best run kept (?ghost, with ?raced: page_platform.cpp reads the race's best from its
  // own key, so that the player's own best stays as it is).
  function fetchRecording(id) {
    if (!/^[0-9]{1,18}$/.test(id)) return Promise.reject(new Error(words().runMissing(id)));
    return fetch('api/runs/' + id + '/recording', {cache: 'no-store'}).then(function (r) {
      if (!r.ok) throw new Error(words().runMissing(id));
      return r.text();
    });
  }
  var asked = new URLSearchParams(location.search);
  if (asked.has('watch')) {
    var watched = asked.get('watch');
    fetchRecording(watched).then(function (text) {
      try {
        sessionStorage.setItem('skarrow-dropped-name', 'skarrow-run-' + watched + '.replay');
        sessionStorage.setItem('skarrow-dropped-text', text);
      } catch (full) {
        skarrowPage.notice('storageFull');
        return;
      }
      skarrowAddress.leave(skarrowAddress.with({watch: null, race: null, play: ''}));
    }).catch(function (e) { fault(e.message); });
  } else if (asked.has('race')) {
    var raced = asked.get('race');
    fetchRecording(raced).then(function (text) {
      try {
        localStorage.setItem(kRacedKey, text);
      } catch (refused) {
        fault(kText.faults.raceNotKept);
        return;
      }
      skarrowAddress.leave(skarrowAddress.with({race: null, timer: null, raced: '', ghost: ''}));
    }).catch(function (e) { fault(e.message); });
  }

  // The view.
  var panel = $('board');
  var button = $('board-button');
  var lists = {};      // category -> its runs, null where they could not be read
  var said = {line: '', fault: false};
  function linkTo(word, id, text) {
    var a = element('a', text);
    var address = {};
    address[word] = String(id);
    a.href = skarrowAddress.with(address);
    return a;
  }
  function listOf(category, own) {
    var runs = lists[category];
    if (runs === undefined) return null;
    if (runs === null) return element('p', words().unreadable, 'said fault');
    if (!runs.length) return element('p', words().none);
    var table = element('table');
    var head = table.createTHead().insertRow();
    [words().rank, words().name, words().time, ''].forEach(function (w) {
      head.appendChild(element('th', w));
    });
    var body = table.createTBody();
    var marked = false;
    runs.forEach(function (run) {
      var row = body.insertRow();
      // The player's own best: the first of the name remembered.
      if (!marked && own !== null && run.name === own) {
        row.className = 'own';
        marked = true;
      }
      row.appendChild(element('td', run.rank));
      row.appendChild(element('td', run.name, 'name'));
      row.appendChild(element('td', timeOf(run.total_ms), 'time'));
      var links = element('td');
      links.appendChild(linkTo('watch', run.id, words().watch));
      links.appendChild(document.createTextNode(' \u00b7 '));
      links.appendChild(linkTo('race', run.id, words().race));
      // The run's splits as a LiveSplit file, which the board writes.
      var splits = element('a', 'LiveSplit');
      splits.href = 'api/runs/' + run.id + '/splits.lss';
      splits.download = 'skarrow-run-' + run.id + '.lss';
      splits.title = words().splits;
      splits.setAttribute('aria-label', words().splits);
      links.appendChild(document.createTextNode(' \u00b7 '));
      links.appendChild(splits);
      row.appendChild(links);
    });
    return table;
  }
  function render() {
    var w = words();
    button.textContent = w.button;
    panel.textContent = '';
    var title = element('h2', w.title);
    title.id = 'board-title';
    panel.appendChild(title);
    var own = stored(kNameKey);
    kCategories.forEach(function (category) {
      var section = element('section');
      section.id = 'board-' + category;
      section.appendChild(element('h3', w.categories[category]));
      var list = listOf(category, own);
      if (list) section.appendChild(list);
      panel.appendChild(section);
    });
    var bar = element('p');
    if (stored(kBestKey) === null) {
      bar.appendChild(element('span', w.noBest));
    } else {
      var submit = element('button', w.submit);
      submit.type = 'button';
      submit.id = 'board-submit';
      submit.addEventListener('click', function () { submitRun(); });
      bar.appendChild(submit);
    }
    bar.appendChild(document.createTextNode(' '));
    var close = element('button', w.close);
    close.type = 'button';
    close.addEventListener('click', function () { show(false); });
    bar.appendChild(close);
    panel.appendChild(bar);
    var line = element('p', said.line, said.fault ? 'said fault' : 'said');
    line.id = 'board-said';
    line.setAttribute('role', 'status');
    panel.appendChild(line);
    // A button clicked keeps no focus: Space and Enter stay the game's.
    panel.querySelectorAll('button').forEach(function (b) {
      b.addEventListener('mousedown', function (e) { e.preventDefault(); });
    });
  }
  function tell(line, isFault) {
    said = {line: line, fault: isFault};
    if (isFault) console.error(line);
    render();
  }
  function refresh() {
    return Promise.all(kCategories.map(function (category) {
      return fetch('api/runs?category=' + category + '&limit=' + kListed, {cache: 'no-store'})
          .then(function (r) { return r.ok ? r.json() : null; })
          .then(function (answer) { lists[category] = answer ? answer.runs : null; },
                function () { lists[category] = null; });
    })).then(render);
  }
  function show(open) {
    panel.hidden = !open;
    button.setAttribute('aria-expanded', String(open));
    if (open) return refresh();
    return Promise.resolve();
  }

  // Sends the best run kept: {ok, status, run (the board's answer), line (what the view says)}.
  // The name is asked the first time and remembered once the board has taken a run under it.
  function submitRun() {
    var w = words();
    if (panel.hidden) show(true);
    var best = stored(kBestKey);
    if (best === null) {
      tell(w.noBest, true);
      return Promise.resolve({ok: false, status: 0, line: w.noBest});
    }
    var name = stored(kNameKey);
    if (name === null) name = (window.prompt(w.askName, '') || '').trim();
    if (!name) return Promise.resolve({ok: false, status: 0, line: ''});
    tell(w.sending, false);
    return fetch('api/runs?name=' + encodeURIComponent(name),
                 {method: 'POST', body: best, headers: {'Content-Type': 'text/plain'}})
        .then(function (r) {
          return r.json().catch(function () { return {}; }).then(function (answer) {
            return {status: r.status, answer: answer};
          });
        }).then(function (got) {
          var run = got.answer;
          if (got.status === 201 || got.status === 200) {
            try { localStorage.setItem(kNameKey, name); } catch (e) {}
            var line = (got.status === 201 ? w.sent : w.already)(
                run.rank, w.categories[run.category] || run.category, timeOf(run.total_ms));
            tell(line, false);
            refresh();
            return {ok: true, status: got.status, run: run, line: line};
          }
          var refused = w.refused(got.status, run.error || 'HTTP ' + got.status);
          tell(refused, true);
          return {ok: false, status: got.status, line: refused};
        }, function () {
          tell(w.unreachable, true);
          return {ok: false, status: 0, line: w.unreachable};
        });
  }

  button.addEventListener('click', function () { show(panel.hidden); });
  button.addEventListener('mousedown', function (e) { e.preventDefault(); });
  render();
  button.hidden = false;
  skarrowWordings.push(render);
  skarrowView.layout();
  skarrowPage.submitRun = submitRun;
  // A timed run at the end of the way, kept as the new best: the view opens on its Envoyer.
  skarrowPage.bestKept = function () {
    said = {line: words().newBest, fault: false};
    show(true);
  };
  skarrowPage.boardFound();
})();
