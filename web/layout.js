// Where everything on the page goes, as plain arithmetic: a viewport and the page's words in,
// rectangles and the heading's style out. The page applies what this returns (view.js, touch.js);
// the unit tests (tests/web/unit/) run it over every viewport.
//
// The heading's words are measured by a model of its monospace font: each character one advance
// wide, lines broken at spaces and after hyphens. The sizes below are those of index.html's style
// sheet for each of the heading's classes; a browser test checks the model against the browser.
var skarrowLayout = (function () {
'use strict';

// The canvas, as the game fits it (olc FitCanvas, src/engine/web/web_input.cpp): the picture's
// own size where it fits the room, else the largest of the same aspect in whole device pixels.
function fitCanvas(picture, room, dpr) {
  if (!(room.width > 0) || !(room.height > 0)) return {width: 0, height: 0};
  if (room.width >= picture.width && room.height >= picture.height) {
    return {width: picture.width, height: picture.height};
  }
  var ratio = dpr > 0 ? dpr : 1;
  var scale = Math.min(room.width / picture.width, room.height / picture.height);
  return {width: Math.max(1, Math.floor(picture.width * scale * ratio)) / ratio,
          height: Math.max(1, Math.floor(picture.height * scale * ratio)) / ratio};
}

var kPicture = {width: 1024, height: 960};  // CSS px: the game's 256 x 240 at 4x
var kSideColumn = 250;  // px, the least width for the words and the guide beside the canvas
var kTopBlock = 110;    // px, the least band above the canvas for a heading of several lines
var kGuideBlock = 200;  // px, the least height for the guide under the canvas
var kStrip = 30;        // px, the least band for one strip of heading and buttons
var kColumn = 70;       // px, the least width for one column of them
var kGuideWidth = 1000;  // px, the folded guide's panel at most (its rows on a line each)
var kGuideMargin = 8;    // px around the folded guide's panel
// px, the least band right of the canvas for the guide beside it: in a narrower one (273 px at
// 1366 x 768) its descriptions were cut and it scrolled; it folds behind its button there.
var kGuideSide = 440;
var kBorder = 2;        // px, a button's border
var kLine = 1.35;       // the page's line height, in font sizes
var kTitleLine = 1.1;   // the heading's own
var kSlack = 1;         // px kept spare where the model meets a browser's rounding

// The heading's styles above the canvas, tightest last: padding (top, sides, bottom), the gap
// between its parts, the title's size, the line's size and most lines (0: none), the buttons'.
var kStack = [
  {pad: [14, 16, 14], gap: 10, title: 28, about: 14, aboutLines: Infinity, button: 13, bpad: [4, 8], barGap: 6},
  {pad: [8, 12, 8], gap: 6, title: 28, about: 13, aboutLines: 2, button: 12, bpad: [3, 6], barGap: 6},
  {pad: [8, 12, 8], gap: 6, title: 22, about: 0, aboutLines: 0, button: 12, bpad: [3, 6], barGap: 6},
  {pad: [4, 8, 4], gap: 4, title: 18, about: 0, aboutLines: 0, button: 11, bpad: [2, 4], barGap: 4},
];
// One strip: the title, the line (which gives way first) and the buttons in one row; snug
// without the line and with smaller buttons.
var kStripStyles = [
  {pad: [2, 10, 2], gap: 14, title: 20, about: 13, button: 13, bpad: [4, 8], barGap: 6},
  {pad: [2, 10, 2], gap: 14, title: 20, about: 0, button: 11, bpad: [2, 4], barGap: 6},
];
var kColumnStyle = {pad: [6, 6, 6], gap: 6, title: 15, button: 11, bpad: [2, 4], barGap: 4, raceGap: 4};

// The lines `text` takes at `size` px in `width` px: broken at spaces (which end a line
// unseen) and after hyphens; a word longer than the line is broken anywhere when `anywhere`,
// else it overflows (counted in `widest`).
function lines(text, size, width, advance, anywhere) {
  var ch = size * advance;
  var perLine = Math.max(1, Math.floor((width + 0.01) / ch));
  var words = text.split(/ /);
  var count = 0;
  var used = -1;  // characters on the current line, -1 before its first word
  var widest = 0;
  words.forEach(function (word) {
    var pieces = word.split(/(?<=-)/);
    pieces.forEach(function (piece, i) {
      var n = piece.length;
      var join = used < 0 ? 0 : i === 0 ? 1 : 0;
      if (used >= 0 && used + join + n <= perLine) {
        used += join + n;
        return;
      }
      if (anywhere && n > perLine) {
        count += Math.ceil(n / perLine);
        used = n % perLine || perLine;
        return;
      }
      count += 1;
      used = n;
      widest = Math.max(widest, n * ch);
    });
  });
  return {count: Math.max(count, text ? 1 : 0), widest: widest};
}

function textWidth(text, size, advance) { return text.length * size * advance; }

// A button of the bar: its words, its box at its natural width.
function buttonBox(words, style, advance) {
  return {width: textWidth(words, style.button, advance) + 2 * style.bpad[1] + 2 * kBorder,
          height: style.button * kLine + 2 * style.bpad[0] + 2 * kBorder};
}

// The bar's buttons wrapped in rows `width` wide: its height, and whether any button's words
// had to break (a button wider than the row takes it whole and wraps its words inside).
function barRows(buttons, style, width, advance) {
  var height = 0, row = 0, x = -1, broken = false;
  buttons.forEach(function (b) {
    var words = b.words;
    var box = buttonBox(words, style, advance);
    var h = box.height;
    if (box.width > width) {
      var inner = width - 2 * style.bpad[1] - 2 * kBorder;
      var wrapped = lines(words, style.button, inner, advance, false);
      broken = true;
      h = wrapped.count * style.button * kLine + 2 * style.bpad[0] + 2 * kBorder;
      if (wrapped.widest > inner) broken = 'cut';
    }
    if (x >= 0 && x + style.barGap + Math.min(box.width, width) <= width) {
      x += style.barGap + Math.min(box.width, width);
      row = Math.max(row, h);
      return;
    }
    if (x >= 0) height += row + style.barGap;
    x = Math.min(box.width, width);
    row = h;
  });
  return {height: height + row, broken: broken};
}

// The heading above the canvas in a stack style, `width` px wide: its height; `whole` false
// when a word of a button's is wider than the row (a button's words may wrap, not be cut).
function stackHeight(style, words, width, safeTop, advance) {
  var inner = width - 2 * style.pad[1];
  var h = Math.max(style.pad[0], safeTop) + style.pad[2];
  h += lines(words.name, style.title, inner, advance, false).count * style.title * kTitleLine;
  if (style.about && words.about) {
    var n = Math.min(style.aboutLines, lines(words.about, style.about, inner, advance, false).count);
    h += style.gap + n * style.about * kLine;
  }
  var bar = barRows(words.buttons, style, inner, advance);
  return {height: h + style.gap + bar.height, whole: bar.broken !== 'cut'};
}

// One strip `width` px wide: whether its title and buttons hold in one row, and its height.
function stripFits(style, words, width, advance) {
  var inner = width - 2 * style.pad[1];
  var row = textWidth(words.name, style.title, advance) + style.gap * (style.about && words.about ? 2 : 1);
  words.buttons.forEach(function (b, i) {
    row += buttonBox(b.words, style, advance).width + (i > 0 ? style.barGap : 0);
  });
  // Its padding may give way: the row is centred in the strip.
  var height = Math.max(style.title * kTitleLine, buttonBox('', style, advance).height);
  return {fits: row <= inner - kSlack, height: height};
}

// One column `width` px wide beside the canvas: its height, every button a row of its own but
// the two race buttons, side by side.
function columnHeight(words, width, advance) {
  var s = kColumnStyle;
  var inner = width - 2 * s.pad[1];
  var h = s.pad[0] + s.pad[2];
  h += lines(words.name, s.title, inner, advance, true).count * s.title * kTitleLine;
  var rows = [];
  var race = words.buttons.filter(function (b) { return b.race; });
  words.buttons.forEach(function (b) {
    if (b.race && b !== race[0]) return;  // beside the first race button
    rows.push(b.race ? race : [b]);
  });
  rows.forEach(function (row) {
    var each = (inner - s.raceGap * (row.length - 1)) / row.length;
    var pad = row.length > 1 ? 1 : s.bpad[1];
    var tallest = 0;
    row.forEach(function (b) {
      var n = lines(b.words, s.button, each - 2 * pad - 2 * kBorder, advance, true).count;
      tallest = Math.max(tallest, n * s.button * kLine + 2 * s.bpad[0] + 2 * kBorder);
    });
    h += s.barGap + tallest;
  });
  return h;
}

function rect(left, top, width, height) {
  return {left: left, top: top, width: width, height: height};
}

// The words shown: the guide's button only while the guide is folded behind it; in full screen
// neither it nor the line.
function shown(words, folded) {
  return {name: words.name, about: words.full ? '' : words.about,
          buttons: words.buttons.filter(function (b) { return b.id !== 'show-guide' || (folded && !words.full); })};
}

// The headings above the canvas that hold whole in `view`'s width, loosest first: each one's
// mode, tightening and height.
function headings(view, words, advance, guideUnder) {
  var out = [];
  var folded = shown(words, true), unfolded = shown(words, false);
  kStack.forEach(function (style, k) {
    var s = stackHeight(style, guideUnder ? unfolded : folded, view.width, view.safeTop || 0, advance);
    if (s.whole) out.push({mode: 'stack', fit: k, snug: false, height: s.height});
  });
  kStripStyles.forEach(function (style, j) {
    var t = stripFits(style, folded, view.width, advance);
    if (t.fits) out.push({mode: 'strip', fit: 0, snug: j > 0, height: t.height});
  });
  return out;
}

// The heading's place beside or above the centred canvas at (`left`, `top`), as the page has
// always chosen it, or null where none holds whole there. `footRoom`: how much of the left band
// a column may take (a touch screen's walking pad takes its foot).
function headingFor(view, words, left, top, footRoom, guideUnder, advance) {
  var vw = view.width, vh = view.height;
  var bandTop = Math.floor(top);
  var bandLeft = Math.floor(left);
  if (bandLeft >= kSideColumn) {
    var sideFolded = Boolean(view.touch) || bandLeft < kGuideSide;  // the canvas centred: as wide a band right
    var side = stackHeight(kStack[0], shown(words, sideFolded), bandLeft, view.safeTop || 0, advance);
    if (side.whole && side.height <= footRoom - kSlack) {
      return {mode: 'side', fit: 0, snug: false, head: rect(0, 0, bandLeft, vh), used: side.height};
    }
  }
  var fitting = headings(view, words, advance, guideUnder).filter(function (h) {
    return h.height <= bandTop - kSlack && bandTop >= (h.mode === 'stack' ? kTopBlock : kStrip);
  });
  if (fitting.length) {
    var h = fitting[0];
    return {mode: h.mode, fit: h.fit, snug: h.snug, head: rect(0, 0, vw, bandTop), used: h.height};
  }
  if (bandLeft >= kColumn) {
    var used = columnHeight(shown(words, true), bandLeft, advance);
    if (used <= footRoom - kSlack) {
      return {mode: 'column', fit: 0, snug: false, head: rect(0, 0, bandLeft, vh), used: used};
    }
  }
  return null;
}

// The page in `view` ({width, height, dpr, safeTop, touch: the on-screen controls' names when
// they show, else null; safe: the safe area's insets {l, r, t, b}}), with `words` ({name, about,
// buttons: [{id, words, race}] in the bar's order as shown, full: in full screen}) in a font
// whose character is `advance` px wide per px of its size.
//
// Returns the room the game fits the canvas in and the canvas's place (centred, unless the
// heading holds nowhere around it: then the canvas goes under the heading, made smaller where
// even that leaves no band), the heading's mode (side, stack, strip, column), its tightening
// (fit, snug), whether the guide folds behind its button, and the rectangles of the heading, the
// guide and the loading bar.
function pageLayout(view, words, advance) {
  if (!view.touch) return layoutIn(view, words, advance, 1);
  // The controls need their room too: the canvas a little smaller until they all find one.
  var safe = view.safe || {l: 0, r: 0, t: 0, b: 0};
  var names = view.touch.filter(function (n) { return n !== 'left' && n !== 'right'; });
  var l = null;
  for (var scale = 1; scale >= kLeastTouchScale - 1e-9; scale -= kTouchScaleStep) {
    l = layoutIn(view, words, advance, scale);
    var avoid = touchAvoids(l, view.kept || [], view.screen || {w: 1, h: 1});
    if (touchLayout(view, l.canvas, safe, names, avoid).whole) break;
  }
  return l;
}
var kLeastTouchScale = 0.5;  // of the canvas's size in the viewport, to make the controls room
var kTouchScaleStep = 0.05;

function layoutIn(view, words, advance, scale) {
  var vw = view.width, vh = view.height;
  var full = {width: Math.floor(vw * scale), height: Math.floor(vh * scale)};
  var size = fitCanvas(kPicture, full, view.dpr);
  var left = (vw - size.width) / 2, top = (vh - size.height) / 2;
  var footRoom = vh;
  if (view.touch) {
    var safe = view.safe || {l: 0, r: 0, t: 0, b: 0};
    footRoom = touchLayout(view, rect(left, top, size.width, size.height), safe, view.touch).pad.top;
  }
  // A touch screen's controls take the room beside and under the canvas that the guide would:
  // the guide folds behind its button.
  var guideBelow = function () {
    return Math.floor(vh - (top + size.height)) >= kGuideBlock && !view.touch;
  };
  var heading = headingFor(view, words, left, top, footRoom, guideBelow(), advance);
  var room = full;
  if (!heading) {
    var choices = headings(view, words, advance, false);
    var free = vh - size.height;
    var chosen = choices.filter(function (h) { return h.height + kSlack <= free; })[0];
    if (!chosen) {
      chosen = choices.reduce(function (a, b) { return !a || b.height < a.height ? b : a; }, null) ||
               {mode: 'stack', fit: kStack.length - 1, snug: false, height: kTopBlock};
      room = {width: full.width, height: Math.min(full.height, Math.floor(vh - chosen.height - kSlack))};
      size = fitCanvas(kPicture, room, view.dpr);
      left = (vw - size.width) / 2;
    }
    top = Math.ceil(chosen.height + kSlack);
    heading = {mode: chosen.mode, fit: chosen.fit, snug: chosen.snug, head: rect(0, 0, vw, top),
               used: chosen.height};
  }
  var canvas = rect(left, top, size.width, size.height);
  var below = Math.floor(vh - (top + size.height));
  var guideUnder = heading.mode === 'stack' && below >= kGuideBlock && !view.touch;
  var narrow = vw - Math.ceil(left + size.width) < kGuideSide;
  var folded = (heading.mode !== 'side' || Boolean(view.touch) || narrow) && !guideUnder;
  var guide;
  if (heading.mode === 'side' && !folded) {
    guide = rect(Math.ceil(left + size.width), 0, vw - Math.ceil(left + size.width), vh);
  } else if (guideUnder) {
    guide = rect(0, Math.ceil(top + size.height), vw, below);
  } else {
    var panel = Math.min(vw - 2 * kGuideMargin, kGuideWidth);
    guide = rect(Math.max(0, (vw - panel) / 2), kGuideMargin, Math.max(0, panel), undefined);
    guide.maxHeight = vh - 2 * kGuideMargin;
  }
  return {
    room: room,
    shifted: top !== (vh - size.height) / 2 || left !== (vw - size.width) / 2,
    canvas: canvas,
    mode: heading.mode,
    fit: heading.fit,
    snug: heading.snug,
    folded: folded,
    head: heading.head,
    used: heading.used,
    // What the heading's words take of its panel: the on-screen controls keep off it.
    words: rect(heading.head.left, heading.head.top, heading.head.width, Math.ceil(heading.used)),
    guide: guide,
    loading: canvas,
  };
}

var kTouchMin = 48;   // CSS px: the least side of a control
var kTouchGap = 10;   // CSS px between controls and from the edges
var kSmallOnes = ['menu', 'back', 'door', 'fullscreen'];

function meets(a, b) {
  return a.left < b.left + b.width && b.left < a.left + a.width &&
         a.top < b.top + b.height && b.top < a.top + a.height;
}

// The on-screen controls of a touch screen, by name, in the viewport `view` ({width, height})
// around the canvas's rectangle `c`, inside the safe area `safe` ({l, r, t, b}). Portrait puts
// them under the canvas, landscape the walking pad at the foot of the band left of it and the
// rest in the band right of it; where room runs out they go over the canvas's lower corners.
// `names`: the controls drawn but the walking pad's halves; `avoid`: the rectangles no control
// may cover (the screen areas the game keeps clear, the heading's words). The small ones take
// the first places free of everything, from the corner out. Returns {pad, controls: {name:
// rect}, foot, whole} (foot: the page's notices stand that far above the bottom edge; whole:
// every control found a place that covers nothing).
function touchLayout(view, c, safe, names, avoid) {
  var vw = view.width, vh = view.height;
  var right = vw - safe.r - kTouchGap, bottom = vh - safe.b - kTouchGap, top = safe.t + kTouchGap;
  var left = safe.l + kTouchGap;
  var cBottom = c.top + c.height, cRight = c.left + c.width;
  var has = function (n) { return names.indexOf(n) >= 0; };
  var out = {};
  var big, smallSide, half, pad;
  var portrait = vh - cBottom >= vw - cRight;
  if (portrait) {
    var room = bottom - Math.max(cBottom + kTouchGap, top);
    // The pad (two sides), the use and jump buttons and two gaps in one row.
    big = Math.max(kTouchMin, Math.min(96, (right - left - 2 * kTouchGap) / 4, (room - kTouchGap) * 0.6));
    smallSide = Math.max(kTouchMin, Math.min(72, big * 0.75));
    half = big;
    pad = rect(left, bottom - big, 2 * half, big);
    if (has('jump')) out.jump = rect(right - big, bottom - big, big, big);
    if (has('use')) out.use = rect(right - 2 * big - kTouchGap, bottom - big, big, big);
  } else {
    var bandL = c.left - left - kTouchGap, bandR = right - cRight - kTouchGap;
    big = Math.max(kTouchMin, Math.min(96, vh / 4.5, bandR));
    smallSide = Math.max(kTouchMin, Math.min(64, big * 0.75));
    half = Math.max(kTouchMin, Math.min(big, bandL / 2));
    pad = rect(left, bottom - big, 2 * half, big);
    if (has('jump')) out.jump = rect(right - big, bottom - big, big, big);
    // E beside Saut where the band has room for both, else above it.
    var side = bandR >= 2 * big + kTouchGap;
    if (has('use')) {
      out.use = rect(side ? right - 2 * big - kTouchGap : right - big,
                     side ? bottom - big : bottom - 2 * big - kTouchGap, big, big);
    }
  }
  // The small ones: portrait on the rows above the big ones from the right, landscape at the top
  // of the right band down; each in the first place that covers nothing.
  var bigOnes = [pad].concat(Object.keys(out).map(function (n) { return out[n]; }));
  var whole = !bigOnes.some(function (b) {
    return (avoid || []).some(function (a) { return meets(a, b); });
  });
  var taken = bigOnes.concat(avoid || []);
  var step = smallSide + kTouchGap;
  var free = function (r) {
    if (r.left < left - 0.01 || r.top < top - 0.01 || r.left + r.width > right + 0.01 ||
        r.top + r.height > bottom + 0.01) return false;
    return !taken.some(function (t) { return meets(r, t); });
  };
  var place = function (offCanvas) {
    var rows = Math.floor((bottom - top + kTouchGap) / step);
    var cols = Math.floor((right - left + kTouchGap) / step);
    for (var i = 0; i < rows; ++i) {
      // Over the canvas, its lower corners first, from the foot up.
      var fromFoot = portrait || !offCanvas;
      var y = fromFoot ? bottom - big - kTouchGap - smallSide - i * step : top + i * step;
      for (var j = 0; j < cols; ++j) {
        var r = rect(right - smallSide - j * step, y, smallSide, smallSide);
        if (free(r) && !(offCanvas && meets(r, c))) return r;
      }
    }
    return null;
  };
  kSmallOnes.filter(has).forEach(function (n) {
    // Beside the canvas where the bands have room, else over its free parts.
    var found = place(true) || place(false);
    // Nowhere free: over the others (the page then makes the canvas smaller).
    if (!found) whole = false;
    out[n] = found || rect(right - smallSide, top, smallSide, smallSide);
    taken.push(out[n]);
  });
  var foot = Math.min(pad.top, out.jump ? out.jump.top : vh, out.use ? out.use.top : vh);
  return {pad: pad, controls: out, foot: Math.max(0, vh - foot + kTouchGap), whole: whole};
}

// The key guide's rows from the game's key table (its controls, each with its keys and pad
// buttons) in the words of `texts` (a language's table of texts.js): each row's control (or
// page key), its keys, its pad buttons and what it does. A control the texts word as null is
// not the page's (the screenshot key) and has no row.
function keyGuideRows(table, texts) {
  var unique = function (words) {
    return words.filter(function (w, i) { return words.indexOf(w) === i; });
  };
  var rows = [];
  table.controls.forEach(function (control) {
    var action = texts.controls[control.id];
    if (action === null) return;
    var keys = control.keys.map(function (k) { return texts.keyNames[k] || k.replace(/^K(\d)$/, '$1'); });
    if (control.id === 'pointer') keys.push(texts.pointerKeys);
    var pad = unique(control.pad.map(function (b) { return texts.padNames[b] || b; }));
    if (control.id === 'pointer') pad.unshift(texts.padPointer);
    rows.push({control: control.id, keys: keys, pad: pad, action: action === undefined ? control.id : action});
  });
  texts.pageKeys.forEach(function (k) {
    rows.push({pageKey: k[0], keys: [k[0]], pad: [], action: k[1]});
  });
  return rows;
}

// What the touch controls keep off around the canvas `c` of a layout `l`: the heading's words,
// and the game's areas (`kept`, screen pixels of a `screen` {w, h}) where the canvas shows them.
function touchAvoids(l, kept, screen) {
  var c = l.canvas, sx = c.width / screen.w, sy = c.height / screen.h;
  return [l.words].concat(kept.map(function (a) {
    return rect(c.left + a.x * sx, c.top + a.y * sy, a.w * sx, a.h * sy);
  }));
}

return {fitCanvas: fitCanvas, pageLayout: pageLayout, touchLayout: touchLayout, touchAvoids: touchAvoids,
        keyGuideRows: keyGuideRows, picture: kPicture, lines: lines};
})();
if (typeof module === 'object') module.exports = skarrowLayout;
